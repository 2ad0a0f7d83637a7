#pragma once

#include "Controllers/Store/StampMeControl.h"
#include "Model/HeldCoins.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// The punch card inside the store.
class PunchCardView final : public Node {
public:
    explicit PunchCardView(const PunchCard& card) : card_(card) {}

    Callback<> onTap;
    bool enteredHelp = false;

private:
    void init() override;
    void tick();

    PunchCard card_;
};

/// Explains the punch card.
class PunchCardHelp final : public LayoutNode {
public:
    PunchCardHelp();

    void hide() override;

private:
    void loadControls() override;
};

/// Pays a full punch card.
class PunchCardPayout final : public LayoutNode {
public:
    PunchCardPayout(Coins coins, HeldCoins unpaid);

private:
    void loadControls() override;
    void onExit() override;
    void addCoinShowers();
    void collect();
    /// Nothing once paid, or once a login has brought a balance that holds them.
    Coins takeUnpaidCoins();

    Coins coins_;
    HeldCoins unpaid_;
};

/// Brings the stamp down on the purchase dialog.
void playPunchCardStamp(Node& root);

}
