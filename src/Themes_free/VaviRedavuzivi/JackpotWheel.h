#pragma once

#include "Themes_free/features/PrizeWheel.h"
#include "UI/common/LayoutNode.h"

namespace platform {
class Control;
class Label;
}

namespace casino {
class Theme;
}

namespace casino::vavi_redavuzivi {

/// The multiplier that a wheel without one uses.
inline constexpr int kDefaultMultiple = 3;

/// One tick of the money roll: the step is at least 1, so that a small target is still reached.
struct CoinRoll {
    Coins target = 0;

    Coins step() const { return std::max<Coins>(target / 50, 1); }
    Coins jitter() const { return target / 300; }
    /// The next value from `value`, with `noise` drawn from minus to plus the jitter; never past the target.
    Coins next(Coins value, Coins noise) const { return std::min(target, value + std::max<Coins>(step() + noise, 1)); }
};

/// Rolls `label` from `start` to `target`, as "$" and the amount, in the short form with two decimals when asked.
void rollCoinLabel(Ref<Label> label, Coins start, Coins target, bool shortForm);

/// The four-segment wheel of a full jackpot meter: it turns to the server's multiplier, shows the pool times it, and on
/// Collect credits the server's coins and hands back to the machine.
class FSGameZezudodive final : public LayoutNode {
public:
    FSGameZezudodive(Callback<> callback, Theme& theme, Value gameData);

    void showGameLayer(Coins pool, std::optional<int> multiplier);

    /// The segments are the multipliers 2 to 5; each rests at its stop angle.
    static WheelLook look();

private:
    void loadControls() override;
    void onSpinPressed();
    void randomRotate(Ref<Node> disc);
    void addAnimations();
    void sweepTitle();
    void showRetLayer();
    void onCollect();

    Theme& theme_;
    Value gameData_;
    Callback<> callback_;
    Ref<Node> gameLayer_, retLayer_, disc_, pointer_, title_, pot_;
    Ref<Control> spinButton_, collectButton_;
    Ref<Label> jackpotLabel_;
    Owned<PrizeWheel> wheel_;
    int multiple_ = kDefaultMultiple;
    Coins jackpotPool_ = 0;
    bool collected_ = false;
};

}
