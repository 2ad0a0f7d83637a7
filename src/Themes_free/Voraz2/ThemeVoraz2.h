#pragma once

#include "Themes_free/Voraz2/Voraz2Respin.h"
#include "Themes_free/features/AverageBet.h"
#include "Themes_free/features/CashMachine.h"
#include "Themes_free/features/ClassicFooter.h"
#include "Themes_free/features/StepMap.h"

namespace casino::voraz2 {

/// The pack stays this machine's, also when a quest room plays it under another id.
inline constexpr int kThemeId = 40077;
inline constexpr int kDoorGameType = 3;
inline constexpr CashStyle kCashStyle{.font = "tangguozi.fnt", .labelScale = 0.45, .picScale = 0.15625};

/// The bar that candies fill, with the chest at its end.
class CandyBar final : public ProgressBar {
public:
    explicit CandyBar(Theme& owner);

    /// The candy icon's colour for the map's step.
    void setIconByStep(int step);
    /// The landing burst at the target.
    void backAni();
    /// The full bar's burst.
    void showEffect();

    int step = 0;

private:
    void onBuilt() override;
    void onPlaced(bool moved) override;
    void onReset() override;

    Ref<Node> icon_;
};

/// Twenty steps of road, houses and the castle, which the princess walks.
class CandyMap final : public StepMap {
public:
    CandyMap(Theme& owner, CandyBar& bar);

private:
    void onBuilt() override;
    void dressSteps(int reached) override;
    void onAdvance() override;
    void onCounted(int step) override;
    void showNodeEffect(int step) override;
    void onDressed(int step) override;
    void face(int step);
    Ref<Node> stepNode(int step) const;

    CandyBar& bar_;
    Ref<Clip> princess_;
};

/// The counter of free spins or respins on the jackpot bar.
struct BarCounter {
    Ref<Node> node;
    Ref<Label> label;
    Ref<Node> plural;

    void attach(Ref<Node> counter, std::string_view number, std::string_view pluralName);
    void setVisible(bool visible);
    void setCount(int count);
};

/// Candies fill a bar, and a full bar walks the princess one step of a map of twenty and brings a bonus: a classic
/// slot, a ladder of bears, or door free spins with wild multipliers on the middle reel. Coins start a cash respin
/// under four jackpots.
class ThemeVoraz2 final : public ThemeModel7 {
public:
    ThemeVoraz2();

    /// What the mini games do as their reels come and as they have paid.
    void startClassic();
    void endClassic();
    void setTopBarZOrder(int z);
    bool inDoorFreeSpins() const { return specialFSAnimations.has_value(); }

    CashTable cashValues;
    JackpotBar topBar;
    BarCounter freeSpinCounter, respinCounter;
    CandyBar loadingBar{*this};
    CandyMap map{*this, loadingBar};
    ClassicFooter classic{*this};
    AverageBet heldBet{*this, "THEME_DAVODOVOVORA_BET"};
    Respin respinGame{*this};
    Ref<Layout> frameNode;
    Ref<Sprite> chest;
    Ref<Particles> chestSparkle;

private:
    friend class Respin;

    void init() override;
    void setControl(ThemeControl& control) override;
    void initFrameNodeSelf();
    void switchBGAndFloor(std::string_view kind);
    std::optional<ReelStrips> getLocalReels() override;
    std::optional<SymbolMatrix> getFreeReel() override;

    EntryAnswer onEnterTheme(Value& reply) override;
    void dealAboutBetChange() override;
    Owned<ReelCell> makeCell() override;
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;

    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void dealRetData(const Value& rets);
    void theme_deal_show(Value& rets);
    void onReelStop(int reel) override;
    void flyCandies();
    void addFlyJackpot(CellPos pos);
    bool checkSpeedUp(int reel) const override;
    /// While the wins are drawn, the symbols that their animations hide stay hidden.
    void showAllItem(bool drawing = false) override {
        if (!drawing) ThemeModel7::showAllItem();
    }
    std::optional<double> getBonusDefineDelay() override { return 5.2; }
    void after_superWin() override { playMusic("s4"); }

    Owned<Node> getPayLineAnimate(int reel) override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;

    Owned<Node> getFastSpeedBack(int reel) override;
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;
    void showFreeSpinNode(int spinsLeft, bool slideIn) override;
    void hideFreeSpinNode() override;
    void addDoor(std::string_view clip, std::string_view name);

    FreeSpinConfig normalFreeSpinConfig, specialFreeSpinConfig;
    /// While door free spins are pending or running: empty until they begin, then their door.
    std::optional<List<Ref<Node>>> specialFSAnimations;
    bool isResetMap = false;
    Value theme_data;
    /// Of the last result: coin and jackpot cells, and reels full of scatters.
    Cells jackpotList;
    std::array<bool, 6> s_max_list{};
    std::set<CellPos> playedCells;
};

}
