/*
 * Runs a timed sale that gives way to event 2 and shows a pool to collect when an end record
 * comes. A start is stored and shown only while event 2 is not stored, and refreshTime then calls
 * itself each second until the time is up. An end record is shown at once in the lobby; elsewhere
 * it is kept in reward until onEnterLobby shows it and removes the event.
 */
#include "Controllers/Events/EventControl5.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl2.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "UI/Events/StoreSaleScreens.h"
#include "UI/Lobby/LobbyScene.h"
#include "UI/Screen.h"
#include "UI/Store/StoreDialog.h"

namespace casino {
namespace {

constexpr std::string_view kRefreshKey = "event5_refresh";
constexpr double kStartDelay = 0.4;
constexpr int kEndedType = 1;

bool inLobby() {
    const Ref<LobbyScene> lobby = LobbyControl::getInstance().ui;
    return lobby && lobby->isInScene();
}

}

bool EventControl5::isHasRes() {
    return LayoutNode::hasLayout(kStartLayout);
}

void EventControl5::handleLogin(const Value& record) {
    // A login that reports the sale as ended takes the same path as an end message.
    if (record["type"].asInt() == kEndedType) handleEventStop(record);
}

void EventControl5::start(const Value& record, Callback<> next) {
    if (EventControl::getInstance().getEvent(EventControl2::kId)) {
        // The dispatcher stores an "event_start" before it asks; the other sale has the store.
        if (getEvent() == record) removeEvent();
        return next();
    }
    setEvent(record);
    showEventStart(record, std::move(next));
}

// True means that the delayed call has taken next; false leaves it uncalled, and the caller has to
// go on by itself.
bool EventControl5::tryShowEventStart(Callback<> next) {
    if (!isHasRes() || getLeftTime().value_or(0) <= 0) return false;
    TimerCallFunc::getInstance().addCallFunc(call([this, next] { showEventStart(getEvent(), next); }), kStartDelay);
    return true;
}

void EventControl5::showEventStart(const Value& record, Callback<> next) {
    refreshTime();
    if (!isHasRes() || !record || !quor::scene()) return next();
    create<EventDialog5>(record, std::move(next))->show();
}

void EventControl5::refreshTime() {
    if (!isHasRes()) return;
    const std::optional<double> left = getLeftTime();
    // A record without left_time gets no countdown and so is not removed by one.
    if (!left || !getEvent()["left_time"]) return;
    if (*left <= 0) return showEventStop();
    TimerCallFunc::getInstance().addCallFunc(kRefreshKey, call([this] { refreshTime(); }), 1);
}

void EventControl5::handleEventStop(const Value& record) {
    if (inLobby()) return showCollect(record);
    setEvent(record);
    reward = record;
}

void EventControl5::onEnterLobby() {
    if (!reward) return;
    // The exchange empties reward before the dialog opens, so a later entry does not show the same
    // pool again.
    showCollect(std::exchange(reward, Value()));
    removeEvent();
}

void EventControl5::showCollect(const Value& record) {
    if (!LayoutNode::hasLayout(kCollectLayout) || !quor::scene()) return;
    // A login after a lost connection lists the pool again while the last one's dialog waits: that dialog collects it.
    if (collect_ && collect_->relist()) return;
    Owned<EventCollect5> dialog = create<EventCollect5>(record);
    collect_ = dialog.ref();
    dialog->show();
}

void EventControl5::dealStoreShow(StoreDialog& store) {
    if (!isHasRes() || getLeftTime().value_or(0) <= 0) return;
    store.control<Sprite>("biaoti")->setPicture("event/event5/res/storeTitle.png");
}

const RegisterEvent<EventControl5> registered{EventControl5::kId};

}
