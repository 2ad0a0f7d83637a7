/*
 * Declares a slot machine theme whose features are members built together with it: a cash table, a
 * filler filter, a jackpot bar, a tip and two kinds of respin. Those given `*this` receive the
 * theme while it is still being constructed. The model drives the class through its overrides,
 * which enter it, make and dress cells and take in a spin's results. One symbol scale serves both
 * the cash style and the pick.
 */
#pragma once

#include "Themes_free/RezerudAzod/RezerudAzodRespin.h"
#include "Themes_free/features/CashMachine.h"
#include "Themes_free/features/PickedRespin.h"

namespace casino::rezerud_azod {

inline constexpr int kThemeId = 40028;
inline constexpr double kSymbolScale = 0.3125;
inline constexpr CashStyle kCashStyle{
    .font = "ziti13603.fnt", .labelScale = 0.35, .labelOffset = {0, -2}, .picScale = kSymbolScale};

/// Skull coins and their respin under four jackpots, and a pick of two that gives free spins with wilds that roll in,
/// or a respin played by a spin of its own.
class ThemeRezerudAzod final : public ThemeModel7 {
    // No access label opens this class, so its overrides are reached through the base class, and
    // its other members through these two friends.
    friend class Respin;
    friend class RezerudAzodFreeGame;

    void init() override;
    void initPics() override;
    void setControl(ThemeControl& control) override;
    void initFrameNodeSelf();
    void addQuestMarker();
    void showbg(int index);
    void adjustTheme(Value& reply) override;
    EntryAnswer onEnterTheme(Value& reply) override;

    Owned<ReelCell> makeCell() override;
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    /// Of the wilds that roll in during free spins, out of five.
    int wildChance() const;

    void onSpinStop(Value& rets) override;
    void dealRetData(const Value& rets);
    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;

    void theme_free_spin_game(Value& rets);
    void hideFreeSpinNode() override;

    // Worths follow the keys upwards from 9: key 9 is 1, key 14 is 10 and key 18 is 100, then 19
    // to 22 are the mini, minor, major and grand. An entry inserted in the middle shifts the keys
    // after it.
    CashTable cash{{9,
                    {1, 2, 3, 4, 5, 10, 15, 20, 50, 100, JackpotTier::Mini, JackpotTier::Minor, JackpotTier::Major,
                     JackpotTier::Grand}}};
    FillerFilter filter{*this, {{.keys = {"s"}, .oncePerReel = true}}};
    JackpotBar topBar{*this,
                      {.multiples = {.grand = 1000, .major = 500, .minor = 100, .mini = 20},
                       .font = "Dialogs/ziti1102.fnt",
                       .grandShortFrom = 9}};
    FrameTip frametip{*this, {.file = "Dialogs/tips", .z = 0, .seconds = 15}};
    Respin respinGame{*this};
    // Built from `cash`, so it has to stay declared below it: members are initialised in the order
    // of declaration, not of use.
    PickedRespin pick{*this,
                      {.cash = cash,
                       .cells = kCashStyle,
                       .symbolScale = kSymbolScale,
                       .landingClip = "jackpot_notify",
                       .popDown = 0.5333,
                       .soundsBackAtEnd = true}};

    Ref<Sprite> floorBg;
    Ref<Node> frameNode;
    std::map<int, List<int>> wildCountList;
};

}
