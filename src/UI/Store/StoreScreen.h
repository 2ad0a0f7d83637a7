#pragma once

#include "UI/common/LayoutNode.h"

namespace platform {
class Label;
}

namespace casino {

/// What the three generations of the coin store offer to whoever opens one.
class StoreScreen : public LayoutNode {
public:
    static constexpr int kSlots = 6;
    static constexpr int kZ = 2;

    using LayoutNode::LayoutNode;

    /// `onClose` is called as the store starts to close.
    virtual void show(Callback<> onClose = {}) = 0;

    /// Allows an interstitial on closing.
    bool fromHeader = false;

protected:
    /// Runs an action after the store has gone, unless the scene goes first.
    template <class F>
    void afterClosing(double seconds, F&& action) const {
        if (const Ref<Node> scene = parent()) scene->after(seconds, std::forward<F>(action));
    }
    /// Counts the player's sale down, if it has an end.
    Ref<Label> addSaleCountdown(Vec2 position);
};

/// Pays the store's daily bonus, `amountNow()` as the player stands, and gives the seconds that its coins fly from the
/// button.
double collectStoreDailyBonus(NodeArg button, Coins (*amountNow)());
/// Fades the daily bonus out, and the video offer in after it.
void fadeBonusToVideo(NodeArg bonus, NodeArg video);

}
