#pragma once

#include "Themes_free/features/TierJackpotFamily.h"
#include "engine/Label.h"
#include "engine/layout/Layout.h"

namespace casino::vevu_zuza {

constexpr int kThemeId = 30032;
constexpr int kTiers = TierJackpotFamily::kTierCount;
constexpr int kPotFull = 11;

struct JackpotTier {
    Coins minBet;
    Coins newerMinBet;
    Coins multiplier;
    /// The jackpot symbols that win it.
    int symbols;
    /// The label is written short above this.
    Coins fullUpTo;
};

/// Tier 1 is the lowest.
const JackpotTier& jackpotTier(int tier);
/// The least total bet of a tier, by the economy in force.
Coins tierMinBet(int tier, bool newer);
/// What a tier's label shows: its pool and the multiple of the total bet, or of its least bet below it.
Coins tierValue(int tier, Coins pool, Coins totalBet, bool newer);
/// The tiers, lowest first, whose least bet is above the total bet.
List<int> lockedTiers(Coins totalBet, bool newer);
/// The tier that a count of jackpot symbols wins, if any.
std::optional<int> tierWonBy(int symbols);

/// The step of a label's roll to its target, at thirty steps a second.
Coins rollStep(Coins from, Coins to, double seconds);

/// A jackpot label that rolls to its target at thirty steps a second.
class RollingJackpot;

/// Five reels of three rows with five jackpot tiers over them, a pot that fills towards the level pick, and a pick of
/// boxes that opens each new series of free spins.
class ThemeVevuZuza final : public TierJackpotFamily {
public:
    ThemeVevuZuza();

    /// The target of the top tier's label.
    Coins topJackpot() const;
    /// The pot counter after a level pick.
    void emptyPot();

private:
    void init() override;
    void setControl(ThemeControl& control) override;
    void showPools(bool rolls) override;
    void tierWon(int count) override;
    void readSpinResult(const Value& rets) override;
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
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    DialogAnswer getFreeSpinMoreDialog(const FreeSpinData& data) override;

    void initFrame();
    void addTier(int tier);
    void freshTop(const Value& override = {});
    /// A jackpot plate that the box ladder's tower covers moves out beside it.
    void keepTiersBesideTower();
    void showTips(const List<int>& tips);
    void showTipsThisOne(int tip, double seconds);
    void hideTips();
    void lockTier(int tier, bool locked);
    void showPotNumber();
    void playPot();
    void freeSpinGame(Value& rets);
    void showbg(int look);

    bool newer_ = false;
    List<Ref<RollingJackpot>> label_JpPool;
    List<Ref<Node>> backings_;
    /// Tip 0 is the pot's, tips 1 to 5 the tiers'.
    std::vector<Ref<Node>> tips_;
    Ref<Node> pot_, rainbow_;
    Ref<Label> bonusFont;
    Ref<Layout> frame_;
    std::optional<int> bonusCnt;
};

}
