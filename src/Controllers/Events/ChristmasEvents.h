#pragma once

// The Christmas events that act on their login record alone: each switches its activity on, and most queue a login
// pop-up whose dialog shows once the activity's pack has come.

#include "Controllers/Events/EventControlInterface.h"

namespace casino {

/// The special bonus: two dialogs in a row, the second of which leads to the store.
class EventControl15 : public Singleton<EventControl15, EventControlInterface> {
public:
    static constexpr int kDefaultOrder = 7;

    void handleLogin(const Value& record) override;
    void adjustShowChristmasSpecialsDialog(Callback<> next);
};

/// The three-times coins sale.
class EventControl16 : public Singleton<EventControl16, EventControlInterface> {
public:
    static constexpr int kPriority = 15;

    void handleLogin(const Value& record) override;
    void showChristamsSaleDialog(Callback<> next);
};

/// The daily-task challenge.
class EventControl17 : public Singleton<EventControl17, EventControlInterface> {
public:
    static constexpr int kDefaultOrder = 17;

    void handleLogin(const Value& record) override;
    void showChristamsMaxDailyDialog(Callback<> next);
};

/// Open to all.
class EventControl19 : public Singleton<EventControl19, EventControlInterface> {
public:
    static constexpr int kDefaultOrder = 10;

    void handleLogin(const Value& record) override;
    void showChristmasOpentoallDialog(Callback<> next);
};

/// The daily bonus's Christmas look, which needs no pop-up.
class EventControl20 : public Singleton<EventControl20, EventControlInterface> {
public:
    void handleLogin(const Value& record) override;
};

}
