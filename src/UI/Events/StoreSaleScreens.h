#pragma once

// The start and collect dialogs of the timed store sales.

#include "Model/HeldCoins.h"
#include "UI/Events/BuyBadgePulse.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// Opens the store a moment after a dialog that leads there has closed, telling it where it was opened from; the
/// store calls `next` when it closes.
void openStoreLater(std::string_view location, Callback<> next);

/// A sale's start dialog: its countdown, a pulsing buy button that leads to the store, and a close button. `next`
/// runs once, whichever way the dialog closes; after the buy button it is the store that calls it on closing.
class StoreSaleDialog : public LayoutNode {
public:
    struct Look {
        std::string_view name;
        std::string_view layout;
        std::string_view closeButton;
        std::string_view buyButton;
        std::string_view timeLabel = "time";
        double refreshEvery = 0.5;
        /// Tells the store where it was opened from.
        std::string_view storeLocation;
    };

    StoreSaleDialog(Look look, Value record, Callback<> next);

    void show();
    void hide() override;

protected:
    void loadControls() override;
    void onExit() override;

    Value record_;

private:
    void initEvents();
    void refreshTime();
    void toStore();
    void disableButtons();

    Look look_;
    BuyBadgePulse pulse_{[this] {
                             return BuyBadgePulse::Badge{findControl("buynow"), findControl("buynow2")};
                         },
                         BuyBadgePulse::Shows::FromFirstPulse};
    bool closed_ = false;
};

/// Buy one, get one free.
class EventDialog2 final : public StoreSaleDialog {
public:
    EventDialog2(Value record, Callback<> next);
};

/// The second sale, whose dialog carries its date.
class EventDialog5 final : public StoreSaleDialog {
public:
    EventDialog5(Value record, Callback<> next);

private:
    void loadControls() override;
};

/// Buy one, get N free.
class EventDialog9 final : public StoreSaleDialog {
public:
    EventDialog9(Value record, Callback<> next);

private:
    void loadControls() override;
    void playLights();
};

/// Pays a sale's pool once, on its button or the back key.
class StoreSaleCollect : public LayoutNode {
public:
    struct Look {
        std::string_view name;
        std::string_view layout;
        /// From the button's position to where the coins set off.
        Vec2 flightStart;
        /// The label of the pool, if the art shows it.
        std::string_view poolLabel = {};
        /// The server has put the pool in the balance already, rather than on collecting it.
        bool paidByServer = false;
    };

    StoreSaleCollect(Look look, Value record, Callback<> next = {});

    void show();
    void hide() override;
    /// A new session lists the same pool again: while it is not yet collected, the dialog collects it for that
    /// session. Only for a pool that the server pays when it is told.
    bool relist();

protected:
    void loadControls() override;
    void onExit() override;
    /// After the coins are paid.
    virtual void onCollected() {}

    Value record_;

private:
    void collect();
    /// What collecting pays, once.
    Coins takePool();

    Look look_;
    int session_;
    HeldCoins unpaid_;
    bool collected_ = false;
};

class EventCollect2 final : public StoreSaleCollect {
public:
    explicit EventCollect2(Value record, Callback<> next = {});

    /// Of the pool's label: longer numbers are drawn smaller.
    static double poolScale(Coins pool);

private:
    void onCollected() override;
};

class EventCollect5 final : public StoreSaleCollect {
public:
    explicit EventCollect5(Value record);

private:
    void onCollected() override;
};

}
