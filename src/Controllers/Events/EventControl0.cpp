/*
 * Runs one timed pool event from its start to its claim. The stored record is the shared state: a
 * start stores it, spins update its pool, and the lobby icon, machine panel and back-key dialog
 * are made from it. A stop with coins in the pool sends the claim and opens the result dialog, at
 * once or when a busy machine gets to it; a stop without coins only clears the screens. The
 * claim's answer arrives later in handleCollect, which keeps the level and stamp data until
 * showLevelup plays them.
 */
#include "Controllers/Events/EventControl0.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventIconControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Progress/LevelUpControl.h"
#include "Controllers/Slot/ThemeRankControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Lobby/LobbyScene.h"
#include "Utils/Socket.h"
#include "Utils/Timers.h"

#include <algorithm>

namespace casino {
namespace {

constexpr int kLowestLevel = 5;
constexpr double kStartDelay = 0.4;
constexpr double kOutOfSight = -10000;
/// Machines whose own frame leaves no room: the panel shows only in a tablet's side bar.
constexpr int kPanelInBarOnly[] = {40079, 50002, 30045, 40062, 30043, 40053, 40010, 40016,
                                   1,     30030, 30037, 30039, 30047, 40074, 40043, 40066};
constexpr const char* kStampFields[] = {"win_slotstamp", "win_st_num",        "st_full_group", "st_full_coins",
                                        "st_complete",   "st_complete_coins", "mission_status"};
// A result dialog's kind is the record's type plus this: type 1 ends in kind 3.
constexpr int kResultKindOffset = 2;

bool isMachineBusy(const ThemeControl& control) {
    return control.spinning || control.freewin;
}

}

bool EventControl0::legal() const {
    return User::getInstance().level >= kLowestLevel && EventDialog0::canShow();
}

bool EventControl0::isRunning(const Value& record) {
    // Needs the `startTime` that storing adds. With 300 seconds stored at second 1000 the event
    // runs at 1299 and is over at 1300, as 0 left no longer counts.
    return record["startTime"] && record["left_time"] && EventControl::leftTimeOf(record).value_or(0) > 0;
}

void EventControl0::handleEventStart(const Value& record) {
    setEvent(record);
    // Before that the record is only stored, and onEnterLobby shows the icon from it.
    if (!EventControl::getInstance().isAfterLogin) return;
    showEventLobbyIcon(record);
    const Ref<ThemeControl> control = getThemeCtl();
    if (!control || !control->theme) return;
    initThemePanel(*control->theme, record);
    control->enableAuto(false);
    control->cleanUnusedCacheSpins();
}

void EventControl0::handleSpinEvent(ThemeControl& control, const Value& record) {
    if (!legal()) return;
    Value stored = getEvent();
    Coins oldPool = 0;
    if (stored) {
        // Read before the new pool is set, because getEvent shares the stored record and the old
        // value would be lost. A pool going from 1000 to 1200 refreshes the panel to 1200; an
        // equal one leaves it alone.
        oldPool = stored["pool"].asInt64();
        stored.set("pool", record["pool"]);
    } else {
        // Storing stamps `startTime` into this same record, without which initThemePanel would
        // show nothing.
        setEvent(record);
        stored = record;
        oldPool = record["pool"].asInt64();
    }
    if (!themePanel) {
        if (control.theme) initThemePanel(*control.theme, stored);
    } else if (const Coins pool = stored["pool"].asInt64(); pool != oldPool) {
        themePanel->refreshPool(pool);
    }
}

void EventControl0::initThemePanel(Theme& machine, const Value& record) {
    if (!record["startTime"] || !record["left_time"]) return;
    Owned<EventThemePanel0> panel = create<EventThemePanel0>(*this, record);
    themePanel = panel.ref();
    machine.addChild(std::move(panel));
    themePanel->show(machine);
    if (std::ranges::find(kPanelInBarOnly, machine.themeid) != std::end(kPanelInBarOnly)) {
        themePanel->setVisible(false);
        themePanel->setY(kOutOfSight);
    }
    machine.moveIconToPadBar(themePanel, PadBarItem::EventIcon);
}

void EventControl0::onEnterTheme(Ref<ThemeControl> control) {
    if (!legal() || !control || !control->theme || !isRunning(getEvent())) return;
    initThemePanel(*control->theme, getEvent());
}

void EventControl0::onExitTheme() {
    // The machine was given the panel, so only the reference goes. A leftover one would make
    // handleSpinEvent refresh it instead of giving the next machine a panel.
    themePanel.reset();
}

void EventControl0::onEnterLobby() {
    if (legal() && isRunning(getEvent())) showEventLobbyIcon(getEvent());
}

void EventControl0::showEventLobbyIcon(const Value& record) {
    const Ref<LobbyScene> lobby = LobbyControl::getInstance().ui;
    if (!lobby || !lobby->isInScene()) return;
    const Ref<EventIconVesselInterface> vessel = EventIconControl::getInstance().getVessel(iconVesselId);
    if (!vessel || vessel->getIcon(iconName)) return;
    Owned<EventLobbyIcon0> icon = create<EventLobbyIcon0>(*this, record);
    icon->show();
    vessel->setIconToList(iconName, std::move(icon));
}

Ref<Node> EventControl0::getLobbyIcon() {
    const Ref<EventIconVesselInterface> vessel = EventIconControl::getInstance().getVessel(iconVesselId);
    return vessel ? vessel->getIcon(iconName) : Ref<Node>();
}

void EventControl0::removeLobbyIcon() {
    if (const Ref<EventIconVesselInterface> vessel = EventIconControl::getInstance().getVessel(iconVesselId))
        vessel->removeIcon(iconName);
}

bool EventControl0::tryShowEventStart(Callback<> next) {
    if (!legal() || !isRunning(getEvent())) return false;
    // Having answered true, the event must run `next` itself: it does so after 0.4 seconds and
    // without a dialog, because `force` is false.
    TimerCallFunc::getInstance().addCallFunc(
        call([this, record = getEvent(), next] { showEventStart(record, next, false); }), kStartDelay);
    return true;
}

void EventControl0::showEventStart(const Value& record, Callback<> next, bool force) {
    if (!force) return next();
    create<EventDialog0>(*this, record, record["type"].asInt(), next)->show();
}

void EventControl0::hidePanel() {
    if (themePanel) themePanel->hide();
    themePanel.reset();
}

void EventControl0::handleEventStop(const Value& data) {
    // Nothing to claim: no message is sent and no result is shown.
    if (data["pool"].asInt64() == 0) {
        hidePanel();
        removeLobbyIcon();
        return removeEvent();
    }
    // The claim would go out behind an entry whose balance, still to come, does not hold it.
    if (ThemeRankControl& entry = ThemeRankControl::getInstance(); entry.awaitsEntryBalance())
        return entry.afterEntryBalance(call([this, data] { handleEventStop(data); }));
    Value stop = data;
    // Filled in while the stored record still exists, since showEventStop opens no dialog without
    // a status.
    if (!stop.has("event_status")) stop.set("event_status", getEvent()["event_status"]);
    const Ref<ThemeControl> control = getThemeCtl();
    // Decided once: only a stop that waited in the machine's stack has to hand control back with
    // handleDialogCallback. The machine itself is looked up again, since it may have closed
    // meanwhile.
    const bool busy = control && isMachineBusy(*control);
    const Callback<> finish = call([this, stop, busy] {
        showEventStop(stop);
        removeEvent();
        if (const Ref<ThemeControl> machine = getThemeCtl(); busy && machine) machine->handleDialogCallback();
    });
    if (busy) return control->pushEventIntoStack(finish);
    finish();
}

void EventControl0::showEventStop(const Value& data) {
    // The claim goes out whether or not a dialog opens below; its answer comes back through oncmd
    // to handleCollect.
    quor::potp().send(COLLECT_EVENT_BONUS, Value::map({{"event", kId}}));
    if (const Ref<ThemeControl> control = getThemeCtl()) {
        control->enableAuto(false);
        control->cleanCacheSpins();
    }
    hidePanel();
    removeLobbyIcon();
    if (data["event_status"]) create<EventDialog0>(*this, data, data["type"].asInt() + kResultKindOffset)->show();
}

void EventControl0::handleCollect(const Value& reply) {
    if (!reply["levelup"]) return;
    levelup = reply["levelup"];
    // The server's balance has the bonus from this answer on, and the level's dialog pays it after the pool's.
    LevelUpControl::getInstance().holdBonuses(levelup);
    if (!reply["win_slotstamp"]) return;
    stampData = Value::map();
    for (const char* field : kStampFields)
        stampData.set(field, reply[field]);
}

void EventControl0::showLevelup() {
    // The level data is cleared only in the callback, after the levels. The stamp data is emptied
    // as it is handed over, so a second call cannot award it again.
    LevelUpControl::getInstance().showLevelUp(levelup, call([this] {
                                                  levelup = Value::list();
                                                  if (!stampData) return;
                                                  StampControl::getInstance().onSlotStampData(
                                                      std::exchange(stampData, Value()), StampSource::LevelUp);
                                              }));
}

bool EventControl0::tryExitGame() {
    const Value record = getEvent();
    if (!legal() || record["pool"].asInt64() <= 0 || !isRunning(record)) return false;
    EventExitDialog0::getInstance().onBackSpace(record);
    return true;
}

// Puts the controller into the registry under id 0; without it getSubInstance would answer with
// the default one.
const RegisterEvent<EventControl0> registered{EventControl0::kId};

}
