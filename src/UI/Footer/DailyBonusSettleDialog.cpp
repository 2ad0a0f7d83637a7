/*
 * Shows the page that follows the wheel, where the parts of the daily bonus are counted up and
 * paid. show() plays the opening, then initEvents() turns on the buttons and starts the count over
 * lightConfigList_, whose last row is the total. The player either collects at once or asks for a
 * video, in which case the plain bonus is collected from the server before the video and the
 * reward adds as much again. paid_ holds what has already flown to the player, so the two routes
 * can meet in either order. Both end in closeLater(), which hands over to the lobby.
 */
#include "UI/Footer/DailyBonusSettleDialog.h"

#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Login/ServerReach.h"
#include "Model/User.h"
#include "UI/Footer/SecondGenDailyBonus.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"
#include "Utils/Socket.h"
#include "engine/Engine.h"
#include "engine/TextureCache.h"

namespace casino {
namespace {

// Counting a row takes 1 second, which leaves 0.8 seconds before the next.
constexpr double kRowInterval = 1.8;
constexpr double kCloseDelay = 3.5;
/// A video may end without a reward, or never start. After this long the plain bonus can be collected again.
constexpr double kRewardPatience = 5;

std::string folderOf(bool seasonal) {
    return seasonal ? "dailybonus/christmas/settlePage/" : "dailybonus/settlePage/";
}

// This is asked only during construction. isSeasonal_ keeps the answer, so the layout, the light
// sizes and the button pictures stay in one style while the page is open.
bool isSeason() {
    return ActivityCenterControl::getInstance().isShowChristmasDailybonus();
}

void moveOnto(Node& light, const Node& target) {
    // The light and its target may have different parents, so the place is converted into the
    // space of the light's parent.
    light.setPosition(quor::toNodePos(*light.parent(), target));
}

}

DailyBonusSettleDialog::DailyBonusSettleDialog(LobbyFooterControl& footer, DailyBonus bonus, int versionCode)
    : LayoutNode(folderOf(isSeason()) + "MainScene"), ctl_(footer), data_(std::move(bonus)), versionCode_(versionCode),
      isSeasonal_(isSeason()) {}

void DailyBonusSettleDialog::preload() {
    // No page exists yet to tell the style, so both backgrounds are loaded where their files
    // exist.
    for (const bool seasonal : {false, true})
        if (const std::string picture = folderOf(seasonal) + "bg.png"; files().exists(picture))
            engine().textures().preload(picture);
}

void DailyBonusSettleDialog::loadControls() {
    root = control("di");
    // The lights are placed by what is on screen.
    runTimeLine(15);
    const double scale = isSeasonal_ ? 2 : 1;
    // The order matters: rows are counted from first to last, and finishCounting() and
    // onVideoReward() take the last one as the total.
    lightConfigList_ = {{control<Label>("dailybonuscoins"), data_.baseBonus, 0.7 * scale},
                        {control<Label>("streakbonuscoins"), data_.returnBonus, 0.7 * scale},
                        {control<Label>("levelbonuscoins"), data_.levelBonus, 0.7 * scale},
                        {control<Label>("totalbonuscoins"), data_.dailyBonus, scale}};
    for (const Row& row : lightConfigList_)
        row.label->setText("0");
    // makeLights() reads doubleBtn_, which is set here, while showStreak() and lightRow() move the
    // lights that makeLights() finds. These calls cannot be reordered.
    arrangeButtons();
    makeLights();
    showStreak();
    lightRow(lightConfigList_.front());
    blockBackKey();
    ctl_.showsDailyBonus(*this);
}

void DailyBonusSettleDialog::arrangeButtons() {
    collectBtn_ = control<Control>("collectBtn");
    doubleBtn_ = findControl<Control>("doubleBtn");
    collectBtn_->setZOrder(kFrontZ);
    if (!doubleBtn_) {
        const std::string folder = folderOf(isSeasonal_);
        control<Button>("collectBtn")
            ->setPictures(folder + "collect1.png", folder + "collect3.png", folder + "collect3.png");
    } else if (!ADSControl::getInstance().isSDKVideoReady()) {
        // The button is hidden but doubleBtn_ stays set, so makeLights() still treats this as the
        // layout with two buttons.
        doubleBtn_->setVisible(false);
        if (const Ref<Node> title = findControl("title_1")) title->setVisible(false);
        quor::fixPos(*collectBtn_, {125, 0});
    }
}

void DailyBonusSettleDialog::makeLights() {
    // The wreath needs art newer than version 2 and a layout without the double button. Otherwise
    // the plain lights are used, turning once every 3 seconds.
    const bool isWreathed = versionCode_ > 2 && !doubleBtn_;
    dayLight_ = control(isWreathed ? "guang_node" : "guang");
    amountLight_ = control(isWreathed ? "totalguang_node" : "totalguang");
    if (isWreathed) {
        dayLight_->setScale(isSeasonal_ ? 1.1 : 0.6);
        for (const char* replaced : {"guang", "totalguang"})
            if (const Ref<Node> light = findControl(replaced)) light->setVisible(false);
    }
    for (const Ref<Node>& light : {dayLight_, amountLight_}) {
        if (isWreathed) {
            addDailyBonusGlow(*light, 6);
        } else {
            light->setBlend(Blend::Additive);
            light->run(act::forever(act::rotateBy(3, 360)));
        }
    }
}

void DailyBonusSettleDialog::showStreak() {
    // The day is always from 1 to 7, so one tile gets the light. On day 3, tiles 4 to 7 are
    // greyed.
    const int today = streakDayOf(data_);
    for (int day : streakAmounts().indices()) {
        const Ref<Node> tile = control(fmt::format("day_l_{}", day));
        tile->descendant<Label>("daycoins")->setText(FONTS::formatFull(streakAmounts()[day]));
        tile->descendant("grey")->setVisible(day > today);
        if (day == today) moveOnto(*dayLight_, *tile);
    }
}

void DailyBonusSettleDialog::show() {
    addToScene();
    showMask(0.25);
    runTimeLine(0, 15);
    // The buttons react only once the opening has had a third of a second to play.
    after(1.0 / 3, [this] { initEvents(); });
}

void DailyBonusSettleDialog::initEvents() {
    onRelease("collectBtn", [this] { collect(); });
    if (doubleBtn_) onRelease("doubleBtn", [this] { doubleByVideo(); });
    updateCoinsOneByOne(1);
}

void DailyBonusSettleDialog::lightRow(const Row& row) {
    moveOnto(*amountLight_, *row.label);
    amountLight_->setScale(row.lightScale);
}

void DailyBonusSettleDialog::updateCoinsOneByOne(int row) {
    // Ends the chain after the last row. With four rows the total starts counting 5.4 seconds
    // after the first row.
    if (!lightConfigList_.has(row)) return;
    const Row& counted = lightConfigList_[row];
    lightRow(counted);
    LABEL::update(counted.label, 0, counted.amount, {.duration = 1, .text = FONTS::formatFull});
    // The next step is scheduled on the collect button, because finishCounting() cancels it by
    // stopping that button's actions.
    collectBtn_->after(kRowInterval, call([this, row] { updateCoinsOneByOne(row + 1); }));
}

void DailyBonusSettleDialog::finishCounting() {
    collectBtn_->stopAllActions();
    for (const Row& row : lightConfigList_) {
        // A count still running would overwrite the final text, so it is cleared first.
        row.label->clearUpdate();
        row.label->setText(FONTS::formatFull(row.amount));
    }
    lightRow(lightConfigList_.back());
    collectBtn_->setEnabled(false);
    if (doubleBtn_) doubleBtn_->setEnabled(false);
}

void DailyBonusSettleDialog::collect() {
    // The lobby's data after the next login offers what the server has not heard of again.
    if (!canReachServer()) return;
    // The button is still enabled if the server was out of reach above, so the player can try
    // again.
    finishCounting();
    collectBtn_->setZOrder(0);
    // If the video's reward arrives after this, onVideoReward() reads this to fly only the
    // remainder.
    paid_ = data_.dailyBonus;
    closeLater();
    if (askedToDouble_) {
        // The server has been told already.
        quor::flyCoinsOnButton(collectBtn_, data_.dailyBonus);
        // The mark is the one saved when the server was told, not the current one, since other
        // collects may have happened since.
        User::getInstance().notePaidAhead(data_.dailyBonus, collectMark_);
        return;
    }
    payDailyBonus(ctl_, data_, collectBtn_);
    AddLogControl::getInstance().addLog(LogTarget::Facebook, "Collect Daily Bonus Streak",
                                        Value::map({{"COINS", data_.dailyBonus}}));
}

void DailyBonusSettleDialog::doubleByVideo() {
    if (!canReachServer()) return;
    askedToDouble_ = true;
    finishCounting();
    // The plain bonus is collected before the video starts, so it is not lost if the video gives
    // nothing. The mark must be read right after it.
    ctl_.collectDailyBonus(data_);
    collectMark_ = User::collectMark();
    // This must come after finishCounting(), which would cancel the timer along with the button's
    // other actions. A reward cancels it in the same way.
    collectBtn_->after(kRewardPatience, call([this] { collectBtn_->setEnabled(true); }));

    // The controller owns it, since the reward is claimed even if the page has gone. The page only goes once it has
    // paid the plain bonus, so what is left to show is what the server adds for the video.
    const auto rewarded = [coins = data_.dailyBonus, show = Callback<void(std::uint64_t)>(
                                                         call([this](std::uint64_t sent) { onVideoReward(sent); }))] {
        quor::potp().send(LEVELUP_AD_REWARD, Value::map({{"coins", coins}}));
        // The page shows the reward if it is still there. Otherwise the coins are added directly,
        // without any flying.
        if (show) return show(User::collectMark());
        User::getInstance().addCoins(coins);
        User::getInstance().notePaidAhead(coins);
    };
    ADSControl& ads = ADSControl::getInstance();
    // The handler is registered before the video is shown, so that it is in place when the reward
    // comes.
    ads.addCallFunc(plugin::Ads::RETCODE_REWARD, ADS_REWARD_TYPE::DAILY_BONUS, ctl_.call(rewarded), data_.dailyBonus);
    ads.showVideo(ADS_REWARD_TYPE::DAILY_BONUS);
}

void DailyBonusSettleDialog::onVideoReward(std::uint64_t videoCollect) {
    const Coins doubled = 2 * data_.dailyBonus;
    finishCounting();
    const Ref<Label> total = lightConfigList_.back().label;
    total->setText(FONTS::formatFull(doubled));
    total->setOpacity(0);
    total->run(act::fadeIn(0.5));
    // With a bonus of 50,000 and nothing paid yet, 100,000 fly now. If the player collected while
    // waiting, 50,000 have gone already and the other 50,000 fly.
    const Coins flown = doubled - std::exchange(paid_, doubled);
    quor::flyCoinsOnButton(doubleBtn_, flown);
    // The plain bonus, where it flies now, went with its own collect before the video's.
    User& user = User::getInstance();
    // In the first case the 100,000 are noted as two halves, one under each collect's mark. In the
    // second only the video's half is noted.
    if (flown > data_.dailyBonus) user.notePaidAhead(flown - data_.dailyBonus, collectMark_);
    user.notePaidAhead(std::min(flown, data_.dailyBonus), videoCollect);
    closeLater();
}

void DailyBonusSettleDialog::closeLater() {
    // When the reward comes after a collect, the page is already closing and the first timer
    // stands.
    if (!beginHiding()) return;
    after(kCloseDelay, [this] {
        const double closing = runTimeLine(50, 60);
        hideMask(closing);
        // Older wheel art is replaced by a download started as the page closes, once the player is
        // done with it.
        if (versionCode_ < SecondGenDailyBonus::kNewestVersion) quor::downloadZip("dailybonus", "res/dailybonus_v5");
        after(closing, [this] {
            removeFromParent();
            finishDailyBonus();
        });
    });
}

}
