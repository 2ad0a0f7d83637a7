#pragma once

#include "Controllers/Bonus/BonusFrame.h"

namespace casino {

class BonusGame;

/// Hands a bonus to the machine's own `BonusGame`, and pays what that collects.
class BonusNewControl final : public Object {
public:
    BonusNewControl(ThemeControl& control, BonusDone done);
    ~BonusNewControl() override;

    void enterBonusGame(const Value& record);
    /// Offers to play on; pays at once when the saved record is of another game or has ended.
    void tryResumeBonusGame(const Value& bonusGameId, std::optional<Coins> coins);
    /// Reports the win and flies it from a world point, drawn on `parent`. Gives the seconds of the flight: 0 in free
    /// spins, where the win reaches the round's total through the continuation.
    double collectFinalCoins(Ref<Node> parent, Vec2 from, Coins coins = 0);

private:
    BonusGame& makeGame();
    void directCollectResumeCoins();

    Ref<ThemeControl> themeCtl_;
    BonusDone callback_;
    Value data_;
    Owned<BonusGame> game_;
    bool isResumeStatus_ = false;
    Value resumeBonusGameId_;
    std::optional<Coins> resumeBonusGameCoins_;
};

}
