#pragma once

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/RivozoVuRa/RespinTheme.h"
#include "Themes_free/RivozoVuRa/RivozoVuRa.h"
#include "Themes_free/features/RoadMap.h"

namespace casino::rivozo_vu_ra {

/// The caption groups of the feature bar.
enum class BarCaption { None, WildReel, WildReels, AllWins, ShowMore };
enum class BarForm { Short, Long };

/// The bar above the reels in free spins that names the feature and the extra free spins.
class WildBar {
public:
    explicit WildBar(Ref<Layout> layout) : layout_(std::move(layout)) {}

    void show(BarForm form, BarCaption kind = BarCaption::None, std::string_view text = {});
    void hide();
    void switchType(BarForm form, BarCaption kind, std::string_view text);
    void freshMoreFreeSpins(int moreFreeSpins);
    bool isShow() const { return isShow_; }
    Ref<Layout> layout() const { return layout_; }

private:
    Ref<Layout> layout_;
    bool isShow_ = false;
};

/// Five rows under 50 lines and 50 feature lines. Shoes walk a girl along a road to a map of 20 stages, whose bonuses
/// are a small wheel, a gift board and a cash-respin board; scatters turn a big wheel that picks the free-spin feature.
class ThemeRivozoVuRa final : public ThemeModel7 {
public:
    RoadWalker girl{*this, {.skeleton = "girl", .endSkeleton = "city"}};
    ProgressMap map{*this, {.layout = "map/map"}};
    bool isResetMap = false;
    Coins themeJackpotPool = 0;
    /// The cash-respin board, while a map prize of that kind runs.
    RespinTheme anotherTheme{*this};

    /// What every bonus game does as it ends: the girl back at the start and the map closed.
    void resetRoad();
    /// The machine's own reels again, after the board.
    void restoreGrid();

private:
    void init() override;
    void initPics() override;
    void setControl(ThemeControl& control) override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void after_superWin() override { playMusic("s4"); }
    std::optional<ReelStrips> getLocalReels() override;

    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void stopControl(Value& rets, Callback<> stop) override;
    bool checkCanSetStopBtn(const Value&) override { return !themeFeatureData_; }
    std::optional<double> getBonusDefineDelay() override { return 0; }
    bool prepareResumedRespin(const Value& reply) override;
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;

    Owned<Node> getPayLineAnimate(int reel) override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;

    void showFreeSpinNode(int spinsLeft, bool slideIn) override;
    void hideFreeSpinNode() override;
    DialogAnswer getFreeSpinMoreDialog(const FreeSpinData& data) override;
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override;

    void initFrameNodeSelf();
    void initGirl();
    void initMap();
    void dealRetData(const Value& rets);
    void playScatterAnimation();
    /// Gives when the girl stops; the spin does not wait for her.
    double playCollectAnimation(const Value& rets);
    void theme_deal_delay_after_win(Value& rets);
    void startRespinBoard(Value& rets);
    void theme_free_spin_game(Value& rets);
    double showStormWind();
    double showFairy();
    void holdReel(int reel, double delay, bool sounds);
    /// Just above the effects layer, or with -1 just below it.
    void ensureHoldLayer(int aboveEffects = 1);
    void initWildBar();
    std::string multiplierText() const;

    Ref<Layout> frameNode_, floor_;
    Ref<Node> fsBg_, btnMap_, holdLayer_;
    std::optional<WildBar> wildBar_;
    /// Per reel: absent, held (no big wild), or the big wild playing on it.
    std::map<int, Ref<Node>> childList_;
    std::set<int> heldReels_;
    int moreFreeSpins_ = 0, preMoreFreeSpins_ = 0;
    Value themeFeatureData_;
    /// Per reel the scatter rows, each glowing or not.
    std::map<CellPos, bool> scatterList_;
    int scatterCount_ = 0;
    Cells collectSymbols_, bList_;
    std::set<CellPos> playSymbolList_;
    bool playStopAnimation_ = false;
    /// Taken off a map prize of the board kind, for the board that starts after the map.
    std::optional<BoardData> boardData_;
};

}
