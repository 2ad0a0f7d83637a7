#include "Controllers/Progress/LevelUpControl.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Promotion/PromotionControl_v2.h"
#include "Controllers/Quests/EventControl27.h"
#include "Controllers/Quests/EventControl29.h"
#include "Model/Amounts.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Progress/LevelUpDialog.h"
#include "UI/Progress/LevelUpDialog_v4.h"
#include "Utils/Socket.h"
#include "Utils/Stage.h"
#include "Utils/Timers.h"
#include "shell/Files.h"

namespace casino {

namespace {

constexpr int kTipsFromLevel = 20;
constexpr int kFullDialogEvery = 50;
constexpr int kQuestFromLevel = 4;
/// The client's own marks on a record: the hold of its bonus, and the bonus as the server credited it.
constexpr const char* kHeldAs = "held_as";
constexpr const char* kCreditedBonus = "credited_bonus";

/// The bets per line that a level opens: its wider list when it has one, else its own, which may be one number.
List<Bet> openedBets(const Value& record) {
    const Value wider = record["bet_per_line_ext"];
    const Value own = !wider.empty() ? wider : record["bet_per_line"];
    return replyBets(own.isNumber() ? Value::list({own}) : own, "a level's bet").value_or(List<Bet>{});
}

bool crossesPromotion(const Value& records) {
    const int first = records[1]["level"].asInt();
    const int last = records[records.size()]["level"].asInt();
    const List<int>& triggers = PromotionControl_v2::getTriggerLevelUpList();
    for (int level = first; level <= last; ++level)
        if (triggers.contains(level)) return true;
    return false;
}

}

void LevelUpControl::showLevelUp(const Value& records, Callback<> done) {
    if (records.empty()) return done();

    EventControl29& quest = EventControl29::getInstance();
    if (quest.isOpen() && quest.getUserStatus() == "new" && records[records.size()]["level"].asInt() >= kQuestFromLevel)
        quor::potp().send("new_user_quest", Value::map());
    for (const Value& record : records)
        if (record["mission_status"]) DailyMissionControl::getInstance().updateMission(record["mission_status"]);
    if (crossesPromotion(records)) popPromotion_ = true;

    holdBonuses(records);
    // A list that comes while another is on screen waits behind it, so that each keeps its records and completion.
    Batch batch{.done = std::move(done)};
    for (const Value& record : records)
        batch.records.push_back(record);
    levelData.push_back(std::move(batch));
    showLeveUpDialog();
}

void LevelUpControl::holdBonuses(const Value& records) {
    // A hold that a new session has let go is paid by nobody.
    std::erase_if(heldBonuses_, [](const auto& held) { return held.second.amount() == 0; });
    for (Value record : records) {
        if (record.has(kHeldAs)) continue;
        // A bonus that is no amount is shown and paid as nothing.
        if (record.has("level_up_bonus") && !replyCoins(record["level_up_bonus"], "level_up_bonus"))
            record.set("level_up_bonus", 0);
        const Coins bonus = record["level_up_bonus"].asInt64();
        heldBonuses_[++lastHeld_].hold(bonus);
        record.set(kHeldAs, lastHeld_).set(kCreditedBonus, bonus);
        // The level's event may pay coins of the same balance later, on its own screens.
        EventControl::getInstance().holdCredited(record["event"]);
    }
}

Coins LevelUpControl::takeBonus(const Value& record) {
    const Coins bonus = record["level_up_bonus"].asInt64();
    if (!record.has(kHeldAs)) return bonus;
    std::map<std::int64_t, HeldCoins>& holds = getInstance().heldBonuses_;
    const auto held = holds.find(record[kHeldAs].asInt64());
    Coins paid = 0;
    if (held != holds.end()) {
        paid = held->second.take();
        holds.erase(held);
    }
    // A video's share was never in any balance that the server sent.
    return paid + std::max<Coins>(bonus - record[kCreditedBonus].asInt64(), 0);
}

bool LevelUpControl::hasQueued() const {
    return std::any_of(levelData.begin(), levelData.end(), [](const Batch& batch) { return !batch.records.empty(); });
}

void LevelUpControl::showLeveUpDialog() {
    if (showing_) return;
    while (!levelData.empty() && levelData.front().records.empty()) {
        Callback<> done = std::move(levelData.front().done);
        levelData.pop_front();
        done();
        if (showing_) return; // the completion may have queued and shown another list
    }
    if (levelData.empty()) return;

    Value record = levelData.front().records.front();
    levelData.front().records.pop_front();
    applyRecord(record);

    showing_ = true;
    const int serial = ++serial_;
    if (LevelUpDialog_v4::canShow()) {
        LevelUpDialog_v4::open(record, call([this, serial, record] { finishRecord(serial, Shown::Newest, record); }));
        return;
    }
    Callback<> finish = call([this, serial, record] { finishRecord(serial, Shown::Classic, record); });
    classicDialog_ = LevelUpDialog::open(record, finish, container_).as<Node>();
    if (!classicDialog_) finishRecord(serial, Shown::None, record);
}

void LevelUpControl::applyRecord(Value& record) {
    const int unlocked = record["unlock_theme"]["theme_id"].asInt();
    const int playing = themeCtl_ ? themeCtl_->theme->themeid : 0;
    if (record["unlock_theme"] &&
        (skipUnlockTheme() || unlocked == playing || LobbyThemeControl::getInstance().isMaitenance(unlocked)))
        record.erase("unlock_theme");

    User& user = User::getInstance();
    const Bet top = user.unlockBets.empty() ? Bet{} : user.unlockBets.back();
    record.set("maxBetUp", top < Bet::of(record["bet_per_line"].asDouble()));
    record.set("special_base_before", user.getSpecialBaseBonus());

    const List<Bet> bets = openedBets(record);
    for (Bet bet : bets)
        user.appendMaxbet(bet);
    if (record["special_base_bonus"]) user.setSpecialBaseBonus(record["special_base_bonus"].asInt64());
    if (record["default_bet"]) user.setDefautBet(Bet::of(record["default_bet"].asDouble()));
    if (themeCtl_ && !bets.empty()) themeCtl_->updateUnlockBets(bets);

    LoginControl::getInstance().addLog("K0X",
                                       Value::map({{"themeid", std::to_string(playing)},
                                                   {"coins", std::to_string(record["level_up_bonus"].asInt64())}}));
}

void LevelUpControl::finishRecord(int serial, Shown shown, const Value& record) {
    if (serial != serial_ || !showing_) return;
    showing_ = false;
    // The first classic art does not pay by itself; without any art the level is only paid.
    if (shown == Shown::None || (shown == Shown::Classic && getVersion() == 1))
        User::getInstance().addCoins(takeBonus(record));
    if (popPromotion_ && !hasQueued()) {
        popPromotion_ = false;
        PromotionControl_v2::getInstance().closeDialogUI();
    }
    const Ref<LevelUpDialog> previous = std::exchange(classicDialog_, {}).as<LevelUpDialog>();
    // A dialog that goes with its scene ends its level while that scene leaves: what follows would be drawn on
    // the leaving scene and lost, and the spin it ends is gone with it, so go on once the next scene is in.
    const Ref<Node> scene = quor::scene();
    if (scene && !scene->isInScene())
        TimerCallFunc::getInstance().addCallFunc(call([this] { showLeveUpDialog(); }), 0, *this);
    else
        showLeveUpDialog();
    if (previous) previous->hide();
}

bool LevelUpControl::canShowNewestDialog() const {
    return LevelUpDialog_v4::canShow();
}

bool LevelUpControl::isUseHeaderTips() const {
    const int level = User::getInstance().level;
    return LevelUpDialog_v4::canShow() && level > kTipsFromLevel && level % kFullDialogEvery != 0;
}

int LevelUpControl::getVersion() const {
    if (files().exists("levelup/res2/xiao.png")) return 3;
    return files().exists("levelup/res/biaoti.png") ? 2 : 1;
}

bool LevelUpControl::skipUnlockTheme() const {
    return EventControl27::getInstance().skipThemeUnlock();
}

void LevelUpControl::setContainer(Ref<Node> layer, bool newerHeader) {
    container_ = std::move(layer);
    bNewHeaderUI = newerHeader;
}

void LevelUpControl::clearContainer() {
    container_ = {};
    bNewHeaderUI = false;
}

Ref<Node> LevelUpControl::showHeaderTips(double expNeeded, Coins bonus) {
    return LevelUpDialog_v4::showHeaderTips({.exp = expNeeded, .bonus = bonus}, {});
}

void LevelUpControl::onEnterTheme(ThemeControl& control) {
    themeCtl_ = control;
}

void LevelUpControl::onExitTheme() {
    themeCtl_ = {};
}

}
