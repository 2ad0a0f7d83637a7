// LobbyFooterControl's state and timers. What the player's taps do is in LobbyFooterActions.cpp.

#include "Controllers/Footer/LobbyFooterControl.h"

#include "Commands.h"
#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Footer/PayWheelControl.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Social/GiftControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "Model/Numbers.h"
#include "Model/User.h"
#include "UI/Footer/LobbyFooter.h"
#include "UI/Footer/MegaBonusDialog.h"
#include "Utils/Socket.h"
#include "Utils/Text.h"
#include "Utils/Timers.h"
#include "dataconfig/Economy.h"
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace casino {
namespace {

/// Added to each wait, so that the server has the bonus ready when we ask for it.
constexpr double kWaitMargin = 2;
constexpr double kHour = 3600;
constexpr Coins kEarlyBirdStep = 10;
constexpr int kTicksPerStep = 3;
constexpr double kOnesRollTime = 0.04;
constexpr int kMostGiftsShown = 99;
/// The mega bonus's boxes hold a multiple of 3, 6 or 10.
constexpr int kMostMegaMultiple = 10;

std::optional<double> readWait(const Value& seconds) {
    const auto wait = seconds.optDouble();
    return wait ? std::optional(*wait + kWaitMargin) : std::nullopt;
}

/// An amount of the daily bonus; one that is no amount shows and pays none.
Coins bonusAmount(const Value& field) {
    return replyCoins(field, "daily bonus amount").value_or(0);
}

/// The streak's amounts, or none when the list is damaged: they replace the table that the dialog counts in.
List<Coins> bonusList(const Value& list) {
    constexpr int kMostDays = 31;
    if (list.size() > kMostDays) return {};
    List<Coins> amounts;
    for (const Value& amount : list) {
        const auto read = replyCoins(amount, "daily bonus_list");
        if (!read) return {};
        amounts.push(*read);
    }
    return amounts;
}

double longestWait() {
    return (economy().NUMBERICAL_VALUE_VERSION > 1 ? 3 : 2) * kHour;
}

void stop(TimerId& timer) {
    engine().scheduler().cancel(std::exchange(timer, TimerId::None));
}

}

void LobbyFooterControl::init() {
    quor::potp().registerCmds({COLLECT_SPECIAL_BONUS, EXTRA_MEGA_BONUS, COLLECT_EXTRA_MEGA_BONUS, COLLECT_DAILY_BONUS},
                              call([this](std::string_view command, const Value& reply) { oncmd(command, reply); }));
}

void LobbyFooterControl::oncmd(std::string_view command, const Value& reply) {
    if (command == COLLECT_DAILY_BONUS) {
        StoreControl::getInstance().onDailyBonusAnswered(reply);
        if (dailyBonusPayment_ && dailyBonusPayment_->isCollecting) dailyBonusPayment_.reset();
    }
    if (command == "special_bonus") {
        readPurchaseTag(reply);
    } else if (command == ENTER_LOBBY || command == COLLECT_SPECIAL_BONUS) {
        // Lobby data asked for after the collect tells what the server made of it; every login asks for it.
        if (command == COLLECT_SPECIAL_BONUS || quor::potp().answering() > unansweredCollect_) unansweredCollect_ = 0;
        if (command == COLLECT_SPECIAL_BONUS) takeBackIfRefused(reply);
        settleDailyBonusCollect(reply);
        readBonuses(reply, command == ENTER_LOBBY);
        handleBonus();
        if (command == COLLECT_SPECIAL_BONUS && specialBonus) loadUI();
    } else if (command == "iab_verify" || command == EXTRA_MEGA_BONUS) {
        onExtraMegaBonus(reply);
    }
}

void LobbyFooterControl::readBonuses(const Value& reply, bool isLobbyData) {
    specialBonus = replyCoins(reply["special_base_bonus"], "special_base_bonus");
    if (const auto count = reply["special_bonus_count"].optInt()) {
        specialBonusCount_ = *count;
        specialBonusIndex = floorMod(*count - 1LL, kCycleLength);
    }
    if (isLobbyData) readPurchaseTag(reply);
    specialBonusNextTime_ = readWait(reply["special_bonus_next_time"]);
    if (specialBonusNextTime_ > longestWait()) specialBonusNextTime_ = longestWait();
    if (const Value wheel = reply["special_mega_info"]; wheel.isMap()) {
        PayWheelControl& payWheel = PayWheelControl::getInstance();
        payWheel.setData(wheel.clone().set("special_base_bonus", specialBonus));
        payWheel.showMegaBonus();
    }
    megaBonusNextTime_ = readWait(reply["special_mega_bonus_next_time"]);

    dropEarlyBird();
    if (const auto extra = replyCoins(reply["special_early_bird_bonus"], "special_early_bird_bonus"))
        earlyBird_ = {.bonus = *extra, .offset = reply["early_bird_bonus_offset"].asDouble(EARLY_BIRD_DURATION)};
    readDailyBonus(reply);
    for (const Value& status : {reply["levelup"]["mission_status"], reply["mission_status"]})
        if (status) DailyMissionControl::getInstance().updateMission(status);
}

void LobbyFooterControl::readDailyBonus(const Value& reply) {
    dailyBonusData.reset();
    if (reply["need_daily_bonus"] == 1) {
        StoreControl::getInstance().offerDailyBonus();
    } else if (reply["total_bonus"] && !PayWheelControl::isOpen() && !isPayingDailyBonus()) {
        dailyBonusData = {.dailyBonus = bonusAmount(reply["total_bonus"]),
                          .baseBonus = bonusAmount(reply["base_bonus"]),
                          .levelBonus = bonusAmount(reply["level_bonus"]),
                          .returnBonus = bonusAmount(reply["return_bonus"]),
                          .bonuslist = bonusList(reply["bonus_list"])};
    }
}

// The server counts the bonuses that it pays. One whose own wait outlasts the panel's, which is capped, refuses the
// collect, and its answer offers the same bonus again after that wait: the tap paid what the server did not.
void LobbyFooterControl::takeBackIfRefused(const Value& reply) {
    if (!regularCollect_ || quor::potp().answering() != regularCollect_->request) return;
    const RegularCollect collect = *std::exchange(regularCollect_, std::nullopt);
    const bool waits = reply["special_bonus_next_time"] || reply["special_mega_bonus_next_time"];
    if (!waits || reply["special_bonus_count"].optInt() != collect.count) return;
    refusedCollect_ = collect.request;
    // Coins in the air are counted in from the balance when they land: taken back before, they would count in from
    // below what the player had.
    const double landing = collect.landsAt - preciseTime();
    if (landing <= 0) return User::getInstance().takeBackPaidAhead(collect.request);
    TimerCallFunc::getInstance().addCallFunc(
        call([request = collect.request] { User::getInstance().takeBackPaidAhead(request); }), landing, *this);
}

// The server offers the bonus until it has heard the collect: an offer made before that, as in the answer to an hourly
// bonus collected while the wheel was on its way, is the bonus that a screen pays already.
bool LobbyFooterControl::isPayingDailyBonus() const {
    const auto& payment = dailyBonusPayment_;
    if (!payment) return false;
    // What a new login brings was said after the server heard any collect that reached it.
    return payment->screen || (payment->isCollecting && payment->session == User::getInstance().session);
}

void LobbyFooterControl::settleDailyBonusCollect(const Value& reply) {
    // Lobby data or an hourly bonus's answer, asked for after a collect whose answer was lost, tells what the server
    // made of it, as a new login's would: a bonus that it offers is one that the server holds untaken. The same offer
    // again is the one collected, which the server never took: what the tap paid goes back. A later day's differs in
    // its streak day.
    auto& payment = dailyBonusPayment_;
    if (!payment || !payment->isCollecting || payment->collectAfter == 0) return;
    if (quor::potp().answering() <= payment->collectAfter) return;
    const DailyBonus& collected = payment->bonus;
    if (reply["need_daily_bonus"] != 1 && reply["total_bonus"] &&
        bonusAmount(reply["total_bonus"]) == collected.dailyBonus &&
        bonusAmount(reply["base_bonus"]) == collected.baseBonus &&
        bonusAmount(reply["level_bonus"]) == collected.levelBonus &&
        bonusAmount(reply["return_bonus"]) == collected.returnBonus)
        User::getInstance().takeBackPaidAhead(payment->collectAfter, collected.dailyBonus);
    if (payment->screen)
        payment->isCollecting = false;
    else
        payment.reset();
}

void LobbyFooterControl::showsDailyBonus(Node& screen) {
    if (isPayingDailyBonus())
        dailyBonusPayment_->screen = screen;
    else
        dailyBonusPayment_ = DailyBonusPayment{.screen = screen, .isCollecting = false, .session = 0};
}

void LobbyFooterControl::readPurchaseTag(const Value& reply) {
    specialBonusIndexTag = reply["sb_purchase"].asInt();
    if (specialBonusIndexTag == 1) ActivityCenterControl::getInstance().downloadResForAct("thanksgivingSpecialBonus");
}

void LobbyFooterControl::onExtraMegaBonus(const Value& reply) {
    const auto amount = [&reply](const char* key) { return replyCoins(reply[key], key).value_or(0); };
    const Value& multipleField = reply["special_mega_multiple"];
    const std::optional<int> multiple =
        multipleField.isAbsent() ? 1 : replyInt(multipleField, 1, kMostMegaMultiple, "special_mega_multiple");
    // A damaged multiple offers no bonus: its boxes could show nothing that it pays.
    if (!multiple) return;
    ExtraMegaBonus bonus{.baseBonus = amount("special_base_bonus") + amount("special_early_bird_bonus"),
                         .vipLevel = reply["vip_level"].asInt(User::getInstance().vip_level),
                         .multiple = *multiple};
    bonus.vipMutiple = (economy().VIP_SPECIAL_BONUS_MULTIPLIER.clamped(bonus.vipLevel) + 100) / 100.0;
    bonus.totalBonus = roundCoins(static_cast<double>(bonus.baseBonus) * bonus.vipMutiple * bonus.multiple);
    extraMegaBonusData = bonus;
    // Its boxes hold the multiple of the record that has just been replaced.
    if (megaBonusDialog_) megaBonusDialog_->removeFromParent();
    if (ui) showMegaBonus(bonus.multiple);
}

void LobbyFooterControl::setUI(LobbyFooter& footer) {
    ui = footer;
}

void LobbyFooterControl::onUIRemoved() {
    ui.reset();
    stop(waitingTimer_);
    stop(earlyBirdTimer_);
}

void LobbyFooterControl::handleBonus(double overshoot) {
    waitingTime = megaBonusNextTime_ ? megaBonusNextTime_ : specialBonusNextTime_;
    if (waitingTime) {
        waitingStartTime_ = unixTime();
    } else if (specialBonus && earlyBird_) {
        earlyBird_->startTime = preciseTime() + overshoot;
        if (getCurrentEarlyBirdBonus() < kEarlyBirdStep) earlyBird_.reset();
    }
    if (!ui) return;

    const double delay = std::exchange(refreshBonusTimeDelay_, 0) - preciseTime();
    if (delay > 0)
        TimerCallFunc::getInstance().addCallFunc("LobbyFooterControl::loadUI", call([this] { loadUI(); }), delay);
    else
        loadUI();
}

void LobbyFooterControl::loadUI() {
    if (!ui) return;
    showStatus();
    if (isCollectUnanswered()) ui->setBonusTouchable(false);
    stop(waitingTimer_);
    if (waitingTime) {
        waitingTimer_ = engine().scheduler().every(1, call([this] { refreshWaitingTime(); }));
        refreshWaitingTime();
        // The wait had run out, and ending it has loaded the footer.
        if (!waitingTime) return;
    }
    handleVideo();
    updateBonusFasterUI();
    if (!isWaiting()) PayWheelControl::getInstance().onCanCollectFooterBonus(ui);
}

void LobbyFooterControl::showStatus() {
    stop(earlyBirdTimer_);
    earlierEarlyBirdBonus_.reset();
    if (megaBonusNextTime_) {
        ui->setBonusStatus(BonusStatus::WaitingForMega, specialBonusIndex);
    } else if (specialBonusNextTime_) {
        ui->setBonusStatus(BonusStatus::Waiting, specialBonusIndex);
        ui->setFutureCoins(specialBonus.value_or(0) + (earlyBird_ ? earlyBird_->bonus : 0));
    } else if (isMegaBonusNext()) {
        ui->setBonusStatus(BonusStatus::MegaReady, kCycleLength);
    } else if (specialBonus) {
        ui->setBonusStatus(BonusStatus::Ready, specialBonusIndex);
        startEarlyBird();
    }
}

double LobbyFooterControl::secondsLeft() const {
    return waitingTime.value_or(0) - static_cast<double>(unixTime() - waitingStartTime_);
}

void LobbyFooterControl::refreshWaitingTime() {
    if (!waitingTime) return finishWait();
    const double left = secondsLeft();
    if (left <= 0) {
        finishWait();
        handleBonus(left);
    } else if (ui) {
        ui->setBonusTime(quor::parseTime(static_cast<std::int64_t>(left)));
    } else {
        stop(waitingTimer_);
    }
}

void LobbyFooterControl::finishWait() {
    stop(waitingTimer_);
    waitingTime = megaBonusNextTime_ = specialBonusNextTime_ = std::nullopt;
}

void LobbyFooterControl::updateWaitingTime(double seconds) {
    // A bonus that is ready has no wait to shorten.
    if (waitingTime) waitingTime = seconds;
    updateBonusFasterUI();
}

LobbyFooterControl::SpecialBonusInfo LobbyFooterControl::getSpecialBonusInfo() const {
    if (!waitingTime) return {};
    return {secondsLeft(), specialBonus.value_or(0), megaBonusNextTime_};
}

void LobbyFooterControl::setSpecialBaseBonus(std::optional<Coins> amount) {
    if (amount) specialBonus = amount;
}

Coins LobbyFooterControl::getCurrentEarlyBirdBonus() const {
    if (!earlyBird_ || !earlyBird_->startTime || earlyBird_->window() <= 0) return 0;
    const double ratio = 1 - (preciseTime() - *earlyBird_->startTime) / earlyBird_->window();
    if (ratio <= 0) return 0;
    // A last digit of 7 or more rounds up.
    const auto exact = static_cast<Coins>(std::floor(static_cast<double>(earlyBird_->bonus) * ratio));
    return (exact + 3) / kEarlyBirdStep * kEarlyBirdStep;
}

void LobbyFooterControl::startEarlyBird() {
    if (getCurrentEarlyBirdBonus() < kEarlyBirdStep) return ui->setCoins(*specialBonus);
    const double interval =
        earlyBird_->window() * kEarlyBirdStep / static_cast<double>(earlyBird_->bonus) / kTicksPerStep;
    earlyBirdTimer_ = engine().scheduler().every(interval, call([this, interval] { refreshEarlyBirdBonus(interval); }));
    refreshEarlyBirdBonus(interval);
}

void LobbyFooterControl::refreshEarlyBirdBonus(double interval) {
    const Coins base = specialBonus.value_or(0);
    const Coins extra = getCurrentEarlyBirdBonus();
    if (extra < kEarlyBirdStep) {
        dropEarlyBird();
        return ui->setCoins(base);
    }
    const std::optional<Coins> shown = std::exchange(earlierEarlyBirdBonus_, extra);
    if (!shown)
        ui->setCoins(base + extra, kOnesRollTime);
    else if (*shown - extra == kEarlyBirdStep)
        ui->rollCoins(interval);
    else if (*shown - extra > kEarlyBirdStep)
        ui->setCoins(base + extra);
}

void LobbyFooterControl::dropEarlyBird() {
    if (ui && earlyBirdTimer_ != TimerId::None) ui->stopRoll();
    stop(earlyBirdTimer_);
    earlyBird_.reset();
    earlierEarlyBirdBonus_.reset();
}

void LobbyFooterControl::handleVideo() {
    if (!ui) return;
    if (!isWaiting() || !ADSControl::getInstance().isStoreVideoReady("lobbyfooter")) return ui->hideVideo();
    ui->showVideo();
    AddLogControl::getInstance().addLog(LogTarget::Facebook, "Lobby Reward appears");
}

void LobbyFooterControl::updateBonusFasterUI() {
    if (ui) ui->updateBonusInFasterForVip(VIPControl::getInstance().getBonusInFaster());
}

void LobbyFooterControl::showGiftNumber(std::optional<int> count) {
    if (count) giftCount_ = count;
    if (!giftCount_) giftCount_ = GiftControl::getInstance().getGiftsNum();
    if (ui) ui->showGiftNumber(std::min(*giftCount_, kMostGiftsShown));
}

}
