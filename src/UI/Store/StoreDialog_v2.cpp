/*
 * Fills the six rows of the third store and runs the free-coins place below them. loadControls()
 * fills the slots first and dresses each row from its slot afterwards, and open() binds the
 * general events once the window stands. The place below shows either the daily bonus or a video:
 * showADVideo() decides which, from storeCtl.hasDailyBonus, isVideoReady_ and isCollecting_, and
 * runs again whenever a video ends, the next one is checked or the bonus has been collected.
 */
#include "UI/Store/StoreDialog_v2.h"

#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Login/ServerReach.h"
#include "Controllers/Promotion/PromotionControl_v2.h"
#include "Model/User.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr int kTopVipLevel = 7;
constexpr int kRewardZ = 15;
constexpr int kFaintLine = 102;
constexpr Coins kBonusBase = 200'000;
constexpr Coins kShortFrom = 10'000;
/// How far a sale lifts the coin figure, to make room for the old one.
constexpr double kSaleLift = 6;

// From the middle of a row. The stamps tag's art stands 105 right of its origin, so the tag shows between the
// loyalty points and the extra-spin mark, and the double-stamp days' mark on its upper right, left of that mark.
constexpr Vec2 kStampTagAt{46, 0};
constexpr Vec2 kBlastTagAt{-345, 12};

// Multiplies the level's ratio, a VIP factor and 200,000, then rounds. A VIP level beyond either
// end of the list takes the nearest factor: with a ratio of 1, level 0 gives 200,000 and level 7
// or more gives 8,000,000.
Coins dailyBonus() {
    static const List<int> kByVipLevel{1, 2, 4, 7, 10, 20, 40};
    const User& user = User::getInstance();
    return roundCoins(quor::getDailyBonusCoinRatio(user.level) * kByVipLevel.clamped(user.vip_level) * kBonusBase);
}

std::string rewardText(Coins coins) {
    // 9,999 is written in full, and 10,000 is the first figure to get the short form.
    return (coins >= kShortFrom ? FONTS::format(coins) : FONTS::formatFull(coins)) + " COINS";
}

/// The share of the strike line that covers a figure: so much for each full group, and for each leading digit.
double strikeLength(Coins figure) {
    // 1,500,000 has 7 digits, so 2 full groups and 1 leading digit, which gives (27 + 4) / 100 =
    // 0.31. Taking 1 off before dividing keeps the leading group from being empty: 150,000 counts
    // as 1 group and 3 digits, or 0.255. A minus sign would count as a digit.
    const int digits = static_cast<int>(std::to_string(figure).size());
    const int groups = (digits - 1) / 3;
    return (groups * 13.5 + (digits - 3 * groups) * 4) / 100;
}

}

StoreDialog_v2::StoreDialog_v2(std::string_view fromWhickClick) : PackRowsDialog("store_v2/newstore", fromWhickClick) {}

void StoreDialog_v2::loadControls() {
    setName("store_v2");
    setShown("lock", false);
    initVip();
    initRewards();
    fillSlots(storeCtl.getStoreDisplayIndexs(), loadPacks());
    for (const Slot& slot : slots)
        showViewByType(slot);
    dressFrame(name());
}

void StoreDialog_v2::open() {
    const double opening = quor::popWin(this, {.time = 0.22});
    showBiggerMask(opening);
    after(opening, [this] {
        storeCtl.onEnterStore();
        initEvents();
    });
}

void StoreDialog_v2::initVip() {
    const User& user = User::getInstance();
    const int level = std::clamp(user.vip_level, 1, kTopVipLevel);
    // This is the player's level; the clamped VIP level only picks the pictures.
    setText("bg_vip/text_level", std::to_string(user.level));
    setPicture("bg_vip/vip_icon", fmt::format("store_v2/icon_vip_{}.png", level));
    setPicture("bg_vip/vip_title", fmt::format("store_v2/vip_{}_tile.png", level));
    control("bg_vip/vip_title")->setScale(level == 6 ? 0.36 : 0.45);
}

// The mark goes by the place in the store and ignores which pack stands there.
PackRowsDialog::DisplayType StoreDialog_v2::getDisplayType(int slot, int) const {
    return slot == 1 ? DisplayType::best : slot == 3 ? DisplayType::most : DisplayType::nomal;
}

void StoreDialog_v2::showViewByType(const Slot& slot) {
    const StoreItem& pack = *slot.pack;
    const Ref<Node> face = showPackFace(slot, slot.number);
    const Ref<Node> old = row(slot.number)->child("old");
    // A ratio of 0 means no sale: the badge and the struck-out figure are hidden, and the coin
    // figure stays at its normal height.
    const bool onSale = pack.ratio != 0;
    badge(slot.number)->setVisible(onSale);
    old->setVisible(onSale);
    old->child<Label>("label_coin_old")->setText(FONTS::formatFull(pack.originCoins));
    old->child("Image_1")->setScaleX(strikeLength(pack.originCoins));
    if (onSale) quor::fixPos(*face->child("label_coin"), {0, kSaleLift});

    face->child<Label>("vippoint")->setText(std::to_string(storeCtl.getStoreVipPoint(slot.displayIndex)));
    face->child<Label>("lppoint")->setText(std::to_string(storeCtl.getStoreLpoint(slot.displayIndex)));
    for (int line : range(1, 3))
        face->child(fmt::format("store_line_{}", line))->setOpacity(slot.isHighlighted() ? kFaintLine : 255);
    row(slot.number)->child("xtraSpin")->setVisible(pack.XtraSpin);
    // The third line divides off the stamp tag, so it goes when no tag is shown.
    face->child("store_line_3")->setVisible(showStampTag(*face, pack, kStampTagAt));
    showBlastTag(*face, pack.price, {.picks = {20, 10, 3, 1}, .position = kBlastTagAt, .scale = 0.5, .rotation = -15});
}

void StoreDialog_v2::initRewards() {
    videoNode_ = control("Node_vidio");
    freeCoinsNode_ = control("Node_freecoins");
    videoNode_->setZOrder(kRewardZ);
    freeCoinsNode_->setZOrder(kRewardZ);
    // Must start hidden, because showDailyBonus() takes a visible node to mean that its work is
    // done.
    freeCoinsNode_->setVisible(false);
    onClick("Button_vidio", [this] {
        // Clearing the flag with the tap keeps a second tap from starting another video.
        // onNextVideo() sets it again.
        if (std::exchange(isVideoReady_, false)) storeCtl.startSeeVideo();
    });
    onNextVideo();
}

void StoreDialog_v2::showDailyBonus() {
    // Repeated calls from showADVideo() end here, so the guide is not handed the node twice.
    if (freeCoinsNode_->isVisible()) return;
    videoNode_->setVisible(false);
    freeCoinsNode_->setVisible(true);
    if (GuideControl::isOpen())
        after(0.25, [this] { GuideControl::getInstance().setTypeParent(GuideType::DailyBonus, freeCoinsNode_); });

    setText("font_coins", rewardText(dailyBonus()));
    onClick("Button_coins", [this] { collectDailyBonus(); });
}

void StoreDialog_v2::collectDailyBonus() {
    if (!storeCtl.hasDailyBonus || !canReachServer()) return;
    // A purchase while the store is open may have raised the VIP level, and the server pays by the level it has now.
    const Coins amount = dailyBonus();
    // The guide may have lifted the node out of the layout.
    freeCoinsNode_->descendant<Label>("font_coins")->setText(rewardText(amount));
    // Set before the coins fly, so that a video result arriving meanwhile updates isVideoReady_
    // but leaves the display alone.
    isCollecting_ = true;
    after(collectStoreDailyBonus(freeCoinsNode_->child("Button_coins"), dailyBonus), [this] {
        // Has to be cleared first, or showADVideo() would return at once and the video would stay
        // unseen.
        isCollecting_ = false;
        fadeBonusToVideo(freeCoinsNode_, videoNode_);
        showADVideo();
    });
}

void StoreDialog_v2::showADVideo() {
    if (isCollecting_) return;
    // The daily bonus goes before any video, even one that is ready.
    if (storeCtl.hasDailyBonus) return showDailyBonus();
    videoNode_->setVisible(isVideoReady_);
    if (!isVideoReady_) return;
    AddLogControl::getInstance().addLog(LogTarget::Facebook, "Store Reward appears");
    setText("font_vidio", rewardText(storeCtl.getStoreVideoReward()));
}

void StoreDialog_v2::onVideoOver() {
    // Hides the video until onNextVideo() finds another one ready.
    isVideoReady_ = false;
    showADVideo();
}

void StoreDialog_v2::onNextVideo() {
    isVideoReady_ = storeCtl.isVideoReady();
    showADVideo();
}

double StoreDialog_v2::playClosing() {
    return quor::popExitWin(this);
}

void StoreDialog_v2::onClosedByPlayer(double closingSeconds) {
    // The promotion's step waits for the closing animation and needs logic version 2, while the
    // base class's handling follows in either case.
    if (economy().PROMOTION_LOGIC_VERSION == 2)
        afterClosing(closingSeconds, [] { PromotionControl_v2::getInstance().closeDialogUI(); });
    PackRowsDialog::onClosedByPlayer(closingSeconds);
}

}
