/*
 * Runs a slot machine of five reels and six rows, with its clouds and figure in the CloudLayer
 * member, and builds the rolling strips from symbol counts. A result enters through stopControl,
 * which turns its columns bottom row first before the cloud layer's gate receives the stop.
 * onSpinStop then reads the turned grid and flags the steps that init defined; their handlers
 * clear the flags and hand on. Bet changes go from guardBetChange through raiseBet, which may put
 * a warning in between. activate_bet links the current bet to the figure's status and to the tips
 * over the reels.
 */
#include "Themes_free/RozoRazedade/ThemeRozoRazedade.h"

#include "Controllers/Header/HeaderControl.h"
#include "Model/Amounts.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "UI/Header/Header.h"
#include "UI/Slot/Footer.h"
#include "UI/common/LayoutNode.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "dataconfig/Economy.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/widgets/Control.h"

namespace casino::rozo_razedade {

namespace {

constexpr double kCellWidth = 108.8, kCellHeight = 75.2;
// The cell size that the win, notify and speed-up scales are worked out from: init sets them to
// 108.8 / 114, about 0.954, across and 75.2 / 83, about 0.906, up and down.
constexpr double kEffectCellWidth = 114, kEffectCellHeight = 83;
constexpr double kReelsLowered = 2.8;
constexpr int kFloorZ = -1, kFrameZ = SpinLayer::kColumnsZ + 1, kTipsZ = SpinLayer::kEffectsZ + 1;
constexpr int kDialogZ = 1100, kDialogLightZ = 10, kWarningZ = 1, kRaisedHeaderZ = 3;
constexpr Vec2 kScreenCentre{400, 225};
// In seconds. kBonusReady is slightly longer than kFeaturePause, so the scatter clips get their
// 2.9 before the bonus step hands on.
constexpr double kFeaturePause = 2.9, kBonusReady = 3, kNotifyHide = 0.7, kTipsFade = 0.4;
constexpr double kCollectLightAfter = 1.75;
constexpr Vec2 kPanelLightAt{407.5, 245};
// Exactly 100,000,000 is still written in full; the short style starts above it.
constexpr Coins kFullUpTo = 100'000'000;
constexpr int kPlainCount = 9;

const Symbol kScatter = "s", kCoin = "c";

constexpr const char* kSkeletons[] = {"symbolK",
                                      "i_0",
                                      "i_1",
                                      "i_2",
                                      "i_3",
                                      "i_4",
                                      "symbol",
                                      "i_c",
                                      "scatter",
                                      "scatter_notify",
                                      "scatter_guang",
                                      "tanban_shandian",
                                      "zeus_node",
                                      "cloud_up_act",
                                      "c_kuosan",
                                      "w_appear",
                                      "sw_appear",
                                      "wild",
                                      "bonus_shandian",
                                      "bs_yun_daidianji",
                                      "bs_yun_dianji",
                                      "bs_kuang_fankui"};

/// Rows on reels 1 to 5, counted from the top of the window.
constexpr int kLineRows[][kReels] = {
    {1, 1, 1, 1, 1}, {4, 4, 4, 4, 4}, {2, 2, 2, 2, 2}, {3, 3, 3, 3, 3}, {1, 2, 3, 2, 1}, {4, 3, 2, 3, 4},
    {3, 2, 1, 2, 3}, {2, 3, 4, 3, 2}, {1, 2, 1, 2, 1}, {4, 3, 4, 3, 4}, {2, 1, 2, 1, 2}, {3, 4, 3, 4, 3},
    {2, 3, 2, 3, 2}, {3, 2, 3, 2, 3}, {1, 2, 2, 2, 1}, {4, 3, 3, 3, 4}, {2, 1, 1, 1, 2}, {3, 4, 4, 4, 3},
    {2, 3, 3, 3, 2}, {3, 2, 2, 2, 3}, {1, 1, 2, 1, 1}, {4, 4, 3, 4, 4}, {2, 2, 1, 2, 2}, {3, 3, 4, 3, 3},
    {2, 2, 3, 2, 2}, {3, 3, 2, 3, 3}, {1, 1, 3, 1, 1}, {4, 4, 2, 4, 4}, {3, 3, 1, 3, 3}, {2, 2, 4, 2, 2},
    {1, 3, 3, 3, 1}, {4, 2, 2, 2, 4}, {3, 1, 1, 1, 3}, {2, 4, 4, 4, 2}, {2, 1, 3, 1, 2}, {3, 4, 2, 4, 3},
    {2, 3, 1, 3, 2}, {3, 2, 4, 2, 3}, {1, 3, 1, 3, 1}, {4, 2, 4, 2, 4}, {3, 1, 3, 1, 3}, {2, 4, 2, 4, 2},
    {1, 3, 2, 3, 1}, {4, 2, 3, 2, 4}, {3, 1, 2, 1, 3}, {2, 4, 3, 4, 2}, {1, 4, 1, 4, 1}, {4, 1, 4, 1, 4},
    {1, 1, 4, 1, 1}, {4, 4, 1, 4, 4}};

/// The base counts a line's rows from 0 at the bottom; the table counts from the top of the window.
PayLines lineTable() {
    // With six rows an entry e becomes 5 - e, so the window's top row 1 turns into 4 and its
    // bottom row 4 into 1. Rows 0 and 5 lie outside the window and are on no line.
    PayLines table;
    for (const auto& rows : kLineRows) {
        PayLine line;
        for (int entry : rows)
            line.push(kRows - 1 - entry);
        table.push(line);
    }
    return table;
}

/// How many of each key a strip holds: 0 to 8, then "c" and "s".
constexpr int kStripCounts[kReels][11] = {{20, 14, 16, 20, 16, 23, 19, 14, 28, 30, 0},
                                          {18, 16, 19, 18, 25, 25, 13, 25, 15, 20, 6},
                                          {18, 14, 21, 16, 17, 22, 18, 23, 22, 24, 5},
                                          {21, 17, 17, 16, 22, 21, 12, 27, 20, 19, 7},
                                          {13, 10, 15, 19, 21, 32, 12, 19, 31, 27, 0}};
// Measured from the last cell of one scatter run to the first cell of the next, so at least seven
// other cells lie between them unless orderRuns has nothing else to place.
constexpr int kScatterSpacing = 8;

// Maps a column of kStripCounts, counted from 0, to its key: 0 to 8 stand for themselves, 9 gives
// the coin and 10 the scatter.
Symbol stripKey(int index) {
    if (index < kPlainCount) return index;
    return index == kPlainCount ? kCoin : kScatter;
}

struct Run {
    Symbol key;
    int length;
};

/// Runs of 1, 2 and 4 in turn, never 3.
List<Run> runsOf(Symbol key, int count) {
    // A length that no longer fits is halved until it does, which is why 3 cannot occur. A count
    // of 6 gives 1, 2, then 4 cut to 2, then 2 cut to 1. A count of 0 gives no runs.
    static constexpr int kPattern[] = {1, 2, 4, 2};
    List<Run> runs;
    for (int step = 0; count > 0; ++step) {
        int length = kPattern[step % 4];
        while (length > count)
            length /= 2;
        runs.push({key, length});
        count -= length;
    }
    return runs;
}

// Both arguments are copies that get used up. `left` must start with the full cell count of each
// key in `runs`, since it decides which key is the most urgent.
List<Run> orderRuns(List<Run> runs, std::map<Symbol, int> left) {
    List<Run> ordered;
    Symbol last;
    // Starts at the full spacing so that a scatter may open the strip.
    int sinceScatter = kScatterSpacing;
    while (!runs.empty()) {
        // The key with the most cells left goes next, so that no key is left to stand beside itself.
        int best = 0;
        for (int index : runs.indices()) {
            const Run& run = runs[index];
            if (run.key == last || (run.key == kScatter && sinceScatter < kScatterSpacing)) continue;
            // The strict comparison leaves a tie with the run that comes first in the list.
            if (best == 0 || left[run.key] > left[runs[best].key]) best = index;
        }
        // Each run left would repeat the last key or bring a scatter too early. The first is taken
        // all the same, so the loop ends and no cell of the strip is lost. The list counts from 1,
        // which leaves 0 free to mean that none was found.
        if (best == 0) best = 1;
        const Run run = runs.removeAt(best);
        left[run.key] -= run.length;
        // After a scatter the count is 1. Runs of 4 and 2 raise it to 7, which still bars the next
        // scatter; one more cell makes 8 and lets it in.
        sinceScatter = run.key == kScatter ? 1 : sinceScatter + run.length;
        last = run.key;
        ordered.push(run);
    }
    return ordered;
}

/// The strip goes round, so its last run must not meet its first.
void separateEnds(List<Run>& runs) {
    // Moves the last run into the first gap where neither neighbour has its key: A B C A becomes A
    // B A C. The run that is last afterwards may match the first one too, hence the loop.
    while (runs.size() > 2 && runs.front().key == runs.back().key) {
        const Run run = runs.back();
        int place = 2;
        while (place < runs.size() && (runs[place - 1].key == run.key || runs[place].key == run.key))
            ++place;
        // No gap suits the run, so the ends are left matching.
        if (place >= runs.size()) return;
        runs.removeAt(runs.size());
        runs.insert(place, run);
    }
}

// `reel` counts from 1. One count feeds both the runs and the tally in `left`, so the strip holds
// just as many cells of each key as the table says. Nothing is random here: a reel gets the same
// strip each time.
SymbolList buildStrip(int reel) {
    List<Run> runs;
    std::map<Symbol, int> left;
    for (int index = 0; index < 11; ++index) {
        const int count = kStripCounts[reel - 1][index];
        for (const Run& run : runsOf(stripKey(index), count))
            runs.push(run);
        left[stripKey(index)] = count;
    }
    List<Run> ordered = orderRuns(std::move(runs), std::move(left));
    separateEnds(ordered);
    SymbolList strip;
    for (const Run& run : ordered)
        for (int cell = 0; cell < run.length; ++cell)
            strip.push(run.key);
    return strip;
}

/// The free-spin dialogs, with lightning over the collect panel.
class FreeSpinDialogRozoRazedade final : public BaseFreespinDialog {
public:
    FreeSpinDialogRozoRazedade(ThemeControl& control, FreeSpinConfig config, Theme& theme)
        : BaseFreespinDialog(control, std::move(config)), theme_(theme) {}

private:
    void show(Callback<> afterIn, Callback<> layoutStep) override {
        BaseFreespinDialog::show(std::move(afterIn), std::move(layoutStep));
        // Part of the machine rather than of the scene, where it looks the same.
        reparentInPlace(theme_, kDialogZ);
    }
    void initCollectEvent() override {
        BaseFreespinDialog::initCollectEvent();
        addThemeClip(theme_, this, "tanban_shandian", {.position = onScreen(kPanelLightAt), .z = kDialogLightZ});
    }

    // A reference, so the theme has to outlive the dialog.
    Theme& theme_;
};

}

SymbolMatrix localStrip() {
    SymbolMatrix strips;
    for (int reel : range(1, kReels))
        strips.push(buildStrip(reel));
    return strips;
}

// Expects columns turned bottom row first, so that row 6, which the test leaves out, is the top
// one. A single cloud code in rows 1 to 5 is enough, and an empty grid gives false.
bool cloudsGuardBet(const SymbolMatrix& grid) {
    for (const SymbolList& column : grid)
        for (int row : column.indices())
            if (row < kRows && cloudCodeOf(column[row]).isCode()) return true;
    return false;
}

// A total equal to the wanted one counts. With 50 lines and bets of 1, 2 and 5, a total of 100
// gives index 2, while 300 is out of reach and gives nothing. The result is the cheapest fitting
// bet as long as the list rises.
std::optional<int> minBetIndex(const List<Bet>& bets, int lines, Coins total) {
    for (int index : bets.indices())
        if (bets[index].times(lines) >= total) return index;
    return std::nullopt;
}

void ThemeRozoRazedade::init() {
    up_pic = {kCoin};
    big_pic = {kScatter};
    cellSpriteScale = 0.3125;
    reelStopDur = 0.04;
    // Three scatters are needed. The zeros in colSet match reels 1 and 5, whose strips hold no
    // scatter, and the rows are the same 2 to 5 that inWindow accepts.
    specialItemConfig = {{kScatter, {.minCnt = 3, .colSet = {0, 1, 1, 1, 0}, .firstRow = 2, .lastRow = 5}}};
    isNewBonusGame = hideAdsBox = true;
    showsFastSpeed = true;
    baseMusic = "s4";
    baseMusicDelay = 2.5;
    theme_musics_add = {"bw_retrigger",
                        "n1",
                        "n3_1",
                        "n3_2",
                        "n6",
                        "n7",
                        "s0",
                        "s1",
                        "s2",
                        "s2_1",
                        "s2_2",
                        "s2_3",
                        "s3",
                        "s4",
                        "s5",
                        "w1",
                        "w_bonus",
                        "w_bonusclick",
                        "w_bonusnumberup",
                        "w_cloud_land",
                        "w_magic",
                        "w_zeushand_effect"};
    // Their pages, and the figure's still, load while the machine opens.
    for (const char* skeleton : kSkeletons)
        specialPicFileList.push_back(fmt::format("spine/{}/spine.png", skeleton));
    specialPicFileList.emplace_back("zeus_clip.png");
    ThemeModel7::init({.id = kThemeId,
                       .count = kPlainCount,
                       .lines = 50,
                       .grid = {.col = kReels, .row = kRows, .cellw = kCellWidth, .cellh = kCellHeight},
                       .specialKeys = {kScatter, kCoin},
                       .lineTable = lineTable(),
                       .paytablePages = 5});
    speedUpScaleX = notifyScaleX = winCellScaleX = kCellWidth / kEffectCellWidth;
    speedUpScaleY = notifyScaleY = winCellScaleY = kCellHeight / kEffectCellHeight;
    duration = 0.04;
    stopInterval = 0.041;
    freeSpinsDealy = 0;
    openNewScatterEffect();
    // The opening parts run at 60 frames a second: 80 frames take 1.3333 s and 105 take 1.75 s. A
    // change to a frame range needs a matching change to its time.
    freeSpinConfig = {
        .gen_path = getPic("game/"),
        .csb_file = getPic("game/free_spin"),
        .more = FreeSpinFrames{.in = {0, 80}, .inTime = 1.3333, .out = {180, 190}, .outTime = 0.2, .closeTime = 3},
        .collect = FreeSpinFrames{.in = {0, 105}, .inTime = kCollectLightAfter, .out = {180, 190}, .outTime = 0.2}};
    // Each step shares its name with a flag in the result. onSpinStop sets the flags, and the
    // handlers must erase them and call handOn so that play can continue.
    defineStep("theme_deal_delay_after_win", [this](Value& rets) { theme_deal_delay_after_win(rets); });
    defineStep("bonus_game_ready", [this](Value& rets) { bonus_game_ready(rets); });
}

// The strips are built on the first call and kept for the life of the program, so later calls only
// copy them.
std::optional<ReelStrips> ThemeRozoRazedade::getLocalReels() {
    static const SymbolMatrix kStrips = localStrip();
    return ReelStrips{.main_reel = kStrips, .free_reel = kStrips};
}

Owned<Node> ThemeRozoRazedade::getPayLineAnimate(int) {
    Owned<Node> holder = create<Node>();
    addSpineAnimation(holder, {.path = getPic("spine/symbolK/spine"), .scale = 0.675, .keep = true, .loop = true});
    return holder;
}

// Reel 3 speeds up as soon as reel 2 shows a scatter, whatever the base says. Reel 4 needs a
// scatter on reel 2 or 3 and the base's consent as well. The remaining reels follow the base.
// Scatters in the hidden rows 1 and 6 do not count.
bool ThemeRozoRazedade::checkSpeedUp(int reel) const {
    const bool state = ThemeModel7::checkSpeedUp(reel);
    const auto holdsScatter = [this](int col) {
        for (int place = 2; place <= 5; ++place)
            if (retSymbol({col, place}) == kScatter) return true;
        return false;
    };
    if (reel == 3) return holdsScatter(2);
    if (reel == 4) return (holdsScatter(2) || holdsScatter(3)) && state;
    return state;
}

void ThemeRozoRazedade::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

// Needs spinLayer to exist, so setControl runs the base first. The frame goes just above the
// columns and the floor below them; both backdrops belong to the frame, and the free-spin one
// stays hidden until enterFreeSpin.
void ThemeRozoRazedade::initFrameNodeSelf() {
    spinLayer->setY(spinLayer->y() - kReelsLowered);
    frame = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", kFrameZ);
    bgSprite = frame->descendant("bg");
    fsBg = frame->descendant("fs_bg");
    fsBg->setVisible(false);
    floorSprite = addScreenLayout(*this, spinLayer, "theme_frame/floorScene", kFloorZ);
    clouds.initZeusNode(*spinLayer);
}

// Rewrites the result in place: the server's first row, the top one, becomes row 6. Winning
// positions are turned along with the grid, or they would point at the wrong cells. A second turn
// would undo the first, which the grid_turned mark prevents.
void ThemeRozoRazedade::turnResult(Value& rets) const {
    // A result that the gate is asked about again is already turned.
    if (rets["grid_turned"]) return;
    const SymbolMatrix grid = getOppositeItemList(toMatrix(rets["item_list"]));
    Value columns = Value::list();
    for (const SymbolList& column : grid) {
        Value cells = Value::list();
        for (Symbol key : column)
            cells.push(key.toValue());
        columns.push(cells);
    }
    rets.set("item_list", columns);
    if (rets.has("win_pos_list"))
        rets.set("win_pos_list", toPairs(getOppositeWinPosList(toCells(rets["win_pos_list"]))));
    rets.set("grid_turned", true);
}

EntryAnswer ThemeRozoRazedade::onEnterTheme(Value& reply) {
    ThemeModel7::onEnterTheme(reply);
    if (reply["last_item_list"]) {
        // Just this local grid is turned; the reply itself keeps the server's order, unlike a spin
        // result in turnResult.
        const SymbolMatrix grid = getOppositeItemList(toMatrix(reply["last_item_list"]));
        canShowChangeBetNoard = cloudsGuardBet(grid);
        clouds.initEnterItemListBack(grid);
    }
    // A reply that brings free spins leaves the bet alone.
    if (reply["default_bet"] && !reply["free_spins"])
        ctl->changeBet(ctl->getBetIndex(Bet::of(reply["default_bet"].asDouble()), 1));
    // Without an activation bet, dealAboutBetChange returns before it touches the figure or the
    // tips. With one, it runs after activate_bet is stored, and its own call for the tips does
    // nothing if they are already up.
    if (const std::optional<Coins> activating = reply["activate_bet"].optInt64()) {
        initEnterTipsNode(*activating);
        activate_bet = activating;
        dealAboutBetChange();
    }
    if (reply["check_last_bet"]) clouds.checkBetSameValue = reply["check_last_bet"].asInt64();
    return EntryAnswer::GoOn;
}

void ThemeRozoRazedade::onSpinStart() {
    // Gives all 30 cells the right to one win animation; getItemAnimate takes it away again cell
    // by cell.
    canPlayNorData.clear();
    for (int col : range(1, kReels))
        for (int place : range(1, kRows))
            canPlayNorData.insert({col, place});
    removeEnterTipsNode();
    clouds.clearFeatureLayer();
    // The cloud layer hears the spin start here, after these.
    ThemeModel7::onSpinStart();
}

// The turn has to come before the gate, because the gate and later onSpinStop read rows counted
// from the bottom. `stop` is handed over to the gate, which decides when the reels may stop.
void ThemeRozoRazedade::stopControl(Value& rets, Callback<> stop) {
    turnResult(rets);
    clouds.gate(rets, std::move(stop));
}

void ThemeRozoRazedade::onSpinStop(Value& rets) {
    if (rets["check_last_bet"]) clouds.checkBetSameValue = rets["check_last_bet"].asInt64();
    const SymbolMatrix grid = toMatrix(rets["item_list"]);
    canShowChangeBetNoard = cloudsGuardBet(grid);
    // The extra flag makes the bonus_game_ready step run, so the scatters play before the bonus
    // game opens.
    if (rets["bonus_game"]) rets.set("bonus_game_ready", true);
    scatterList.clear();
    for (int col : grid.indices())
        for (int place : grid[col].indices())
            if (grid[col][place] == kScatter) scatterList[{col, place}] = false;
    // Counts scatters in all six rows. A result that carries free spins gives 0, which switches
    // the glow off in the step below and in playTheItemNotifyEffect.
    scatterCount = rets["free_spins"] ? 0 : static_cast<int>(scatterList.size());
    // Set before the base call, which works on the same result and must find the flag there.
    rets.set("theme_deal_delay_after_win", true);
    ThemeModel7::onSpinStop(rets);
}

// The clip loops in the feature layer until that layer is cleared, which happens at the next spin
// start and on entering or leaving free spins.
void ThemeRozoRazedade::glow(CellPos pos) {
    addThemeClip(*this, clouds.getFeatureLayer(), "scatter_guang", {.position = getCellPos(pos), .end = ClipEnd::Loop});
}

// Marks a scatter as glowing before its clip starts, so a repeat of this step adds no second one.
// handOn is called with or without scatters; otherwise the round would wait here.
void ThemeRozoRazedade::theme_deal_delay_after_win(Value& rets) {
    rets.erase("theme_deal_delay_after_win");
    if (scatterCount > 0)
        for (auto& [pos, glowing] : scatterList)
            if (inWindow(pos) && !std::exchange(glowing, true)) glow(pos);
    handOn();
}

Cells ThemeRozoRazedade::scattersInWindow() const {
    Cells found;
    for (const auto& [pos, glowing] : scatterList)
        if (inWindow(pos)) found.push(pos);
    return found;
}

void ThemeRozoRazedade::bonus_game_ready(Value& rets) {
    quor::stopBackgroundMusic();
    rets.erase("bonus_game_ready");
    for (CellPos pos : scattersInWindow())
        animateItem("ss", pos, true);
    playMusic("s1");
    handOn(kBonusReady);
}

// Responds to the kind "ss" alone, and only when asked to play; anything else takes 0 s. The
// symbol is hidden first because the clip replaces it and holds its last frame.
std::optional<double> ThemeRozoRazedade::animateItem(Symbol kind, CellPos pos, bool play) {
    if (kind != "ss" || !play) return 0;
    retCell(pos)->sprite->setVisible(false);
    addThemeClip(*this, animateNode(), "scatter", {.position = getCellPos(pos), .end = ClipEnd::Hold});
    playMusic("s1", true);
    return kFeaturePause;
}

// Keys 0 to 4 have a skeleton each, while 5 to 8 share "symbol" and pick the animation named after
// them: 3 plays "animation" of i_3, 7 plays "7" of symbol. Scatters, wilds and cells that have
// already played this spin get nothing. The answer is empty in all cases, since the clip is
// started right here.
ItemAnimation ThemeRozoRazedade::getItemAnimate(Symbol key, CellPos pos, const WinShow&) {
    const bool plain = key.isNumber() && key.number() >= 0 && key.number() < kPlainCount;
    if ((!plain && key != kCoin) || !canPlayNorData.contains(pos)) return {};
    std::string skeleton = "symbol", animation = "animation";
    if (key == kCoin)
        skeleton = "i_c";
    else if (key.number() <= 4)
        skeleton = fmt::format("i_{}", key.number());
    else
        animation = key.text();
    addThemeClip(*this, animateNode(), skeleton,
                 {.position = getCellPos(pos), .animation = animation, .end = ClipEnd::Loop});
    retCell(pos)->sprite->setVisible(false);
    canPlayNorData.erase(pos);
    return {};
}

void ThemeRozoRazedade::showAllItem(bool drawing) {
    // The line cycle leaves the symbols under win animations hidden.
    if (!drawing) ThemeModel7::showAllItem(false);
}

// The symbol gives way to the clip for 0.7 s, and the glow begins at the moment it returns. Hidden
// rows are skipped.
HideSelf ThemeRozoRazedade::playTheItemNotifyEffect(Symbol, CellPos pos, ItemState) {
    if (!inWindow(pos)) return {};
    addThemeClip(*this, animateNode(), "scatter_notify", {.position = getCellPos(pos)});
    hideTheItem(pos, kNotifyHide);
    if (scatterCount > 0) after(kNotifyHide, [this, pos] { glow(pos); });
    return {};
}

Owned<BaseFreespinDialog> ThemeRozoRazedade::makeFreeSpinDialog() {
    return create<FreeSpinDialogRozoRazedade>(*ctl, freeSpinConfig.value(), *this);
}

Ref<BaseFreespinDialog> ThemeRozoRazedade::showFreeSpinDialog(const FreeSpinScreen& given, FreeSpinKind kind) {
    // A copy, because the collect case puts its own coin format into it.
    FreeSpinScreen screen = given;
    const Owned<BaseFreespinDialog> dialog = makeFreeSpinDialog();
    switch (kind) {
    case FreeSpinKind::Start: dialog->showStart(screen); break;
    case FreeSpinKind::More:
        dialog->showMore(screen);
        stopMusic("s0");
        playMusic("s2_2");
        break;
    case FreeSpinKind::Collect: {
        screen.parseCoins = call([](Coins coins) { return FONTS::format(coins, NumberStyle::Full); });
        // Worked out when the dialog opens and kept for the callback, so later changes to the win
        // or the bet do not matter. A missing win counts as 0, and a win equal to the limit is not
        // small.
        const bool isSmall =
            ctl->freewin.value_or(0) < timesCoins(ctl->getCurTotalBet(), economy().FREESPIN_WIN_RATIO[1]);
        dialog->showCollect(screen, call([this, isSmall] {
                                if (isSmall) playMusic("s4");
                            }));
        break;
    }
    }
    return dialog;
}

void ThemeRozoRazedade::enterFreeSpin() {
    // The backdrop and the clearing are done on the first entry only, while the base is called
    // each time. hideFreeSpinNode resets the mark for the next round of free spins.
    if (!std::exchange(isEnteredFree, true)) {
        fsBg->setVisible(true);
        clouds.clearCloudLayer();
        clouds.clearFeatureLayer();
    }
    ThemeModel7::enterFreeSpin();
}

void ThemeRozoRazedade::hideFreeSpinNode() {
    isEnteredFree = false;
    fsBg->setVisible(false);
    clouds.clearCloudLayer();
    clouds.clearFeatureLayer();
    ThemeModel7::hideFreeSpinNode();
}

// The bet guard and the activation tips.

void ThemeRozoRazedade::guardBetChange(BetChange kind, Callback<> proceed) {
    // A change by index is never warned about. The other kinds go through raiseBet, and for Max
    // the given `proceed` is replaced by a change to the bet picked below.
    if (kind == BetChange::Index) return proceed();
    Callback<> change = proceed;
    if (kind == BetChange::Max) {
        // Chosen at the press, so that coins won while the warning is up do not move it: with coins for no bet,
        // the highest one.
        int index = ctl->unlockBets.size();
        // Walks down from the highest unlocked bet to one that the coins cover. With 50 lines,
        // bets of 1, 2, 5 and 10 and 300 coins, 500 is too much and 250 fits, so index 3 wins.
        // With 40 coins the walk ends at index 1, which is still too dear, and the next test goes
        // back to index 4.
        while (index > 1 && ctl->unlockBets[index].times(ctl->payline + featurelines) > User::getInstance().coins)
            --index;
        if (ctl->unlockBets[index].times(ctl->payline + featurelines) > User::getInstance().coins)
            index = ctl->unlockBets.size();
        if (ctl->footer && ctl->footer->maxStateSprite) ctl->footer->maxStateSprite->setVisible(false);
        change = call([this, index] {
            ctl->changeBet(index);
            ctl->footer->setMaxBetBtnEnable({.enable = false, .withLight = true, .checkPlus = true});
        });
    }
    raiseBet(change);
}

// The guard is dropped as the warning opens, not when it is answered, so one result warns at most
// once, even after a cancel. The next result or entry sets it anew.
void ThemeRozoRazedade::raiseBet(Callback<> proceed) {
    if (!std::exchange(canShowChangeBetNoard, false)) return proceed();
    showChangeBetNode(std::move(proceed));
}

void ThemeRozoRazedade::showChangeBetNode(Callback<> proceed) {
    if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(kRaisedHeaderZ);
    Owned<LayoutNode> made = create<LayoutNode>(getPic("theme_frame/Node_tips"));
    // Kept before the node moves into the scene, which owns it from then on; the buttons reach it
    // through this reference and test it first.
    warning_ = made;
    warning_->node->setScale(kArtScale);
    warning_->node->setPosition(onScreen(kScreenCentre));
    quor::scene()->addChild(std::move(made), kWarningZ);
    warning_->onClick("btn_cancel", [this] {
        if (warning_) warning_->removeFromParent();
    });
    warning_->onClick("btn_proceed", [this, proceed] {
        proceed();
        if (warning_) warning_->removeFromParent();
    });
}

std::optional<int> ThemeRozoRazedade::getMinBet(Coins total) const {
    return minBetIndex(ctl->unlockBets, ctl->payline + featurelines, total);
}

// A bet equal to the activation amount already lights the figure. Below it the figure turns grey
// and the tips come up.
void ThemeRozoRazedade::dealAboutBetChange() {
    ThemeModel7::dealAboutBetChange();
    if (!activate_bet) return;
    if (ctl->getCurTotalBet() >= *activate_bet) {
        clouds.setStatus(FigureStatus::Light);
        removeEnterTipsNode();
    } else {
        clouds.setStatus(FigureStatus::Grey);
        initEnterTipsNode(*activate_bet);
    }
}

// Does nothing when no unlocked bet reaches the amount, when tips are already up or when the
// current bet is high enough, so it may be called repeatedly.
void ThemeRozoRazedade::initEnterTipsNode(Coins activating) {
    const std::optional<int> index = getMinBet(activating);
    if (!index || EnterTipsNode || activating <= ctl->getCurTotalBet()) return;
    EnterTipsNode =
        spinLayer->add<Layout>({.position = {getWidth() / 2, getHeight() / 2}, .scale = kArtScale, .z = kTipsZ},
                               getPic("theme_frame/Node_active"));
    EnterTipsNode->descendant<Label>("label_coins")
        ->setText("$" + FONTS::format(activating, activating > kFullUpTo ? NumberStyle::Short : NumberStyle::Full));
    // The wanted bet is looked up again inside the callback, since the warning may delay it and
    // the unlocked bets may differ by then. Cancelling leaves the bet as it was.
    EnterTipsNode->descendant<Control>("btn_activa")->onClick(call([this, activating] {
        playMusic("game2");
        removeEnterTipsNode();
        raiseBet(call([this, activating] {
            if (const std::optional<int> wanted = getMinBet(activating)) ctl->changeBet(*wanted);
            if (ctl->footer) ctl->footer->setMinBetBtnEnable(true);
        }));
    }));
}

// Empties the field at once although the node takes 0.4 s to fade, so a second call does nothing
// and new tips can appear in the meantime.
void ThemeRozoRazedade::removeEnterTipsNode() {
    if (const Ref<Layout> tips = std::exchange(EnterTipsNode, {}))
        tips->run(act::sequence(act::fadeOut(kTipsFade), act::removeSelf()));
}

const RegisterTheme<ThemeRozoRazedade> registered{kThemeId};

}
