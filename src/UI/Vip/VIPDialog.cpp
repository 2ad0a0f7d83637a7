/*
 * Shows the player's VIP level and points in one panel and the benefits of the five tiers in
 * another, with tabs to switch between three panels. show() fills the panels, and showTab() only
 * changes what is visible. tier() and progress() turn level and points into the place of the
 * frame, the arrow and the bar.
 */
#include "UI/Vip/VIPDialog.h"

#include "UI/Screen.h"
#include "dataconfig/Economy.h"

#include <algorithm>

namespace casino {
namespace {

constexpr int kTiers = 5;
constexpr double kTrackLength = 533;
/// The bar reaches this far past either end of the arrow's track.
constexpr double kBarOverhang = 6;
constexpr int kTextFont = 12;

constexpr std::string_view kStatusPanel = "currentstatus";
constexpr std::string_view kBenefitsPanel = "benefits";
constexpr std::string_view kPanels[] = {kStatusPanel, kBenefitsPanel, "earninggpoints"};

std::string tabName(int index) {
    return fmt::format("tab{}", index);
}

List<std::string> benefitsOf(int tier) {
    const Economy& tables = economy();
    // The order is that of the table's lines, from the top down.
    return {fmt::format("+{}%", tables.STORE_VIP_MULTIPLIER.clamped(tier)),
            fmt::format("X{}", tables.VIP_POINTS_MULTIPLIER.clamped(tier)),
            FONTS::formatFull(tables.VIP_GIFT_FREE_COIN.clamped(tier)),
            std::to_string(tables.VIP_GIFT_DAILY_COUNT.clamped(tier)),
            fmt::format("X{}", tables.VIP_SPECIAL_BONUS_MULTIPLIER.clamped(tier))};
}

}

void VIPDialog::loadControls() {
    root = control("4");
    onClick("cha", [this] { hide(); });
    onBack([this] {
        quor::playClickSound();
        hide();
    });
    for (int index : range(1, std::size(kPanels)))
        onClick(tabName(index), [this, index] { showTab(index); });
}

void VIPDialog::show() {
    constexpr double kLift = 7.5;
    runTimeLine(0, 25);
    // The dialog is lifted and the mask lowered by the same amount, so the mask stays where it
    // would be without the lift.
    setY(kLift);
    showMask(0.25, kMaskOpacity, {0, -kLift});
    addToScene();
    showTab(1);
    fillStatus(*control(kStatusPanel));
    fillBenefits(*control(kBenefitsPanel));
}

void VIPDialog::hide() {
    if (!beginHiding()) return;
    const double closing = runTimeLine(30, 40);
    setShown(kStatusPanel, false);
    hideMask(closing);
    after(closing, [this] { removeFromParent(); });
}

void VIPDialog::showTab(int index) {
    int tab = 1;
    for (const std::string_view panel : kPanels) {
        setShown(panel, tab == index);
        // The tab of the open panel is hidden and the others are shown.
        setShown(tabName(tab), tab != index);
        ++tab;
    }
}

void VIPDialog::fillStatus(Node& panel) const {
    FONTS::addLabel(panel, {.position = {250, 332}, .scale = 0.44, .name = "level"}, 17, std::to_string(level_));
    panel.add<Sprite>({.position = {600, 329}}, "vip/" + economy().STORE_VIP_INDENTIFER.clamped(level_) + ".png");
    // Tier 3 moves the frame by 264 and, below, gives the arrow and the bar 1.2 seconds.
    quor::fixPos(*panel.child("kuang"), {132 * (tier() - 1), -0.5});

    const double time = 0.5 * (tier() - 1) + 0.2;
    const double travel = progress() * kTrackLength;
    const auto arrow = panel.child("jiantou");
    arrow->run(act::moveBy(time, {travel, 0}));
    FONTS::addLabel(arrow, {.anchor = anchors::left, .position = {23, 10}, .name = "points"}, kTextFont,
                    "(" + FONTS::formatFull(points_) + ")", points_ >= 100'000 ? 16 : 18);

    const auto bar = panel.addChild(Widget::newProgress("vip/jindutiao.png"));
    bar->place({.anchor = anchors::left, .position = {130, 170}, .name = "bar"});
    // At progress 0 the bar already covers 6 of 545, about 1.1%. At the top tier the formula would
    // stop at 539 of 545, so the bar is filled outright.
    const double filled = tier() == kTiers ? 1 : (travel + kBarOverhang) / (kTrackLength + 2 * kBarOverhang);
    bar->run(act::progressTo(time, 100 * filled));
}

void VIPDialog::fillBenefits(Node& panel) const {
    for (int column : range(1, kTiers)) {
        const List<std::string> benefits = benefitsOf(column);
        for (int row : benefits.indices())
            FONTS::addLabel(panel, {.position = {278 + 106.25 * (column - 1), 266 - 45.3975 * (row - 1)}}, kTextFont,
                            benefits[row]);
    }
}

int VIPDialog::tier() const {
    // A level below 1 counts as tier 1 and one above 5 as tier 5, while the label shows the level
    // itself.
    return std::clamp(level_, 1, kTiers);
}

double VIPDialog::progress() const {
    if (tier() == kTiers) return 1;
    const List<int>& thresholds = economy().VIP_POINTS_THRESHOLD;
    const double from = thresholds[tier()];
    // Halfway through tier 2 gives (1 + 0.5) / 4 = 0.375 of the track. The clamp keeps the arrow
    // within its tier when points and level disagree. The top tier has returned before this, so no
    // threshold past it is read.
    const double withinTier = std::clamp((points_ - from) / (thresholds[tier() + 1] - from), 0.0, 1.0);
    return (tier() - 1 + withinTier) / (kTiers - 1);
}

}
