#pragma once

#include "Themes_free/features/TierJackpotFamily.h"
#include "engine/Label.h"
#include "engine/layout/Clip.h"
#include "engine/layout/Layout.h"

namespace casino::vazer_izovire {

constexpr int kThemeId = 30038;
constexpr int kTiers = TierJackpotFamily::kTierCount;

/// Tier 1 is the largest.
struct JackpotTier {
    Coins unlockBet;
    Coins multiplier;
    Color color;
};

const JackpotTier& jackpotTier(int tier);
/// A tier's pool and the multiple of the larger of the total bet and its unlock bet.
Coins tierAmount(int tier, Coins pool, Coins totalBet);
/// "$" and the amount in full, or short with two decimals from 10 to the power 13 minus the tier.
std::string tierLabelText(int tier, Coins amount);
/// The number of locked tiers, which are always tiers 1 to n.
int lockedTierCount(Coins totalBet);

/// 9 percent for each trigger and one, rounded half up.
int basinPercent(int triggers);
/// 1 for 0 to 24 and for a full basin, then one more for each quarter reached.
int getBasinStateByPercent(int percent);

/// Five reels of three rows with five jackpot tiers over them, a treasure basin that the free-spin triggers fill
/// towards the level pick, and a pick of boxes that shows the extras of each new series of free spins.
class ThemeVazerIzovire final : public TierJackpotFamily {
public:
    ThemeVazerIzovire();

    /// The last amount of the top tier's label.
    Coins topJackpot() const;
    void resetBasin();

private:
    void init() override;
    void setControl(ThemeControl& control) override;
    void showPools(bool rolls) override;
    void tierWon(int count) override;
    void readSpinResult(const Value& rets) override;
    void readExtras(const Value& data);
    void adjustTheme(Value& reply) override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void dealAboutBetChange() override;
    void onSpinStart() override;
    void after_superWin() override;
    void showAllItem(bool drawing) override;
    std::optional<double> getBonusDefineDelay() override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;
    void showFreeSpinNode(int spinsLeft, bool slideIn) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    DialogAnswer getFreeSpinMoreDialog(const FreeSpinData& data) override;

    struct TierLabel {
        Ref<Label> label;
        Coins last = 0;
    };

    void initFrameNodeSelf();
    void initBasin();
    void initHelp();
    void toggleHelp();
    void showHelp(bool fadesIn);
    void rollByValue(int tier, Coins amount, bool roll);
    void freshTopLabels(bool roll);
    /// Gives whether a tier's lock changed, and whether the first that did was opened.
    std::pair<bool, bool> showTips5ColorByValue(Coins bet);
    void showTips5ByValue(Coins bet, bool changed, bool up);
    void hideTips();
    void freshTopBasin(bool quiet = false);
    /// Whether the basin shows this state.
    bool checkBasinState(int state) const { return cache_basin_state == state; }
    void changeBasinState(int state);
    void changeBasinWithNotAni(int state);
    void showFloorShadow();
    void checkNextTip();
    void addShowTipsFS();
    void removeFreeSpinsTips();
    void setFreeSpinsTipsStr(const std::string& text);
    void theme_free_spin_game(Value& rets);
    void showbg(int look);

    Ref<Layout> frame_;
    List<TierLabel> expandLabelList;
    List<Ref<Node>> expandSpriteList, expandTipsList;
    List<int> cacheColorList;
    Cells s_list;
    Ref<Node> helpPanel_;
    bool helpShown_ = false;

    int percent_basin = 0;
    std::optional<int> cache_percent_basin;
    std::optional<int> cache_basin_state;
    Ref<Layout> basin_node;
    Ref<Clip> basin_ani;
    Ref<Node> floorShadow_, nextTip_;
    int win_double = 0, win_retrigger = 0;
    Ref<Layout> freeSpinsPanel_;
    Ref<Node> freeSpinsTips;
    bool isEnteredFree = false;
};

}
