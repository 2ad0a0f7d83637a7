#pragma once

// The Vovavod machine's long-running progress: the top bar that collected symbols fill, the map of 100 stages with its
// keys and buffs, and the free-spin coin bar.

#include "Prelude.h"
#include "engine/Node.h"
#include "engine/layout/Layout.h"

#include <array>

namespace platform {
class Label;
}

namespace casino {
class Theme;
}

namespace casino::vovavod {

/// The bar above the reels. Its fill slides sideways.
class TopBar {
public:
    explicit TopBar(Theme& theme) : theme_(theme) {}

    void attach(Ref<Layout> layout);
    void initByPercent(double fraction);
    void resetByPercent() { initByPercent(0); }
    void toByPercent(double fraction);
    void backAni();
    void showEffect();
    /// False hides the ice; true leaves it as it is, as the machine has no bet threshold.
    void lock(bool locked);
    Ref<Layout> layout() const { return layout_; }
    Ref<Node> fill() const { return fill_; }

private:
    Theme& theme_;
    Ref<Layout> layout_;
    Ref<Node> fill_, counter_, ice_;
};

/// The map's jackpot amount: it counts up to a larger amount and shows a smaller one at once.
class MapJackpot {
public:
    void attach(Ref<Label> label);
    void rollByValue(Coins amount, bool roll);
    Coins endValue() const { return end_; }
    Ref<Label> label() const { return label_; }

private:
    Ref<Label> label_;
    Coins end_ = 0;
};

inline constexpr int kBuffs = 3;
using BuffList = std::array<int, kBuffs>;
BuffList buffsOf(const Value& list);

/// The map of 99 stages on 20 pages and the final stage on page 21. It opens from the top bar, by its own sequences,
/// which run on the machine so that stopping the map's actions does not cut them.
class StageMap {
public:
    explicit StageMap(Theme& theme) : theme_(theme) {}

    void build(NodeArg parent, int z, Vec2 shownAt, Vec2 hiddenAt);
    /// Opens the buff dialog; its argument runs once the player has collected.
    Callback<void(int, Callback<>)> buffDialog;
    void show();
    void hide(bool silent = false);
    /// The player's tap on the bar's map buttons.
    void toggle();

    void initByStep(int step);
    void resetStep() { initByStep(0); }
    double toNextStep();
    void freshKeys(const Value& stages);
    double addKey(int stage, Callback<> next);

    void initBuff(const BuffList& buffs);
    double resetBuff(Callback<> next);
    double addBuff(int buff, const BuffList& buffs, Callback<> next);

    double toPageByIndex(int page, bool animated = false);
    double toPrePage(double seconds = 0.6);
    double toNextPage(double seconds = 0.6);

    MapJackpot jackpotLabel;

    int curStep() const { return curStep_; }
    int curPage() const { return curPage_; }
    bool isShow() const { return isShow_; }
    bool isMoving() const { return isMoving_; }
    bool isCanTouch() const { return isCanTouch_; }
    Ref<Layout> layout() const { return map_; }
    Ref<Node> stage(int number) const;
    Ref<Label> buffLabel(int buff) const;

private:
    void placeArrow(int step, std::optional<double> seconds = {});
    void markStage(int stage, bool reached);
    void reachStage(int stage);
    void popCheck(Ref<Node> check);
    void popKey(Ref<Node> key);
    void lightFire(Ref<Node> stage);
    void slideLayers(double seconds);
    /// The widgets beside the reels look again where the shown map meets them.
    void keepWidgetsClear();
    void updateButtons();
    void setBuffLabel(int buff, int value);
    void listenSwipe();

    Theme& theme_;
    Ref<Layout> map_;
    Ref<Node> panel_, stages_, middle_, arrow_, buffPanel_, left_, right_;
    Vec2 shownAt_, hiddenAt_;
    bool isMoving_ = false, isShow_ = false, isCanTouch_ = true, isPageing_ = false;
    int curStep_ = 0, curPage_ = 1;
    double swipeFrom_ = 0;
};

/// The free-spin bar of coins, in five stages; each stage past the first draws one more low symbol as the big one.
class CoinBar {
public:
    explicit CoinBar(Theme& theme) : theme_(theme) {}

    void attach(Ref<Layout> layout);
    void initByCount(int count);
    void freshStatusByCount(int count);
    void showIconChange(Ref<Node> plaque);
    /// 0 outside free spins.
    int curIndex = 0;
    Ref<Layout> layout() const { return layout_; }
    Ref<Node> coinCounter() const { return coins_; }

private:
    Ref<Node> plaque(int number) const;
    void setPlaque(int number, bool gold);
    void setCounts(int count, const struct CoinStage& stage);

    Theme& theme_;
    Ref<Layout> layout_;
    Ref<Node> play_, finished_, coins_, needed_, icon_;
};

}
