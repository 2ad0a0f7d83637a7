#pragma once

#include "Themes_free/RezerudAzod/RezerudAzodRespin.h"
#include "Themes_free/features/CashMachine.h"

namespace casino::rezerud_azod {

inline constexpr int kThemeId = 40028;
inline constexpr double kSymbolScale = 0.3125;
inline constexpr CashStyle kCashStyle{
    .font = "ziti13603.fnt", .labelScale = 0.35, .labelOffset = {0, -2}, .picScale = kSymbolScale};

/// Skull coins and their respin under four jackpots, and a pick of two that gives free spins with wilds that roll in,
/// or a respin played by a spin of its own.
class ThemeRezerudAzod final : public ThemeModel7 {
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

    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void dealRetData(const Value& rets);
    void onReelStop(int reel) override;
    void playJackpotNotifyAnimation(int reel);
    void playReelStopMusic(int reel, Callback<> landing) override;
    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;

    void theme_free_spin_game(Value& rets);
    double playAnimateItem();
    void spinControl(Callback<> start, SpinReason reason) override;
    void spinOnce();
    void finshSpin() override;
    DialogAnswer getFreeSpinMoreDialog(const FreeSpinData& data) override;
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override;
    void hideFreeSpinNode() override;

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

    Ref<Sprite> floorBg;
    Ref<Node> frameNode;
    Cells JPNotifyList;
    std::map<int, List<int>> wildCountList;
    bool playScatter = false;
    bool playStopMusic = true;
    List<int> select_resault;
    bool isEnteredFree = false;
    /// The respin of a pick, or of an entry, waits for the spin before it to end.
    bool owesSpin = false;
    /// The next respin game opens without its intro.
    bool skipsIntro = false;
    /// The unpaid spin was owed at entry, where no pick brings the reels' sounds back.
    bool owedAtEntry = false;
};

}
