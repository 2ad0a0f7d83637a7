/*
 * Turns the login record of a holiday event into a resource download and, for three of the four
 * events, a step in the queue of login pop-ups. handleLogin only queues the step; whether a dialog
 * shows is decided when the step runs. A step has to pass next on, by calling it or by handing it
 * to the dialog, or the steps behind it would wait. The constants at the end tie each class to its
 * event number.
 */
#include "Controllers/Events/HolidayEvents.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "UI/Events/HalloweenScreens.h"
#include "UI/Events/ThanksgivingScreens.h"

namespace casino {
namespace {

int orderOf(const Value& record, int fallback) {
    return record["order"].asInt(fallback);
}

ActivityCenterControl& activities() {
    return ActivityCenterControl::getInstance();
}

}

void EventControl10::handleLogin(const Value& record) {
    activities().downloadResForAct("halloween");
    LobbyControl::getInstance().insertLoginPopDialog(call([this](Callback<> next) {
                                                         // Asked as the step runs and not at login, so the
                                                         // activity's state at that moment counts.
                                                         if (!activities().isShowHalloween()) return next();
                                                         showHalloweenDialog(next);
                                                     }),
                                                     orderOf(record, kDefaultOrder));
}

void EventControl10::showHalloweenDialog(Callback<> next) {
    // With no pop-up allowed, the step ends here and the queue goes on; otherwise the dialog takes
    // over next.
    if (!activities().mayPopUpActivityDialog()) return next();
    create<HalloweenDialog>(next)->show();
}

void EventControl11::handleLogin(const Value& record) {
    activities().downloadResForAct("thanksgivingSpecialBonus");
    LobbyControl::getInstance().insertLoginPopDialog(call([](Callback<> next) { next(); }),
                                                     orderOf(record, kDefaultOrder));
}

void EventControl12::handleLogin(const Value& record) {
    // A record without a readable count sets 1, whatever an earlier login left here.
    leftDays_ = record["left_days"].asInt(1);
    activities().downloadResForAct("thanksgivingSpecialExp", record["thanksgiving_3"] == 1 ? 1 : 0);
    // Read now and captured by value, since record is only a reference and the step may run after
    // this call has returned.
    const bool offersTriple = record["tg2_tripple"] == 1;
    LobbyControl::getInstance().insertLoginPopDialog(call([this, offersTriple](Callback<> next) {
                                                         if (!activities().isShowThanksgivingSpecialExp())
                                                             return next();
                                                         showThanksgivingSpecialExpDialog(next, offersTriple);
                                                     }),
                                                     orderOf(record, kDefaultOrder));
}

void EventControl12::showThanksgivingSpecialExpDialog(Callback<> next, bool offersTriple) {
    if (!activities().mayPopUpActivityDialog()) return next();
    create<ThanksgivingSpecialExpDialog>(next, offersTriple)->show();
}

void EventControl13::handleLogin(const Value& record) {
    activities().downloadResForAct("thanksgivingSale");
}

const RegisterEvent<EventControl10> halloween{10};
const RegisterEvent<EventControl11> thanksgivingBonus{11};
const RegisterEvent<EventControl12> thanksgivingExp{12};
const RegisterEvent<EventControl13> thanksgivingSale{13};

}
