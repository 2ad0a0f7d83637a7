#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

/// The panel over a machine that shows its progressive pool and whether the bet plays for it. Where the jackpot must
/// be won by a target amount, that amount takes the pool's place now and then.
class JackpotTip : public Node {
public:
    static bool hasArt(bool withTarget);

    /// Where the chest stands beside the reels, the tip leaves it the right-hand column.
    JackpotTip(int themeId, Coins eligibleTotalBet, std::optional<Coins> target, bool chestBeside = false);

    void showEligible(bool eligible);
    void hideBubbles();

private:
    void init() override;
    void runJackpotTargetAction();
    void stopJackpotTargetAction();

    const int themeId_;
    const Coins eligibleTotalBet_;
    const std::optional<Coins> target_;
    const bool chestBeside_;
    Ref<Node> eligibleBubble_, raiseBubble_;
    /// The target line is there only with a target.
    Ref<Node> jackpotPoolNode, jackpotTargetNode;
};

}
