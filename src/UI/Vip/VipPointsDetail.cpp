/*
 * Shows the player's points on the way to the next tier and runs the introduction over them.
 * showStep() is the one switch between the introduction and normal use: step 0 frees the dialog's
 * buttons, steps 1 to 4 show a tip and block them. The introduction opens by itself for a new
 * level, or from "btnmore", and both its exits pass through finishIntroduction().
 */
#include "UI/Vip/VipPointsDetail.h"

#include "Controllers/Vip/VIPControl.h"
#include "UI/Screen.h"
#include "UI/Vip/VipRewardsDetail.h"

namespace casino {
namespace {

constexpr int kSteps = 4;
constexpr std::string_view kStepSound = "vip/mouse_over";
/// The marker stays clear of the bar's round ends.
constexpr double kFirstMarkerPercent = 3.37, kLastMarkerPercent = 98;

std::string stepName(int step) {
    return fmt::format("tips_{}", step);
}

}

VipPointsDetail::VipPointsDetail(Callback<> callback) : VipCardDialog("vipcard_1", std::move(callback)) {}

void VipPointsDetail::loadControls() {
    VipCardDialog::loadControls();
    showPoints();
    onBack([this] { hide(); });
    onRelease("btnmore", [this] {
        quor::playMusic(kStepSound);
        showStep(1);
    });
    bindPressButton(title()->child("btn_mybenefits"), call([this] { showBenefits(); }));
    for (int step : range(1, kSteps))
        bindStep(step);
    showStep(VIPControl::isNewLevel(tier) ? 1 : 0);
}

void VipPointsDetail::showPoints() {
    const VIPControl& vip = VIPControl::getInstance();
    const int points = vip.getCurVipLevelAndPoints().points;
    const int target = vip.getTargetPointsByLevel(tier + 1);
    const double percent = vip.getProgressPercent();

    setText("caption", isTopTier() ? "YOU MADE IT TO THE TOP SECRET CLUB!" : "POINTS TO NEXT LEVEL:");
    // The cast drops the fraction, so 99.9 reads as 99% and not as a full bar.
    setText("label_percent", fmt::format("{}%", static_cast<int>(percent)));
    setText("label_target", FONTS::formatFull(target));
    setText("label_points", FONTS::formatFull(points));
    setText("label_needed", FONTS::formatFull(target - points));
    setShown("label_percent", !isTopTier());
    setShown("label_needed", !isTopTier());

    const auto bar = control<Progress>("bar");
    bar->setPercent(percent);
    // Only the marker is clamped; the bar keeps the true value. On a bar 400 wide, 50% puts the
    // marker at 200, and 0% puts it at 13.48 rather than at the edge.
    control("bar/marker")->setX(bar->width() * std::clamp(percent, kFirstMarkerPercent, kLastMarkerPercent) / 100);
}

void VipPointsDetail::bindStep(int step) {
    const Ref<Node> tip = control(stepName(step));
    bindPressButton(tip->child("btn_next"), call([this, step] {
                        if (step == kSteps) return finishIntroduction();
                        quor::playMusic(kStepSound);
                        showStep(step + 1);
                    }));
    bindPressButton(tip->child("btn_skip"), call([this] { finishIntroduction(); }));
}

void VipPointsDetail::showStep(int step) {
    // No tip has the number 0, so step 0 hides all four.
    for (int other : range(1, kSteps))
        setShown(stepName(other), other == step);
    setTouchable("btnclose", step == 0);
    setTouchable("btnmore", step == 0);
    title()->child<Control>("btn_mybenefits/button")->setTouchEnabled(step == 0);
}

void VipPointsDetail::finishIntroduction() {
    quor::playMusic(kStepSound);
    showStep(0);
    VIPControl::setLevelSeen(tier);
}

void VipPointsDetail::showBenefits() {
    quor::playClickSound();
    root->setVisible(false);
    // The page is added to the dialog itself, not to root, so it stays visible while root is
    // hidden. Its event brings root back when it closes.
    add<VipRewardsDetail>({.z = 10})->event = call([this] { root->setVisible(true); });
}

}
