#pragma once

#include "Controllers/Events/EventControlInterface.h"

namespace casino {

class StoreDialog;

/// Buy one, get one free: while it runs the buy button and the first store wear the sale, and a purchase that the
/// server rewards brings a pool to collect.
class EventControl2 : public Singleton<EventControl2, EventControlInterface> {
public:
    static constexpr int kId = 2;
    static constexpr std::string_view kStartLayout = "event/event2/dialog/MainScene";
    static constexpr std::string_view kCollectLayout = "event/event2/collect/MainScene";

    EventControl2() { id = kId; }

    static bool isHasRes();
    /// Whether a purchase's pool can be shown; without the art it stays in the balance.
    static bool canShowCollect();

    void handleEventStart(const Value& record) override;
    void handleEvent(const Value& record, Callback<> next) override;
    void onEnterLobby() override;
    void onExitLobby() override { refreshTime(); }
    void onEnterTheme(Ref<ThemeControl> control) override;
    void onExitTheme() override { refreshTime(); }

    void showEventStart(const Value& record, Callback<> next);
    void showEventStop();
    /// The pool of a purchase, whether or not the sale is still stored.
    void showCollect(const Value& record);
    /// The first store's sale title and countdown.
    void dealStoreShow(StoreDialog& store);
    /// The end check, once a second while the scene lasts.
    void refreshTime();
    void changeHeaderBuyBtn();
    void recoverHeaderBuyBtn();
};

}
