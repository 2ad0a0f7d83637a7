#pragma once

// A jackpot collected symbol by symbol into a bar, and the pick of one box out of three that multiplies it.

#include "UI/common/LayoutNode.h"

#include <algorithm>

namespace casino {

class Theme;

/// The collection as the server tells it: the target count, the count so far and the pool.
struct JackpotCollection {
    int max = 0;
    int now = 0;
    Coins value = 0;

    /// 0 without a target; a count beyond the target (a damaged reply's) fills the bar and no more.
    double percent() const { return max > 0 ? std::clamp(100.0 * now / max, 0.0, 100.0) : 0; }
};

/// The fill's height at a percent of the bar: a table for the whole percents up to 20, two slopes beyond.
double jackpotFillHeight(double percent);

/// The bar beside the reels, on "theme_frame/pool/scene": the counts, the pool, a tip and a fill that grows.
class CollectBar : public LayoutNode {
public:
    CollectBar(Theme& theme, const JackpotCollection& collection);

    void setPercent(double percent, bool animate);
    void freshCnt(const JackpotCollection& collection);
    void freshCoins(const JackpotCollection& collection, bool animate);
    void showTips();
    /// Fades the tip away when it is fully shown.
    void fadeTips();

    /// Where flights land, in the layout's space.
    Vec2 flyPos() const;
    double startHeight() const { return start_h; }

    Ref<Node> tips;

protected:
    void loadControls() override;
    void addLayoutNodeEventListener() override {}

private:
    void grow();

    Theme& theme_;
    JackpotCollection initial_;
    Ref<Node> fill_;
    double start_h = 0;
    double end_h = 0;
    double lastPercent = 0;
    Coins shownPool_ = 0;
};

/// What the box pick shows and pays. The client never multiplies: `total` is the server's.
struct JackpotPrize {
    Coins base = 0;
    int mul = 0;
    Coins total = 0;
};

/// "jackpot_game/scene": three boxes hide 3, 4 and 5; the player's box shows the server's multiplier.
class JackpotBoxPick : public LayoutNode {
public:
    JackpotBoxPick(Theme& theme, JackpotPrize prize, Callback<> done);

    void show();
    bool hasPicked() const { return picked_; }

protected:
    void loadControls() override;

private:
    Ref<Node> box(int number) const;
    void bindBox(int number);
    void pick(int number);
    void revealOthers();
    void showResult();
    void collect(Ref<Node> button);
    void sweepTitle();

    Theme& theme_;
    const JackpotPrize prize_;
    Callback<> done_;
    List<int> unshown_ = {3, 4, 5};
    bool touchable_ = false;
    bool picked_ = false;
    Ref<LayoutNode> result_;
};

}
