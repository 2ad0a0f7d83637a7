/*
 * Declares a layout dialog that holds one claim and a callback, with the flags that hold it to one
 * payment.
 */
#pragma once

#include "Controllers/Events/EventControl8.h"
#include "UI/Events/BuyBadgePulse.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// The month card's daily claim: coins paid here, VIP points with the server's answer.
class EventClaim8 final : public LayoutNode {
public:
    EventClaim8(EventControl8::Claim claim, Callback<> next = {});

    void show();
    void hide() override;

private:
    void loadControls() override;
    void onExit() override;
    void loadData();
    void initEvents();
    void claim();
    void pay();
    void showFireworks();

    EventControl8::Claim claim_;
    // The user's session at construction; onExit() pays an unfinished claim while the two still
    // match, so a claim never lands in a later session.
    int session_;
    BuyBadgePulse pulse_{[this] {
                             return BuyBadgePulse::Badge{control("btn_effect"), control("btn_effect_2")};
                         },
                         BuyBadgePulse::Shows::Always};
    bool claimed_ = false;
    bool paid_ = false;
};

}
