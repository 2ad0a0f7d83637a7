/*
 * Turns the server's login, start and stop messages into an introduction, a claim for the
 * collected pool and an icon in the lobby and the machines. At login an ended event with a pool
 * queues a claim, a running one queues an introduction, and any other is just removed. Three
 * members keep a pool from being paid twice: pendingPool_ holds the amount until its pop-up's
 * turn, claim_ refers to the last claim dialog, and claimedIn_ holds the session in which
 * markClaimed was called.
 */
#include "Controllers/Events/EventControl7.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventIconControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Events/EventScreens7.h"

namespace casino {
namespace {

constexpr int kLowestLevel = 5;

}

bool EventControl7::legal() const {
    return User::getInstance().level >= kLowestLevel && EventIntroduce7::canShow();
}

void EventControl7::handleLogin(const Value& record) {
    LobbyControl& lobby = LobbyControl::getInstance();
    // A pool that is no amount is neither shown nor paid.
    const std::optional<Coins> collected = replyCoins(record["collect_pool"], "collect_pool");
    // An empty optional compares as less than any amount, so a pool that could not be read fails
    // this test.
    if (record["is_in_event"].asInt() == 0 && collected > 0) {
        // A pop-up that still waits takes the new amount, and no second one is queued: if 500
        // waits and another login lists 800, the one pop-up claims 800.
        const bool queued = pendingPool_.has_value();
        pendingPool_ = collected;
        if (!queued)
            lobby.insertLoginPopDialog(call([this](Callback<> next) {
                // Paid once, however many logins listed it before its turn.
                const std::optional<Coins> pool = std::exchange(pendingPool_, std::nullopt);
                // A login after a lost connection lists the pool again while the last one's claim is open, or once
                // it has been collected on the new connection: that claim pays it.
                const bool claimWaits = claim_ && claim_->awaitsCollect();
                // The pending amount has been taken by now, so a refused one is not offered again
                // by this pop-up. The refusal still calls next, or the pop-ups behind it would
                // wait for good.
                if (!pool || claimWaits || claimedIn_ == User::getInstance().session) return next();
                Owned<EventClaim7> claim =
                    create<EventClaim7>(*this, Value::map({{"collect_pool", *pool}}), std::move(next));
                claim_ = claim.ref();
                claim->show();
            }));
        return removeEvent();
    }
    // Both are needed: a record that says it is in the event but has no time left falls through to
    // the removal below.
    if (record["is_in_event"].asInt() == 1 && record["left_time"].asDouble() > 0) {
        lobby.insertLoginPopDialog(
            call([this, record](Callback<> next) { create<EventIntroduce7>(*this, record, std::move(next))->show(); }));
        return;
    }
    removeEvent();
}

void EventControl7::handleEventStart(const Value& record) {
    if (!EventControl::getInstance().isAfterLogin) return;
    if (const Ref<ThemeControl> control = getThemeCtl()) {
        control->enableAuto(false);
        control->cleanUnusedCacheSpins();
    }
    showEventStart(record);
}

void EventControl7::handleEventStop(const Value&) {
    themeCtl.reset();
    removeEvent();
    removeLobbyIcon();
}

bool EventControl7::isShowingTime() const {
    const Value record = getEvent();
    const double left = record["left_time"].asDouble();
    // With a startTime of 1000 and a left_time of 300, this holds at 1299 and no longer at 1300.
    return left > 0 && preciseTime() - record["startTime"].asDouble() < left;
}

void EventControl7::onEnterLobby() {
    if (isShowingTime()) showEventLobbyIcon();
}

void EventControl7::onEnterTheme(Ref<ThemeControl> control) {
    themeCtl = control;
    if (isShowingTime()) showEventLobbyIcon();
}

void EventControl7::showEventStart(const Value& record, Callback<> next) {
    showEventLobbyIcon();
    create<EventIntroduce7>(*this, record, std::move(next))->show();
}

Ref<Node> EventControl7::showEventLobbyIcon() {
    // Looks only at whether left_time is positive, not at how much of it has passed; the lobby and
    // theme entries ask isShowingTime for that first.
    if (!legal() || getEvent()["left_time"].asDouble() <= 0) return {};
    const Ref<EventIconVesselInterface> vessel = EventIconControl::getInstance().getVessel(iconVesselId);
    if (!vessel) return {};
    if (Ref<Node> icon = vessel->getIcon(iconName)) return icon;
    Owned<EventLobbyIcon7> icon = create<EventLobbyIcon7>(*this, getEvent());
    icon->show();
    // Taken before the move, after which the vessel owns the icon.
    Ref<Node> shown = icon.ref();
    vessel->setIconToList(iconName, std::move(icon));
    return shown;
}

Ref<Node> EventControl7::getLobbyIcon() {
    const Ref<EventIconVesselInterface> vessel = EventIconControl::getInstance().getVessel(iconVesselId);
    return vessel ? vessel->getIcon(iconName) : Ref<Node>();
}

void EventControl7::removeLobbyIcon() {
    if (const Ref<EventIconVesselInterface> vessel = EventIconControl::getInstance().getVessel(iconVesselId))
        vessel->removeIcon(iconName);
}

// Keeps the session instead of a plain flag, so a claim holds back repeated pools in that session
// only, and a pool listed in another can still be claimed.
void EventControl7::markClaimed() {
    claimedIn_ = User::getInstance().session;
}

const RegisterEvent<EventControl7> registered{EventControl7::kId};

}
