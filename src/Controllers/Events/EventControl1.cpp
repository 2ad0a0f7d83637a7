#include "Controllers/Events/EventControl1.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventIconControl.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Events/EventScreens1.h"

#include <algorithm>

namespace casino {
namespace {

/// Machines whose frame leaves no room for the icon unless it goes into a tablet's side bar.
constexpr int kIconInBarOnly[] = {40079, 40010, 40016, 1, 30030, 30037, 30047};

bool leavesNoRoom(const Theme& machine) {
    return !machine.usePadBar && std::ranges::find(kIconInBarOnly, machine.themeid) != std::end(kIconInBarOnly);
}

}

void EventControl1::handleEvent(const Value& record, Callback<> next) {
    if (!EventDialog1::canShow()) {
        // The server's balance holds a won pool already, which is the player's with or without its dialog.
        if (record["type"].asInt() == EventDialog1::kWin)
            User::getInstance().addCoins(EventControl::getInstance().takeCredited(record));
        return next();
    }
    switch (record["type"].asInt()) {
    case EventDialog1::kStart: return handleEventStart(record, std::move(next));
    case EventDialog1::kWin: return handleEventStop(record, std::move(next));
    default: return next();
    }
}

Coins EventControl1::creditedWith(const Value& record) const {
    return record["type"].asInt() == EventDialog1::kWin ? record["pool"].asInt64() : 0;
}

void EventControl1::handleEventStart(const Value& record, Callback<> next) {
    setEvent(record);
    showEventStart(record, std::move(next));
    showIcon();
}

void EventControl1::handleEventStop(const Value& record, Callback<> next) {
    if (const Ref<ThemeControl> control = getThemeCtl()) {
        control->enableAuto(false);
        control->cleanCacheSpins();
    }
    removeLobbyIcon();
    showEventStop(record, std::move(next));
    removeEvent();
}

void EventControl1::showEventStart(const Value& record, Callback<> next) {
    create<EventDialog1>(record, record["type"].asInt(), std::move(next))->show();
}

void EventControl1::showEventStop(const Value& record, Callback<> next) {
    create<EventDialog1>(record, record["type"].asInt(), std::move(next))->show();
}

void EventControl1::handleLogin(const Value& record) {
    User& user = User::getInstance();
    const Coins pool = creditedWith(record);
    if (!EventDialog1::canShow() || pool <= 0 || pool > user.coins) return;
    // Held out of the balance for the icon's tap, which pays it; a later session's balance brings it without.
    user.lessCoinsDirect(pool);
    EventControl::getInstance().holdCredited(record);
}

void EventControl1::onEnterLobby() {
    showIcon();
}

void EventControl1::onEnterTheme(Ref<ThemeControl> control) {
    if (!control || !control->theme) return;
    theme = control->theme;
    showIcon();
}

void EventControl1::onExitTheme() {
    theme.reset();
}

void EventControl1::showIcon() {
    const Value record = getEvent();
    if (!EventDialog1::canShow() || !record || !isRunning()) return;
    // A challenge that a level-up starts inside a machine finds no machine remembered: the machine is only told of
    // the events stored when it opened.
    const Ref<ThemeControl> control = getThemeCtl();
    const Ref<Theme> machine = theme ? theme : control ? control->theme : Ref<Theme>();
    if (machine && leavesNoRoom(*machine)) return;
    const Ref<EventIconVesselInterface> vessel = EventIconControl::getInstance().getVessel(iconVesselId);
    if (!vessel || vessel->getIcon(iconName)) return;
    Owned<EventIcon1> icon = create<EventIcon1>(*this, record);
    icon->show();
    const Ref<EventIcon1> placed = icon.ref();
    vessel->setIconToList(iconName, std::move(icon));
    if (machine) machine->moveIconToPadBar(placed, PadBarItem::Event24Hour);
}

Ref<Node> EventControl1::getLobbyIcon() {
    const Ref<EventIconVesselInterface> vessel = EventIconControl::getInstance().getVessel(iconVesselId);
    return vessel ? vessel->getIcon(iconName) : Ref<Node>();
}

void EventControl1::removeLobbyIcon() {
    if (const Ref<EventIconVesselInterface> vessel = EventIconControl::getInstance().getVessel(iconVesselId))
        vessel->removeIcon(iconName);
}

const RegisterEvent<EventControl1> registered{EventControl1::kId};

}
