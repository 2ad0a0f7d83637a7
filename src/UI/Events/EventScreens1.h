#pragma once

#include "Controllers/Events/EventIconControl.h"
#include "UI/Events/BuyBadgePulse.h"
#include "UI/common/LayoutNode.h"

namespace casino {

class EventControl1;

/// The level challenge's start dialog (kind 0), with its countdown, and its win dialog (kind 1).
class EventDialog1 final : public LayoutNode {
public:
    static constexpr int kStart = 0;
    static constexpr int kWin = 1;

    EventDialog1(Value record, int kind, Callback<> next = {});

    /// Whether the start dialog's art is present.
    static bool canShow();

    void show();
    void hide() override;

private:
    void loadControls() override;
    void onExit() override;
    void loadData();
    void initEvents();
    void refreshTime();
    void yes();
    /// Pays a won prize that the main button has not paid, once.
    void payPrize();

    Value record_;
    int kind_;
    int session_;
    BuyBadgePulse pulse_{
        [this] {
            return BuyBadgePulse::Badge{root->child("buynow"), root->child("buynow")->child("buynow2")};
        },
        BuyBadgePulse::Shows::WhilePulsing};
    bool paid_ = false;
    bool closed_ = false;
};

/// The challenge's icon: a countdown while it runs, a pulsing prize once it is won.
class EventIcon1 final : public LayoutNode, public SelfTouchToggle {
public:
    EventIcon1(EventControl1& control, Value record);

    void show();
    void setSelfTouchEnable(bool on) override;
    void hide() override;
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;
    void initEvents();
    void refreshTime();
    void resetStatus();
    bool isWon() const;
    std::string tapFace() const;
    void collect();

    EventControl1& control_;
    Value record_;
    std::string shownFace_ = "1";
    int refreshes_ = 0;
    bool collected_ = false;
};

}
