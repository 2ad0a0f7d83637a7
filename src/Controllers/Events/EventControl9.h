#pragma once

#include "Controllers/Events/EventControlInterface.h"
#include "Controllers/Store/StoreControl.h"

namespace casino {

class StoreDialog;

/// Buy one pack, get N more: while it runs every store pack's sale ratio is raised, and purchases carry N.
class EventControl9 : public Singleton<EventControl9, EventControlInterface> {
public:
    static constexpr int kId = 9;
    static constexpr std::string_view genPath = "event/event9/";
    static constexpr std::string_view kStartLayout = "event/event9/dialog/dialog";

    /// What the boost adds to each ratio once the count is capped, and the count of free packs.
    struct FinalAddRatio {
        double boost = 0;
        int count = 0;
    };

    EventControl9() { id = kId; }

    static bool isHasRes();

    void handleEventStart(const Value& record) override;
    void handleEvent(const Value& record, Callback<> next) override;
    void onEnterLobby() override;
    void onEnterTheme(Ref<ThemeControl> control) override;

    /// The record's boost; nothing without a record.
    std::optional<double> getScaleRatio() const;
    /// Stored, with time left and a boost.
    bool isActive() const;

    static FinalAddRatio pubGetEventFinalAddRatio(const List<double>& ratios, double boost);
    /// For the first store; also sets the count on its overlay.
    StoreSale pubEventAdjustSaleRatio(const List<double>& ratios, StoreDialog& store);
    StoreSale pubEventAdjustSaleRatioNewStore(const List<double>& ratios) const;
    /// N as the screens show it, three more under the triple-coins sale; nothing without a boost.
    std::optional<int> getShownCount(const Value& record) const;

    void showEventStart(const Value& record, Callback<> next);
    void showEventStop();
    void refreshTime();
    void changeHeaderBuyBtn();
    void recoverHeaderBuyBtn();
    /// The first store's overlay, once a store.
    void dealStoreShow(StoreDialog& store);

private:
    void refreshOverlayTime(Ref<Node> overlay, double endsAt);
};

}
