#pragma once

#include "Themes_free/Voraz2/Voraz2Respin.h"
#include "Themes_free/features/CashMachine.h"
#include "Themes_free/features/MapMachine.h"
#include "Themes_free/features/MapTheme.h"
#include "Themes_free/features/StepMap.h"

namespace casino::voraz2 {

/// The pack stays this machine's, also when a quest room plays it under another id.
inline constexpr int kThemeId = 40077;
inline constexpr CashStyle kCashStyle{
    .font = "tangguozi.fnt", .labelScale = 0.4, .labelScaleY = 0.5, .picOffset = {0, 4.5}, .picScale = 0.15625};

/// The bar that candies fill, with the chest at its end.
class CandyBar final : public ProgressBar {
public:
    explicit CandyBar(Theme& owner);

    /// The candy icon's colour for the map's step.
    void setIconByStep(int step);
    /// The landing burst at the target.
    void backAni() override;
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

class ThemeVoraz2;

/// The doors, the candies' flight and the chest beside the bar.
class VorazPlay final : public MapMachine {
public:
    VorazPlay(ThemeVoraz2& owner, CandyBar& bar, CandyMap& map);

private:
    void onBarShown(bool shown) override;
    void makeDoors() override;
    void closeDoors() override;
    void openDoors() override;
    void landCoin(CellPos pos) override;
    void flyCoin(CellPos pos) override;
    void addDoor(std::string_view clip, std::string_view name);

    ThemeVoraz2& slot_;
};

/// Candies fill a bar, and a full bar walks the princess one step of a map of twenty and brings a bonus: a classic
/// slot, a ladder of bears, or door free spins with wild multipliers on the middle reel. Coins start a cash respin
/// under four jackpots.
class ThemeVoraz2 final : public MapTheme {
public:
    ThemeVoraz2();
    bool inDoorFreeSpins() const { return play.inDoorFreeSpins(); }
    MapMachine& mapMachine() override { return play; }

    CandyBar loadingBar{*this};
    CandyMap map{*this, loadingBar};
    VorazPlay play{*this, loadingBar, map};
    Respin respinGame{*this};
    Ref<Sprite> chest;
    Ref<Particles> chestSparkle;

private:
    friend class Respin;
    friend class VorazPlay;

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
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;

    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;
};

}
