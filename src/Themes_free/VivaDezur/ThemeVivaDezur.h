#pragma once

#include "Themes_free/VivaDezur/VivaDezurRespin.h"
#include "Themes_free/features/CashMachine.h"
#include "Themes_free/features/MapMachine.h"
#include "Themes_free/features/MapTheme.h"
#include "Themes_free/features/StepMap.h"

namespace casino::viva_dezur {

/// The pack stays this machine's, also when a quest room plays it under another id.
inline constexpr int kThemeId = 40063;
inline constexpr CashStyle kCashStyle{
    .font = "ziti_011.fnt", .labelScale = 0.3125, .labelOffset = {0, 8.4375}, .picScale = 0.3125};
/// Where a jackpot coin's name sits on its cell.
inline constexpr Vec2 kJackpotPicAt{0, 5};

/// The mine cart that coins push along the bar, with the safe at its end.
class CartBar final : public ProgressBar {
public:
    explicit CartBar(Theme& owner);

    /// The landing burst at the target.
    void backAni() override;
    /// The safe opens.
    void showEffect();

private:
    void onBuilt() override;
    void onPlaced(bool moved) override;
    void onReset() override;
    /// Dust along the cart as it moves.
    void showMoveAct();

    Ref<Node> box_;
    Ref<Node> boxSparkle_;
};

/// Twenty stations of a mine, which the old miner walks.
class MinerMap final : public StepMap {
public:
    MinerMap(Theme& owner, CartBar& bar);

private:
    void onBuilt() override;
    void dressSteps(int reached) override;
    void onAdvance() override;
    void onCounted(int step) override;
    void showNodeEffect(int step) override;
    Ref<Node> station(int step) const;
    void fireworks(int bursts, double every, const std::function<Vec2()>& place);

    CartBar& bar_;
};

class ThemeVivaDezur;

/// The three doors over the middle reel, the coins' flight and their landing.
class VivaPlay final : public MapMachine {
public:
    VivaPlay(ThemeVivaDezur& owner, CartBar& bar, MinerMap& map);

private:
    void makeDoors() override;
    void closeDoors() override;
    void openDoors() override;
    void landCoin(CellPos pos) override;
    void flyCoin(CellPos pos) override;
    void onFreeSpinsShown(bool doors) override;
    void onFreeSpinsHidden() override;
    void playDoors(std::string_view animation, bool open);

    ThemeVivaDezur& slot_;
};

/// Coins push a mine cart along a bar, and a full bar walks the old miner one station of a map of twenty and brings
/// a bonus: a classic slot, a ladder of golden eggs, or free spins behind three doors whose reel holds wild
/// multipliers. Coins start a cash respin under four jackpots.
class ThemeVivaDezur final : public MapTheme {
public:
    ThemeVivaDezur();
    bool inDoorFreeSpins() const { return play.inDoorFreeSpins(); }
    MapMachine& mapMachine() override { return play; }

    CartBar loadingBar{*this};
    MinerMap map{*this, loadingBar};
    VivaPlay play{*this, loadingBar, map};
    Respin respinGame{*this};

private:
    friend class VivaPlay;

    void init() override;
    void setControl(ThemeControl& control) override;
    void initFrameNodeSelf();
    SymbolList reelStrip(int reel, bool free, bool door) const override;

    Owned<ReelCell> makeCell() override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;

    void addFlyJackpot(CellPos pos);
    bool checkSpeedUp(int reel) const override;
    /// While the wins are drawn, the symbols that their animations hide stay hidden.
    void showAllItem(bool drawing = false) override {
        if (!drawing) ThemeModel7::showAllItem();
    }
    std::optional<double> getBonusDefineDelay() override { return 5.2; }
    void after_superWin() override { playMusic("s4"); }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool playing) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;

    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;
    /// The free-spin frames: "tf_tsk" in plain free spins; "tf_tsk2" is never shown.
    void showFreeSpinFrame(bool shown);
};

}
