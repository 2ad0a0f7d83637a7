/*
 * Turns the login records of the Christmas events into carousel activities and login pop-ups. Each
 * `handleLogin` switches its activity on in `ActivityCenterControl`, and all but one then queue an
 * entry with `LobbyControl`. The entry later receives `next`, which every path has to call or hand
 * to a dialog, or the queue is left waiting. The dialogs also share the run's one pop-up count.
 * The two experience events add a countdown of their own, and the objects at the end tie each
 * class to its event number.
 */
#include "Controllers/Events/ChristmasEvents.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Promotion/PromotionControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/StoreItems.h"
#include "UI/Events/ChristmasScreens.h"

namespace casino {
namespace {

ActivityCenterControl& activities() {
    return ActivityCenterControl::getInstance();
}

/// Queues the event's login pop-up, which asks the activity's test again when its turn comes, so that a pack that
/// came after the login still shows.
template <class Controller>
void queuePopUp(Controller& controller, int priority, bool (ActivityCenterControl::*test)() const,
                void (Controller::*show)(Callback<>)) {
    // `call` ties the entry to the controller, so the captured reference is not used once the
    // controller has been dropped.
    LobbyControl::getInstance().insertLoginPopDialog(controller.call([&controller, test, show](Callback<> next) {
        if (!(activities().*test)()) return next();
        (controller.*show)(std::move(next));
    }),
                                                     priority);
}

// Takes the row from the lobby promotion, with row 6 handed over as the default, and prices it at
// `saleRatio`. The VIP points are the row's own times 3, so a row worth 100 gives 300.
ChristmasPackOffer packOffer(double saleRatio) {
    constexpr int kDefaultRow = 6;
    constexpr int kVipPointsFactor = 3;
    const int row = PromotionControl::getLobbyPromotionItemIndex(kDefaultRow);
    const StoreItem pack = quor::getSingleItem(row, saleRatio);
    return {.coins = pack.coins,
            .price = pack.price,
            .vippoints = StoreControl::getInstance().getStoreVipPoint(row) * kVipPointsFactor,
            .item = pack.item};
}

/// Keeps the other offers out of the way of the holiday sales for the rest of the run.
void raiseSwitch() {
    // `isShowThemePromotion` answers false from now on, so the next rebuild of the page list has
    // no theme pages.
    edition().AUSTRILIA_SWITCH = true;
}

}

// The first login fixes both the length and the start, so a later record neither extends the event
// nor restarts its clock. A `loginTime` of 0 means not yet set.
void ChristmasExpEvent::setChristmasEvent22Time(const Value& actSeconds) {
    if (!act_seconds) act_seconds = actSeconds.asDouble();
    if (loginTime == 0) loginTime = preciseTime();
}

std::optional<double> ChristmasExpEvent::getChristmasEvent22RemainTime() const {
    if (!act_seconds) return {};
    // With 600 seconds given and 450 gone, 150 are left; at 600 gone the answer is nothing, not 0.
    const double left = *act_seconds - (preciseTime() - loginTime);
    if (left <= 0) return {};
    return left;
}

void EventControl14::handleLogin(const Value& record) {
    setChristmasEvent22Time(record["act_seconds"]);
    // This name and "christmasSpecial3Exp" of `EventControl22` set the same switch. The boost is
    // passed along only if its period was recorded before this login is handled.
    activities().downloadResForAct("christmasSpecialExp", activities().get2ExpRemainTime_Server());
    // The entry only passes the turn on, so this event shows no dialog.
    LobbyControl::getInstance().insertLoginPopDialog(call([](Callback<> next) { next(); }),
                                                     record["order"].asInt(kDefaultOrder));
}

void EventControl22::handleLogin(const Value& record) {
    setChristmasEvent22Time(record["act_seconds"]);
    const std::optional<double> boost = activities().get2ExpRemainTime_Server();
    activities().downloadResForAct("christmasSpecial3Exp", boost);
    // `running` is fixed at login: the dialog is told of the boost as it was then, even if one is
    // bought before its turn.
    LobbyControl::getInstance().insertLoginPopDialog(call([this, running = boost.has_value()](Callback<> next) {
                                                         if (!activities().isShowChristmasSpecial3Exp()) return next();
                                                         showChristmasSpecialExpDialog(std::move(next), running);
                                                     }),
                                                     record["order"].asInt(kDefaultOrder));
}

// The time is tested before the count, so an event that has ended does not use up one of the run's
// pop-ups.
void EventControl22::showChristmasSpecialExpDialog(Callback<> next, bool boostRunning) {
    // A dialog with no time left would close at once and leave the queue waiting.
    if (!getChristmasEvent22RemainTime() || !activities().mayPopUpActivityDialog()) return next();
    create<ChristmasSpecial3ExpDialog>(std::move(next), boostRunning)->show();
}

void EventControl18::handleLogin(const Value& record) {
    activities().downloadResForAct("christmasSalePromotion");
    queuePopUp(*this, record["order"].asInt(kDefaultOrder), &ActivityCenterControl::isShowChristmasSalePromotion,
               &EventControl18::showChristamsSalePromotionDialog);
}

void EventControl18::showChristamsSalePromotionDialog(Callback<> next) {
    if (!activities().mayPopUpActivityDialog()) return next();
    create<ChristamsPromotionDialog>(std::move(next))->show();
}

// Worked out on the first call and kept, so later calls give the same offer even if the
// promotion's row has changed since. The reference is into this controller and must not outlive
// it.
const ChristmasPackOffer& EventControl18::getChristmasBuyItem() {
    if (!itemData_) itemData_ = packOffer(kSaleRatio);
    return *itemData_;
}

void EventControl23::handleLogin(const Value& record) {
    activities().downloadResForAct("christmasSpecialBuy");
    queuePopUp(*this, record["order"].asInt(kDefaultOrder), &ActivityCenterControl::isShowChristmasSpecialBuy,
               &EventControl23::showChristmasSpecialBuyDialog);
}

void EventControl23::showChristmasSpecialBuyDialog(Callback<> next) {
    if (!activities().mayPopUpActivityDialog()) return next();
    create<ChristamsSpecialBuyDialog>(std::move(next))->show();
}

const ChristmasPackOffer& EventControl23::getChristmasSpecialBuyItem() {
    if (!itemData_) itemData_ = packOffer(kSaleRatio);
    return *itemData_;
}

void EventControl15::handleLogin(const Value& record) {
    activities().downloadResForAct("christmasSpecialBonus");
    raiseSwitch();
    queuePopUp(*this, record["order"].asInt(kDefaultOrder), &ActivityCenterControl::isShowChristmasSpecialBonus,
               &EventControl15::adjustShowChristmasSpecialsDialog);
}

void EventControl15::adjustShowChristmasSpecialsDialog(Callback<> next) {
    if (!activities().mayPopUpActivityDialog()) return next();
    create<ChristmasSpecialBonusDialog>(std::move(next))->show();
}

// Ignores the record: its place in the queue is the fixed `kPriority`.
void EventControl16::handleLogin(const Value&) {
    activities().downloadResForAct("christmasSaleX3");
    raiseSwitch();
    queuePopUp(*this, kPriority, &ActivityCenterControl::isShowChristamsSaleX3,
               &EventControl16::showChristamsSaleDialog);
}

void EventControl16::showChristamsSaleDialog(Callback<> next) {
    if (!activities().mayPopUpActivityDialog()) return next();
    create<ChristmasSaleX3Dialog>(std::move(next), ChristmasSaleX3Dialog::kCoinsKind)->show();
}

void EventControl17::handleLogin(const Value& record) {
    activities().downloadResForAct("christmasMaxDailyTask");
    // With `dt_pop` off the activity is still switched on above and can have its page; only the
    // dialog is skipped. `queuePopUp` takes no such extra condition.
    const bool pops = static_cast<bool>(record["dt_pop"]);
    LobbyControl::getInstance().insertLoginPopDialog(call([this, pops](Callback<> next) {
                                                         if (!pops || !activities().isShowChristmasMaxDailyTask())
                                                             return next();
                                                         showChristamsMaxDailyDialog(std::move(next));
                                                     }),
                                                     record["order"].asInt(kDefaultOrder));
}

void EventControl17::showChristamsMaxDailyDialog(Callback<> next) {
    if (!activities().mayPopUpActivityDialog()) return next();
    create<MaxDailyTaskDialog>(std::move(next))->show();
}

void EventControl19::handleLogin(const Value& record) {
    activities().downloadResForAct("christmasOpentoall");
    raiseSwitch();
    queuePopUp(*this, record["order"].asInt(kDefaultOrder), &ActivityCenterControl::isShowChristmasOpentoall,
               &EventControl19::showChristmasOpentoallDialog);
}

void EventControl19::showChristmasOpentoallDialog(Callback<> next) {
    if (!activities().mayPopUpActivityDialog()) return next();
    create<ChristmasOpenToAllDialog>(std::move(next))->show();
}

// Queues nothing: the event only sets the switch that `isShowChristmasDailybonus` reads.
void EventControl20::handleLogin(const Value&) {
    activities().downloadResForAct("christmasDailybonus");
}

// These objects do their work by being constructed during static initialisation, so nothing here
// refers to them by name.
const RegisterEvent<EventControl14> specialExp{14};
const RegisterEvent<EventControl15> specialBonus{15};
const RegisterEvent<EventControl16> saleX3{16};
const RegisterEvent<EventControl17> maxDailyTask{17};
const RegisterEvent<EventControl18> salePromotion{18};
const RegisterEvent<EventControl19> openToAll{19};
const RegisterEvent<EventControl20> dailyBonus{20};
const RegisterEvent<EventControl22> special3Exp{22};
const RegisterEvent<EventControl23> specialBuy{23};

}
