/*
 * Builds the card's screens around one tier, read when the screen is made. VipCardScreen supplies
 * the art, VipCardDialog adds closing, press buttons and the pop-up, and the tier dialogs add a
 * button that leads on to the points dialog. A subclass calls the base loadControls() first and
 * then binds its own buttons under title().
 */
#include "UI/Vip/VipCardDialog.h"

#include "Controllers/Vip/VIPControl.h"
#include "UI/Screen.h"
#include "UI/Vip/VipPointsDetail.h"

namespace casino {

// The tier is fixed for the life of the screen, so a level gained meanwhile shows only in a screen
// made later. Level 0 takes the art of tier 1.
VipCardScreen::VipCardScreen(std::string_view name)
    : LayoutNode(fmt::format("vipcard/csd/{}", name)),
      tier(std::clamp(VIPControl::getInstance().getCurVipLevelAndPoints().level, 1, VIPControl::kTopCardLevel)) {}

bool VipCardScreen::isTopTier() const {
    return tier == VIPControl::kTopCardLevel;
}

void VipCardScreen::showTierBackground() {
    node->place({.position = quor::layoutCenter(), .scale = kLargeArtScale});
    setPicture("bg", fmt::format("vipcard/bg_vip_{}.png", tier));
}

void VipCardScreen::tintForTier(std::string_view button) {
    control(button)->setColor(Color::grey(isTopTier() ? 190 : 50));
}

VipCardDialog::VipCardDialog(std::string_view name, Callback<> callback) : VipCardScreen(name) {
    event = std::move(callback);
}

void VipCardDialog::loadControls() {
    showTierBackground();
    for (int level : range(1, VIPControl::kTopCardLevel))
        setShown(fmt::format("vip_{}", level), level == tier);
    tintForTier("btnclose");
    onRelease("btnclose", [this] {
        quor::playMusic("05_layer_close");
        hide();
    });
}

Ref<Node> VipCardDialog::title() const {
    return control(fmt::format("vip_{}", tier));
}

void VipCardDialog::bindPressButton(Ref<Node> button, Callback<> action) {
    // A move leaves the pictures as they are. Any phase but Began brings back the normal one, so a
    // cancelled touch cannot leave the button pressed. The action needs a completed touch and is
    // skipped once the dialog is hiding.
    button->child<Control>("button")->onTouch(call([this, button, action](TouchPhase phase) {
        if (phase == TouchPhase::Moved) return;
        button->child("press")->setVisible(phase == TouchPhase::Began);
        button->child("normal")->setVisible(phase != TouchPhase::Began);
        if (phase == TouchPhase::Ended && !isHiding) action();
    }));
}

void VipCardDialog::show() {
    // VipUpgradeDialog has joined the scene at its own depth by now and must not be added again.
    if (!parent()) addToScene();
    quor::popWin(root, {.time = 0.22});
    showMask(0.2);
}

void VipCardDialog::hide() {
    if (!isHiding) quor::playClickSound();
    popOut();
}

void VipTierDialog::loadControls() {
    VipCardDialog::loadControls();
    // As the close button, so that the key cannot reach the lobby beneath.
    onBack([this] {
        quor::playMusic("05_layer_close");
        hide();
    });
    bindPressButton(title()->child("btn_checkitout"), call([this] {
                        // Set before hide(), since the event runs when the dialog has closed.
                        event = call([] { create<VipPointsDetail>()->show(); });
                        hide();
                    }));
}

void VipUpgradeDialog::show() {
    Scene::current()->addNode(this, kFrontZ);
    VipTierDialog::show();
}

}
