/*
 * Runs the two ends of a timed sale: a start dialog that counts down and leads to the store, and a
 * collect dialog that pays the sale's pool. The event classes mostly fill in a Look, and the two
 * base classes do the work. The follow-up callback waits in `event` and is taken out when used, so
 * it goes to one taker: the store, or onExit as the dialog leaves. The collect dialog also
 * remembers the login session, which decides whether leaving without a tap still pays.
 */
#include "UI/Events/StoreSaleScreens.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl2.h"
#include "Controllers/Events/EventControl5.h"
#include "Controllers/Events/EventControl9.h"
#include "Controllers/Store/StoreControl.h"
#include "Model/Numbers.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"
#include "Utils/Socket.h"

#include <cmath>

namespace casino {
namespace {

constexpr int kDialogZ = 10;
// The mask's times are the timelines' frame spans over 60: 20 for opening (0 to 20) and 15 for
// closing (25 to 40).
constexpr double kMaskIn = 20.0 / 60;
constexpr double kMaskOut = 15.0 / 60;
constexpr double kRemoveAfter = 0.5;
constexpr double kStoreDelay = 0.3;
constexpr double kPauseAfterFlight = 0.3;

/// Seconds are cut, not rounded, so that a fresh hour shows 59:59.
std::string clockText(double left) {
    return quor::parseTime(wholeSeconds(left));
}

/// A pool that is no amount is none: the dialog shows and pays nothing of it.
Value withBoundedPool(const Value& record) {
    if (!record.has("pool") || replyCoins(record["pool"], "a sale's pool")) return record;
    Value bounded = record.clone();
    bounded.set("pool", 0);
    return bounded;
}

}

void openStoreLater(std::string_view location, Callback<> next) {
    // The location is copied into a string because the view's text may be gone when the wait ends.
    StoreControl& store = StoreControl::getInstance();
    // The store's controller outlives the dialog and its scene, so the wait belongs to it.
    TimerCallFunc::getInstance().addCallFunc(store.call([location = std::string(location), next]() mutable {
        StoreControl& store = StoreControl::getInstance();
        store.storelocation = location;
        // With no store screen to show, `next` runs at once; otherwise whatever waits on it would
        // stall.
        if (Owned<StoreScreen> screen = store.getStoreDialog()) return screen->show(std::move(next));
        next();
    }),
                                             kStoreDelay, "static");
}

// Start dialogs

StoreSaleDialog::StoreSaleDialog(Look look, Value record, Callback<> next)
    : LayoutNode(look.layout), record_(std::move(record)), look_(look) {
    event = std::move(next);
}

void StoreSaleDialog::loadControls() {
    setName(look_.name);
    root = control("di");
    refreshTime();
    run(act::forever(act::sequence(act::delay(look_.refreshEvery), call([this] { refreshTime(); }))));
    initEvents();
}

void StoreSaleDialog::refreshTime() {
    // The repeating action goes on during the closing animation; this keeps it from touching the
    // label then.
    if (isHiding) return;
    // A record without a time left counts as run out: the label shows zero and the dialog closes.
    const double left = EventControl::leftTimeOf(record_).value_or(0);
    control<Label>(look_.timeLabel)->setText(clockText(left));
    if (left <= 0) hide();
}

void StoreSaleDialog::initEvents() {
    const auto close = [this] {
        quor::playClickSound();
        hide();
    };
    onRelease(look_.closeButton, close);
    onBack(close);
    pulse_.wire(
        *this, *control<Control>(look_.buyButton), [this] { return isHiding; }, [this] { toStore(); });
}

void StoreSaleDialog::show() {
    addToScene(kDialogZ);
    showMask(kMaskIn, kMaskOpacity);
    runTimeLine(0, 20);
    pulse_.startAfterOpening(*this);
}

void StoreSaleDialog::toStore() {
    if (isHiding) return;
    // The callback leaves `event` before hide: the store is due in 0.3 s and the dialog goes after
    // 0.5 s, so onExit would otherwise run it behind the open store.
    openStoreLater(look_.storeLocation, event.take());
    hide();
}

void StoreSaleDialog::disableButtons() {
    for (const std::string_view name : {look_.closeButton, look_.buyButton})
        control<Control>(name)->setTouchEnabled(false);
}

void StoreSaleDialog::hide() {
    if (!beginHiding()) return;
    disableButtons();
    stopTimeLines();
    runTimeLine(25, 40);
    hideMask(kMaskOut);
    after(kRemoveAfter, [this] { LayoutNode::hide(); });
}

void StoreSaleDialog::onExit() {
    // A scene that changes under the dialog closes it all the same.
    if (std::exchange(closed_, true)) return;
    event.take()();
}

EventDialog2::EventDialog2(Value record, Callback<> next)
    : StoreSaleDialog({.name = "EventDialog2",
                       .layout = EventControl2::kStartLayout,
                       .closeButton = "close",
                       .buyButton = "gobuy",
                       .storeLocation = "event2"},
                      std::move(record), std::move(next)) {}

EventDialog5::EventDialog5(Value record, Callback<> next)
    : StoreSaleDialog({.name = "EventDialog5",
                       .layout = EventControl5::kStartLayout,
                       .closeButton = "Button_4",
                       .buyButton = "Button_1",
                       .storeLocation = "event5"},
                      std::move(record), std::move(next)) {}

void EventDialog5::loadControls() {
    // Goes first, since it sets the `root` that the label is added to.
    StoreSaleDialog::loadControls();
    constexpr int kDateFont = 12;
    FONTS::addLabel(root, {.position = {414, 17}}, kDateFont, "JUL 7TH", 12);
}

EventDialog9::EventDialog9(Value record, Callback<> next)
    : StoreSaleDialog({.name = "EventDialog9",
                       .layout = EventControl9::kStartLayout,
                       .closeButton = "btn_close",
                       .buyButton = "btn_toStore",
                       .timeLabel = "timer",
                       .refreshEvery = 0.1,
                       .storeLocation = "event9"},
                      std::move(record), std::move(next)) {}

void EventDialog9::loadControls() {
    StoreSaleDialog::loadControls();
    if (const std::optional<int> count = EventControl9::getInstance().getShownCount(record_))
        for (const char* name : {"label_n1", "label_n2"})
            control<Label>(name)->setText(std::to_string(*count));
    playLights();
}

void EventDialog9::playLights() {
    const Ref<Sprite> lights = findControl<Sprite>("effect_light");
    if (!lights) return;
    constexpr int kFrames = 2;
    constexpr double kFps = 5;
    // fmt fills in the braces only; %d stays in the path for the animation's frame number.
    Display::playSelfFrameAnimation(lights, fmt::format("{}dialog/deng%d.png", EventControl9::genPath), {}, kFrames,
                                    kFps, {.loop = true, .blend = Blend::Additive});
}

// Collect dialogs

StoreSaleCollect::StoreSaleCollect(Look look, Value record, Callback<> next)
    : LayoutNode(look.layout), record_(withBoundedPool(record)), look_(look), session_(User::getInstance().session) {
    event = std::move(next);
}

void StoreSaleCollect::loadControls() {
    setName(look_.name);
    root = control("di");
    if (!look_.poolLabel.empty()) {
        const Coins pool = record_["pool"].asInt64();
        const auto label = control<Label>(look_.poolLabel);
        label->setText(FONTS::formatFull(pool));
        label->setScale(EventCollect2::poolScale(pool));
    }
    const auto collectNow = [this] { collect(); };
    control<Control>("Button_1")->onTouch(call([this](TouchPhase phase) {
        if (phase == TouchPhase::Began) quor::playClickSound();
        if (phase == TouchPhase::Ended) collect();
    }));
    onBack(collectNow);
}

void StoreSaleCollect::show() {
    // Held only in the login the dialog was built in; the balance of a later one has the pool in
    // it, and paying it again would count it twice.
    if (look_.paidByServer && session_ == User::getInstance().session) unpaid_.hold(record_["pool"].asInt64());
    addToScene(kDialogZ);
    showMask(kMaskIn, kMaskOpacity);
    runTimeLine(0, 20);
}

bool StoreSaleCollect::relist() {
    if (look_.paidByServer || collected_ || isHiding) return false;
    // onExit pays only if the sessions match. Built in session 3 and relisted in session 4, the
    // dialog would pay nothing on leaving if this stayed 3.
    session_ = User::getInstance().session;
    return true;
}

Coins StoreSaleCollect::takePool() {
    // Set before anything is paid: reading the record's pool does not clear it, so this flag is
    // what stops collect and onExit from both paying it.
    collected_ = true;
    // A pool in the server's balance is in that of a later login or machine entry too.
    return look_.paidByServer ? unpaid_.take() : record_["pool"].asInt64();
}

void StoreSaleCollect::collect() {
    if (isHiding || collected_) return;
    const auto button = control<Control>("Button_1");
    button->setTouchEnabled(false);
    // The button's position is in its parent's space, so the offset is added there before the
    // parent turns the sum into world coordinates.
    const Vec2 from = button->parent()->toWorld(button->position() + look_.flightStart);
    const double flight = quor::flyCoinsFrom(from, quor::scene(), takePool());
    onCollected();
    // The pool is taken by now, so a scene change during the flight finds `collected_` set and
    // pays nothing more. A flight of 1.2 s starts the closing after 1.5 s.
    after(flight + kPauseAfterFlight, [this] { hide(); });
}

// Pays nothing itself: a dialog hidden before its pool was collected leaves the payment to onExit.
void StoreSaleCollect::hide() {
    if (!beginHiding()) return;
    stopTimeLines();
    runTimeLine(25, 40);
    hideMask(kMaskOut);
    after(kRemoveAfter, [this] { LayoutNode::hide(); });
}

void StoreSaleCollect::onExit() {
    // A scene that changes under the dialog pays the pool all the same, unless a new login has brought the balance
    // that holds it, or lists it again.
    if (!collected_ && session_ == User::getInstance().session) {
        // The coins go straight to the balance, with no flight, as the dialog is already leaving
        // the scene.
        User::getInstance().addCoins(takePool());
        onCollected();
    }
    event.take()();
}

EventCollect2::EventCollect2(Value record, Callback<> next)
    : StoreSaleCollect({.name = "EventCollect2",
                        .layout = EventControl2::kCollectLayout,
                        .flightStart = {160, 70},
                        .poolLabel = "BitmapFontLabel_2",
                        .paidByServer = true},
                       std::move(record), std::move(next)) {}

double EventCollect2::poolScale(Coins pool) {
    constexpr double kScale = 0.44;
    constexpr double kShrink = 0.07;
    constexpr int kPlainDigits = 6;
    // Counted on the bare number, without separators; the lower bound of 0 keeps a minus sign from
    // counting as a digit.
    const int digits = static_cast<int>(std::to_string(std::max<Coins>(pool, 0)).size());
    if (digits <= kPlainDigits) return kScale;
    // The product is a double before the division, so nothing is cut: 999,999 stays at 0.44, 7
    // digits give about 0.428 and 12 digits 0.37.
    return kScale - kShrink * (digits - kPlainDigits) / kPlainDigits;
}

void EventCollect2::onCollected() {
    EventControl2& control = EventControl2::getInstance();
    if (control.getEvent()) control.showEventStop();
}

EventCollect5::EventCollect5(Value record)
    : StoreSaleCollect({.name = "EventCollect5", .layout = EventControl5::kCollectLayout, .flightStart = {80, 70}},
                       std::move(record)) {}

void EventCollect5::onCollected() {
    EventControl5& control = EventControl5::getInstance();
    if (control.getEvent()) control.showEventStop();
    // This pool is not marked `paidByServer`, so its collection is still to be reported, with the
    // event's id and the amount.
    User::getInstance().collectPaidAhead(COLLECT_EVENT_BONUS, Value::map({{"event", EventControl5::kId}}),
                                         record_["pool"].asInt64());
}

}
