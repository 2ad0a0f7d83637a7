/*
 * Turns server messages and game moments into calls on the controller of an event id. A message
 * goes through oncmd, which replaces a bad pool, stores the record if the event starts and passes
 * it to the controller that getSubInstance picks; a login reply does the same with the records in
 * its list. Lobby and machine moments carry no id, so they go to the controllers of the records in
 * eventList_. Records are shared rather than copied, so what setEvent and holdCredited write shows
 * in the caller's record too.
 */
#include "Controllers/Events/EventControl.h"

#include "Commands.h"
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/EventControl8.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Quests/EventControl29.h"
#include "Edition.h"
#include "Model/Numbers.h"
#include "Model/User.h"
#include "UI/Promotion/FreecoinsDialog.h"
#include "Utils/Socket.h"

namespace casino {
namespace {

constexpr int kNewPlayerQuest = 29;
constexpr int kMonthCard = 8;
constexpr int kQuestCoinsPriority = 20;
constexpr double kQuestCoinsPrice = 999.99;
// Asked at the lobby's pop-up step, in this order.
constexpr int kStartPollOrder[] = {5, 0};
/// The client's own mark on a record whose credited coins are held.
constexpr const char* kHeldAs = "held_as";

/// The events' screens show and pay a record's pool, so a pool that is no amount becomes none: nothing is shown or
/// paid of it.
Value withSoundPool(const Value& record) {
    // Works on a clone, because the caller's record is shared and must keep what the server sent.
    // A record without a pool passes untouched.
    if (!record.isMap() || !record.has("pool") || replyCoins(record["pool"], "event pool")) return record;
    Value sound = record.clone();
    sound.set("pool", 0);
    return sound;
}

}

void EventControl::init() {
    initPotpCmd();
}

void EventControl::initPotpCmd() {
    // `login` and NEW_PAY are absent here although oncmd handles them, so a branch added to oncmd
    // does not by itself subscribe to its command.
    quor::potp().registerCmds({EVENT_START, EVENT_STOP, EVENT_OTHER, COLLECT_EVENT_BONUS},
                              call([this](std::string_view command, const Value& data) { oncmd(command, data); }));
}

EventControlInterface& EventControl::getSubInstance(int eventId) const {
    // An id without a controller, or one whose controller serves only while legal and is not, gets
    // the default controller, so callers have no null to check.
    if (const event_registry::Serve serve = event_registry::find(eventId)) {
        EventControlInterface& controller = serve();
        if (!controller.servesOnlyWhileLegal() || controller.legal()) return controller;
    }
    return DefaultEventControl::getInstance();
}

EventControlInterface& EventControl::controllerOf(const Value& record) const {
    return getSubInstance(record["event"].asInt(-1));
}

void EventControl::setEvent(const Value& record, std::optional<double> startTime) {
    if (!record.isMap() || !record["event"].optInt()) return;
    // Shares the caller's map, so a controller that is handed the same record next can read its
    // `startTime`.
    Value stored = record;
    if (!stored.has("type")) stored.set("type", 0);
    if (!stored.has("pool")) stored.set("pool", 0);
    stored.set("startTime", startTime.value_or(preciseTime()));
    eventList_[stored["event"].asInt()] = stored;
}

Value EventControl::getEvent(int eventId) const {
    const auto found = eventList_.find(eventId);
    return found == eventList_.end() ? Value() : found->second;
}

void EventControl::removeEvent(int eventId) {
    eventList_.erase(eventId);
}

std::optional<double> EventControl::leftTimeOf(const Value& record) {
    const std::optional<double> left = record["left_time"].optDouble();
    const std::optional<double> start = record["startTime"].optDouble();
    if (!left || !start) return std::nullopt;
    // A `left_time` of 600 stored at second 1000 gives 509.5 at second 1090.5.
    return *left - (preciseTime() - *start);
}

std::optional<double> EventControl::getLeftTime(int eventId) const {
    const Value record = getEvent(eventId);
    if (!record) return std::nullopt;
    return leftTimeOf(record);
}

void EventControl::oncmd(std::string_view command, const Value& reply) {
    logLine(LogLevel::Debug, fmt::format("events: {} {}", command, reply.toJson()));
    // A login's pools sit inside its list, so onLogin checks them one by one; here the check
    // covers a pool at the top of the reply.
    const Value data = command == "login" ? reply : withSoundPool(reply);
    if (command == "login") return onLogin(data);
    if (command == NEW_PAY) return onPurchase(data);
    if (command == COLLECT_EVENT_BONUS) return onCollect(data);
    if (command == EVENT_START) {
        setEvent(data);
        return controllerOf(data).handleEventStart(data);
    }
    if (command == EVENT_STOP) return controllerOf(data).handleEventStop(data);
    if (command == EVENT_OTHER) return controllerOf(data).handleEventOther(data);
}

void EventControl::onLogin(const Value& reply) {
    // The boost's seconds count down on the header as a whole number, so more than that is a bad reply.
    if (const double boost = reply["christmas_exp_ts"].asDouble(); boost > Value::kLargestInt)
        logLine(LogLevel::Warning, fmt::format("bad reply: christmas_exp_ts is {}", boost));
    else if (boost > 0)
        ActivityCenterControl::getInstance().setLogin2ExpRemainTime(boost);

    // A reply without a list gets one of its own, so that the new player's quest can join it.
    List<Value> records;
    for (const Value& record : reply["event_list"])
        records.push(withSoundPool(record));
    if (!edition().EVENT29_CLOSED) {
        EventControl29::getInstance();
        records.push(Value::map({{"event", kNewPlayerQuest}}));
    }
    for (const Value& record : records) {
        if (!record.isMap()) continue;
        // Storing comes first, so handleLogin gets the record with its start already stamped.
        setEvent(record);
        controllerOf(record).handleLogin(record);
    }
    if (const std::optional<Coins> coins = replyCoins(reply["quest_jp_coins"], "quest_jp_coins"))
        offerQuestJackpotCoins(*coins);
}

void EventControl::offerQuestJackpotCoins(Coins coins) {
    // Only queues the offer: the coins are collected when yesFunc runs, not when the login
    // arrives. They are captured by value, as this call has long returned by then.
    LobbyControl::getInstance().insertLoginPopDialog(
        call([coins](Callback<> next) {
            FreeCoins offer{.mu_price = Price::fromDollars(kQuestCoinsPrice), .mu_coins = coins};
            offer.yesFunc = EventControl::getInstance().call([coins] {
                User::getInstance().collectPaidAhead("collect_modify_user", Value::map({{"quest_jp_coins", coins}}),
                                                     coins);
            });
            create<FreecoinsDialog>(offer, next)->show();
        }),
        kQuestCoinsPriority);
}

void EventControl::onPurchase(const Value& reply) {
    for (const Value& record : reply["event_list"]) {
        if (record["event"] != kMonthCard) continue;
        setEvent(record);
        EventControl8::getInstance().showCollectDialog();
    }
}

void EventControl::onCollect(const Value& reply) {
    controllerOf(reply).handleCollect(reply);
    DailyMissionControl& missions = DailyMissionControl::getInstance();
    // Either place may carry a mission status. With both, the one at the top is applied last.
    if (const Value status = reply["levelup"]["mission_status"]) missions.updateMission(status);
    if (const Value status = reply["mission_status"]) missions.updateMission(status);
}

List<EventControlInterface*> EventControl::storedControllers() const {
    // A list of its own, since a controller may store or remove events while it is being told,
    // which would upset a walk over eventList_. The default controller appears once for each id
    // that falls to it.
    List<EventControlInterface*> controllers;
    for (const auto& [eventId, record] : eventList_)
        controllers.push(&getSubInstance(eventId));
    return controllers;
}

void EventControl::onEnterLobby() {
    isAfterLogin = true;
    for (EventControlInterface* controller : storedControllers())
        controller->onEnterLobby();
}

void EventControl::onExitLobby() {
    for (EventControlInterface* controller : storedControllers())
        controller->onExitLobby();
}

bool EventControl::tryShowEventStart(Callback<> next) {
    // The first event to answer true keeps `next`; one that answers false must not have run it,
    // since the next one asked gets the same callback.
    for (const int eventId : kStartPollOrder)
        if (eventList_.contains(eventId) && getSubInstance(eventId).tryShowEventStart(next)) return true;
    return false;
}

void EventControl::onEnterTheme(Ref<ThemeControl> control) {
    themeCtl = control;
    for (EventControlInterface* controller : storedControllers())
        controller->onEnterTheme(control);
}

void EventControl::onExitTheme() {
    // Cleared before the controllers hear of the exit, so that none reaches the closing machine
    // through themeCtl; entry sets it first for the opposite reason.
    themeCtl.reset();
    for (EventControlInterface* controller : storedControllers())
        controller->onExitTheme();
}

void EventControl::handleSpinEvent(ThemeControl& control, const Value& records) {
    for (const Value& record : records)
        controllerOf(record).handleSpinEvent(control, withSoundPool(record));
}

bool EventControl::tryExitGame() {
    for (EventControlInterface* controller : storedControllers())
        if (controller->tryExitGame()) return true;
    return false;
}

void EventControl::handleEvent(const Value& record, Callback<> next) {
    controllerOf(record).handleEvent(withSoundPool(record), std::move(next));
}

void EventControl::holdCredited(const Value& record) {
    if (!record.isMap() || record.has(kHeldAs)) return;
    // A hold that a new session has let go is paid by nobody.
    std::erase_if(heldCredits_, [](const auto& held) { return held.second.amount() == 0; });
    const Value sound = withSoundPool(record);
    const Coins credited = controllerOf(sound).creditedWith(sound);
    if (credited <= 0) return;
    // Marks count up from 1 and are not reused, so a record whose hold is gone cannot pick up a
    // later one.
    heldCredits_[++lastHeld_].hold(credited);
    Value shared = record;
    shared.set(kHeldAs, lastHeld_);
}

Coins EventControl::takeCredited(const Value& record) {
    if (!record.has(kHeldAs)) return controllerOf(record).creditedWith(record);
    const auto held = heldCredits_.find(record[kHeldAs].asInt64());
    // A mark without a hold means that the coins were paid or let go, so it pays 0. A held pool of
    // 5000 is thus paid once: the first call erases its hold and a second finds none.
    if (held == heldCredits_.end()) return 0;
    const Coins paid = held->second.take();
    heldCredits_.erase(held);
    return paid;
}

}
