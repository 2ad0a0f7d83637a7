/*
 * Follows a tournament through the server's messages: logins, starts, spins and typed messages
 * update fields of the stored event record, and the dialogs' button is worked out from that record
 * and the clock. Dialogs are given callbacks through which a login queue or a machine's stack
 * moves on to its next entry. While a machine spins or is in free spins, thanks and prizes are
 * pushed onto that stack and check the state again when they run. The machine is set on entering a
 * theme and cleared on leaving it or when the event stops.
 */
#include "Controllers/Events/EventControl4.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventIconControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Events/EventScreens4.h"
#include "Utils/Socket.h"

namespace casino {
namespace {

constexpr int kLowestLevel = 5;

enum OtherType { kJoined = 1, kRankData = 2, kParticipationOver = 3, kPrizes = 4 };

// The record's limits count from its startTime and do not run down themselves: with a startTime of
// 1000 and a dk_left_time of 300, the tournament is over from 1300 on.
double sinceStart(const Value& record) {
    return preciseTime() - record["startTime"].asDouble();
}

}

EventControl4::GotoConfig EventControl4::tbGotoConfig(Button kind) {
    switch (kind) {
    case Button::btnJOINFREE: return {"joinforfree", kind};
    case Button::btnJOINC99: return {"join", kind};
    case Button::btnSPINNOW: return {"spinnow", kind};
    default: return {"goodluck", Button::btnGOODLUCK};
    }
}

bool EventControl4::legal() const {
    return User::getInstance().level >= kLowestLevel && EventIntroduce4::canShow() && EventThank4::canShow() &&
           EventClaim4::canShow();
}

// The order of the tests decides. A finished tournament gives nothing, and being joined comes
// before the join deadline, so a player who joined in time keeps the spin button after it. With a
// dk_left_time of 600 and a dk_left_join_time of 400, at 500 a joined player gets btnSPINNOW and
// another gets btnGOODLUCK.
std::optional<EventControl4::Button> EventControl4::btnTypeOf(bool joined) const {
    const Value record = getEvent();
    if (!record || !record["dk_is_in_event"] || sinceStart(record) >= record["dk_left_time"].asDouble()) return {};
    if (joined) return Button::btnSPINNOW;
    if (sinceStart(record) > record["dk_left_join_time"].asDouble()) return Button::btnGOODLUCK;
    // A dk_join_count of 0 gives the free button whatever dk_is_all_free holds; from 1 on, that
    // field decides.
    if (record["dk_join_count"].asInt() > 0)
        return record["dk_is_all_free"].asInt() == 1 ? Button::btnJOINFREE : Button::btnJOINC99;
    return Button::btnJOINFREE;
}

std::optional<EventControl4::Button> EventControl4::getBtnType() const {
    return btnTypeOf(static_cast<bool>(getEvent()["dk_is_join"]));
}

// Used when a participation ends: that branch does not clear dk_is_join, so getBtnType could still
// answer btnSPINNOW.
std::optional<EventControl4::Button> EventControl4::getJoinBtnType() const {
    return btnTypeOf(false);
}

// Only a paid join with a stored event hands close to the purchase; the other paths call it at
// once. A free join does not wait for the server: the record changes when the kJoined message
// arrives.
void EventControl4::runAction(Button kind, Callback<> close) {
    if (kind == Button::btnJOINFREE) {
        if (getEvent()) quor::potp().send("dk_buy_time", Value::map({{"count", 1}}));
        return close();
    }
    if (kind != Button::btnJOINC99 || !getEvent()) return close();
    PurchaseControl::getInstance().buy({.productId = edition().PURCHASE_ITEM_PREFIX + "diamondking",
                                        .callback = std::move(close),
                                        .buyTag = "event4_diamondking"});
}

void EventControl4::resetStartTime_2() {
    if (Value record = getEvent()) record.set("startTime_2", preciseTime());
}

void EventControl4::handleLogin(const Value& record) {
    resetStartTime_2();
    const Value popWin = record["dk_pop_win"];
    const auto kind = static_cast<PopWin>(popWin["dk_pop_win_type"].asInt());
    LobbyControl& lobby = LobbyControl::getInstance();
    // A tournament that has ended leaves at most one pop-up, the claim or the thanks, and its
    // event is removed at once. The pop-ups run later, so they capture what they need instead of
    // reading the stored event.
    if (!record["dk_is_in_event"]) {
        if (popWin && kind == PopWin::CLAIM) {
            // The id comes from the record itself, the coins and the rank from its dk_pop_win.
            const Value prize = Value::map({{"dk_get_coins_id", record["dk_get_coins_id"]},
                                            {"coins", popWin["coins"]},
                                            {"dk_cur_rank", popWin["dk_cur_rank"]}});
            lobby.insertLoginPopDialog(call([this, prize](Callback<> next) {
                // Checked at the pop-up's turn, so a prize claimed since it was queued is passed
                // over.
                if (isClaimed(prize["dk_get_coins_id"])) return next();
                create<EventClaim4>(*this, prize, std::move(next))->show();
            }));
        } else if (popWin && kind == PopWin::THANK) {
            lobby.insertLoginPopDialog(call([this, record](Callback<> next) {
                create<EventThank4>(*this, record, std::move(next), Button::btnGOODLUCK)->show();
            }));
        }
        return removeEvent();
    }
    if (!popWin) return;
    const std::optional<Button> button = getBtnType();
    // No button means that the clock has run out although the record still says it is in the
    // event, so nothing is queued.
    if (!button) return;
    if (kind == PopWin::INTRODUCE)
        lobby.insertLoginPopDialog(call([this, record, button](Callback<> next) {
            create<EventIntroduce4>(*this, record, std::move(next), *button)->show();
        }));
    else if (kind == PopWin::THANK)
        lobby.insertLoginPopDialog(call([this, record, button](Callback<> next) {
            create<EventThank4>(*this, record, std::move(next), *button)->show();
        }));
}

void EventControl4::handleEventStart(const Value& record) {
    if (!EventControl::getInstance().isAfterLogin) return;
    // Autoplay is turned off before the introduction opens, so that the machine does not go on
    // spinning beneath it.
    if (const Ref<ThemeControl> control = getThemeCtl()) {
        control->enableAuto(false);
        control->cleanUnusedCacheSpins();
    }
    showEventStart(record);
}

void EventControl4::showEventStart(const Value& record, Callback<> next) {
    resetStartTime_2();
    // The icon has to be there first: refreshIcon does nothing while the vessel holds none.
    showEventLobbyIcon();
    refreshIcon();
    create<EventIntroduce4>(*this, record, std::move(next), Button::btnJOINFREE)->show();
}

void EventControl4::handleEventStop(const Value&) {
    themeCtl.reset();
    removeEvent();
    removeLobbyIcon();
}

void EventControl4::handleEventOther(const Value& data) {
    Value record = getEvent();
    switch (data["type"].asInt()) {
    case kJoined:
        if (!record) return;
        // A new participation starts from zero diamonds and no rank, so that nothing of an earlier
        // one carries over, and dk_in_left_time and startTime_2 are renewed together.
        record.set("dk_is_join", true)
            .set("dk_cur_diamonds", 0)
            .set("dk_cur_rank", Value())
            .set("dk_join_count", data["dk_join_count"])
            .set("dk_in_left_time", data["dk_in_left_time"])
            .set("startTime_2", preciseTime());
        showEventLobbyIcon();
        return refreshIcon();
    case kRankData:
        // The icon gets the data even when no event is stored; only the record's update needs one.
        if (const Ref<EventLobbyIcon4> icon = getLobbyIcon()) icon->refreshData(data);
        if (!record) return;
        for (const char* field : {"dk_cur_rank", "dk_cur_diamonds"})
            if (data.has(field)) record.set(field, data[field]);
        return;
    case kParticipationOver: {
        if (!record) return;
        const std::optional<Button> button = getJoinBtnType();
        // Once the tournament is over there is no button, and then the diamonds stay as they are
        // and no thanks are shown.
        if (!button) return;
        record.set("dk_cur_diamonds", data["dk_cur_diamonds"]);
        refreshIcon();
        return thankForParticipation(*button);
    }
    case kPrizes: return payPrizes(data["collect_list"]);
    default: return;
    }
}

void EventControl4::thankForParticipation(Button kind) {
    const Ref<ThemeControl> control = getThemeCtl();
    // What an event shows after a spin waits for the spin, its respins and features, or the round of free spins.
    if (!control || !(control->spinning || control->freewin))
        return create<EventThank4>(*this, getEvent(), Callback<>(), kind)->show();
    // It thanks for the diamonds as the server told them, whatever rank data comes while it waits.
    control->pushEventIntoStack(call([this, told = getEvent().clone()] {
        // The pushed call ends by calling handOn or by giving it to the dialog, so that what waits
        // in the machine's stack gets its turn. The machine is looked up afresh because the player
        // may have left it.
        const Callback<> handOn = call([this] {
            if (const Ref<ThemeControl> machine = getThemeCtl()) machine->handleDialogCallback();
        });
        // The tournament may have ended while it waited.
        const std::optional<Button> button = getJoinBtnType();
        if (!getEvent() || !button) return handOn();
        // The button is the one worked out now, not kind: a join deadline that passed during the
        // wait turns btnJOINFREE into btnGOODLUCK.
        create<EventThank4>(*this, told, handOn, *button)->show();
    }));
}

void EventControl4::payPrizes(const Value& prizes) {
    const Ref<ThemeControl> control = getThemeCtl();
    // The claims never open over reels that still turn.
    const bool held = control && (control->spinning || control->freewin);
    // The same step serves both cases, run at once or pushed. It captures held instead of reading
    // the machine again, because only a pushed step may hand on; run directly, it has no place in
    // the stack to give up.
    const Callback<> step = call([this, prizes, held] {
        const Ref<ThemeControl> machine = getThemeCtl();
        if (machine) {
            machine->enableAuto(false);
            machine->cleanCacheSpins();
        }
        // Prizes marked by takePrize are skipped, so a list that repeats a claimed one opens no
        // second dialog for it.
        for (const Value& prize : prizes)
            if (!isClaimed(prize["dk_get_coins_id"])) create<EventClaim4>(*this, prize)->show();
        removeEvent();
        removeLobbyIcon();
        // Held for the spin or the round, the claims hand on to what waits beneath them, such as the round's credit.
        if (held && machine) machine->handleDialogCallback();
    });
    if (held) return control->pushEventIntoStack(step);
    step();
}

bool EventControl4::takePrize(const Value& prizeId) {
    // isClaimed builds its key in the same way; if the two differed, claimed prizes would look
    // unclaimed.
    const std::string key = prizeId.toJson();
    if (claimed_.contains(key)) return false;
    claimed_.push(key);
    return true;
}

void EventControl4::handleSpinEvent(ThemeControl&, const Value& record) {
    if (!record) return;
    if (const Ref<EventLobbyIcon4> icon = getLobbyIcon()) icon->refreshData(record);
    Value stored = getEvent();
    if (!stored) return;
    // A spin's record may lack either field, and the stored value then stays.
    for (const char* field : {"dk_cur_rank", "dk_cur_diamonds"})
        if (record.has(field)) stored.set(field, record[field]);
}

void EventControl4::onEnterLobby() {
    const Value record = getEvent();
    if (!record) return;
    // showTime starts at construction, so an entry within the first 600 offers nothing. It is
    // renewed even when the tests below open no dialog: an entry at 700 that fails them still puts
    // off the next try until after 1300.
    if (preciseTime() - showTime > showInterval) {
        showTime = preciseTime();
        const std::optional<Button> button = getBtnType();
        if (!record["dk_is_join"] && sinceStart(record) < record["dk_left_join_time"].asDouble() && button)
            create<EventIntroduce4>(*this, record, Callback<>(), *button)->show();
    }
    if (record["dk_is_in_event"] && sinceStart(record) < record["dk_left_time"].asDouble()) {
        showEventLobbyIcon();
        refreshIcon();
    }
}

void EventControl4::onEnterTheme(Ref<ThemeControl> control) {
    // Set before the checks, because prizes and thanks need the machine even where no icon may
    // show.
    themeCtl = control;
    const Value record = getEvent();
    if (!legal() || !record || !record["dk_is_in_event"] || sinceStart(record) >= record["dk_left_time"].asDouble())
        return;
    showEventLobbyIcon();
    refreshIcon();
}

void EventControl4::refreshIcon() {
    if (const Ref<EventLobbyIcon4> icon = getLobbyIcon()) icon->changeStatue();
}

Ref<EventLobbyIcon4> EventControl4::showEventLobbyIcon() {
    if (!legal()) return {};
    const Ref<EventIconVesselInterface> vessel = EventIconControl::getInstance().getVessel(iconVesselId);
    if (!vessel) return {};
    // An icon already in the vessel is reused, so entering the lobby and machines again adds no
    // second one.
    if (Ref<EventLobbyIcon4> icon = getLobbyIcon()) return icon;
    Owned<EventLobbyIcon4> icon = create<EventLobbyIcon4>(*this);
    // Taken before the move below, which gives the icon to the vessel and leaves the local owner
    // empty.
    Ref<EventLobbyIcon4> shown = icon.ref();
    vessel->setIconToList(iconName, std::move(icon));
    shown->show();
    return shown;
}

Ref<EventLobbyIcon4> EventControl4::getLobbyIcon() {
    const Ref<EventIconVesselInterface> vessel = EventIconControl::getInstance().getVessel(iconVesselId);
    return vessel ? vessel->getIcon(iconName).as<EventLobbyIcon4>() : Ref<EventLobbyIcon4>();
}

void EventControl4::removeLobbyIcon() {
    const Ref<EventIconVesselInterface> vessel = EventIconControl::getInstance().getVessel(iconVesselId);
    if (!vessel) return;
    // The panel goes first, while the icon can still be reached through the vessel.
    if (const Ref<EventLobbyIcon4> icon = getLobbyIcon()) icon->removePanel();
    vessel->removeIcon(iconName);
}

const RegisterEvent<EventControl4> registered{EventControl4::kId};

}
