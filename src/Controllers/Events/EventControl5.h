#pragma once

#include "Controllers/Events/EventControlInterface.h"

namespace casino {

class EventCollect5;
class StoreDialog;

/// A timed sale that retitles the first store and pays a pool at its end. It stays out of the way of event 2.
class EventControl5 : public Singleton<EventControl5, EventControlInterface> {
public:
    static constexpr int kId = 5;
    static constexpr std::string_view kStartLayout = "event/event5/dialog/MainScene";
    static constexpr std::string_view kCollectLayout = "event/event5/dialog/2";

    EventControl5() { id = kId; }

    static bool isHasRes();

    void handleLogin(const Value& record) override;
    void handleEventStart(const Value& record) override { start(record, {}); }
    void handleEventStop(const Value& record) override;
    void handleEvent(const Value& record, Callback<> next) override { start(record, std::move(next)); }
    void onEnterLobby() override;
    void onExitLobby() override { refreshTime(); }
    bool tryShowEventStart(Callback<> next) override;
    void onExitTheme() override { refreshTime(); }

    void showEventStart(const Value& record, Callback<> next);
    void showEventStop() { removeEvent(); }
    void showCollect(const Value& record);
    void dealStoreShow(StoreDialog& store);
    void refreshTime();

    /// An end record that waits for the next lobby entry.
    Value reward;

private:
    void start(const Value& record, Callback<> next);

    Ref<EventCollect5> collect_;
};

}
