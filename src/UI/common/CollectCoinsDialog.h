#pragma once

#include "Model/HeldCoins.h"
#include "Model/Numbers.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// The base of dialogs that show a reward and pay it, once, at a button or the back key.
class CollectCoinsDialog : public LayoutNode {
public:
    void show();
    void hide() override { closeByTimeLine(30, 40); }

protected:
    /// Whether the server's balance counts the reward already, or it is the client's alone to give.
    enum class Paid { Here, ByServer };

    CollectCoinsDialog(std::string_view layoutPath, Coins reward, Paid paid = Paid::Here)
        : LayoutNode(layoutPath), reward_(reward), paid_(paid) {}
    /// A reward that the server has paid and that is held already.
    CollectCoinsDialog(std::string_view layoutPath, HeldCoins held)
        : LayoutNode(layoutPath), reward_(held.amount()), paid_(Paid::ByServer), unpaid_(held) {}

    /// The coins fly from that far off the button.
    void collectAt(std::string_view button, Vec2 offset);

    Coins reward_;

private:
    void addReward(Control& button, Vec2 offset);
    void onExit() override;

    Paid paid_;
    /// What the server has paid and the player is yet to collect.
    HeldCoins unpaid_;
    bool isRewarded_ = false;
};

}
