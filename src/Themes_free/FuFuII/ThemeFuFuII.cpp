/*
 * Plays a slot machine of five reels and three rows on top of ThemeModel7, with local strips, a
 * dynamite hold re-spin, a burning fuse as progress bar, jackpot counters, win animations and
 * panels. A result enters at onSpinStop, which notes the dynamite rows and marks extra steps in
 * the result; the reel stops read those notes, and the steps theme_deal_delay and theme_deal_show
 * run on timers and end with handOn. FuseBar turns the progress record in theme_data into a stage,
 * visible knots and a flame position. Free functions turn a grid of type numbers into blocks and
 * envelopes. Reels, board rows and List entries count from 1, and arrays indexed by them keep a
 * spare slot 0.
 */
#include "Themes_free/FuFuII/ThemeFuFuII.h"

#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/JackpotCounters.h"
#include "Utils/Nodes.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Control.h"

#include <algorithm>
#include <cmath>

namespace casino::fufu2 {

namespace {

constexpr Grid kGrid{.col = kReels, .row = kRows, .cellw = 102.8, .cellh = 82.6};
constexpr double kCellScale = 0.3125;
constexpr double kBoardDrop = 11.8;
constexpr Color kDimmed = Color::grey(75);

constexpr int kTopBarZ = 100, kRespinBarZ = 3, kFuseZ = 1, kTipZ = 100, kPanelZ = 100, kFlyZ = 10;
constexpr double kBaseMusicAfter = 2.5;
// The bar moves 0.5 s after the last stop and a flight takes 0.3 s, so the flying dynamite reaches
// the flame before the fuse gets shorter.
constexpr double kLoopAfter = 32.0 / 60, kBarMoveAfter = 0.5, kFlight = 0.3;
constexpr double kScatterCelebration = 2.9;

// The hold re-spin, from the start of its step.
constexpr double kHoldAt = 0.5, kAnnounceAt = 1, kRollAt = 4, kRestoreAt = 7.5, kGoOnAt = 8.3;
// Counted from kRollAt. The fifth reel starts at 4 + 0.4 = 4.4 s and gets its result at 4 + 1.5 +
// 1.2 = 6.7 s, which leaves it 0.8 s to settle before kRestoreAt. Longer staggers need a later
// kRestoreAt and kGoOnAt.
constexpr double kReelStagger = 0.1, kFirstStop = 1.5, kStopStagger = 0.3, kStepTime = 0.04;
// The knot's explosion ahead of the bonus.
constexpr double kKnotAt = 1.7, kBonusGoOnAt = 2.6;

constexpr Vec2 kFuseAt{394.375, 90.625};
constexpr Vec2 kTipAt{448.75, 230.625}, kTabletTipAt{448.75, 311.875};
constexpr double kTipFade = 0.5, kTipStays = 8;
constexpr Coins kFullUpTo = 1'000'000'000;

// Fifty lines, the number given to the model in init. Each entry is the row a line takes on one
// reel, counted from 0 to 2, unlike the board rows elsewhere, which run from 1.
PayLines lineTable() {
    return {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2}, {1, 0, 1, 0, 1},
            {1, 2, 1, 2, 1}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2}, {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {2, 2, 1, 2, 2},
            {0, 0, 1, 0, 0}, {2, 1, 1, 1, 2}, {0, 1, 1, 1, 0}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2}, {1, 1, 0, 1, 1},
            {1, 1, 2, 1, 1}, {2, 2, 0, 2, 2}, {0, 0, 2, 0, 0}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 0, 2, 0, 1},
            {1, 2, 0, 2, 1}, {1, 2, 1, 0, 0}, {1, 0, 1, 2, 2}, {0, 1, 2, 2, 2}, {2, 1, 0, 0, 0}, {0, 0, 0, 1, 2},
            {2, 2, 2, 1, 0}, {1, 0, 1, 2, 1}, {1, 2, 1, 0, 1}, {0, 1, 1, 1, 1}, {2, 1, 1, 1, 1}, {0, 0, 1, 1, 1},
            {2, 2, 1, 1, 1}, {2, 1, 2, 1, 0}, {0, 1, 0, 1, 2}, {1, 0, 0, 0, 0}, {1, 2, 2, 2, 2}, {0, 0, 0, 1, 0},
            {2, 2, 2, 1, 2}, {0, 1, 0, 0, 0}, {2, 1, 2, 2, 2}, {1, 0, 1, 1, 1}, {1, 2, 1, 1, 1}, {0, 0, 0, 0, 2},
            {2, 2, 2, 2, 0}, {1, 1, 1, 0, 1}};
}

/// How each strip lays out its wilds, scatter and dynamite; the plain symbols between them are drawn from a fixed seed.
struct StripPlan {
    int length;
    int dynamite;
    // Positions count from 1, so 99 on a strip of 99 entries is its last one.
    List<int> wilds;
    std::optional<int> scatter;
};

// Indexed by reel, hence the empty plan in front. Reel 1 has no wilds, and reel 3 has no scatter
// on its ordinary strip.
const std::array<StripPlan, kReels + 1> kStripPlans{{
    {},
    {91, 17, {}, 46},
    {99, 17, {30, 81, 97, 98, 99}, 55},
    {99, 16, {30, 31, 81, 97, 98, 99}, std::nullopt},
    {99, 15, {30, 31, 81, 98, 99}, 60},
    {98, 16, {30, 31, 82, 96, 97, 98}, 12},
}};

// Builds the same strip for a reel on each call, because the generator starts from a state that
// depends on the reel alone. The order of writing matters: plain symbols first, then wilds and
// scatter over them, then dynamite, which may only replace what is still plain.
SymbolList strip(int reel) {
    const StripPlan& plan = kStripPlans[reel];
    unsigned state = 50002u * 97u + static_cast<unsigned>(reel) * 31u;
    // A linear congruential generator that relies on unsigned arithmetic wrapping round. The
    // result comes from the upper bits, since the low bits of such a generator repeat after short
    // periods. Gives 0 up to below - 1.
    const auto draw = [&state](int below) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<unsigned>(below));
    };
    // Each position gets a number from 0 to 8. Being a number is what later tells a plain symbol
    // from the letters w, s and c.
    List<Symbol> out = List<Symbol>::filled(plan.length, Symbol());
    for (int entry : out.indices())
        out[entry] = draw(9);
    for (int entry : plan.wilds)
        out[entry] = "w";
    if (plan.scatter) out[*plan.scatter] = "s";
    // Runs of one to three, each on plain entries only and with a plain entry between runs.
    int placed = 0, entry = 3;
    // Ends only when the full count has been placed, so a plan must leave enough plain entries for
    // its dynamite.
    while (placed < plan.dynamite) {
        // The cap makes the total come out exact: with 16 of 17 placed, the last run is a single
        // one whatever was drawn.
        const int run = std::min(1 + draw(3), plan.dynamite - placed);
        // The bound is tested first, so the scan below never reads past the strip's end.
        bool free = entry + run <= plan.length;
        for (int at = entry; free && at < entry + run; ++at)
            free = out[at].isNumber();
        if (free) {
            for (int at = entry; at < entry + run; ++at)
                out[at] = "c";
            placed += run;
        }
        // Steps over the tried run and two to four entries more, whether or not it was placed. A
        // run of 2 tried at entry 3 puts the next try at 7, 8 or 9.
        entry += run + 2 + draw(3);
        // Near the end the walk goes back to an entry from 2 to 5. The generator carries on rather
        // than starting again, so the next pass tries other places and lengths.
        if (entry > plan.length - 3) entry = 2 + draw(4);
    }
    return out;
}

// Reel 3 during free games: wilds throughout, with a single scatter halfway down at entry 11 of
// 21.
SymbolList freeMiddleStrip() {
    SymbolList out = SymbolList::filled(21, "w");
    out[11] = "s";
    return out;
}

// Exactly one billion is still written out in full; only larger amounts take the short form with
// two decimals.
std::string longAmount(Coins coins) {
    return coins > kFullUpTo ? FONTS::format(coins, NumberStyle::TwoDecimals) : FONTS::formatFull(coins);
}

// A namespace-scope object, so its construction at static initialisation does the registering and
// nothing has to call it.
const RegisterTheme<ThemeFuFuII> registered{kThemeId};

}

// Only reel 3 differs between the two modes; the other reels use their ordinary strip in free
// games too.
SymbolList localStrip(int reel, bool free) {
    return free && reel == 3 ? freeMiddleStrip() : strip(reel);
}

// The blocks and their envelopes.

std::optional<BlockShape> blockShape(int type) {
    // The type is the number of cells covered, with one exception: 6 is three reels by two rows,
    // so the upright two by three, also six cells, is 7. Numbers not listed, 0 and 5 among them,
    // have no shape.
    switch (type) {
    case 1: return BlockShape{1, 1};
    case 2: return BlockShape{1, 2};
    case 3: return BlockShape{1, 3};
    case 4: return BlockShape{2, 2};
    case 6: return BlockShape{3, 2};
    case 7: return BlockShape{2, 3};
    case 8: return BlockShape{4, 2};
    case 9: return BlockShape{3, 3};
    case 10: return BlockShape{5, 2};
    case 12: return BlockShape{4, 3};
    case 15: return BlockShape{5, 3};
    default: return std::nullopt;
    }
}

// Each further reel adds 165, ten more than the 155 of a single one, while rows stack without a
// gap. Type 8, four reels by two rows, gives 155 + 165 * 3 = 650 by 264. A type without a shape is
// measured as a default BlockShape.
Size envelopeSize(int type) {
    const BlockShape shape = blockShape(type).value_or(BlockShape{});
    return {155.0 + 165.0 * (shape.reels - 1), 132.0 * shape.rows};
}

// Row 0 and column 0 stay zero, which the block search reads as no dynamite.
BlockGrid toBlockGrid(const Value& columns) {
    BlockGrid grid{};
    for (int col : range(1, kReels))
        for (int row : range(1, kRows))
            grid[col][row] = columns[col][row].asInt();
    return grid;
}

// A value that names no shape, or a shape that does not fit its cells, is a single dynamite.
void checkBoomItem(BlockGrid& grid, int col, int row) {
    const int key = grid[col][row];
    const std::optional<BlockShape> shape = blockShape(key);
    // The bounds are settled before any neighbour is read, so the loops below stay inside the
    // grid. Type 8 at reel 3 would need reels 3 to 6 and fails here.
    bool fits = shape && col + shape->reels - 1 <= kReels && row + shape->rows - 1 <= kRows;
    for (int c = col; fits && c < col + shape->reels; ++c)
        for (int r = row; fits && r < row + shape->rows; ++r)
            fits = grid[c][r] == key;
    // Only this cell is rewritten. Its neighbours keep their number and are judged in turn when
    // the search reaches them.
    if (!fits) grid[col][row] = 1;
}

// Walks the grid reel by reel from the lowest row, so the first uncovered cell of a block is its
// corner with the lowest reel and row. Four cells of type 4 on reels 2 and 3, rows 1 and 2, give
// one block {2, 1, 4}. The grid is changed on the way: cells that do not fit their type become 1.
List<Block> getAboutBoomByList(BlockGrid& grid) {
    std::array<std::array<bool, kRows + 1>, kReels + 1> covered{};
    List<Block> blocks;
    for (int col : range(1, kReels)) {
        for (int row : range(1, kRows)) {
            if (grid[col][row] == 0 || covered[col][row]) continue;
            checkBoomItem(grid, col, row);
            const int key = grid[col][row];
            // Cannot be empty: checkBoomItem has just replaced a number without a shape by 1,
            // which has one.
            const BlockShape size = blockShape(key).value();
            // A block that runs into cells already covered is not listed, yet its own cells are
            // marked all the same, so no other block starts from them. The |= matters here, as a
            // short-circuiting or would stop marking at the first hit.
            bool overlaps = false;
            for (int c = col; c < col + size.reels; ++c)
                for (int r = row; r < row + size.rows; ++r)
                    overlaps |= std::exchange(covered[c][r], true);
            if (!overlaps) blocks.push({col, row, key});
        }
    }
    return blocks;
}

// Small types first, then left to right, then the higher row number first within a reel. Singles
// at (5, 1), (1, 1) and (1, 3) with a type 4 at (2, 1) come out as (1, 3), (1, 1), (5, 1), (2, 1).
void sortForCollect(List<Block>& blocks) {
    std::ranges::stable_sort(blocks, [](const Block& a, const Block& b) {
        if (a.key != b.key) return a.key < b.key;
        if (a.col != b.col) return a.col < b.col;
        return a.row > b.row;
    });
}

// Positive values are multiples of the total bet, as getHbSymbol uses them. The negative ones are
// jackpot codes and must agree with jackpotAmount and with the letters in getHbSymbol. Types 1, 2
// and 3 have no values and get an empty list.
List<int> hbReelValues(int type) {
    constexpr int kMini = -2, kMinor = -3, kMajor = -4, kGrand = -5;
    switch (type) {
    case 4: return {6, 7, 8, 10, 15, kMini, kMinor};
    case 6:
    case 7: return {10, 15, 20, 25, 30, kMini, kMinor};
    case 8: return {15, 20, 30, 40, 50, kMini, kMinor};
    case 9: return {30, 40, 50, 60, 80, kMini, kMinor};
    case 10: return {40, 60, 80, 100, kMini, kMinor, kMajor};
    case 12: return {50, 80, 100, 120, 150, kMinor, kMajor};
    case 15: return {100, 150, 200, 300, 500, kMajor, kGrand};
    default: return {};
    }
}

// The fuse.

namespace {

// Indexed by stage. The points fall from a full fuse to an empty one, and each list has one more
// point than its stage has knots, so each knot has an upper and a lower end: 6 points for 5 knots,
// 8 for 7 and 10 for 9.
const std::array<List<double>, 4> kBreakpoints{{
    {},
    {1, 0.8, 0.59, 0.37, 0.15, 0},
    {1, 0.86, 0.72, 0.58, 0.43, 0.29, 0.15, 0},
    {1, 0.92, 0.81, 0.7, 0.59, 0.48, 0.37, 0.26, 0.15, 0},
}};
// Stage number, first knot and last knot. Knots are numbered from 0 right through all three
// stages, without gaps, and a record's rank is the knot being burnt towards.
constexpr std::array<FuseStage, 4> kStages{{{}, {1, 0, 4}, {2, 5, 11}, {3, 12, 20}}};
constexpr int kLastKnot = 20, kPastLastKnot = 21;

}

// Ranks below 0 or above 21 belong to no stage, and callers then leave the bar as it stands.
std::optional<FuseStage> fuseStageOf(int rank) {
    if (rank == kPastLastKnot) return kStages[1];
    for (int stage : range(1, 3))
        if (rank >= kStages[stage].firstKnot && rank <= kStages[stage].lastKnot) return kStages[stage];
    return std::nullopt;
}

// One past the last knot is a fuse burnt through: all of stage 1's knots are hidden, so the bar shows it spent.
std::optional<double> fuseFill(const ProgressRecord& record) {
    // Interpolates between the two ends of the current knot. Rank 6 at half progress is stage 2
    // with p = 1, so the fill runs between points 0.86 and 0.72 and gives 0.72 + 0.14 * 0.5 =
    // 0.79. A share of 0 sits on the upper point, a share of 1 on the lower.
    const std::optional<FuseStage> stage = fuseStageOf(record.rank);
    if (!stage) return std::nullopt;
    // Has to come before the lookup: rank 21 counts as stage 1, and its p of 21 would lie far
    // outside that stage's six points.
    if (record.rank == kPastLastKnot) return 0.0;
    const List<double>& points = kBreakpoints[stage->number];
    const int p = record.rank - stage->firstKnot;
    const double share = record.fraction();
    return points[p + 2] + (points[p + 1] - points[p + 2]) * (1 - share);
}

// The flame's x for a fill from 0 to 1. A full fuse puts it at -397, half at 54 and an empty one
// at 505, so it travels right as the fuse burns.
double flameX(double fill) {
    return 505 - 902 * fill;
}

FuseBar::FuseBar(ThemeFuFuII& owner)
    : ProgressBar(owner, {.layout = "theme_frame/loadingBar",
                          .z = kFuseZ,
                          .marker = "tf_huo",
                          .emptyX = flameX(0),
                          .fullX = flameX(1),
                          .percent = "loadingNode",
                          .moveSteps = 30,
                          .moveTime = 0.4,
                          .flyEnd = "tf_huo"}),
      slot_(owner) {}

// The order matters. The layout must exist before it is placed, and resetBar and the flame clip
// use the knots and the fire node, which onBuilt looks up, so that hook has to have run by then.
void FuseBar::build() {
    ProgressBar::build(slot_);
    layout()->setPosition(onScreen(kFuseAt));
    // Wider than the frame: its end and its help button would stand under a tablet's side bar.
    if (slot_.padBar) slot_.padBar->keepClear(layout());
    resetBar();
    addThemeClip(slot_, fire->descendant("fire_node"), "huo", {.end = ClipEnd::Loop});
}

void FuseBar::onBuilt() {
    fire = layout()->descendant("tf_huo");
    // Fading the flame holder must also fade the clip and sparks hung beneath it, since
    // showNodeEffect and freshByThemeData fade only this node.
    fire->setCascadeOpacity(true);
    // Gathers the knots of all stages into one list, so knot k is always entry k + 1. Knot 5, the
    // first of stage 2, is node s6 under Node_2 and entry 6.
    for (int stage : range(1, 3)) {
        const Ref<Node> holder = layout()->descendant(fmt::format("Node_{}", stage));
        for (int knot = kStages[stage].firstKnot; knot <= kStages[stage].lastKnot; ++knot)
            sj_node_list.push(holder->descendant(fmt::format("s{}", knot + 1)));
    }
}

// Puts back stage 1 with all knots visible, those of the hidden stages too, so no knot from an
// earlier round stays hidden when its stage comes up again.
void FuseBar::resetBar() {
    initByPercent(0);
    resetByPercent();
    for (const Ref<Node>& knot : sj_node_list)
        knot->setVisible(true);
    stage_ = 1;
    for (int stage : range(1, 3))
        layout()->descendant(fmt::format("Node_{}", stage))->setVisible(stage == 1);
}

// Sets the bar at once, without movement, along with its stage, knots and label. A missing record,
// an unbuilt layout or a rank outside the stages changes nothing.
void FuseBar::freshByThemeData(const Value& data) {
    const std::optional<ProgressRecord> record = ProgressRecord::of(data);
    if (!record || !layout()) return;
    const std::optional<FuseStage> stage = fuseStageOf(record->rank);
    const std::optional<double> fill = fuseFill(*record);
    if (!stage || !fill) return;
    stage_ = stage->number;
    for (int number : range(1, 3))
        layout()->descendant(fmt::format("Node_{}", number))->setVisible(number == stage_);
    // Knots below the rank have burnt. At rank 7, knots 5 and 6 are hidden and 7 to 11 still show.
    // Other stages need no update, as their holders are hidden.
    for (int knot = stage->firstKnot; knot <= stage->lastKnot; ++knot)
        sj_node_list[knot + 1]->setVisible(record->rank <= knot);
    layout()->descendant<Label>("label")->setText(std::to_string(stage_));
    initByPercent(*fill);
    // Brings back a flame that showNodeEffect has faded out. Stopping first keeps a fade still
    // under way from working against this one.
    fire->stopAllActions();
    fire->run(act::fadeIn(0.02));
}

// The moving counterpart of freshByThemeData: it only slides the fill and leaves stage, knots and
// label alone.
void FuseBar::toPerByData(const Value& data) {
    const std::optional<ProgressRecord> record = ProgressRecord::of(data);
    if (!record) return;
    const std::optional<double> fill = fuseFill(*record);
    if (!fill) return;
    toByPercent(*fill);
    // Compared as whole ten-thousandths, so the tiniest floating-point differences mostly do not
    // count as progress. A fill of 0.81234 becomes 8123. The first call has nothing to compare
    // with and gives no sparks.
    const int per = static_cast<int>(std::floor(*fill * 10000));
    if (cachePer && *cachePer != per) showEffect();
    cachePer = per;
}

void FuseBar::showEffect() {
    const Ref<Particles> sparks = addThemeParticles(slot_, fire->descendant("par_node"), "partical/huo_LZ");
    // Stops giving off sparks after half a second but keeps the node 2 s longer, so those already
    // flying can burn out.
    sparks->after(0.5, [sparks] {
        sparks->stop();
        removeAfter(sparks, 2);
    });
}

double FuseBar::showNodeEffect(int knot) {
    quor::stopBackgroundMusic();
    fire->run(act::fadeOut(0.3));
    if (!sj_node_list.has(knot + 1)) return 1.5;
    const Ref<Node> node = sj_node_list[knot + 1];
    // Waits until the flame's 0.3 s fade is over, so the explosion starts on a dark fuse.
    slot_.after(0.4, [this, node, knot] {
        const Vec2 centre{node->size().width / 2, node->size().height / 2};
        // The last knots of the three stages get the big explosion. These numbers repeat the ends
        // in kStages and must change with them.
        if (knot == 4 || knot == 11 || knot == kLastKnot) {
            addThemeClip(slot_, node, "bianpao_all", {.position = centre + Vec2{-10, 25}, .animation = "1701"});
            slot_.playMusic("w_big_dynamite_effect");
        } else {
            addThemeClip(slot_, node, "shengjie", {.position = centre, .scale = 0.7});
            slot_.playMusic("w_knot_effect");
        }
    });
    return 1.5;
}

// Applies the record that theme_deal_show left behind, then drops it so that it is used once. The
// reset comes first because freshByThemeData touches only the knots of the record's own stage.
void FuseBar::resetForData() {
    if (!ProgressRecord::of(reset_lb_Data)) return;
    resetBar();
    freshByThemeData(reset_lb_Data);
    reset_lb_Data = Value();
}

// The machine.

ThemeFuFuII::ThemeFuFuII() = default;

void ThemeFuFuII::init() {
    isNewBonusGame = isElectricLink = hideAdsBox = true;
    // The model's own cash respin does not run here: this machine plays its dynamite respin itself.
    savesRespin = true;
    featurelines = 0;
    up_pic = specials_pic = {"s"};
    big_pic = {"w"};
    specials_rate = {{"s", 50}};
    specialItemConfig = {{"s", {.minCnt = 9, .colSet = {3, 3, 3, 3, 3}}}};
    cellSpriteScale = kCellScale;
    oneScatterAReelAtFirst = true;
    bgm = {"s6", "s5", "s0", "s4"};
    theme_musics_add = {"classic_1",
                        "classic_2",
                        "classic_3",
                        "classic_4",
                        "classic_5",
                        "n1",
                        "n6",
                        "n7",
                        "s1",
                        "s2",
                        "s3",
                        "s3_jackpot",
                        "s7",
                        "s8",
                        "w1",
                        "w_big_dynamite_effect",
                        "w_biganimation_effect",
                        "w_bonus_another_round",
                        "w_bonus_click",
                        "w_bonus_fly",
                        "w_cashrespin_land",
                        "w_classic_win_small",
                        "w_classic_win_top",
                        "w_dynamite_fly",
                        "w_knot_effect",
                        "w_respin",
                        "w_respin_dynamite_change",
                        "w_respin_dynamite_disappear",
                        "w_respin_dynamite_explode",
                        "w_respin_fly",
                        "w_respin_hongbao_spin",
                        "w_respin_num",
                        "w_respin_press",
                        "w_shakescreen"};
    ThemeModel7::init({.id = kThemeId,
                       .count = 9,
                       .lines = 50,
                       .grid = kGrid,
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s", "c"},
                       .lineTable = lineTable(),
                       .paytablePages = 6});
    // The speed-up and notify effects have scale 1 on a cell of 114 by 110. Here they come to
    // about 0.90 across and 0.75 down.
    speedUpScaleX = notifyScaleX = kGrid.cellw / 114;
    speedUpScaleY = notifyScaleY = kGrid.cellh / 110;
    reelStopDur = 0.04;
    showsFastSpeed = true;
    blinksScatters = false;
    openNewScatterEffect();
    freeSpinLook = {.gen_path = getPic("tanban/csb/"),
                    .csb_file = getPic("tanban/csb/freespin"),
                    .start = FreeSpinFrames{.in = {0, 85}, .inTime = 1.5, .out = {100, 107}, .outTime = 0.2},
                    .more =
                        FreeSpinFrames{.in = {0, 63}, .inTime = 1, .out = {160, 165}, .outTime = 0.2, .closeTime = 3},
                    .collect = FreeSpinFrames{.in = {0, 85}, .inTime = 1.5, .out = {100, 107}, .outTime = 0.2}};
    freeSpinConfig = freeSpinLook;
    pools.freshPool = call([this] { freshPool(); });
    pools.waitsForPool = true;
    // These names are also the keys that onSpinStop sets in the result and that the handlers
    // erase, so they must be spelt alike in all places.
    defineStep("theme_deal_delay", [this](Value& rets) { theme_deal_delay(rets); });
    defineStep("theme_deal_show", [this](Value& rets) { theme_deal_show(rets); });
}

void ThemeFuFuII::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

void ThemeFuFuII::initFrameNodeSelf() {
    quor::fixPos(*spinLayer, {0, -kBoardDrop});
    const Ref<Layout> floor = addScreenLayout(*this, spinLayer, "theme_frame/floor", -1);
    floor->setY(floor->y() + 3);
    // Has to be assigned before switchBGAndFloor is called, which returns without effect while
    // there is no frame.
    frameNode = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ - 1);
    switchBGAndFloor("normal");
    frameNode->descendant("rs_line")->setVisible(false);

    topBar = addScreenLayout(*this, spinLayer, "theme_frame/topBar", kTopBarZ);
    initTopBar();
    initRespinBar();
    initLoadingBar();
    // Shows the tip once as the machine comes up; afterwards the bar's buttons toggle it.
    clickFunc();
    for (const char* name : {"btn_1", "btn_2"})
        if (const Ref<Control> button = loadingBar.layout()->findDescendant<Control>(name))
            quor::addBtnEvent(button, call([this] { clickFunc(); }));
}

void ThemeFuFuII::initTopBar() {
    // The holders follow the order in freshPool: grand, major, minor, mini. Only the grand uses
    // the first digit picture.
    for (int index : range(1, 4)) {
        const Ref<Node> holder = topBar->descendant(fmt::format("label_{}", index));
        quor::LoweredCounter made =
            quor::newSpritesRollNumber(getPic(index == 1 ? "rollText/shuzi1" : "rollText/shuzi2"), 1, 7);
        // The counter reports how far it sits too low, and that amount is added back to centre it
        // in its holder.
        made.counter->setPosition({holder->size().width / 2, holder->size().height / 2 + made.lowering});
        poolLabels[index] = holder->addChild(std::move(made.counter));
    }
}

void ThemeFuFuII::initRespinBar() {
    rsBar = addScreenLayout(*this, *this, "theme_frame/respinBar", kRespinBarZ);
    rsBar->setVisible(false);
}

void ThemeFuFuII::initLoadingBar() {
    loadingBar.build();
}

// The grand, major, minor and mini, in the bar's order.
void ThemeFuFuII::freshPool() {
    // The grand stands in slot 0 as padding only, so that entries 1 to 4 line up with poolLabels.
    const std::array<JackpotTier, 5> tiers{JackpotTier::Grand, JackpotTier::Grand, JackpotTier::Major,
                                           JackpotTier::Minor, JackpotTier::Mini};
    cache_jp_Data = pools.preData;
    // A refresh may arrive before initTopBar has made the counters, hence the test.
    for (int index : range(1, 4))
        if (poolLabels[index]) poolLabels[index]->toNumber(pools.amount(tiers[index]));
}

// Takes the negative codes from hbReelValues, from -2 for the mini to -5 for the grand. Any other
// code, bet multiples included, is worth 0 here.
Coins ThemeFuFuII::jackpotAmount(int code) const {
    switch (code) {
    case -2: return pools.amount(JackpotTier::Mini);
    case -3: return pools.amount(JackpotTier::Minor);
    case -4: return pools.amount(JackpotTier::Major);
    case -5: return pools.amount(JackpotTier::Grand);
    default: return 0;
    }
}

// Shows the one background whose mode matches and hides the others. A mode that is none of the
// three hides them all.
void ThemeFuFuII::switchBGAndFloor(std::string_view mode) {
    if (!frameNode) return;
    for (const auto& [name, look] : {std::pair{"bg", "normal"}, {"fsbg", "freespin"}, {"rsbg", "respin"}})
        frameNode->descendant(name)->setVisible(mode == look);
}

void ThemeFuFuII::clickFunc() {
    // A second press while the tip is up closes it early. Left alone it stays for 0.5 + 8 + 0.5 =
    // 9 s.
    if (is_jackpot_show && frametip) return hideTip();
    if (!frametip) {
        // A tablet's place already allows for its taller screen.
        const Vec2 at = quor::padScaleY() ? kTabletTipAt : kTipAt;
        frametip =
            add<Sprite>({.position = at, .scale = kArtScale, .z = kTipZ, .name = "frametip"}, getPic("tips/tip.png"));
    }
    frametip->stopAllActions();
    frametip->setOpacity(0);
    is_jackpot_show = true;
    frametip->run(act::sequence(act::fadeIn(kTipFade), act::delay(kTipStays), act::fadeOut(kTipFade),
                                call([this] { is_jackpot_show = false; }), act::removeSelf()));
}

// One still fading in runs on.
void ThemeFuFuII::hideShownTip() {
    // Full opacity means the tip is resting between its fades, so one already on its way out is
    // left to finish as well.
    if (frametip && frametip->opacity() == 255) hideTip();
}

void ThemeFuFuII::hideTip() {
    if (!frametip) return;
    // Stopping the old sequence also cancels its callback, which would otherwise clear
    // is_jackpot_show while a newer tip is on screen.
    frametip->stopAllActions();
    frametip->run(act::sequence(act::fadeOut(kTipFade), act::removeSelf()));
    // Let go at once, while the node is still fading, so that the next press makes a fresh tip
    // instead of reusing one about to remove itself.
    frametip = {};
    is_jackpot_show = false;
}

std::optional<ReelStrips> ThemeFuFuII::getLocalReels() {
    ReelStrips strips;
    for (int reel : range(1, kReels)) {
        strips.main_reel.push(localStrip(reel, false));
        strips.free_reel.push(localStrip(reel, true));
    }
    return strips;
}

EntryAnswer ThemeFuFuII::onEnterTheme(Value& reply) {
    ThemeModel7::onEnterTheme(reply);
    classic.build();
    // Returning into free spins or a bonus game does not start the base music.
    if (!reply["free_spins"] && !reply["bonus_game_id"]) after(kBaseMusicAfter, [this] { playMusic("s4"); });
    pools.dealJackpotPool(reply["theme_jackpot_pool"]);
    if (reply["theme_data"]) {
        theme_data = reply["theme_data"].clone();
        loadingBar.freshByThemeData(theme_data);
    }
    return EntryAnswer::GoOn;
}

// Cells.

Owned<ReelCell> ThemeFuFuII::createCellSprite(Symbol key, const CellSlot& slot) {
    return ThemeModel7::createCellSprite(key, slot);
}

void ThemeFuFuII::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    ThemeModel7::updateCellSprite(cell, key, slot);
    // While either re-spin rolls, everything but dynamite is dimmed. White is set explicitly in
    // the other cases, because a cell is reused and may still be grey from the last roll.
    const bool rolling = normalRespin || respinState == RESPIN_STATE::PLAY;
    cell.sprite->setColor(rolling && key != "c" ? kDimmed : Color::white());
}

// Greys dynamite cells as well. In the hold re-spin the clips on the hold layer show the dynamite
// at that time.
void ThemeFuFuII::showAllItemsGreyColor() {
    for (const auto& column : spinLayer->spins)
        for (const auto& cell : column->cells)
            cell->sprite->setColor(kDimmed);
}

void ThemeFuFuII::showAllItemsNorColor() {
    for (const auto& column : spinLayer->spins)
        for (const auto& cell : column->cells) {
            const Ref<Sprite> sprite = cell->sprite;
            // Every cell starts from the same grey, including dynamite that rolled in white, so
            // the whole board brightens together.
            sprite->setColor(kDimmed);
            sprite->run(act::tintTo(0.3, Color::white()));
        }
}

// Spins.

void ThemeFuFuII::onSpinStart() {
    ThemeModel7::onSpinStart();
    // Gives each cell one symbol animation for the coming spin; getItemAnimate uses it up.
    for (auto& column : canPlayNorData)
        column.fill(true);
    hideShownTip();
    for (List<int>& rows : cache_c_list)
        rows.clear();
    cache_item_list.clear();
    normalRespin = false;
    can_play_collect = true;
}

// The pools hear the result themselves.
void ThemeFuFuII::onSpinStop(Value& rets) {
    const auto dynamiteRows = [](const SymbolMatrix& board, std::array<List<int>, kReels + 1>& into) {
        for (int reel : range(1, kReels)) {
            into[reel].clear();
            for (int row : range(1, kRows))
                if (board.valueOr(reel).valueOr(row) == "c") into[reel].push(row);
        }
    };
    dynamiteRows(toMatrix(rets["item_list"]), cache_c_list);
    // With a hold list, the reels first land on that board rather than on item_list. checkItems
    // supplies it from cache_item_list, the dynamite rows are taken from it instead, and
    // collecting is held back until theme_deal_delay has the final board rolling.
    if (const Value hold = rets["hold_respin_list"]) {
        rets.set("theme_deal_delay", true);
        cache_item_list = toMatrix(hold);
        dynamiteRows(cache_item_list, cache_c_list);
        can_play_collect = false;
    }
    if (rets["bonus_game"]) rets.set("theme_deal_show", true);
    if (rets["theme_data"]) theme_data = rets["theme_data"].clone();
    if (rets["theme_respin"]) startDynamiteRespin(rets);
    // Skips the model's own respin set-up, which this machine's takes the place of.
    AnticipatingModel::onSpinStop(rets);
}

SymbolList ThemeFuFuII::checkItems(SymbolList items, int reel) {
    // Not empty only between a result with a hold list and the moment the re-spin rolls, so all
    // other landings pass through unchanged.
    if (!cache_item_list.empty()) return cache_item_list.valueOr(reel, items);
    return items;
}

void ThemeFuFuII::onReelStop(int reel) {
    ThemeModel7::onReelStop(reel);
    if (respinState == RESPIN_STATE::PLAY) {
        const SymbolMatrix board = toMatrix(ctl->rets["item_list"]);
        for (int row : range(1, kRows)) {
            // Cells that hold no number count as 0, which means nothing to add.
            const int value = board.valueOr(reel).valueOr(row).isNumber() ? board[reel][row].number() : 0;
            if (value == 0) continue;
            // A dynamite already held on this cell is not drawn again, but its value is still
            // brought up to date below.
            if (!respinList[reel].contains(row)) addCashRespinBoom(value, reel, row);
            respinList[reel][row] = value;
        }
        return;
    }
    // In the hold re-spin the held dynamite already burns on its own layer, so the landing clip
    // and sound are left out.
    if (!normalRespin) {
        for (int row : cache_c_list[reel])
            addLandingAnimation({reel, row});
        if (!cache_c_list[reel].empty()) playMusic("w_cashrespin_land", true);
    }
    // Collecting waits for the last reel, when the rows of all reels are known to have landed.
    if (reel != kReels) return;
    if (!ctl->rets["theme_respin"] && !inFreeSpins() && can_play_collect)
        for (int col : range(1, kReels))
            for (int row : cache_c_list[col])
                addFlyJackpot({col, row});
    // Looser than the test for the flights: the bar also takes the new progress in free spins or
    // ahead of a dynamite respin, where nothing flies.
    if (can_play_collect) after(kBarMoveAfter, [this] { loadingBar.toPerByData(theme_data); });
}

void ThemeFuFuII::addLandingAnimation(CellPos pos) {
    const Ref<ReelCell> cell = retCell(pos);
    if (!cell) return;
    // Row 1 gets the highest order, so each dynamite overlaps the one in the next row.
    const Ref<Node> holder = addAnimateNode(*cell, 6 - pos.row);
    const Ref<Clip> landing = addThemeClip(*this, holder, "bianpao_yige", {.animation = "0101", .end = ClipEnd::Hold});
    // Changes from the landing to the burning loop after 32 frames at 60 a second. The clip may
    // have been cleared by then, for instance by the next step, hence the test.
    after(kLoopAfter, [landing] {
        if (landing) landing->play("0102", true);
    });
}

void ThemeFuFuII::addFlyJackpot(CellPos pos) {
    // The reels, the bar and the machine each have their own coordinates, so both ends go through
    // world space into the machine's, where the trail is added.
    const Vec2 from = toLocal(spinLayer->toWorld(getCellPos(pos)));
    const Vec2 to = toLocal(loadingBar.fire->toWorld({}));
    const Ref<Particles> trail = addThemeParticles(*this, *this, "partical/bianpao_LZ", {.position = from, .z = kFlyZ});
    trail->run(act::sequence(act::moveTo(kFlight, to), call(
                                                           [trail] {
                                                               trail->stop();
                                                               removeAfter(trail, 2);
                                                           },
                                                           trail)));
    playMusic("w_dynamite_fly", true);
}

// The hold re-spin.

Ref<Node> ThemeFuFuII::getHoldLayer() {
    if (!holdLayer_) {
        Node& animations = animateNode();
        holdLayer_ = animations.parent()->add<Layer>({.z = animations.zOrder() - 2, .name = "holdLayer"});
    }
    return holdLayer_;
}

void ThemeFuFuII::clearHoldLayer() {
    if (holdLayer_) holdLayer_->removeAllChildren();
}

// Starts in the same burning loop, 0102, that a landed dynamite has reached, so swapping one for
// the other does not show.
void ThemeFuFuII::addHoldOneCAni(CellPos pos) {
    addThemeClip(*this, getHoldLayer(), "bianpao_yige",
                 {.position = getCellPos(pos), .z = 5 - pos.row, .animation = "0102", .end = ClipEnd::Loop});
}

void ThemeFuFuII::showNorRespinLayer() {
    Owned<LayoutNode> made = create<LayoutNode>(getPic("tanban/csb/resp"));
    const Ref<LayoutNode> panel = made;
    panel->node->setScale(kArtScale);
    panel->setPosition(onScreen({}));
    addChild(std::move(made), kPanelZ);
    playMusic("w_respin");
    panel->runTimeLine(0, 40);
    // Closes after 2 s and greys the board as the panel goes. Opened at 1 s of the step, it is
    // gone by about 3.1 s, ahead of the roll at 4 s.
    panel->after(2, [this, panel] {
        panel->runTimeLine(100, 107);
        panel->after(7.0 / 60, [this, panel] {
            showAllItemsGreyColor();
            panel->removeFromParent();
        });
    });
}

// The hold re-spin on one timetable: hold the landed dynamite, announce, roll to the final board,
// restore, go on. All times count from here, so the blocks run in order only while the constants
// keep rising.
void ThemeFuFuII::theme_deal_delay(Value& rets) {
    rets.erase("theme_deal_delay");
    // A copy, handed on to the first timer by value, as the cached board is emptied when the reels
    // start to roll.
    const SymbolMatrix hold = cache_item_list;
    const SymbolMatrix final = toMatrix(rets["item_list"]);
    // From now on the dynamite rows are those of the final board, so that the collecting after the
    // roll covers the newly landed ones too.
    for (int reel : range(1, kReels)) {
        cache_c_list[reel].clear();
        for (int row : range(1, kRows))
            if (final.valueOr(reel).valueOr(row) == "c") cache_c_list[reel].push(row);
    }
    // The held clips are added before the landing clips are cleared, in the same callback, so the
    // dynamite does not vanish between the two.
    after(kHoldAt, [this, hold] {
        for (int reel : range(1, kReels))
            for (int row : range(1, kRows))
                if (hold.valueOr(reel).valueOr(row) == "c") addHoldOneCAni({reel, row});
        clearAnimate();
    });
    after(kAnnounceAt, [this] { showNorRespinLayer(); });
    after(kRollAt, [this, final] {
        // normalRespin must be on before the columns move, as updateCellSprite reads it to dim the
        // symbols rolling in. Emptying the cache lets checkItems pass the final board through.
        can_play_collect = normalRespin = true;
        cache_item_list.clear();
        for (int reel : range(1, kReels)) {
            const Ref<ReelColumn> column = spinLayer->spins[reel];
            // A callback of its own keeps the controller's count of stopped reels out of it.
            after(
                kReelStagger * (reel - 1), [this, column] { column->spin(kStepTime, inFreeSpins(), call([] {})); },
                column);
            after(
                kFirstStop + kStopStagger * (reel - 1),
                [column, result = final.valueOr(reel)] { column->setRet(result); }, column);
        }
    });
    after(kRestoreAt, [this] {
        clearHoldLayer();
        // When a dynamite respin follows, the board stays grey for it instead of flashing bright
        // in between.
        if (!ctl->rets["theme_respin"]) showAllItemsNorColor();
        normalRespin = false;
    });
    // By now the fade back to white, begun at 7.5 s and 0.3 s long, has finished.
    after(kGoOnAt, [this] { handOn(); });
}

// The knot that the fuse has reached explodes ahead of the bonus.
void ThemeFuFuII::theme_deal_show(Value& rets) {
    rets.erase("theme_deal_show");
    after(kKnotAt, [this] {
        const std::optional<int> rank = theme_data["rank"].optInt();
        // Ranks beyond 20 have no knot to blow up. The step still goes on through the timer below,
        // which does not depend on this one.
        if (!rank || *rank < 0 || *rank > kLastKnot) return;
        loadingBar.showNodeEffect(*rank);
        // Prepares the bar for after the bonus: the next knot with no progress yet. After knot 20
        // this gives rank 21, the burnt-through fuse.
        loadingBar.reset_lb_Data = Value::map({{"rank", *rank + 1}, {"cur_progress", 0}, {"goal", 1}});
    });
    after(kBonusGoOnAt, [this] { handOn(); });
}

// Wins.

Owned<Node> ThemeFuFuII::getPayLineAnimate(int) {
    Owned<Node> frame = create<Node>();
    addThemeClip(*this, frame, "symbolK", {.end = ClipEnd::Loop})->setScale(kArtScale, 0.76);
    return frame;
}

ItemAnimation ThemeFuFuII::getItemAnimate(Symbol key, CellPos pos, const WinShow&) {
    // A cell on several winning lines asks more than once; the flag lets the first request through
    // and the looping clip serves the rest.
    if (!key.isNumber() || key.number() > 8 || !canPlayNorData[pos.col][pos.row]) return {};
    canPlayNorData[pos.col][pos.row] = false;
    const int plain = key.number();
    // Symbol 0 has a clip of its own, 3 plays i_3 from i1_i4, and 7 plays 7 from i5_i8.
    const std::string_view clip = plain == 0 ? "i_0" : plain <= 4 ? "i1_i4" : "i5_i8";
    const std::string animation = plain == 0   ? "animation"
                                  : plain <= 4 ? fmt::format("i_{}", plain)
                                               : std::to_string(plain);
    addThemeClip(*this, animateNode(), clip,
                 {.position = getCellPos(pos), .animation = animation, .end = ClipEnd::Loop});
    hideTheItem(pos);
    // Empty even after a success, since the clip has been added right here and nothing is left for
    // the caller to place.
    return {};
}

void ThemeFuFuII::runWildAction(CellPos pos, const WinShow& show) {
    // A skipped win leaves the wild's still picture in place. Otherwise the clip loops only in the
    // Forever stage and removes itself after one run in the others.
    if (show.stage == WinStage::Skip) return;
    hideTheItem(pos);
    addThemeClip(*this, animateNode(), "wild",
                 {.position = getCellPos(pos),
                  .z = -pos.row,
                  .end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Remove});
}

std::optional<double> ThemeFuFuII::animateItem(Symbol kind, CellPos pos, bool play) {
    // The return value is the time the celebration needs, so anything but a playing scatter costs
    // none.
    if (kind != "s" || !play) return 0;
    hideTheItem(pos);
    addThemeClip(*this, animateNode(), "scatter",
                 {.position = getCellPos(pos), .z = 15 - pos.row, .end = ClipEnd::Hold});
    playMusic("s1", true);
    return kScatterCelebration;
}

HideSelf ThemeFuFuII::playTheItemNotifyEffect(Symbol, CellPos pos, ItemState) {
    hideTheItem(pos);
    addThemeClip(*this, animateNode(), "scatter_notify",
                 {.position = getCellPos(pos), .z = -pos.row, .end = ClipEnd::Hold});
    return {};
}

// Free spins.

Ref<BaseFreespinDialog> ThemeFuFuII::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    FreeSpinScreen shown = screen;
    // A formatter given by the caller wins; this only fills the gap, on a copy because the screen
    // passed in is const.
    if (!shown.parseCoins) shown.parseCoins = call([](Coins coins) { return longAmount(coins); });
    Ref<BaseFreespinDialog> dialog = ThemeModel7::showFreeSpinDialog(shown, kind);
    if (!dialog) return dialog;
    // These screens stand on the machine, under the header and the footer; they keep their opening.
    addChild(*dialog, kPanelZ);
    const bool start = kind == FreeSpinKind::Start;
    if (kind == FreeSpinKind::Collect)
        if (const Ref<Label> desc = dialog->findDescendant<Label>("label_desc"))
            desc->setText(fmt::format("IN {} FREE GAMES", screen.sum_count));
    if (kind == FreeSpinKind::More) return dialog;
    // Waits until the screen has mostly opened before adding its glow and particles. The start and
    // collect pages name their nodes differently, and a node that is not found simply goes without
    // its effect.
    dialog->after(1, [this, dialog, start] {
        const Ref<Node> screenNode = dialog->findDescendant(start ? "node_start" : "node_collect");
        if (!screenNode) return;
        if (const Ref<Node> frame = screenNode->findDescendant(start ? "f_kuang1" : "jk_biaoti"))
            addThemeClip(*this, frame->parent(), "tanban_1",
                         {.position = frame->position() + Vec2{0, 22}, .z = 45, .scale = 1, .end = ClipEnd::Loop});
        if (const Ref<Node> back = screenNode->findDescendant(start ? "beijing" : "jk_biaoti"))
            showBoardEffects({{.name = start ? "particle_fufu_yanhua" : "particle_jiesuan_all", .parent = back}});
    });
    return dialog;
}

void ThemeFuFuII::enterFreeSpin() {
    // The flag makes the change of scene happen once per round of free games, however often this
    // is called, until hideFreeSpinNode clears it. The base call runs each time.
    if (!std::exchange(isEnteredFree, true)) {
        switchBGAndFloor("freespin");
        loadingBar.setVisible(false);
    }
    ThemeModel7::enterFreeSpin();
}

void ThemeFuFuII::hideFreeSpinNode() {
    switchBGAndFloor("normal");
    loadingBar.setVisible(true);
    isEnteredFree = false;
    ThemeModel7::hideFreeSpinNode();
}

// Panels.

void ThemeFuFuII::showBoardEffects(const List<BoardEffect>& effects) {
    for (const BoardEffect& effect : effects) {
        const Ref<Node> parent = effect.parent;
        if (!parent) continue;
        // The panel that holds the effect may be collected before it starts.
        after(
            effect.frame / 60.0,
            [this, effect, parent] {
                // Without a position of its own, an effect plays at the centre of its parent,
                // measured when it starts.
                const Vec2 at = effect.position.value_or(Vec2{parent->size().width / 2, parent->size().height / 2});
                addThemeParticles(*this, parent, "partical/" + effect.name, {.position = at});
            },
            parent);
    }
}

void ThemeFuFuII::showJackpotLayer(std::string_view kind, int code, Coins coins, std::function<double()> collect) {
    if (kind != "jackpot" && kind != "collect") return;
    quor::stopBackgroundMusic();
    Owned<LayoutNode> made = create<LayoutNode>(getPic("tanban/csb/cash"));
    // Taken before the move below, after which made no longer holds the panel.
    const Ref<LayoutNode> panel = made;
    panel->node->setScale(kArtScale);
    quor::exShadow(panel->node);
    panel->setPosition(onScreen({0, quor::padScaleY() ? 10.0 : 0.0}));
    quor::scene()->addChild(std::move(made), 3);
    const bool jackpot = kind == "jackpot";
    // The layout holds both pages, so one is hidden and the other shown explicitly.
    panel->setShown(jackpot ? "root/node_collect" : "root/node_jackpot", false);
    const Ref<Node> page = panel->control(jackpot ? "root/node_jackpot" : "root/node_collect");
    page->setVisible(true);
    if (jackpot) {
        const std::array<const char*, 4> titles{"mini", "minor", "major", "grand"};
        // Maps code to title: -2 shows mini, -3 minor, -4 major and -5 grand. Any other code hides
        // all four.
        for (int index = 0; index < 4; ++index)
            page->descendant(titles[index])->setVisible(-2 - index == code);
    }
    playMusic(jackpot ? "s3_jackpot" : "s3");
    panel->runTimeLine(0, 70);
    const Ref<Node> back = page->descendant("beijing");
    panel->after(0.5, [this, back] {
        showBoardEffects(
            {{.name = "particle_fufu_yanhua", .parent = back}, {.name = "particle_jiesuan_all", .parent = back}});
    });
    panel->after(
        1.2,
        [this, page] {
            const Ref<Node> frame = page->descendant("f_kuang1");
            addThemeClip(*this, frame->parent(), "tanban_1",
                         {.position = frame->position() + Vec2{0, 22}, .z = 45, .scale = 1, .end = ClipEnd::Loop});
        },
        page);
    page->descendant<Label>("label_coins")->setText("$" + longAmount(coins));
    const Ref<Control> button = page->descendant<Control>("btn_collect");
    button->onClick(panel->call(
        [this, panel, button, collect] {
            // Switched off first, so a second tap cannot collect the same win again.
            button->setTouchEnabled(false);
            playMusic("game2");
            // The callback pays out and returns how many seconds its coins fly; with no callback
            // the panel closes at once. Removal comes 0.3 s after the flight, enough for the
            // closing frames 100 to 105.
            const double flight = collect ? collect() : 0;
            panel->after(flight, [panel] { panel->runTimeLine(100, 105); });
            panel->after(flight + 0.3, [panel] { panel->removeFromParent(); });
        },
        button));
}

int ThemeFuFuII::getHbReelByType(int type) {
    const List<int> values = hbReelValues(type);
    // Types without values, such as the single dynamite, count as one times the bet.
    if (values.empty()) return 1;
    return values[rng().between(1, values.size())];
}

// Draws one envelope face, sized for its block type. A prize from 0 up is a multiple of the total
// bet and shows an amount; a negative one is a jackpot code and shows its letter.
Owned<Node> ThemeFuFuII::getHbSymbol(int key, int prize) {
    Owned<Layout> made = create<Layout>(getPic(fmt::format("hbCsb/{}", key)));
    made->setScale(kArtScale);
    const Size size = envelopeSize(key);
    const Ref<Sprite> back = made->descendant<Sprite>("bg");
    const Ref<Label> label = made->descendant<Label>("label");
    if (prize >= 0) {
        const Coins amount = roundCoins(static_cast<double>(ctl->getCurTotalBet()) * prize);
        // Amounts up to 999 stand in full. Longer ones are shortened, rounding down so that the
        // face does not promise more than it pays.
        label->setText("$" + (amount > 999 ? FONTS::format3(amount, NumberStyle::Floor) : FONTS::formatFull(amount)));
        back->setPicture(getPic("hb/bg_nor.png"));
    } else {
        // The mini shares the minor's picture, as the art has none of its own; the minor never wears the grand's.
        constexpr std::array<std::pair<const char*, const char*>, 4> kJackpots{
            {{"I", "bg_minor.png"}, {"N", "bg_minor.png"}, {"A", "bg_major.png"}, {"R", "bg_grand.png"}}};
        // Code -2 becomes entry 0 and -5 entry 3; the clamp keeps codes outside that range on the
        // nearest end of the table.
        const auto& [letter, picture] = kJackpots[std::clamp(-prize - 2, 0, 3)];
        label->setText(letter);
        back->setPicture(getPic(fmt::format("hb/{}", picture)));
    }
    // Read after the picture is set, because the pictures may differ in size. The test for zero
    // avoids a division by zero when a picture has no size.
    const Size own = back->size();
    if (own.width > 0 && own.height > 0) back->setScale(size.width / own.width, size.height / own.height);
    return made;
}

}
