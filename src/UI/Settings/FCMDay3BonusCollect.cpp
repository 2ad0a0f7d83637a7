/*
 * Shows how the day-3 bonus is made up, flies the coins and then closes, handing control to the
 * caller's callback. The collect button, the close button and the back key all lead to collect(),
 * and hide() follows when the flight is over.
 */
#include "UI/Settings/FCMDay3BonusCollect.h"

#include "UI/Screen.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "fcm/MainScene";
constexpr int kVipBadges = 7;

}

FCMDay3BonusCollect::FCMDay3BonusCollect(Day3Bonus data, Callback<> callback)
    : LayoutNode(kLayout), data_(data), callback_(std::move(callback)) {}

bool FCMDay3BonusCollect::hasRes() {
    return hasLayout(kLayout);
}

void FCMDay3BonusCollect::init() {
    LayoutNode::init();
    node->setScale(kLargeArtScale);
    // Joins the scene unseen; show() pops it in 0.2 seconds later.
    setVisible(false);
    addToScene();
}

void FCMDay3BonusCollect::loadControls() {
    root = control("Panel_4");
    setText("label_desc", FONTS::format(data_.bonus) + " COINS WILL BE ADDED TO YOUR BALANCE.");
    setText("total_coins", FONTS::format(data_.bonus));
    setText("recv_coins", FONTS::formatFull(data_.recv_coins));
    setText("vipRatio", std::to_string(data_.ratio));
    // Level 3 shows VIP3 and hides the other six; a level outside 1 to 7 shows no badge.
    for (int level : range(1, kVipBadges))
        setShown(fmt::format("VIP{}", level), level == data_.vipLv);

    onClick("btn_fb", [this] { collect(); });
    onClick("btn_close", [this] { collect(); });
    onBack([this] { collect(); });
}

void FCMDay3BonusCollect::show() {
    after(0.2, [this] { popIn({.time = 0.22}); });
}

void FCMDay3BonusCollect::hide() {
    popOut();
    // The callback leaves the member before it runs, so the dialog does not keep it for a second
    // call.
    callback_.take()();
}

void FCMDay3BonusCollect::collect() {
    // Tests and sets the flag in one step. Disabling the buttons below would not stop the back
    // key.
    if (std::exchange(collected_, true)) return;
    setTouchable("btn_fb", false);
    setTouchable("btn_close", false);
    after(quor::flyCoinsOnButton(control("btn_fb"), data_.bonus), [this] { hide(); });
}

}
