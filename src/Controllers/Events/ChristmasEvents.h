#pragma once

// The Christmas events that act on their login record alone: each switches its activity on, and most queue a login
// pop-up whose dialog shows once the activity's pack has come.

#include "Controllers/Events/EventControlInterface.h"

namespace casino {

/// The running time of the experience boost's event, from the first login record of the run.
class ChristmasExpEvent {
public:
    void setChristmasEvent22Time(const Value& actSeconds);
    /// Nothing once the time is over, or when it was never set.
    std::optional<double> getChristmasEvent22RemainTime() const;

    std::optional<double> act_seconds;
    double loginTime = 0;
};

/// The experience boost under its closed name: its login only switches the shared boost data on.
class EventControl14 : public Singleton<EventControl14, EventControlInterface>, public ChristmasExpEvent {
public:
    static constexpr int kDefaultOrder = 7;

    void handleLogin(const Value& record) override;
};

/// The experience boost: a login dialog with the event's countdown, and the pack that starts the boost.
class EventControl22 : public Singleton<EventControl22, EventControlInterface>, public ChristmasExpEvent {
public:
    static constexpr int kDefaultOrder = 7;

    void handleLogin(const Value& record) override;
    void showChristmasSpecialExpDialog(Callback<> next, bool boostRunning);
};

/// One coin pack with a large extra share, chosen once a run from the player's purchases.
struct ChristmasPackOffer {
    Coins coins = 0;
    Price price;
    int vippoints = 0;
    std::string item;
};

/// The Christmas sale of one pack with three times the coins on top.
class EventControl18 : public Singleton<EventControl18, EventControlInterface> {
public:
    static constexpr int kDefaultOrder = 20;
    static constexpr double kSaleRatio = 300;

    void handleLogin(const Value& record) override;
    void showChristamsSalePromotionDialog(Callback<> next);
    const ChristmasPackOffer& getChristmasBuyItem();
    const std::string& getItem() { return getChristmasBuyItem().item; }

private:
    std::optional<ChristmasPackOffer> itemData_;
};

/// Its twin, with eight times the coins on top.
class EventControl23 : public Singleton<EventControl23, EventControlInterface> {
public:
    static constexpr int kDefaultOrder = 10;
    static constexpr double kSaleRatio = 800;

    void handleLogin(const Value& record) override;
    void showChristmasSpecialBuyDialog(Callback<> next);
    const ChristmasPackOffer& getChristmasSpecialBuyItem();
    const std::string& getItem() { return getChristmasSpecialBuyItem().item; }

private:
    std::optional<ChristmasPackOffer> itemData_;
};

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
