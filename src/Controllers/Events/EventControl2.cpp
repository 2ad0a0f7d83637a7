/*
 * Runs a timed store sale: a start record is stored, the header's buy button changes, and a chain
 * of calls one second apart watches the time left until the event is removed and the button put
 * back. Both start handlers store the record before showEventStart, because the button and the
 * countdown ask getLeftTime, which is not given the record. Collecting a purchase's pool stands
 * apart from this and does not look at the time left.
 */
#include "Controllers/Events/EventControl2.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "UI/Events/StoreSaleScreens.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "UI/Store/StoreDialog.h"

namespace casino {
namespace {

constexpr std::string_view kRefreshKey = "event2_refresh";
constexpr int kCollectPriority = 4;
constexpr Vec2 kTimerAt{585, 325};
constexpr Vec2 kTimerLabelShift{11, 3.5};
constexpr double kTimerLabelScale = 0.35;
constexpr double kTitleShift = -14;

}

bool EventControl2::isHasRes() {
    return LayoutNode::hasLayout(kStartLayout);
}

bool EventControl2::canShowCollect() {
    return LayoutNode::hasLayout(kCollectLayout);
}

void EventControl2::handleEventStart(const Value& record) {
    setEvent(record);
    showEventStart(record, {});
}

void EventControl2::handleEvent(const Value& record, Callback<> next) {
    setEvent(record);
    showEventStart(record, std::move(next));
}

void EventControl2::onEnterLobby() {
    changeHeaderBuyBtn();
    refreshTime();
}

void EventControl2::onEnterTheme(Ref<ThemeControl>) {
    // The header is looked up when the delayed call runs, 0.1 seconds later, not at the moment of
    // entry.
    TimerCallFunc::getInstance().addCallFunc(call([this] { changeHeaderBuyBtn(); }), 0.1);
}

void EventControl2::showEventStart(const Value& record, Callback<> next) {
    changeHeaderBuyBtn();
    refreshTime();
    if (!isHasRes() || !quor::scene()) return next();
    create<EventDialog2>(record, std::move(next))->show();
}

// One step of the chain: an unknown time ends it quietly, zero or less ends the sale, and anything
// else books the next step. With 1.5 seconds left the steps see about 1.5, 0.5 and -0.5, so the
// end is noticed up to a second late.
void EventControl2::refreshTime() {
    if (!isHasRes()) return;
    const std::optional<double> left = getLeftTime();
    if (!left) return;
    if (*left <= 0) return showEventStop();
    TimerCallFunc::getInstance().addCallFunc(kRefreshKey, call([this] { refreshTime(); }), 1);
}

void EventControl2::showEventStop() {
    removeEvent();
    recoverHeaderBuyBtn();
}

void EventControl2::changeHeaderBuyBtn() {
    const Ref<Header> header = quor::getHeader();
    if (header && isHasRes() && getLeftTime().value_or(0) > 0) header->setBuyScaleTextures();
}

// Does not ask for the time left, unlike changeHeaderBuyBtn, since showEventStop has already
// removed the event by then.
void EventControl2::recoverHeaderBuyBtn() {
    const Ref<Header> header = quor::getHeader();
    if (header && isHasRes()) header->setBuyTextures();
}

void EventControl2::showCollect(const Value& record) {
    if (!canShowCollect()) return;
    // With no scene to open in, the dialog is queued as a login pop-up that carries its own
    // record.
    if (quor::scene()) {
        create<EventCollect2>(record)->show();
        return;
    }
    LobbyControl::getInstance().insertLoginPopDialog(
        call([record](Callback<> next) { create<EventCollect2>(record, std::move(next))->show(); }), kCollectPriority);
}

void EventControl2::dealStoreShow(StoreDialog& store) {
    if (!isHasRes() || getLeftTime().value_or(0) <= 0) return;
    const auto title = store.control<Sprite>("biaoti");
    title->setPicture("event/event2/res/storeTitle.png");
    quor::fixPos(*title, {kTitleShift, 0});
    // The stored label marks a store that already has its timer, so another call adds no second
    // one.
    if (store.event2TimerLabel) return;
    const auto timer = store.root->add<Sprite>({.position = kTimerAt, .z = 2}, "event/event2/res/storeTimer.png");
    const auto label =
        FONTS::addLabel(timer, {.position = timer->size().center() + kTimerLabelShift}, "event/event2/res/ziti2.fnt");
    label->setScale(kTimerLabelScale);
    store.event2TimerLabel = label;
    store.refreshEvent2Time();
}

const RegisterEvent<EventControl2> registered{EventControl2::kId};

}
