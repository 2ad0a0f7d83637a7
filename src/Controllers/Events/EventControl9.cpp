/*
 * Raises the store packs' sale ratios by the running event's boost and turns the smallest raised
 * ratio into a count of free packs. A record arrives through handleEventStart or handleEvent,
 * which store it before showing the start dialog; the ratio methods, the header button and the
 * store overlay then read it back through the dispatcher. refreshTime looks at the time left once
 * a second and ends the event when it has run out.
 */
#include "Controllers/Events/EventControl9.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/EventControl.h"
#include "Model/User.h"
#include "UI/Events/StoreSaleScreens.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "UI/Store/StoreDialog.h"

#include <algorithm>
#include <cmath>

namespace casino {
namespace {

constexpr std::string_view kRefreshKey = "event9_refresh";
constexpr std::string_view kOverlayLayout = "event/event9/storeModify/storeModify";
constexpr double kPercent = 100;
constexpr int kMaxCount = 9;
constexpr int kMaxCountUnderTriple = 6;
/// The triple-coins sale shows three packs more than the tag carries.
constexpr int kTripleExtra = 3;
constexpr double kOverlayFade = 0.3;
constexpr double kOverlayRefresh = 0.3;

bool tripleCoinsShown() {
    return ActivityCenterControl::getInstance().isShowChristamsSaleX3();
}

}

// The start dialog's layout stands for all of the event's art: the header button and the store
// overlay are held back by the same test.
bool EventControl9::isHasRes() {
    return LayoutNode::hasLayout(kStartLayout);
}

std::optional<double> EventControl9::getScaleRatio() const {
    const Value record = getEvent();
    if (!record) return {};
    return record["event_sale"].asDouble();
}

bool EventControl9::isActive() const {
    return getLeftTime().value_or(0) > 0 && getScaleRatio().value_or(0) > 0;
}

// The smallest raised ratio sets the count, so no pack gives less than the count promises. Ratios
// 150 and 300 with a boost of 300 give 450, so the count is 4 and the boost stays 300.
EventControl9::FinalAddRatio EventControl9::pubGetEventFinalAddRatio(const List<double>& ratios, double boost) {
    if (ratios.empty()) return {boost, 0};
    double smallest = ratios[1] + boost;
    for (const double ratio : ratios)
        smallest = std::min(smallest, ratio + boost);
    // Kept a real number until it is known to lie below the cap: a damaged ratio or boost can be any size.
    const double hundreds = std::floor(smallest / kPercent);
    // Takes the hundreds above the cap off the boost. With a smallest ratio of 150 and a boost of
    // 1000 the sum is 1150, 11 hundreds; capped at 9, the boost falls by 200 to 800, and 950 still
    // counts as 9.
    const auto capped = [&](int count) {
        // A boost that the cap would take below 0 would lower the packs instead of raising them.
        return FinalAddRatio{std::max(0.0, boost - (hundreds - count) * kPercent), count};
    };
    if (tripleCoinsShown() && smallest >= kMaxCountUnderTriple * kPercent) return capped(kMaxCountUnderTriple);
    // The cap starts one hundred higher because 900 to 999 already counts as 9 with the boost
    // untouched.
    if (smallest >= (kMaxCount + 1) * kPercent) return capped(kMaxCount);
    // Below no ratio at all there is nothing to count.
    return {boost, static_cast<int>(std::max(0.0, hundreds))};
}

// Rounds each raised ratio down to a whole hundred, so 450 becomes 400 and 600 stays. While the
// event is inactive the ratios come back unchanged, with no tag and no count.
StoreSale EventControl9::pubEventAdjustSaleRatioNewStore(const List<double>& ratios) const {
    if (!isActive()) return {ratios};
    const FinalAddRatio final = pubGetEventFinalAddRatio(ratios, *getScaleRatio());
    List<double> boosted;
    for (const double ratio : ratios)
        boosted.push(std::floor((ratio + final.boost) / kPercent) * kPercent);
    return {boosted, fmt::format("_e9={}", final.count), final.count};
}

StoreSale EventControl9::pubEventAdjustSaleRatio(const List<double>& ratios, StoreDialog& store) {
    StoreSale sale = pubEventAdjustSaleRatioNewStore(ratios);
    if (!sale.freeCount) return sale;
    // The overlay is there only after dealStoreShow has added it. Under the triple-coins sale a
    // capped count of 6 reads 9 here, while the purchase tag keeps 6.
    if (store.event9Modify)
        store.event9Modify->descendant("title_bg")
            ->child<Label>("cnt")
            ->setText(std::to_string(*sale.freeCount + (tripleCoinsShown() ? kTripleExtra : 0)));
    if (store.modify1) store.modify1->setVisible(false);
    return sale;
}

// Counts from the record passed in, not the stored one, and does not ask whether time is left.
std::optional<int> EventControl9::getShownCount(const Value& record) const {
    const double boost = record["event_sale"].asDouble();
    if (boost <= 0) return {};
    const int count = pubGetEventFinalAddRatio(User::getInstance().storeSaleRatio, boost).count;
    return count + (tripleCoinsShown() ? kTripleExtra : 0);
}

void EventControl9::handleEventStart(const Value& record) {
    setEvent(record);
    showEventStart(record, {});
}

void EventControl9::handleEvent(const Value& record, Callback<> next) {
    setEvent(record);
    showEventStart(record, std::move(next));
}

void EventControl9::onEnterLobby() {
    changeHeaderBuyBtn();
    refreshTime();
}

void EventControl9::onEnterTheme(Ref<ThemeControl>) {
    TimerCallFunc::getInstance().addCallFunc(call([this] {
                                                 // A record that has run out is removed first, so the
                                                 // button is not dressed for an ended event.
                                                 refreshTime();
                                                 changeHeaderBuyBtn();
                                             }),
                                             0.1);
}

void EventControl9::showEventStart(const Value& record, Callback<> next) {
    changeHeaderBuyBtn();
    refreshTime();
    if (!isHasRes() || !quor::scene()) return next();
    create<EventDialog9>(record, std::move(next))->show();
}

// Each call books the next one a second later, until the record is gone or its time is up; neither
// of those ends books another.
void EventControl9::refreshTime() {
    const std::optional<double> left = getLeftTime();
    if (!left) return;
    if (*left <= 0) return showEventStop();
    TimerCallFunc::getInstance().addCallFunc(kRefreshKey, call([this] { refreshTime(); }), 1);
}

void EventControl9::showEventStop() {
    // With the record gone, a later changeHeaderBuyBtn finds no time left and leaves the normal
    // button alone.
    removeEvent();
    recoverHeaderBuyBtn();
}

void EventControl9::changeHeaderBuyBtn() {
    const Ref<Header> header = quor::getHeader();
    if (header && isHasRes() && getLeftTime().value_or(0) > 0) header->setEvent9BuyScaleTextures();
}

void EventControl9::recoverHeaderBuyBtn() {
    const Ref<Header> header = quor::getHeader();
    if (header && isHasRes()) header->setBuyTextures();
}

void EventControl9::dealStoreShow(StoreDialog& store) {
    if (store.event9Modify || !isHasRes() || getLeftTime().value_or(0) <= 0) return;
    if (const Ref<Node> title = store.findControl("biaoti")) title->setVisible(false);
    const auto overlay = store.node->add<Layout>(fmt::format("{}.csb", kOverlayLayout));
    overlay->setCascadeOpacity(true);
    overlay->setOpacity(0);
    overlay->run(act::sequence(act::delay(kOverlayFade), act::fadeIn(kOverlayFade)));
    store.event9Modify = overlay;
    // The end is fixed once, so the countdown goes on without the record, which refreshTime may
    // remove while the store is open.
    const double endsAt = preciseTime() + *getLeftTime();
    // The repeating action begins with a delay, so without this call the timer would first show
    // the layout's own text.
    refreshOverlayTime(overlay, endsAt);
    overlay->run(act::forever(act::sequence(act::delay(kOverlayRefresh),
                                            call([this, overlay, endsAt] { refreshOverlayTime(overlay, endsAt); }))));
}

void EventControl9::refreshOverlayTime(Ref<Node> overlay, double endsAt) {
    if (!overlay) return;
    overlay->descendant("timer_bg")->child<Label>("timer")->setText(quor::leftTimeText(endsAt - preciseTime()));
}

const RegisterEvent<EventControl9> registered{EventControl9::kId};

}
