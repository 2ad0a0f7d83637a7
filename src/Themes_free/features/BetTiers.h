#pragma once

// Five bet tiers, each with its own bet, strips and pay table. The player picks one on a full-screen panel before the
// first spin of a visit; the tier then follows the bet one step at a time, and every tier goes to the server, whose
// answer brings its strips.

#include "Model/Theme/ThemeFeature.h"
#include "Themes_free/features/FreeSpinOptions.h"
#include "UI/common/LayoutNode.h"
#include "Utils/NumberText.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace casino {

class BetTierPanel;

inline constexpr int kBetTierCount = 5;

/// From a player level on, the five bet indexes of the tiers, ascending: entry 1 is the lowest tier's, entry 5 the
/// top tier's. Tier t plays entry 5 - t.
struct BetTierRow {
    int fromLevel = 1;
    std::array<int, kBetTierCount> entries{};

    int betOf(int tier) const { return entries[static_cast<std::size_t>(kBetTierCount - 1 - tier)]; }
    /// Entry e, from 1.
    int entry(int index) const { return entries[static_cast<std::size_t>(index - 1)]; }
};

/// The pays of 3, 4 and 5 of a kind, in line bets, by symbol key.
using TierPays = std::map<Symbol, std::array<int, 3>>;

struct BetTierTables {
    std::vector<BetTierRow> rows;
    /// The level that opens each tier, from tier 0.
    std::array<int, kBetTierCount> unlockLevels{};
    /// The second economy's, when it has its own.
    std::vector<BetTierRow> newerRows = {};
    std::optional<std::array<int, kBetTierCount>> newerUnlockLevels = {};
    /// By tier.
    std::array<TierPays, kBetTierCount> pays{};
};

/// The row in force: the one with the greatest level not above the player's; the first row below all of them.
const BetTierRow& tierRowFor(const std::vector<BetTierRow>& rows, int level);
/// The top-most open tier at a level: the first from tier 0 whose level is reached, else the lowest.
int topOpenTier(const std::array<int, kBetTierCount>& unlockLevels, int level);

/// What a bet change does to the tier. Absent: the bet lies below the lowest tier's, which opens the panel.
std::optional<int> tierAfterBet(const BetTierRow& row, int tier, int bet);

/// The pays of tiers whose symbols pay 3, 4 and 5 of a kind as v, 2v and 10v, and the scatter 200, 1000 and 2500.
std::array<TierPays, kBetTierCount> tenfoldPays(const std::map<Symbol, std::array<int, kBetTierCount>>& threes);

class BetTiers : public ThemeFeature {
public:
    /// A box of the pay table: its node and the symbols whose pays it shows, in order.
    struct PayGroup {
        std::string node;
        std::vector<Symbol> keys;
        /// The labels lie under this child of the group; empty: under the group itself.
        std::string labels = "0";
    };

    /// The nine boxes of the symbols 0 to 14 and the scatter.
    static std::vector<PayGroup> standardPayGroups();

    struct Look {
        std::string layout = "csb/bet_select";
        /// The panel's working node under "root".
        std::string container = "fenzhi";
        /// The box of a tier: its number, from `boxFrom` for tier 0.
        std::string box = "kuang{}";
        int boxFrom = 1;
        FrameRange opening = {0, 225};
        std::string openSound = "b4";
        std::vector<PayGroup> groups = standardPayGroups();
        NumberStyle payStyle = NumberStyle::Short;
        /// Tier totals are written short from here up.
        Coins totalsShortFrom = 100'000'000'000'000;
        /// What tiers 0 to 2 show when their bet lies beyond the player's list.
        std::array<Coins, 3> fixedTotals = {1'500'000, 1'000'000, 250'000};
        /// Past the player's own bets, the ladder of all bets gives a tier's total first; or only the fixed ones do.
        bool ladderTotals = true;

        std::string hand = "csb/shou";
        FrameRange gesture = {0, 130};
        /// The hand's place beside a box.
        Vec2 handOffset = {0, 0};
        std::string highlight = "kuang";
        Vec2 highlightOffset = {0, 0};
        double firstStep = 1.5;
        double stepEvery = 2.2;
        std::string stepSound = {};
        std::string pressSound = "b3";
        double pressedScale = 0.96;
        double highlightAfterPick = 2;

        /// Nodes of the container that a light sweeps, each through the outline "res/" and its name, and the light.
        std::vector<std::string> sweeps = {};
        std::string sweepLight = "spine/game/ccc.png";
        /// A dark mask behind the panel, and a clip and sparkles in its middle as it opens, when given.
        bool mask = false;
        std::string centreClip = {};
        std::string centreSparkle = {};
        double centreAt = 0.75;
        double centreAgainAt = 0.5;
        /// Bursts over a picked box, when given.
        std::string pickBurst = {};
        std::string sparkle = "betlz";
        double sparkleAt = 3.5;
        double sparkleAgainAt = 3;
        /// The sparkles come with the first opening only, and stay through the picks.
        bool sparkleStays = false;
        double fadeOut = 1.7;
        double footerSlide = 1;
        double footerDrop = -300;
    };

    /// The numbers of one machine.
    struct Rules {
        BetTierTables tables;
        Look look;
    };

    BetTiers(Theme& owner, Rules rules);
    ~BetTiers() override;

    /// The panel's states; absent while it is closed.
    enum class Panel { Opening = 1, Choosing, Picked, Fading };

    // What the machine asks of the tiers.

    /// The spin button works once a tier of this visit has been sent.
    bool allowsSpin() const { return send_index.has_value(); }
    /// Bet-minus is dead while the panel shows.
    bool allowsBetChange(BetChange kind) const { return kind != BetChange::Previous || !betSelectShowing; }
    std::optional<int> tier() const { return send_index; }
    const BetTierRow& row() const { return save_bet_arr; }
    /// The line bet of an index: the player's, or the economy's where the list is shorter.
    Coins lineBetOf(int index) const;
    /// The top tier's total bet.
    Coins getMegaBet() const;
    bool isPanelShowing() const { return betSelectShowing.has_value(); }
    std::optional<Panel> panelState() const { return betSelectShowing; }

    void showBetSelect();
    /// Takes the resumed series' tier; once per series.
    void adoptLastChoice();
    void footVisible(bool shown);
    /// The reply to a tier.
    void dealThemeFsCmd(const Value& reply);
    /// Opens the panel at entry, unless free spins resume.
    void onEnterTheme(const Value& reply);

    /// The tier bar shows a tier; at entry it is the server's last one.
    Callback<void(int)> shown;
    /// The bet has moved within the tiers; the pools follow it.
    Callback<> betMoved;
    /// The tier rises by one step after a bet change.
    Callback<> stepsUp;
    /// A box has been picked, after the highlight has gone.
    Callback<> picked;
    /// The panel opens.
    Callback<> opens;

    void adjustTheme(Value& reply) override;
    void dealAboutBetChange() override;
    void enterFreeSpin() override;

private:
    friend class BetTierPanel;

    /// Chooses the row of the player's level, once for the visit.
    void fresh_bet_arr();
    void send_bet_index(int tier, bool force);
    void pick(int tier);
    void fadePanel();
    void returnToPick();

    Rules rules_;
    BetTierRow save_bet_arr;
    std::array<int, kBetTierCount> unlockLevels_{};
    std::optional<int> send_index;
    std::optional<int> last_choice;
    std::optional<int> NowBet;
    std::optional<Panel> betSelectShowing;
    bool bet_slt_end = false;
    bool foot_move_over = true;
    /// The bet is being raised to the lowest tier's, which runs the rules once more.
    bool raisingBet_ = false;
    bool footShowWanted_ = false;
    /// The pick that waits for its answer, so that one that never comes hands the panel back.
    int pickSerial_ = 0;
    Ref<BetTierPanel> selectLayer;
};

/// The tier panel: a box for each tier with its total and its lock, the pay table of one tier, and a pointing hand.
class BetTierPanel final : public LayoutNode {
public:
    BetTierPanel(Theme& owner, BetTiers& tiers);

    /// Every showing: the locks, the totals and a new hand.
    void open(bool first);
    void startHand();
    void fillPays(int tier);
    void shou_fresh(int tier);
    void dropHand();
    /// The box of a tier, from 0.
    Ref<Node> boxOf(int tier) const;

private:
    void loadControls() override;
    /// Modal while it shows; once it has faded out, touches go to what lies beneath.
    void addLayoutNodeEventListener() override;
    void setLocks();
    void setTotals();
    void armBoxes();
    void stepHand();

    Ref<Theme> theme;
    BetTiers& tiers_;
    const BetTiers::Look& look_;
    Ref<Node> container_;
    Ref<Layout> hand_;
    Ref<Node> highlight_;
    Ref<Node> sparkle_;
    Ref<Node> centre_;
    int topOpen_ = kBetTierCount - 1;
    int handAt_ = -1;
};

}
