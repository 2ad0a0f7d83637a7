/*
 * Runs a five-reel slot whose wilds fly into a money box, on boards of three, four or five rows,
 * with four jackpots shown above. Each spin result passes through dealRetData, which turns the
 * server's grid into pending wilds, a wild-and-scatter list and a run length; the reel stop,
 * anticipation, win and collect steps then read that state. The bet index gives a bet level, and
 * that level picks the strips and decides what is locked on the bars. The layouts have to be built
 * in setControl before anything switches boards or colours the bars.
 */
#include "Model/Amounts.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/CrazyMoney/CrazyMoney.h"
#include "Themes_free/features/CashTable.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "UI/Screen.h"
#include "UI/Slot/Star.h"
#include "Utils/Nodes.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "dataconfig/Economy.h"
#include "engine/Actions.h"
#include "engine/Label.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace casino::crazy_money {
namespace {

constexpr int kSymbols = 15, kLines = 100;
/// Over the frame, whose covers hide the rows above the board.
constexpr int kBarsZ = 20;
// Seconds. A jackpot change is spread over 8.7 / 0.05 = 174 ticks of its label.
constexpr double kJackpotRollTime = 8.7, kRollTick = 0.05;
// By tier, in the order of kTierNames. An amount with more digits than its limit is shortened by
// jackpotText.
constexpr std::array<int, kTiers> kDigitLimits{9, 9, 8, 7};
constexpr std::array<const char*, kTiers> kTierNames{"grand", "major", "minor", "mini"};
constexpr Color kLockedGrey = Color::grey(84);
constexpr double kBaseMusicDelay = 3.5;
constexpr double kBannerPeriod = 20, kBannerFade = 0.3;
constexpr double kBadgeDelay = 2, kBadgePeriod = 10;
// Has to equal the length of the action sequence in playCollectAnimations: two waits of half a
// second, the flight leg and a 0.3 second tail, about 1.63 seconds. Callers time the next step by
// it.
constexpr double kWildFlightTime = 0.5 + 0.5 + 1.0 / 3 + 0.3;
constexpr double kFlightLeg = 1.0 / 3;
constexpr double kFeedbackBusy = 0.7;
constexpr double kTriggerTime = 3, kBonusDelay = 6;
constexpr double kSpeedUpSoundTail = 0.2;

// The layout of one board size. Board numbers count from 1, so board n is kBoards[n - 1], and rows
// also names the frame and floor nodes that switchBoard shows. fixY becomes fsFixY, which raises
// the box effects along with the taller frame.
struct Board {
    int rows;
    int topBarFrame;
    double notifyScaleY;
    double fixY;
};
constexpr std::array<Board, 3> kBoards{{{3, 80, 50.0 / 110, 0}, {4, 100, 50.0 / 83, 81}, {5, 120, 50.0 / 66, 163}}};

const SymbolList kStripKeys{1, 3, 5, 7, 8, 9, 10, 11, 12, 13, 14, "w", "s"};
constexpr int kStripLength = 199;

/// The spinning strips of one bet level. Only what rolls by comes from them: a result is always the server's.
SymbolMatrix stripSet(int level) {
    // Only the first reel of level 1 opens with these fixed keys; the random filler carries on
    // after them up to the full length.
    static const SymbolList kFirstKeys{3, 12, 8, 8, 5, 12, 14, 7, 7, 3, 3, 3, 9, "s", 11, 8};
    SymbolMatrix set;
    for (int reel : range(1, 5)) {
        // The seed depends on level and reel alone, 11 for level 1 reel 1 up to 55 for level 5
        // reel 5, so no two strips share a seed and each run of the program builds the same ones.
        // Adding or reordering random draws below changes what comes after them in a strip.
        std::minstd_rand random(static_cast<unsigned>(level * 10 + reel));
        SymbolList strip = level == 1 && reel == 1 ? kFirstKeys : SymbolList{};
        while (strip.size() < kStripLength) {
            // These lists count from 1, hence the 1 added to the remainder.
            const Symbol key = kStripKeys[1 + static_cast<int>(random() % kStripKeys.size())];
            // Numbered symbols come in stacks of one to three, while a wild or a scatter is placed
            // once per draw. The inner loop checks the length again so that a stack at the end is
            // cut off at 199 keys.
            const int run = key.isNumber() ? 1 + static_cast<int>(random() % 3) : 1;
            for (int i = 0; i < run && strip.size() < kStripLength; ++i)
                strip.push(key);
        }
        set.push(strip);
    }
    return set;
}

const std::array<SymbolMatrix, kBetLevels>& stripSets() {
    // Built on the first call and kept, so the references handed out stay valid. The index is the
    // bet level minus one.
    static const std::array<SymbolMatrix, kBetLevels> sets{stripSet(1), stripSet(2), stripSet(3), stripSet(4),
                                                           stripSet(5)};
    return sets;
}

std::string jackpotText(Coins value, int digitLimit) {
    // With a limit of 7, as for the mini, 9,999,999 is still written in full and 10,000,000 is the
    // first amount to be shortened.
    return "$" + (value < std::pow(10.0, digitLimit) ? FONTS::formatFull(value)
                                                     : FONTS::format(value, NumberStyle::TwoDecimals));
}

void tint(Node& node, bool locked) {
    // Without cascading, the grey would colour the node itself and leave its children bright.
    node.setCascadeColor(true);
    node.setColor(locked ? kLockedGrey : Color::white());
}

}

// Picks the row with the highest fromLevel that the player has reached, whatever order the rows
// are in; of two equal ones the later wins. A player below them all gets the first row, so the
// list must not be empty. The result points into rows and lives no longer than they do.
const BetRow& betRowFor(const std::vector<BetRow>& rows, int playerLevel) {
    const BetRow* chosen = &rows.front();
    for (const BetRow& row : rows)
        if (row.fromLevel <= playerLevel && row.fromLevel >= chosen->fromLevel) chosen = &row;
    return *chosen;
}

// The last threshold reached decides. With thresholds 1, 2, 3, 4, 6, bet index 5 gives level 4 and
// index 6 gives level 5. An index below the first threshold still gives level 1.
int betLevelFor(const BetRow& row, int betIndex) {
    int level = 1;
    for (int i = 0; i < kBetLevels; ++i)
        if (row.thresholds[i] <= betIndex) level = i + 1;
    return level;
}

// A threshold has to be passed, not just met: with 0, 26, 57, a progress of 26 is level 1 and 27
// is level 2. A progress of 0 passes none and is lifted to level 1, since the box has no level 0.
int boxLevelFor(const std::vector<int>& thresholds, int progress) {
    const auto below = std::ranges::count_if(thresholds, [progress](int threshold) { return threshold < progress; });
    return std::max(1, static_cast<int>(below));
}

Coins rollStep(Coins shown, Coins target, double seconds, double tick) {
    // At least one tick, so that a very short time cannot divide by zero.
    const double ticks = std::max(std::round(seconds / tick), 1.0);
    // A change of 1000 over 174 ticks is about 5.75 a tick, so a rise moves by 6 and ends slightly
    // early, and a fall moves by 5 and ends slightly late.
    const double share = static_cast<double>(std::abs(target - shown)) / ticks;
    // A rise rounds its step up and a fall rounds it down. A fall too small for a whole step still moves by one, so
    // that the label always comes to show the value it was sent.
    return std::max<Coins>(static_cast<Coins>(target >= shown ? std::ceil(share) : std::floor(share)), 1);
}

RollingLabel::RollingLabel(Ref<Label> label, int digitLimit) : label_(std::move(label)), digitLimit_(digitLimit) {
    // The timer runs for as long as the label does and calls back into this object; rollTo only
    // changes the numbers it works with. A new target in mid-roll therefore goes on from the
    // amount now shown.
    label_->run(act::forever(act::delay(kRollTick), label_->call([this] { tick(); })));
    write();
}

void RollingLabel::rollTo(Coins value, double seconds) {
    target_ = value;
    step_ = rollStep(shown_, target_, seconds, kRollTick);
}

void RollingLabel::tick() {
    if (shown_ == target_) return;
    // The last step is cut to what is left, so the label lands on the target instead of swinging
    // around it: from 995 to 1000 with a step of 6 it moves by 5.
    shown_ += target_ > shown_ ? std::min(step_, target_ - shown_) : -std::min(step_, shown_ - target_);
    write();
}

void RollingLabel::write() {
    if (label_) label_->setText(jackpotText(shown_, digitLimit_));
}

// Building.

void CrazyMoneyMachine::init() {
    // A missing user id counts as 0 and so as even. The odd set is used only where the theme
    // supplies one; otherwise odd ids share the standard tables.
    const bool odd = User::getInstance().user_id.value_or(0) % 2 != 0;
    tables_ = odd && sets_.oddIds ? *sets_.oddIds : sets_.standard;
    isWayTheme = isNewBonusGame = hideAdsBox = oneScatterAReelAtFirst = true;
    addTop = shape_.addTop;
    up_pic = specials_pic = {"s"};
    big_pic = {"w"};
    specials_rate = {{"s", 50}};
    specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
    cellSpriteScale = 0.3125;
    speedUpScaleX = notifyScaleX = shape_.cellWidth / 114;
    // The scale for the three-row board. switchBoard replaces it whenever the board changes.
    speedUpScaleY = notifyScaleY = 50.0 / 110;
    theme_musics_add = {"n1",
                        "n6",
                        "n7",
                        "s0",
                        "s1",
                        "s2",
                        "s3",
                        "s4",
                        "s5",
                        "w1",
                        "w_betlocked",
                        "w_billunlocked",
                        "w_bonustrigger",
                        "w_fschoose",
                        "w_fsclick",
                        "w_getready",
                        "w_goodluck",
                        "w_jackpot",
                        "w_jackpotget",
                        "w_jackpotunlocked",
                        "w_key",
                        "w_moneyrise",
                        "w_presidentbonus",
                        "w_wheelchange",
                        "w_wheelspin1_1",
                        "w_wheelspin1_2",
                        "w_wheelspin2",
                        "w_wheelspin3",
                        "w_wildfly",
                        "w_wildland"};
    for (std::string_view clip : shape_.skeletons)
        specialPicFileList.push_back(fmt::format("spine/{}/spine.png", clip));
    ThemeModel7::init({.id = id_,
                       .count = kSymbols,
                       .lines = kLines,
                       .grid = {5, 3, shape_.cellWidth, 50},
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s"},
                       .paytablePages = 5});
    roundLightIndex = 7;
    reelStopDur = 0.04;
    if (star) star->setVisible(false);
    openNewScatterEffect();
    freeSpinConfig = {.gen_path = getPic("theme_frame/"),
                      .csb_file = getPic("theme_frame/free_spin"),
                      .more = FreeSpinFrames{.in = {0, 64}, .inTime = 1, .out = {120, 125}, .closeTime = 3},
                      .collect = FreeSpinFrames{.in = {0, 81}, .inTime = 1.75, .out = {120, 125}}};
    initBetList();
    // The step's name is also the key that onSpinStop sets in the result when wilds are waiting to
    // fly, so the two have to stay the same.
    defineStep("theme_deal_show", [this](Value& rets) { theme_deal_show(rets); });
    defineStep("free_spins_game", [this](Value& rets) { free_spins_game(rets); });
}

void CrazyMoneyMachine::initLines() {
    setLines(kLines, PayLines::filled(kLines, PayLine{1, 1, 1, 1, 1}));
}

void CrazyMoneyMachine::initBetList() {
    // The newer rows need both an economy version above 1 and a theme that fills them in; a theme
    // that leaves them empty stays on its ordinary rows.
    const bool newer = economy().NUMBERICAL_VALUE_VERSION > 1 && !tables_.newerBetRows.empty();
    bets = betRowFor(newer ? tables_.newerBetRows : tables_.betRows, User::getInstance().level);
}

void CrazyMoneyMachine::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

// Builds the floor and frame inside the spin layer and the two bars above it. switchBoard comes
// last because it looks up nodes in the top bar, the frame and the floor.
void CrazyMoneyMachine::initFrameNodeSelf() {
    quor::fixPos(*spinLayer, {0, -shape_.boardDrop});
    floor_ = addScreenLayout(*this, spinLayer, "theme_frame/floor", -1);
    frame_ = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ - 1);
    topBar_ = addScreenLayout(*this, *this, "theme_frame/topBar", kBarsZ);
    topBar_->setName("topBar");
    rightBar_ = addScreenLayout(*this, *this, "theme_frame/rightBar", kBarsZ);
    rightBar_->setName("rightBar");
    initTopBar(topBar_);
    initRightBar(rightBar_);
    switchBoard(1);
}

void CrazyMoneyMachine::initTopBar(Ref<Layout> bar) {
    for (int tier : range(1, kTiers))
        jackpotLabels_[tier - 1] =
            create<RollingLabel>(bar->descendant<Label>(kTierNames[tier - 1]), kDigitLimits[tier - 1]);
    box_.node = bar->descendant("moneyBox");
    // Held on its last frame, since this one clip is kept and replayed by setBoxLevel and
    // playBoxFeedback for the life of the box.
    box_.clip = addThemeClip(*this, box_.node, "box", {.animation = "1", .end = ClipEnd::Hold});
}

void CrazyMoneyMachine::initRightBar(Ref<Layout> bar) {
    const Ref<Node> play = bar->descendant("badge");
    bar->after(kBadgeDelay, [this, play] {
        const Ref<Clip> badge =
            addThemeClip(*this, play, "badge", {.animation = shape_.badgeAnimation, .end = ClipEnd::Hold});
        badge->run(act::forever(act::delay(kBadgePeriod), badge->call([badge] { badge->play("animation2"); })));
    });
}

// Swaps two banners every 20 seconds by fading one out while the other fades in. The second starts
// invisible, so the first swap brings it up.
void CrazyMoneyMachine::startBanners() {
    const Ref<Node> first = topBar_->descendant("banner1"), second = topBar_->descendant("banner2");
    second->setOpacity(0);
    if (!inFreeSpins()) addThemeClip(*this, topBar_->descendant("banner"), "bills", {.position = billsAt()});
    topBar_->run(act::forever(act::delay(kBannerPeriod),
                              topBar_->call(
                                  [first, second] {
                                      // The first banner's opacity is the only record of which one
                                      // is up. It works because a fade takes 0.3 seconds and is
                                      // long over when the next swap comes.
                                      const bool firstShown = first->opacity() > 0;
                                      first->run(firstShown ? act::fadeOut(kBannerFade) : act::fadeIn(kBannerFade));
                                      second->run(firstShown ? act::fadeIn(kBannerFade) : act::fadeOut(kBannerFade));
                                  },
                                  first)));
}

std::optional<ReelStrips> CrazyMoneyMachine::getLocalReels() {
    // Both the main and the free reels start from the strips of the highest bet level; getMainReel
    // gives those of the current level once it is known.
    const SymbolMatrix& top = stripSets()[kBetLevels - 1];
    return ReelStrips{.main_reel = top, .free_reel = top};
}

std::optional<SymbolMatrix> CrazyMoneyMachine::getMainReel() {
    // Levels count from 1, so a lower value means no bet level has been chosen yet and there is no
    // strip set to index.
    if (betLevel_ < 1) return std::nullopt;
    return stripSets()[betLevel_ - 1];
}

// Without separate board layers the height follows the board, for instance five cell heights on
// board 3. Before the first switchBoard the model's own row count is used.
double CrazyMoneyMachine::getHeight() const {
    if (shape_.boardLayers) return ThemeModel7::getHeight();
    const int rows = boardIndex_ > 0 ? kBoards[boardIndex_ - 1].rows : row;
    return rows * getColHeight();
}

// Boards and bars.

std::optional<int> CrazyMoneyMachine::boardIn(const Value& field) {
    // A missing field, or a number outside 1 to 3, gives no board, so callers keep the one they
    // have. switchBoard does no such check itself.
    const std::optional<int> board = field.optInt();
    if (!board || *board < 1 || *board > std::ssize(kBoards)) return std::nullopt;
    return board;
}

// Takes a board number from 1 to 3. The jackpot labels are put right even when the board stays the
// same, because they may have been hidden since; only the frame, floor and scales are skipped by
// the early return.
void CrazyMoneyMachine::switchBoard(int board) {
    const bool small = board <= 1;
    // Shows all four labels first, so the loop below only has to settle the minor and mini, which
    // some themes hide on the bigger boards.
    showTopBarLabels(true);
    if (shape_.hidesLowTiers)
        for (int tier : {3, 4})
            topBar_->descendant(kTierNames[tier - 1])->setVisible(small);
    if (board == boardIndex_) return;
    boardIndex_ = board;
    const Board& shape = kBoards[board - 1];
    fsFixY = shape.fixY;
    topBar_->showFrame(shape.topBarFrame);
    notifyScaleY = speedUpScaleY = shape.notifyScaleY;
    for (const Board& other : kBoards) {
        frame_->descendant(fmt::format("{}bj", other.rows))->setVisible(other.rows == shape.rows);
        floor_->descendant(fmt::format("Node_{}", other.rows))->setVisible(other.rows == shape.rows);
    }
}

void CrazyMoneyMachine::showTopBarLabels(bool shown) {
    for (const char* name : kTierNames)
        topBar_->descendant(name)->setVisible(shown);
}

EntryAnswer CrazyMoneyMachine::onEnterTheme(Value& reply) {
    // A reply that carries free spins leaves the base music off.
    if (!reply["free_spins"]) after(kBaseMusicDelay, [this] { playMusic("s4"); });
    if (const auto board = boardIn(reply["last_choice"])) switchBoard(*board);
    dealJackpotPool(reply["theme_jackpot_pool"]);
    setBoxLevel(reply["cur_progress"].asInt());
    startBanners();
    return ThemeModel7::onEnterTheme(reply);
}

void CrazyMoneyMachine::after_superWin() {
    playMusic("s4");
}

void CrazyMoneyMachine::dealAboutBetChange() {
    ThemeModel7::dealAboutBetChange();
    // The jackpots include a multiple of the total bet, so they are worked out again from the last
    // pool received, without waiting for the server.
    if (preJackpotPool) dealJackpotPool();
    switchBetLevel(betLevelFor(bets, ctl->getBetIndexNum()));
}

// Uses the given pool, or the remembered one when none or an empty one is passed, and sends the
// labels rolling to the sums. With neither, the pool part counts as an empty value and the bet
// part remains.
void CrazyMoneyMachine::dealJackpotPool(std::optional<Value> pool) {
    const Value pools = pool && *pool ? *pool : preJackpotPool.value_or(Value());
    const Coins totalBet = ctl->getCurTotalBet();
    for (int tier : range(1, kTiers)) {
        // A jackpot is the tier's base times the total bet plus the tier's pool. With a base of 30
        // and a total bet of 500, the mini shows 15,000 plus its pool.
        jackpotSumPool_[tier - 1] = timesCoins(totalBet, tables_.jackpotBases[tier - 1]) + pools[tier].asInt64();
        jackpotLabels_[tier - 1]->rollTo(jackpotSumPool_[tier - 1], kJackpotRollTime);
    }
    // An empty pool does not overwrite the remembered one, which later bet changes still need.
    if (pools) preJackpotPool = pools;
}

void CrazyMoneyMachine::switchBetLevel(int level) {
    if (level == betLevel_) return;
    // Set before the calls below: getMainReel picks the strips by it, and both bars take their
    // locks from it.
    betLevel_ = level;
    ctl->resetCurrentReels(inFreeSpins());
    colourTopBar();
    colourRightBar();
}

void CrazyMoneyMachine::colourTopBar() {
    for (int tier : range(1, kTiers)) {
        const bool locked = tierLocked(tier, betLevel_);
        tint(*topBar_->descendant(kTierNames[tier - 1]), locked);
        topBar_->descendant(fmt::format("{}_grey", kTierNames[tier - 1]))->setVisible(locked);
    }
    lockMoneyBox();
}

// The box is open from bet level 2 up. Effects and sounds play only when the state flips, so
// moving between two unlocked levels is silent.
void CrazyMoneyMachine::lockMoneyBox() {
    const bool unlocked = betLevel_ > 1;
    const Ref<Node> lock = box_.node->descendant("lock");
    for (const char* part : {"bet", "amount", "lock"})
        box_.node->descendant(part)->setVisible(!unlocked);
    tint(*box_.node, !unlocked);
    // Despite its name, lockStatus is true while the box is unlocked. It still holds the previous
    // state here and is updated at the end.
    if (unlocked && !box_.lockStatus) {
        addThemeClip(*this, box_.node, "lock", {.position = lock->position()});
        playMusic("w_billunlocked");
    } else if (!unlocked) {
        // The second threshold is the lowest bet index that reaches level 2. The label shows the
        // total bet at that index: the bet per line, taken from the control's unlockBets if it has
        // an entry there, times all paid lines.
        const int index = bets.thresholds[1];
        const List<Coins>& fallback =
            tables_.ownBetList.empty() ? economy().MAX_BET_LIST : List<Coins>(tables_.ownBetList);
        const Coins perLine =
            ctl->unlockBets.has(index) ? roundCoins(ctl->unlockBets[index].value()) : fallback.clamped(index);
        box_.node->descendant<Label>("amount")->setText(
            quor::int2String(timesCoins(perLine, ctl->payline + ctl->featurelines)));
        if (box_.lockStatus) playMusic("w_betlocked");
    }
    box_.lockStatus = unlocked;
}

void CrazyMoneyMachine::colourRightBar() {
    for (int badge : range(1, kTiers)) {
        // Badge n opens at bet level n + 1: level 3 opens the first two, and level 5 opens all
        // four.
        const bool unlocked = badge < betLevel_;
        const Ref<Node> node = rightBar_->descendant(fmt::format("badge{}", badge));
        const Ref<Node> lock = node->descendant("lock");
        tint(*node, !unlocked);
        lock->setVisible(!unlocked);
        if (unlocked && !badgeUnlocked_[badge - 1]) {
            addThemeClip(*this, node, "lock", {.position = lock->position(), .animation = "animation2"});
            playMusic("w_jackpotunlocked");
        } else if (!unlocked && badgeUnlocked_[badge - 1]) {
            playMusic("w_betlocked");
        }
        badgeUnlocked_[badge - 1] = unlocked;
    }
}

void CrazyMoneyMachine::setBoxLevel(int progress) {
    const int level = boxLevelFor(tables_.boxThresholds, progress);
    // Progress arrives after spins too, and most often leaves the level as it was; the sound and
    // animation belong to a change, whether up or down.
    if (level == box_.level) return;
    box_.level = level;
    playMusic("w_moneyrise");
    box_.clip->play(std::to_string(level), false, 1);
}

// The effects start higher as the pile grows: 10 units per level up to level 6, then fixed heights
// for 7 and 8. Level 3 on the four-row board gives 100 + 30 + 81 = 211.
Vec2 CrazyMoneyMachine::boxEffectPoint() const {
    if (box_.level <= 6) return {10, 100 + 10.0 * box_.level + fsFixY};
    return {10, (box_.level == 7 ? 180.0 : 200.0) + fsFixY};
}

void CrazyMoneyMachine::playBoxFeedback() {
    // Several wilds can land at the same moment; the flag lets the first one play the feedback and
    // drops the others for the next 0.7 seconds.
    if (std::exchange(box_.isPlaying, true)) return;
    // Up to level 6 the particle names are bill1 and bill2; level 7 has bill7_1 and bill7_2.
    const std::string kind = box_.level <= 6 ? "bill" : fmt::format("bill{}_", box_.level);
    for (int part : {1, 2})
        addThemeParticles(*this, box_.node, fmt::format("particle/{}{}", kind, part), {.position = boxEffectPoint()});
    box_.clip->play(std::to_string(box_.level));
    box_.node->after(kFeedbackBusy, [this] { box_.isPlaying = false; });
}

double CrazyMoneyMachine::triggerBonus() {
    addThemeClip(*this, box_.node, fmt::format("open{}", box_.level <= 4 ? 1 : 2),
                 {.animation = std::to_string(box_.level)});
    for (int part : {1, 2, 3})
        addThemeParticles(*this, box_.node, fmt::format("particle/open{}", part), {.position = boxEffectPoint()});
    playMusic("w_bonustrigger", true);
    return kTriggerTime;
}

std::optional<double> CrazyMoneyMachine::getBonusDefineDelay() {
    triggerBonus();
    quor::stopMusic();
    // The start layer opens when the box's opening time is over, three seconds before the returned
    // delay of six has run out.
    after(kTriggerTime, [this] { showBonuesStartLayer(); });
    return kBonusDelay;
}

// A spin.

void CrazyMoneyMachine::dealRetData(const Value& rets) {
    wildCollections.clear();
    ws_list.clear();
    const Value matrix = rets["item_list"];
    // One longer than the number of reels, so that the reel number is the index and slot 0 stays
    // unused.
    std::vector<bool> holds(col + 1, false);
    for (int reel : range(1, col)) {
        const Value keys = matrix[reel];
        for (int place = 1; place <= keys.size(); ++place) {
            const Symbol key = Symbol::fromValue(keys[place]);
            if (key != "w" && key != "s") continue;
            holds[reel] = true;
            ws_list.push_back({{reel, place}, key});
            if (key == "w") wildCollections[reel].push_back(place);
        }
    }
    link_to = 0;
    // Counts the unbroken run of reels, from the first, that hold a wild or a scatter. Hits on
    // reels 1, 2 and 4 give 2.
    while (link_to < col && holds[link_to + 1])
        ++link_to;
    // The box is locked at level 1, so no wild flies to it. ws_list keeps those wilds, as they
    // still count for the run and the anticipation.
    if (betLevel_ <= 1) wildCollections.clear();
    anticipationReels_.clear();
    if (link_to >= 2)
        for (int reel = 3; reel <= std::min(link_to + 1, col); ++reel)
            anticipationReels_.push_back(reel);
}

void CrazyMoneyMachine::onSpinStop(Value& rets) {
    // Comes before the model's own handling, so that genSpecials and the reel-stop methods find
    // this spin's lists instead of the last one's.
    dealRetData(rets);
    ThemeModel7::onSpinStop(rets);
    if (rets["theme_jackpot_pool"]) dealJackpotPool(rets["theme_jackpot_pool"]);
    if (rets["cur_progress"]) setBoxLevel(rets["cur_progress"].asInt());
    // Asks for the collect step only when wilds are pending, which takes a bet level above 1.
    if (!wildCollections.empty()) rets.set("theme_deal_show", true);
}

void CrazyMoneyMachine::genSpecials() {
    ThemeModel7::genSpecials();
    // Marks wilds and scatters as special only when a free spin wins more free spins with a run of
    // at least two reels.
    if (!inFreeSpins() || !ctl->rets["free_spins"] || link_to < 2) return;
    for (const Special& special : ws_list)
        ctl->specials.s.set(special.pos);
}

void CrazyMoneyMachine::onSpinStart() {
    // An entry left from the last spin would make getItemAnimate think the cell already has its
    // clip.
    playSymbolList.clear();
    ThemeModel7::onSpinStart();
}

void CrazyMoneyMachine::onReelStop(int reel) {
    ThemeModel7::onReelStop(reel);
    const auto pending = wildCollections.find(reel);
    if (pending == wildCollections.end()) return;
    for (int place : pending->second) {
        addThemeClip(*this, animateNode(), "wild_land", {.position = getCellPos({reel, place})});
        playMusic("w_wildland", true);
    }
}

void CrazyMoneyMachine::theme_deal_show(Value& rets) {
    rets.erase("theme_deal_show");
    double flight = 0;
    for (int reel : range(1, col))
        for (int place : range(1, 5))
            flight = std::max(flight, playCollectAnimations({reel, place}));
    // The wilds fly on their own, so play waits for them only when the bonus game follows and
    // would cover the flight.
    handOn(rets["bonus_game"] ? flight : 0);
}

// Claims a wild for collecting. The win animation and the collect step can both ask for the same
// cell; the first takes it off the list, and the second gets false, so a wild flies once.
bool CrazyMoneyMachine::takePending(CellPos pos) {
    const auto pending = wildCollections.find(pos.col);
    if (pending == wildCollections.end()) return false;
    std::vector<int>& rows = pending->second;
    const auto found = std::ranges::find(rows, pos.row);
    if (found == rows.end()) return false;
    rows.erase(found);
    // A reel without wilds leaves the map, so that an empty map means nothing is left to collect.
    if (rows.empty()) wildCollections.erase(pending);
    return true;
}

// Sends one pending wild to the box and returns how long that takes, or 0 if the cell has none.
// The wild waits half a second, shows its clip for another half, then flies for a third of a
// second; the box reacts as it lands.
double CrazyMoneyMachine::playCollectAnimations(CellPos pos) {
    if (!takePending(pos)) return 0;

    // The cell lies in the spin layer and the box in the top bar, so both points go through world
    // space into the machine's own.
    const Vec2 start = toLocal(spinLayer->toWorld(getCellPos(pos)));
    // The box's own place, wherever the bar stands.
    const Vec2 target = toLocal(box_.node->toWorld({}));
    const Ref<Node> layer = add<Node>({.z = 50});
    layer->run(act::sequence(act::delay(0.5), layer->call([this, layer, start] {
        playMusic("w_wildfly", true);
        addThemeClip(*this, layer, "wild_collect", {.position = start, .end = ClipEnd::Hold});
    }),
                             act::delay(0.5), layer->call([this, layer, start, target] {
                                 for (const Ref<Node>& clip : layer->children())
                                     clip->run(act::sequence(act::moveTo(kFlightLeg, target), act::removeSelf()));
                                 const Ref<Particles> coins = addThemeParticles(
                                     *this, *this, "particle/coin", {.position = start, .scale = kArtScale, .z = 49});
                                 coins->run(act::moveTo(kFlightLeg, target));
                                 // The timer belongs to the layer, so the layer has to outlive it;
                                 // the extra 0.3 seconds before removal leaves room for that.
                                 layer->after(kFlightLeg, [this, coins] {
                                     playBoxFeedback();
                                     if (coins) coins->stop();
                                 });
                             }),
                             act::delay(kFlightLeg + 0.3), act::removeSelf()));
    return kWildFlightTime;
}

// Cells and wins.

void CrazyMoneyMachine::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    if (shape_.boardLayers) return ThemeModel7::updateCellSprite(cell, key, slot);
    const Value column = ctl && ctl->rets ? ctl->rets["item_list"][slot.col] : Value();
    // On taller boards the cells above the three basic rows are in view, so they take the server's
    // symbols from places 4 and 5. If the result has none, the rolling strip's key stays.
    if (boardIndex_ >= 2 && slot.index == CellSlot::kAbove && column[4]) key = Symbol::fromValue(column[4]);
    if (boardIndex_ >= 3 && slot.index == CellSlot::kSecondAbove && column[5]) key = Symbol::fromValue(column[5]);
    ThemeModel7::updateCellSprite(cell, key, slot);
}

Owned<Node> CrazyMoneyMachine::getPayLineAnimate(int) {
    Owned<Node> frame = create<Node>();
    addThemeClip(*this, frame, "frame", {.end = ClipEnd::Loop});
    return frame;
}

ItemAnimation CrazyMoneyMachine::getItemAnimate(Symbol key, CellPos pos, const WinShow&) {
    // Wilds and scatters are not animated here, and a cell whose clip is already running gets no
    // second one.
    if (key.isNumber() && !playSymbolList[pos]) {
        const int number = static_cast<int>(key.number());
        // The letters share one clip, with an animation for each.
        const std::string clip = number < 8 ? fmt::format("symbol{}", number + 1) : "symbol9";
        const std::string animation = number < 8 ? "animation" : key.text();
        playSymbolList[pos] = addThemeClip(*this, animateNode(), clip,
                                           {.position = getCellPos(pos), .animation = animation, .end = ClipEnd::Loop});
    }
    for (const auto& [animated, clip] : playSymbolList)
        if (clip) retCell(animated)->sprite->setVisible(false);
    return {};
}

void CrazyMoneyMachine::runWildAction(CellPos pos, const WinShow& show) {
    if (show.stage == WinStage::Skip) return;
    // A wild already collected, or not to be collected, gives 0, and its win clip starts without
    // waiting for a flight.
    const double flight = playCollectAnimations(pos);
    const bool loops = show.stage == WinStage::Forever;
    after(flight, [this, pos, loops] {
        addThemeClip(*this, animateNode(), "wild",
                     {.position = getCellPos(pos), .end = loops ? ClipEnd::Loop : ClipEnd::Remove});
    });
}

std::optional<double> CrazyMoneyMachine::animateItem(Symbol, CellPos pos, bool play) {
    if (!inFreeSpins() || !play) return 0;
    const auto special = std::ranges::find_if(ws_list, [pos](const Special& s) { return s.pos == pos; });
    // The kind is looked up by position, as the key passed in is ignored. A cell missing from the
    // list is treated like a wild.
    if (special == ws_list.end() || special->key == "w") {
        runWildAction(pos, {});
        return std::nullopt;
    }
    addThemeClip(*this, animateNode(), "scatter", {.position = getCellPos(pos)});
    playMusic("s1", true);
    return 2.9;
}

// Anticipation: from two reels with a wild or a scatter on, the reels after them wait.

bool CrazyMoneyMachine::checkSpeedUp(int reel) const {
    // Called for the marks it leaves, not for its answer: the run's own marks may replace them,
    // and the answer is then read from speedUpState.
    ThemeModel7::checkSpeedUp(reel);
    if (!anticipationReels_.empty()) applyAnticipationMarks();
    return speedUpState.contains(reel);
}

// The marks of a run of wilds and scatters stand in for the model's scatter count, once a spin.
void CrazyMoneyMachine::applyAnticipationMarks() const {
    speedUpState.clear();
    // Emptying the list here makes the marks apply once per result, though checkSpeedUp is asked
    // for several reels.
    for (int reel : std::exchange(anticipationReels_, {}))
        speedUpState[reel] = {"s"};
    for (const Special& special : ws_list) {
        if (special.key != "w") continue;
        notifyState[special.pos.col]["w"].push(special.pos);
        ItemCheck& check = checkItemsState[special.pos.col]["w"];
        check.state = ItemState::Reachable;
        check.pos_list.push(special.pos);
    }
    // Has to follow the loop above, which also marks wilds beyond the run. With a run of 2, reels
    // 3 to 5 lose their marks, because a hit after a gap does not count.
    for (int reel = link_to + 1; reel <= col; ++reel) {
        notifyState.erase(reel);
        checkItemsState.erase(reel);
    }
}

std::optional<double> CrazyMoneyMachine::getReelStopDelay(int reel, bool speedUp, bool fastStopped) {
    return speedUpStopDelay(*this, reel, speedUp, fastStopped);
}

HideSelf CrazyMoneyMachine::playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState) {
    if (key == "s") addThemeClip(*this, animateNode(), "scatter_notify", {.position = getCellPos(pos)});
    return {};
}

void CrazyMoneyMachine::stopTheItemAllNotify(int, Symbol) {
    stopMusic("b1");
}

void CrazyMoneyMachine::stopAllItemNotifyWithFinalCol(int reel) {
    // The sound runs on through the waiting reels and ends shortly after the last one.
    if (reel == col) after(kSpeedUpSoundTail, [this] { stopMusic("b1"); });
}

}
