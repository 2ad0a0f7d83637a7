#pragma once

// The holiday events that act on their login record alone: each switches its activity on, and some queue a login
// pop-up.

#include "Controllers/Events/EventControlInterface.h"

namespace casino {

/// The Halloween candy bonus on coin purchases.
class EventControl10 : public Singleton<EventControl10, EventControlInterface> {
public:
    static constexpr int kDefaultOrder = 3;

    void handleLogin(const Value& record) override;
    /// The login pop-up, within the run's limit of pop-ups.
    void showHalloweenDialog(Callback<> next);
};

/// The Thanksgiving special bonus, which this game keeps closed: it passes its login step on at once.
class EventControl11 : public Singleton<EventControl11, EventControlInterface> {
public:
    static constexpr int kDefaultOrder = 7;

    void handleLogin(const Value& record) override;
};

/// The Thanksgiving experience boost, with its paid triple option.
class EventControl12 : public Singleton<EventControl12, EventControlInterface> {
public:
    static constexpr int kDefaultOrder = 7;

    void handleLogin(const Value& record) override;
    /// The days left, from the last login record.
    int getLeftTime() const { return leftDays_; }
    void showThanksgivingSpecialExpDialog(Callback<> next, bool offersTriple);

private:
    int leftDays_ = 1;
};

/// The Thanksgiving sale page of the activity carousel.
class EventControl13 : public Singleton<EventControl13, EventControlInterface> {
public:
    void handleLogin(const Value& record) override;
};

}
