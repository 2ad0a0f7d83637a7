#pragma once

#include "Themes_free/VavoVive/WolfCashRespin.h"
#include "Themes_free/features/CashMachine.h"

namespace casino::vavo_vive {

inline constexpr int kThemeId = 40048;
inline constexpr double kSymbolScale = 0.3125;
inline constexpr CashStyle kCashStyle{
    .font = "ziti_03.fnt", .labelScale = 0.375, .labelOffset = {0, -2}, .picScale = kSymbolScale};

/// Moon coins and their respin under four jackpots, and a pick of two wolves that gives free spins on one of three
/// wilder reel sets, or a respin played by a spin of its own.
class ThemeWolfCash final : public ThemeModel7 {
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
    void onSpinStop(Value& rets) override;
    void onReelStop(int reel) override;
    void playJackpotNotifyAnimation(int reel);
    void playReelStopMusic(int reel, Callback<> landing) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;

    void theme_free_spin_game(Value& rets);
    double playAnimateItem();
    void stopControl(Value& rets, Callback<> stop) override;
    bool checkCanSetStopBtn(const Value& nextResult) override { return !wildEffectFlag; }
    void playEffectsOnEnterFreeSpin(int code);
    void spinControl(Callback<> start, SpinReason reason) override;
    void spinOnce();
    void finshSpin() override;
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;
    DialogAnswer getFreeSpinMoreDialog(const FreeSpinData& data) override;
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override;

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
    Respin respinGame{*this};

    Ref<Node> frameNode;
    Cells JPNotifyList;
    std::set<CellPos> playSymbolList;
    bool playScatter = false;
    bool playStopMusic = true;
    List<int> select_resault;
    bool wildEffectFlag = false;
    bool isEnteredFree = false;
    /// The respin of a pick, or of an entry, waits for the spin before it to end.
    bool owesSpin = false;
    /// An entry's unpaid spin has no pick to turn the reel-stop sounds on again.
    bool entrySpin = false;
    /// The next respin game opens without its intro.
    bool skipsIntro = false;
};

}
