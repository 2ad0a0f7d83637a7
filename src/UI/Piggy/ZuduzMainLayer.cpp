/*
 * Sells one piggy, in a plain look or in a super look that lasts as long as its countdown.
 * loadControls() fills in the texts and chooses the look; show() then brings the layer in and
 * starts the button's effects. countDown() calls itself twice a second and goes back to the plain
 * look when the time is up. Every buying control leads to buy(), which locks the close button for
 * a moment.
 */
#include "UI/Piggy/ZuduzMainLayer.h"

#include "Controllers/Stamps/StampControl.h"
#include "Model/StoreItems.h"
#include "UI/Screen.h"
#include "UI/common/Pulse.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr const char* kHelpSeen = "zuduz_checked_tips";
constexpr int kCloseLockTag = 1;

/// The super piggy is larger, so these make room for it.
constexpr std::pair<const char*, Vec2> kSuperShifts[] = {
    {"btn_chuizi", {30, 0}}, {"btn_coins", {-24, 0}}, {"hint", {0, -6}}};

}

// A full piggy has a layout of its own, so the controls are looked up in either of two layouts.
ZuduzMainLayer::ZuduzMainLayer(const ZuduzControl::Piggy& piggy)
    : ZuduzLayer(piggy.isFull ? "MainScene" : "MainScene1"), piggy_(piggy) {}

void ZuduzMainLayer::loadControls() {
    for (const char* sound : {"pick", "sui", "za1"})
        quor::loadMusic(sound, kPiggyAudio);
    setText("label_coins", COIN_PARSER(piggy_.coins));
    for (const char* button : {"btn_buy", "btn_coins"})
        setText(button, "$" + piggy_.priceText());
    for (const char* button : {"btn_buy", "btn_zhu", "btn_coins", "btn_chuizi"})
        onClick(button, [this] { buy(); });
    onClick("root/btn_close", [this] { hide(); });
    onClick("btn_i/btn_close", [this] {
        showHelpLayer();
        preferences().setInt(kHelpSeen, 1);
    });
    // A full piggy always has the ribbon; otherwise it shows until the help has been opened once.
    // The setting is read only here, so opening the help leaves the present ribbon alone.
    setShown("Ribbon", piggy_.isFull || preferences().getInt(kHelpSeen) == 0);

    ctl_.downloadSuperPack();
    // The look is chosen once: a pack that finishes downloading later shows only at the next
    // opening.
    if (ctl_.isDownLoadSuperSuc() && ctl_.superTimeLeft() > 0) showSuperLook();
    StampControl::getInstance().addPurchaseNode(*node, quor::stampRewardOf(piggy_.price), 1.6, {}, 2);
}

void ZuduzMainLayer::show() {
    appear(90);
    const Ref<Node> button = control("btn_buy");
    addPiggyClip(*button, {.path = "anniu", .animation = "animation_da", .scale = 2, .keep = true, .loop = true});
    after(0.7, [button] { breathe(*button); });
}

void ZuduzMainLayer::buy() {
    setTouchable("root/btn_close", false);
    // Drops the unlock still pending from an earlier tap. With taps at 0 and 0.8 s the button
    // opens again at 1.8 s, not at 1 s.
    stopActionsByTag(kCloseLockTag);
    after(
        1, [this] { setTouchable("root/btn_close", true); }, kCloseLockTag);
    ctl_.buy(piggy_);
}

void ZuduzMainLayer::showSuperLook() {
    setPicture("btn_zhu", "zuduzSuper/res/zhu.png");
    setPicture("beiguang", "zuduzSuper/res/beiguang.png");
    setShown("caption", false);
    for (const auto& [name, shift] : kSuperShifts)
        quor::fixPos(*control(name), shift);

    superParts_ = root->add<Node>({.position = control("caption")->position()});
    superParts_->add<Sprite>("zuduzSuper/res/arrow_supper.png");
    superParts_->add<Label>({.position = {0, -112}, .name = "countdown"}, "", Font{"zuduzSuper/res/daojishi.fnt"});
    countDown();
}

void ZuduzMainLayer::countDown() {
    const std::int64_t left = ctl_.superTimeLeft();
    // Returning here schedules no further call, so the countdown ends before its label is removed.
    // Zero is still shown.
    if (left < 0) return showPlainLook();
    setText("countdown", quor::parseTime(left));
    after(0.5, [this] { countDown(); });
}

void ZuduzMainLayer::showPlainLook() {
    setPicture("btn_zhu", "zuduz/res/zhu.png");
    setPicture("beiguang", "zuduz/res/beiguang.png");
    setShown("caption", true);
    // Undoes the shifts of showSuperLook(): `btn_coins` went by -24 and comes back by 24. It must
    // run once for each super look, or the controls drift.
    for (const auto& [name, shift] : kSuperShifts)
        quor::fixPos(*control(name), -shift);
    superParts_->removeFromParent();
}

}
