/*
 * Shows a store event on screen: a countdown icon that opens an invitation, the invitation with
 * its three day labels, and a claim dialog that pays out a coin pool. Both countdowns are worked
 * out afresh from an event record on a repeating timer, and at zero the view closes itself after
 * half a second. Closing goes through `beginHiding`, so a repeated request does nothing. The
 * dialogs keep their continuation in `event` and run it on exit, unless the invitation has handed
 * it to the store.
 */
#include "UI/Events/EventScreens7.h"

#include "UI/Events/StoreSaleScreens.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl7.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "Utils/NumberText.h"
#include "Utils/Socket.h"
#include "Utils/Stage.h"

#include <chrono>

namespace casino {
namespace {

constexpr std::string_view kIntroduceLayout = "event/event7/introduce/introduce";
constexpr std::string_view kDayMarker = "event/event7/introduce/12345.png";
constexpr std::int64_t kDefaultDate = 20151124;
// The opening timelines run 25 frames, which at 60 frames a second last 0.4167 s, so the mask
// finishes darkening with them. The closing times fit in the same way: 20 frames take 1/3 s and 15
// frames take 0.25 s. Change a frame range and its time together.
constexpr double kMaskIn = 0.4167;
constexpr double kIntroduceClose = 1.0 / 3;
constexpr double kClaimClose = 0.25;
constexpr double kPauseAfterFlight = 0.3;
constexpr Vec2 kFlightStart{400, 77};
constexpr Coins kShortFrom = 1'000'000'000;
/// The icon's face while a finger holds it.
constexpr double kPressedScale = 0.95;
constexpr int kDayFont = 16;
constexpr Color kDayColor{228, 149, 11};

struct DayPlaces {
    Vec2 at[3];
};
constexpr DayPlaces kPayDays{{{304, 72}, {413, 72}, {410, 59}}};
constexpr DayPlaces kNoPayDays{{{432.5, 71.5}, {240, 60}, {458, 59.5}}};

// The teens are tested first because their last digit would mislead: 12 gives "12th", while 22
// falls through to the switch and gives "22nd".
std::string ordinal(unsigned day) {
    const unsigned lastTwo = day % 100;
    if (lastTwo >= 11 && lastTwo <= 13) return fmt::format("{}th", day);
    switch (day % 10) {
    case 1: return fmt::format("{}st", day);
    case 2: return fmt::format("{}nd", day);
    case 3: return fmt::format("{}rd", day);
    default: return fmt::format("{}th", day);
    }
}

}

// Introduce dialog

EventIntroduce7::EventIntroduce7(EventControl7& control, Value record, Callback<> next)
    : LayoutNode(kIntroduceLayout), control_(control), record_(std::move(record)) {
    event = std::move(next);
}

bool EventIntroduce7::canShow() {
    return hasLayout(kIntroduceLayout);
}

// Splits the number by decimal places: 20151130 becomes year 2015, month 11, day 30, and yields
// "Nov 30th", "Dec 1st", "Dec 2nd". The steps are taken on a day count, so month and year ends
// need no case of their own.
List<std::string> EventIntroduce7::dayLabels(std::int64_t currentDate) {
    using namespace std::chrono;
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    year_month_day first{year(static_cast<int>(currentDate / 10000)),
                         month(static_cast<unsigned>(currentDate / 100 % 100)),
                         day(static_cast<unsigned>(currentDate % 100))};
    // A date that the calendar lacks, such as the 31st of November, counts on into the next month.
    sys_days start = sys_days(first.year() / first.month() / 1) + days(static_cast<unsigned>(first.day()) - 1);
    List<std::string> labels;
    for (int offset = 0; offset < 3; ++offset) {
        const year_month_day shown{start + days(offset)};
        const unsigned monthIndex = std::clamp(static_cast<unsigned>(shown.month()), 1u, 12u) - 1;
        labels.push(fmt::format("{} {}", kMonths[monthIndex], ordinal(static_cast<unsigned>(shown.day()))));
    }
    return labels;
}

bool EventIntroduce7::hasPaid() const {
    return record_["status"].asText() == "pay";
}

// `panel_` has to be set before the calls below, since the labels, the timer and the buttons are
// all looked up inside it. The choice is made once here, so a record that turns to paid later does
// not swap the panel.
void EventIntroduce7::loadControls() {
    setName("EventIntroduce7");
    for (const char* name : {"nopay", "pay"})
        control(name)->setVisible(false);
    panel_ = control(hasPaid() ? "pay" : "nopay");
    panel_->setVisible(true);
    root = panel_;
    // The picture is only a marker: its presence in the files decides whether the day labels are
    // added.
    if (files().exists(kDayMarker)) addDayLabels();
    refreshTime();
    run(act::forever(act::sequence(act::delay(0.2), call([this] { refreshTime(); }))));
    initEvents();
}

void EventIntroduce7::addDayLabels() {
    // Without a `current_date` the default applies, giving Nov 24th, 25th and 26th.
    const List<std::string> labels = dayLabels(record_["current_date"].asInt64(kDefaultDate));
    const DayPlaces& places = hasPaid() ? kPayDays : kNoPayDays;
    for (int index : labels.indices()) {
        // List indices count from one and the array from zero, so label 1 takes `at[0]`.
        const auto label = FONTS::addLabel(panel_, {.position = places.at[index - 1]}, kDayFont, labels[index], 11);
        label->setColor(kDayColor);
        label->setScaleX(0.8);
    }
}

// A record without a readable time counts as zero left, so it closes the dialog just as an expired
// one does.
void EventIntroduce7::refreshTime() {
    if (isHiding) return;
    const double left = EventControl::leftTimeOf(record_).value_or(0);
    panel_->descendant<Label>("timer")->setText(quor::leftTimeText(left));
    if (left > 0) return;
    stopAllActions();
    // The queue of login pop-ups goes on, though the event ran out under the dialog.
    after(0.5, [this] { hide(); });
}

void EventIntroduce7::initEvents() {
    const auto close = [this] {
        quor::playClickSound();
        hide();
    };
    addTouchEvent(panel_->descendant<Control>("close_btn"), call(close));
    onBack(close);
    const auto go = panel_->descendant<Control>("goto_btn");
    pulse_.wire(
        *this, *go, [this] { return isHiding; },
        [this, go] {
            // Touch goes off before the short delay, so a second tap cannot queue another
            // `confirm`.
            go->setTouchEnabled(false);
            after(0.01, [this] { confirm(); });
        });
}

// A player who has paid just closes the dialog, and the continuation runs on exit. Otherwise the
// remaining login pop-ups are dropped and the continuation moves to the store; it must be taken
// before `hide`, or the exit would run it here too.
void EventIntroduce7::confirm() {
    if (hasPaid()) return hide();
    LobbyControl::getInstance().clearLoginPopDialog();
    openStoreLater("event7", event.take());
    hide();
}

void EventIntroduce7::show() {
    addToScene();
    showMask(kMaskIn, kMaskOpacity);
    runTimeLine(0, 25);
    pulse_.startAfterOpening(*this);
}

void EventIntroduce7::hide() {
    if (!beginHiding()) return;
    // Stops the countdown before the closing steps are scheduled; the other way round, the delayed
    // removal would be at risk of being stopped with it.
    stopAllActions();
    runTimeLine(40, 60);
    hideMask(kIntroduceClose);
    after(kIntroduceClose, [this] { LayoutNode::hide(); });
}

void EventIntroduce7::onExit() {
    if (std::exchange(closed_, true)) return;
    event.take()();
}

// Claim dialog

EventClaim7::EventClaim7(EventControl7& control, Value record, Callback<> next)
    : LayoutNode("event/event7/claim/claim"), control_(control), record_(std::move(record)) {
    event = std::move(next);
}

// A missing, zero or negative pool reads "$0". The short form starts above the limit, so exactly
// 1,000,000,000 is still written in full.
std::string EventClaim7::poolText(std::optional<Coins> pool) {
    if (!pool || *pool <= 0) return "$0";
    if (*pool > kShortFrom) return "$" + FONTS::format(*pool, NumberStyle::TwoDecimals);
    return "$" + FONTS::formatFull(*pool);
}

void EventClaim7::loadControls() {
    setName("EventClaim7");
    root = control("bg");
    control<Label>("coins")->setText(poolText(record_["collect_pool"].optInt64()));
    control<Control>("collect_btn")->onTouch(call([this](TouchPhase phase) {
        if (phase == TouchPhase::Began) quor::playClickSound();
        if (phase == TouchPhase::Ended) confirm();
    }));
    // The key handler stays registered after the first press; `confirm` itself turns repeats away.
    quor::addKeyboardEvent(*this, call([this] { confirm(); }), {.once = false});
}

void EventClaim7::show() {
    addToScene();
    showMask(kMaskIn, kMaskOpacity);
    runTimeLine(0, 25);
}

// Button and keyboard both end here. `confirmed_` is set in the test itself, so the first call
// pays and later ones return, and `awaitsCollect` turns false at once.
void EventClaim7::confirm() {
    if (isHiding || std::exchange(confirmed_, true)) return;
    control<Control>("collect_btn")->setTouchEnabled(false);
    paid_ = true;
    // The same clamped amount feeds the coin flight and the collection, so a missing or negative
    // pool counts as 0 in both.
    const Coins pool = std::max<Coins>(record_["collect_pool"].asInt64(), 0);
    const double flight = quor::flyCoinsFrom(kFlightStart, quor::scene(), pool);
    User::getInstance().collectPaidAhead(COLLECT_EVENT_BONUS, Value::map({{"event", EventControl7::kId}}), pool);
    control_.markClaimed();
    // The dialog stays until the coins have landed: a flight of 1.2 s closes it after 1.5 s.
    after(flight + kPauseAfterFlight, [this] { hide(); });
}

void EventClaim7::hide() {
    if (!beginHiding()) return;
    runTimeLine(25, 40);
    hideMask(kClaimClose);
    after(kClaimClose, [this] { LayoutNode::hide(); });
}

void EventClaim7::onExit() {
    event.take()();
}

// Lobby icon

EventLobbyIcon7::EventLobbyIcon7(EventControl7& control, Value)
    : LayoutNode("event/event7/icon/icon"), control_(control) {}

void EventLobbyIcon7::loadControls() {
    setName("EventIcon7");
    const auto button = control<Control>("btn1");
    button->onTouch(call([this](TouchPhase phase) {
        if (phase == TouchPhase::Moved) return;
        pressed_ = phase == TouchPhase::Began;
        standReleased(false);
        if (phase != TouchPhase::Ended || isHiding) return;
        // The record is fetched at the tap rather than kept, so once the event is gone a tap opens
        // nothing.
        if (const Value record = control_.getEvent()) create<EventIntroduce7>(control_, record)->show();
    }));
    refreshTime();
    run(act::forever(act::sequence(act::delay(0.5), call([this] { refreshTime(); }))));
}

void EventLobbyIcon7::show() {
    node->setScale(0.8);
    setPosition(-36, -30);
    // On a tablet the lobby's pages stand stretched upwards, and their right arrow where the button stands on a phone:
    // there the button rises by the taller screen's margin, below the header still. A machine's side bar is not
    // stretched, and its cup stands above the button.
    if (quor::padScaleY() && !EventControl::getInstance().themeCtl) {
        const Ref<Node> button = control("btn1");
        // The margin is in screen units but the button's position is in the scaled node's, hence
        // the division: at scale 0.8, a margin of 40 raises it by 50. The scale must therefore be
        // set first.
        button->setY(button->y() + quor::winFixY() / node->scaleY());
    }
}

// Unlike the invitation, the icon leaves its text alone and stays when the record lacks either
// time field; it hides only on a time that has truly run out.
void EventLobbyIcon7::refreshTime() {
    const Value record = control_.getEvent();
    if (isHiding || !record["left_time"] || !record["startTime"]) return;
    const double left = EventControl::leftTimeOf(record).value_or(0);
    control("btn1")->descendant<Label>("timer")->setText(quor::leftTimeText(left));
    keepHolderTextsReadable(*this);
    if (left > 0) return;
    stopAllActions();
    after(0.5, [this] { hide(); });
}

// Passing true shows the face at full size without clearing `pressed_`, so a later call with false
// shrinks it again if the finger is still down.
void EventLobbyIcon7::standReleased(bool released) {
    control("btn1")->setScale(pressed_ && !released ? kPressedScale : 1);
}

void EventLobbyIcon7::setSelfTouchEnable(bool on) {
    control<Control>("btn1")->setTouchEnabled(on);
}

// An icon standing in a holder is removed through the controller; one that is not attached just
// detaches itself.
void EventLobbyIcon7::hide() {
    if (!beginHiding()) return;
    if (isInScene() && parent())
        control_.removeLobbyIcon();
    else
        removeFromParent();
}

}
