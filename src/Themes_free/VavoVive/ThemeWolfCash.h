/*
 * Builds a slot machine out of ready-made features that are configured right in the class body.
 * The pick holds the choice between free spins and a respin; WolfFreeGame plays that choice out
 * and leaves flags on the pick, and Respin reads one of them to leave out its intro. The respin
 * also borrows the cash table and the jackpot bar's pools and lock, so the members stand in the
 * order in which they depend on each other.
 */
#pragma once

#include "Themes_free/VavoVive/WolfCashRespin.h"
#include "Themes_free/features/CashMachine.h"
#include "Themes_free/features/PickedRespin.h"

namespace casino::vavo_vive {

inline constexpr int kThemeId = 40048;
// Shared by the landed coins, the pick and the coins held in the respin, so that a coin keeps its
// size when it passes from one to the other.
inline constexpr double kSymbolScale = 0.3125;
inline constexpr CashStyle kCashStyle{
    .font = "ziti_03.fnt", .labelScale = 0.375, .labelOffset = {0, -2}, .picScale = kSymbolScale};

/// Moon coins and their respin under four jackpots, and a pick of two wolves that gives free spins on one of three
/// wilder reel sets, or a respin played by a spin of its own.
class ThemeWolfCash final : public ThemeModel7 {
    // Both work directly on the private members below, such as the pick, the cash table and the
    // jackpot bar.
    friend class Respin;
    friend class WolfFreeGame;

    void init() override;
    void initPics() override;
    void initLayout() override;
    void setControl(ThemeControl& control) override;
    void initFrameNodeSelf();
    void initTopBar();
    void adjustTheme(Value& reply) override;
    EntryAnswer onEnterTheme(Value& reply) override;

    std::optional<ReelStrips> getLocalReels() override;
    std::optional<SymbolMatrix> getFreeReel() override;
    /// The free reel set of the last pick, from 1 to 3.
    int freeSet() const;

    Owned<ReelCell> makeCell() override;
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;

    void onSpinStart() override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;

    void theme_free_spin_game(Value& rets);
    void stopControl(Value& rets, Callback<> stop) override;
    // The stop button is refused while the wild effect flag is set, whatever the next result
    // holds.
    bool checkCanSetStopBtn(const Value& nextResult) override { return !wildEffectFlag; }
    void playEffectsOnEnterFreeSpin(int code);
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;

    // Must stay above respinGame and pick, which are built from it; members are built in the order
    // of their declaration.
    CashTable cash{{9, {1, 2, 3, 4, 5, 10, 15, 20, JackpotTier::Mini, JackpotTier::Minor, JackpotTier::Major}}};
    FillerFilter filter{*this, {{.keys = {"s"}, .oncePerReel = true}}};
    JackpotBar topBar{*this,
                      {.multiples = {.grand = 5000, .major = 500, .minor = 100, .mini = 20},
                       .font = "ziti1323.fnt",
                       .panelHeight = 50,
                       .fontSize = 31,
                       .fontScale = 0.625,
                       .drop = 0,
                       .grandShortFrom = 9,
                       .lock = {.locks = false}}};
    FrameTip frametip{*this, {.file = "csb/tips", .z = 0, .seconds = 15, .toggles = true, .touchPlaysOut = true}};
    // Its constructor reads cash as well as the pools and lock of topBar, so both have to be
    // declared before it.
    Respin respinGame{*this};
    PickedRespin pick{*this,
                      {.cash = cash,
                       .cells = kCashStyle,
                       .symbolScale = kSymbolScale,
                       .landingClip = "jackpot",
                       .landingAnimation = "animation2",
                       .celebrationStopsMusic = true}};

    Ref<Node> frameNode;
    std::set<CellPos> playSymbolList;
    bool wildEffectFlag = false;
};

}
