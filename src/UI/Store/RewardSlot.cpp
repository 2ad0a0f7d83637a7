/*
 * Runs the store's free-coins row, which offers a video and, while the pay wheel is open and its
 * art is here, a daily bonus before it. isVideoReady_ drives what is drawn: checkNextVideo reads
 * it from the store controller, and the start or end of a video clears it. The row begins with the
 * layout's own "node_free"; once face_ has been built, updates go there instead. While showsBonus_
 * is set the button belongs to the bonus, and the video part waits until that is collected.
 */
#include "UI/Store/RewardSlot.h"

#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Footer/PayWheelControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Login/ServerReach.h"
#include "Controllers/Store/StoreControl.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Store/NewStoreDialog.h"
#include "Utils/Packs.h"

namespace casino {
namespace {

constexpr std::string_view kBonusPack = "store_DailyBonus";
constexpr std::string_view kBonusPackVersion = "2018-03-05";
constexpr Coins kBonusBase = 100'000;
constexpr Coins kShortFrom = 1'000'000;

// A VIP level outside the list takes the nearest end. With a coin ratio of 1, level 3 gives 5 *
// 100,000 = 500,000 coins, and level 9 counts as the last entry and gives 2,000,000.
Coins dailyBonus() {
    static const List<int> kByVipLevel{1, 2, 5, 8, 20};
    const User& user = User::getInstance();
    return roundCoins(quor::getCoinRatio(user.level) * kByVipLevel.clamped(user.vip_level) * kBonusBase);
}

std::string_view freePicture(bool isVideoReady) {
    constexpr std::string_view kChristmas = "christmasx3Coins/store/anniu_free1.png";
    // Without a video the waiting picture wins, even during the Christmas sale.
    if (!isVideoReady) return "newstore/free_2.png";
    if (files().exists(kChristmas) && ActivityCenterControl::getInstance().isShowChristamsSaleX3()) return kChristmas;
    return "newstore/free_.png";
}

/// At rest and pressed.
std::pair<const char*, const char*> buttonPictures() {
    // The first match wins, and an event counts only if its art is on the device; otherwise the
    // next choice is tried. The pressed picture is checked by the caller.
    const StoreControl& store = StoreControl::getInstance();
    if (files().exists("common/cyberMonday3.png") && store.isCyberMondayOpen())
        return {"common/cyberMonday3.png", "common/cyberMonday4.png"};
    if (files().exists("common/store/blast2nd/ExtraPicks2Item3.png") && store.isBlastPicksOpen())
        return {"common/store/blast2nd/ExtraPicks2Item3.png", "common/store/blast2nd/ExtraPicks2Item4.png"};
    if (files().exists("common/tiao1.png")) return {"common/tiao3.png", "common/tiao4.png"};
    return {"newstore/tiao1.png", "newstore/tiao2.png"};
}

}

void RewardSlot::checkNextVideo() {
    isVideoReady_ = StoreControl::getInstance().isVideoReady();
    showVideoItem();
    // The poll has to start after showVideoItem, which stops all actions and would end it at once.
    if (!isVideoReady_) startCheckOutVideo();
}

void RewardSlot::onVideoOver() {
    isVideoReady_ = false;
    showVideoItem();
}

// Clears the flag straight away, so a face_ button cannot start the same video twice. Without
// face_ no poll starts here, and the row waits for the next call of checkNextVideo.
void RewardSlot::startVideo() {
    StoreControl::getInstance().startSeeVideo();
    isVideoReady_ = false;
    showVideoItem();
    if (face_) startCheckOutVideo();
}

// Looks once a second. A ready video leads through checkNextVideo to showVideoItem, whose
// stopAllActions ends this loop. Stopping first also keeps two polls from running side by side.
void RewardSlot::startCheckOutVideo() {
    stopAllActions();
    run(act::forever(act::delay(1), call([this] {
                         if (StoreControl::getInstance().isVideoReady()) checkNextVideo();
                     })));
}

void RewardSlot::showVideoItem() {
    stopAllActions();
    if (isVideoReady_) AddLogControl::getInstance().addLog(LogTarget::Facebook, "Store Reward appears");
    // The face is built once; from then on a change of state only updates its video part.
    if (face_) return showVideoPart();

    const Ref<Node> video = row_->child("node_free");
    row_->child("node_buy")->setVisible(false);
    video->setVisible(true);
    NewStoreDialog::writeInGiacomo(video->child<Label>("text"), StoreControl::getInstance().getStoreVideoDesc());
    video->child<Sprite>("img_free")->setPicture(freePicture(isVideoReady_));

    if (!PayWheelControl::isOpen()) return;
    // With another version the plain row stays and a download starts. The version is looked at
    // again the next time the row is drawn.
    if (quor::getResVerion(kBonusPack) == kBonusPackVersion)
        showNewDailyBonus();
    else
        quor::downloadZip(kBonusPack, "res/store_DailyBonus");
}

void RewardSlot::showNewDailyBonus() {
    // Hides the row's own content before the face is added, so that the face is the one child left
    // showing.
    for (const Ref<Node>& child : row_->children())
        child->setVisible(false);
    face_ = row_->add<Layout>({.name = "freecoins"}, "store_DailyBonus/freecoins.csb");
    quor::setEnableRecursiveCascading(*face_, true);

    const auto button = face_->descendant<Button>("Button_1");
    const auto [normal, pressed] = buttonPictures();
    // Fixes the size before the pictures change, so that art of another size does not resize the
    // button.
    button->setFixedSize(button->size());
    button->setPictures(normal, files().exists(pressed) ? pressed : "", normal);

    showsBonus_ = StoreControl::getInstance().hasDailyBonus;
    face_->descendant("Node_1")->setVisible(showsBonus_);
    face_->descendant("Node_2")->setVisible(!showsBonus_);
    if (!showsBonus_) return showVideoPart();

    // The guide must hear of the store itself first, which happens as it shows.
    const auto tellGuide = [this] {
        GuideControl::getInstance().setTypeParent(GuideType::DailyBonus, face_, call([this] { return overAni; }));
    };
    if (GuideControl::isOpen()) face_->after(0, call(tellGuide));
    showBonus(dailyBonus());
    quor::addBtnClickEvent(button, call([this] { collectBonus(); }), {.shrinks = false});
}

void RewardSlot::showBonus(Coins amount) {
    face_->descendant<Label>("ft_2")->setText(amount >= kShortFrom ? FONTS::format(amount) : FONTS::formatFull(amount));
}

void RewardSlot::collectBonus() {
    // Without the server nothing has changed yet, and the button stays live for another try.
    if (!canReachServer()) return;
    // A purchase while the store is open may have raised the VIP level, and the server pays by the level it has now.
    const Coins amount = dailyBonus();
    showBonus(amount);
    // Blocks a second collection while the coins are on their way. showVideoPart sets the button's
    // touch again afterwards.
    face_->descendant<Button>("Button_1")->setTouchEnabled(false);
    // showsBonus_ has to be cleared before showVideoPart, which returns at once while it is set.
    // The delay runs on face_, with the length that collectStoreDailyBonus gives.
    face_->after(collectStoreDailyBonus(face_->descendant("bt_collect"), dailyBonus), call([this] {
                     showsBonus_ = false;
                     face_->descendant("Node_2")->setVisible(true);
                     fadeBonusToVideo(face_->descendant("Node_1"), face_->descendant("Node_2"));
                     showVideoPart();
                 }));
}

void RewardSlot::showVideoPart() {
    // A video that becomes ready during the bonus must not take over the button. isVideoReady_
    // keeps the news, and collectBonus calls this again when it is done.
    if (showsBonus_) return;
    const auto button = face_->descendant<Button>("Button_1");
    button->setTouchEnabled(isVideoReady_);
    quor::addBtnClickEvent(button, call([this] { startVideo(); }), {.shrinks = false});
    face_->descendant("bt_free")->setVisible(isVideoReady_);
    face_->descendant<Label>("Ft_1")->setText(StoreControl::getInstance().getStoreVideoDesc());
}

}
