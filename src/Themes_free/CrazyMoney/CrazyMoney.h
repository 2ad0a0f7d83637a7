#pragma once

// The money-box machines: wilds fly into a box that opens a bonus of three wheels, four jackpots unlock by bet level,
// and a choice of free spins may raise the board to four or five rows. Each machine gives its own tables.

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/ThemeArt.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace casino::crazy_money {

inline constexpr int kTiers = 4;
inline constexpr int kBetLevels = 5;
inline constexpr int kBoxLevels = 8;
inline constexpr int kWheels = 3;

/// Frames of a layout's timeline.
struct FrameSpan {
    int first = 0;
    int last = 0;
};

/// A row of thresholds: from a player level on, the bet indexes at which bet levels 1 to 5 begin.
struct BetRow {
    int fromLevel = 1;
    std::array<int, kBetLevels> thresholds{};
};

/// Codes of a wheel's segments: above 0 a prize of so many total bets, 0 a key to the next wheel, -1 to -4 the
/// mini, minor, major and grand jackpots.
using SegmentTable = std::array<std::vector<int>, kWheels>;

/// What one machine of the family holds as its own.
struct Tables {
    std::vector<BetRow> betRows;
    /// Replaces `betRows` from the second economy on, when there is one.
    std::vector<BetRow> newerBetRows = {};
    /// Of the box's levels, from the first.
    std::vector<int> boxThresholds;
    /// Grand, major, minor and mini, in total bets.
    std::array<int, kTiers> jackpotBases{};
    SegmentTable segments;
    /// The unlock amount falls back to this list of bets, else to the economy's.
    std::vector<Coins> ownBetList = {};
};

/// The tables of a machine by the player's id: odd ids get the second set where a machine has one.
struct TableSets {
    Tables standard;
    std::optional<Tables> oddIds = {};
};

/// The first machine's own tables, which its twin shares.
const SegmentTable& crazyMoneySegments();
const std::vector<BetRow>& crazyMoneyBetRows();
const std::vector<BetRow>& crazyMoneyNewerBetRows();

/// The bet row for a player level: the one with the highest level not above it.
const BetRow& betRowFor(const std::vector<BetRow>& rows, int playerLevel);
/// The largest level whose threshold is not above the bet index; at least 1.
int betLevelFor(const BetRow& row, int betIndex);
/// The number of thresholds strictly below the progress, and at least 1.
int boxLevelFor(const std::vector<int>& thresholds, int progress);
/// Tier 1 is the grand; it is locked below bet level 5, the mini below level 2.
inline bool tierLocked(int tier, int betLevel) {
    return tier < 6 - betLevel;
}
/// The jackpot tier of a wheel code below 0.
inline int tierOfCode(int code) {
    return 5 - std::abs(code);
}
/// The money tree's animation, and its burst, that grow it into a stage, whichever stage it stood at: "0_1" into the
/// first, "4_5" into the fifth.
std::string treeTransition(int stage);
/// How far a rolling label moves each tick towards its target.
Coins rollStep(Coins shown, Coins target, double seconds, double tick);

/// Rolls a label to each value it is sent, at one step a tick, and writes it in full below its digit limit.
class RollingLabel : public Object {
public:
    RollingLabel(Ref<Label> label, int digitLimit);
    void rollTo(Coins value, double seconds);
    Coins shown() const { return shown_; }

private:
    void tick();
    void write();

    Ref<Label> label_;
    int digitLimit_;
    Coins shown_ = 0, target_ = 0, step_ = 0;
};

/// The box that the wilds fly into, at one of eight levels.
class MoneyBox {
public:
    Ref<Node> node;
    Ref<Clip> clip;
    int level = 1;
    /// Unlocked, as it starts.
    bool lockStatus = true;
    /// The feedback of an arrival is playing.
    bool isPlaying = false;
};

/// Where a twin's frame and feedback differ.
struct Shape {
    double cellWidth = 123;
    /// Cells above each reel; on the larger boards they show rows 4 and 5 of the result.
    int addTop = 2;
    double boardDrop = 74;
    /// The larger boards are reel layers of their own, rather than a taller window over one.
    bool boardLayers = false;
    /// Boards 2 and 3 have no room for the minor and mini.
    bool hidesLowTiers = true;
    /// The choice stops the music as the scatters start, and marks every pick with a tap.
    bool tapsChoice = false;
    /// One win clip for all three wheels, at one spot.
    bool oneWheelWin = false;
    /// The bonus's collect panel stands on the running scene, with its shine.
    bool collectOnScene = false;
    /// What the play badge plays first.
    std::string_view badgeAnimation = "animation";
    /// The skeletons whose textures load with the machine.
    std::vector<std::string_view> skeletons = {
        "box",        "lock",    "wild_land", "wild_collect", "wild",    "scatter", "scatter_notify",
        "frame",      "symbol1", "symbol2",   "symbol3",      "symbol4", "symbol5", "symbol6",
        "symbol7",    "symbol9", "choice",    "mystery",      "banner",  "glow",    "wheel_win",
        "wheel3_win", "key",     "finger",    "bills",        "badge",   "open1",   "open2"};
};

class CrazyMoneyMachine : public ThemeModel7 {
public:
    CrazyMoneyMachine(int id, TableSets sets, Shape shape = {})
        : id_(id), sets_(std::move(sets)), shape_(std::move(shape)) {}
    const Shape& shape() const { return shape_; }

    const Tables& tables() const { return tables_; }
    int betLevel() const { return betLevel_; }
    int boardIndex() const { return boardIndex_; }
    const std::array<Coins, kTiers>& jackpotSumPool() const { return jackpotSumPool_; }
    /// The board of three, four or five rows that a reply names; absent when it names none of them.
    static std::optional<int> boardIn(const Value& field);
    /// Shows the minor and mini again, as the board wants them.
    virtual void switchBoard(int board);
    virtual void showTopBarLabels(bool shown);
    /// After the bonus: the box as the bonus leaves it.
    virtual void afterBonus() { switchBoard(boardIndex()); }

    // The bonus's frame, on the machine.
    void showBonuesStartLayer();
    /// `pay` reports the win and gives the seconds for which its coins fly; `done` ends the bonus.
    virtual void showBonuesCollect(int selectValue, Coins win, Callback<double(Node&)> pay, Callback<> done);

    // The free-spin choice.
    void dealThemeFsCmd(const Value& reply) override;
    Value fsCmdData;

protected:
    void init() override;
    friend class FreeSpinGame;

    void initLines() override;
    void setControl(ThemeControl& control) override;
    void initFrameNodeSelf();
    virtual void initTopBar(Ref<Layout> bar);
    void initRightBar(Ref<Layout> bar);
    void initBetList();
    virtual void startBanners();
    /// Where the bills burst over the banner as the machine opens.
    virtual Vec2 billsAt() const { return {}; }
    /// The shine of a collect panel.
    virtual void addDialogEffects(Ref<Node>) {}

    std::optional<ReelStrips> getLocalReels() override;
    std::optional<SymbolMatrix> getMainReel() override;
    std::optional<SymbolMatrix> getFreeReel() override { return getMainReel(); }
    double getHeight() const override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void after_superWin() override;
    void dealAboutBetChange() override;
    void dealJackpotPool(std::optional<Value> pool = {});
    void switchBetLevel(int level);
    virtual void colourTopBar();
    virtual void lockMoneyBox();
    void colourRightBar();
    virtual void setBoxLevel(int progress);
    virtual void playBoxFeedback();
    virtual double triggerBonus();
    Vec2 boxEffectPoint() const;

    void dealRetData(const Value& rets);
    void genSpecials() override;
    void onSpinStop(Value& rets) override;
    void onSpinStart() override;
    void onReelStop(int reel) override;
    void theme_deal_show(Value& rets);
    /// Takes the wild off the pending list; false when it was not on it.
    bool takePending(CellPos pos);
    virtual double playCollectAnimations(CellPos pos);

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    Owned<Node> getPayLineAnimate(int reel) override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;

    bool checkSpeedUp(int reel) const override;
    void applyAnticipationMarks() const;
    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;
    void stopTheItemAllNotify(int reel, Symbol key) override;
    void stopAllItemNotifyWithFinalCol(int reel) override;
    std::optional<double> getBonusDefineDelay() override;

    // The free spins, in CrazyMoneyFreeSpins.cpp.
    void free_spins_game(Value& rets);
    double playAnimateItem();
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override;
    void hideFreeSpinNode() override;

    int id_;
    TableSets sets_;
    Shape shape_;
    Tables tables_;
    BetRow bets;
    int betLevel_ = 0;
    int boardIndex_ = 0;
    double fsFixY = 0;
    std::optional<Value> preJackpotPool;
    std::array<Coins, kTiers> jackpotSumPool_{};

    Ref<Layout> frame_, floor_, topBar_, rightBar_;
    std::array<Owned<RollingLabel>, kTiers> jackpotLabels_;
    MoneyBox box_;
    std::array<bool, kTiers> badgeUnlocked_{true, true, true, true};

    // Of one spin.
    std::map<int, std::vector<int>> wildCollections;
    struct Special {
        CellPos pos;
        Symbol key;
    };
    std::vector<Special> ws_list;
    int link_to = 0;
    /// Reels that wait for a run of wilds and scatters, until the first reel asks.
    mutable std::vector<int> anticipationReels_;
    std::map<CellPos, Ref<Clip>> playSymbolList;
    /// The bonus's collect button has been pressed.
    bool collected_ = false;
};

}
