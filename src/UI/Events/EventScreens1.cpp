/*
 * Shows a level challenge's start dialog, win dialog and lobby icon. The start dialog and the
 * unwon icon refresh a countdown each second and hide when it runs out. The win dialog and the won
 * icon pay the amount that takeCredited() gives for their record, each behind a flag that is set
 * before the coins move.
 */
#include "UI/Events/EventScreens1.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl1.h"
#include "Model/User.h"
#include "UI/Events/IconFaces.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr std::string_view kDialogFolder = "event/event1/dialog/";
constexpr std::string_view kIconLayout = "event/event1/icon/MainScene";
constexpr double kMaskIn = 0.25;
constexpr double kMaskOut = 1.0 / 6;
constexpr double kPauseAfterFlight = 0.3;

std::string dialogLayout(int kind) {
    return fmt::format("{}{}", kDialogFolder, kind);
}

// One beat lasts 1.7 s: 0.2 s up to the peak, 0.5 s back to 1 and a rest of 1 s.
Action pulse(double peak) {
    return act::forever(act::sequence(act::scaleTo(0.2, peak), act::scaleTo(0.5, 1), act::delay(1)));
}

}

// Dialog

EventDialog1::EventDialog1(Value record, int kind, Callback<> next)
    : LayoutNode(dialogLayout(kind)), record_(std::move(record)), kind_(kind), session_(User::getInstance().session) {
    event = std::move(next);
}

bool EventDialog1::canShow() {
    return hasLayout(dialogLayout(kStart));
}

void EventDialog1::loadControls() {
    setName(fmt::format("EventDialog1_{}", kind_));
    root = control("di");
    loadData();
    initEvents();
}

void EventDialog1::loadData() {
    if (kind_ != kStart) return;
    // The first refresh is made at once, or the label would show the layout's own text for a
    // second.
    refreshTime();
    run(act::forever(act::sequence(act::delay(1), call([this] { refreshTime(); }))));
}

void EventDialog1::refreshTime() {
    if (isHiding) return;
    // A record with no time left to report counts as 0, which closes the dialog on this refresh.
    const double left = EventControl::leftTimeOf(record_).value_or(0);
    root->child<Label>("time")->setText(quor::leftTimeText(left));
    if (left <= 0) hide();
}

void EventDialog1::initEvents() {
    onClick("Button_2", [this] { hide(); });
    onBack([this] {
        quor::playClickSound();
        hide();
    });
    pulse_.wire(
        *this, *root->child<Control>("Button_1"), [this] { return isHiding; }, [this] { yes(); });
}

void EventDialog1::show() {
    addToScene();
    showMask(kMaskIn, kMaskOpacity);
    runTimeLine(0, 15);
    pulse_.startAfterOpening(*this);
}

void EventDialog1::yes() {
    if (kind_ != kWin) return hide();
    root->child<Control>("Button_1")->setTouchEnabled(false);
    // Set before the flight, because the hide() that follows calls payPrize(), which would else
    // add the prize a second time.
    paid_ = true;
    const double flight =
        quor::flyCoinsOnButton(root->child("Button_1"), EventControl::getInstance().takeCredited(record_));
    after(flight + kPauseAfterFlight, [this] { hide(); });
}

void EventDialog1::hide() {
    if (!beginHiding()) return;
    // A prize closed without its button is the player's all the same: the server's balance has it.
    payPrize();
    stopTimeLines();
    runTimeLine(30, 40);
    hideMask(kMaskOut);
    // closed_ is set just before the node goes, so onExit() can tell this close from a scene that
    // changed under the dialog and does not pay or call back again.
    after(kMaskOut, [this] {
        closed_ = true;
        LayoutNode::hide();
    });
}

void EventDialog1::onExit() {
    // The scene may change under the dialog, as it does after a lost connection: the prize is the player's all the
    // same, and the level-up goes on.
    if (std::exchange(closed_, true)) return;
    payPrize();
    event.take()();
}

// Both hide() and onExit() come through here, and paid_ lets one of them pay. The flag is set
// before the sessions are compared, so a prize left to a later session is not tried again.
void EventDialog1::payPrize() {
    // A later session's balance has brought it.
    if (kind_ == kWin && !std::exchange(paid_, true) && session_ == User::getInstance().session)
        User::getInstance().addCoins(EventControl::getInstance().takeCredited(record_));
}

// Icon

EventIcon1::EventIcon1(EventControl1& control, Value record)
    : LayoutNode(kIconLayout), control_(control), record_(std::move(record)) {}

bool EventIcon1::isWon() const {
    return record_["type"].asInt() == EventDialog1::kWin;
}

// The touch listener sits on face 3 for a won challenge and on face 2 for a running one, although
// face 2 starts at opacity 0 behind face 1.
std::string EventIcon1::tapFace() const {
    return isWon() ? "3" : "2";
}

void EventIcon1::loadControls() {
    setName("EventIcon1");
    // Cascading lets a face's opacity reach its children, such as the time label on face 2.
    for (const char* face : {"1", "2", "3"})
        control(face)->setCascadeOpacity(true);
    if (isWon()) {
        shownFace_ = "3";
        control("3")->run(pulse(1.1));
        control("1")->setOpacity(0);
        setShown("2", false);
    } else {
        shownFace_ = "1";
        control("2")->setOpacity(0);
        setShown("3", false);
        refreshTime();
        run(act::forever(act::sequence(act::delay(1), call([this] { refreshTime(); }))));
    }
    initEvents();
}

void EventIcon1::show() {
    setPosition(-36, -43);
}

void EventIcon1::initEvents() {
    const auto face = control<Control>(tapFace());
    face->onTouch(call([this](TouchPhase phase) {
        if (phase != TouchPhase::Ended || isHiding) return;
        quor::playClickSound();
        if (!isWon()) return control_.showEventStart(record_);
        collect();
    }));
}

void EventIcon1::collect() {
    if (std::exchange(collected_, true)) return;
    setSelfTouchEnable(false);
    // Paid once: the record would bring the icon back at the next lobby entry.
    control_.removeEvent();
    const Ref<Node> face = control(tapFace());
    const double flight =
        quor::flyCoinsFrom(face->worldPosition(), quor::scene(), EventControl::getInstance().takeCredited(record_));
    after(flight, [this] { hide(); });
}

// Once the prize is collected, a request to turn touch on leaves it off, so a later toggle cannot
// revive the face.
void EventIcon1::setSelfTouchEnable(bool on) {
    control<Control>(tapFace())->setTouchEnabled(on && !collected_);
}

void EventIcon1::refreshTime() {
    if (isHiding) return;
    const double left = EventControl::leftTimeOf(record_).value_or(0);
    control("2")->child<Label>("time")->setText(quor::leftTimeText(left));
    keepHolderTextsReadable(*this);
    if (left <= 0) return hide();
    // The count goes up before the test: with a kIconTurnEvery of 10, the tenth refresh would be
    // the first to turn the face.
    if (++refreshes_ % kIconTurnEvery == 0) resetStatus();
}

void EventIcon1::resetStatus() {
    turnIconFace(*this, shownFace_);
    if (const auto sparkle = findControl<Particles>("Particle_1")) sparkle->restart();
}

void EventIcon1::hide() {
    if (!beginHiding()) return;
    // An icon in the scene is taken away through its control; one that is not there removes
    // itself.
    if (isInScene())
        control_.removeLobbyIcon();
    else
        removeFromParent();
}

}
