#pragma once

#include "Model/HeldCoins.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// The reward wheel's top prize: counts the balance up to its double, and then pays that.
class DoubleCoinAction final : public LayoutNode {
public:
    /// `balance` is what the server doubled, and `prize` holds it.
    DoubleCoinAction(Coins balance, HeldCoins prize);

    void show();
    void hide() override;

private:
    void loadControls() override;
    void showRuningCoins();
    void flyCoins(Vec2 from);

    /// The server doubled the balance as it was then.
    Coins balance_ = 0;
    HeldCoins prize_;
};

}
