/*
 * Runs a three-reel slot machine in which the diamond symbols in the window win one of six jackpot
 * levels by their number. A spin result is read in onSpinStop, which gathers the diamonds into
 * jackpotList; the reel hooks then use that list for anticipation and landing effects, and the
 * jackpot_game step pays the prize off. Beside the reels, a timer turns between a board of all
 * levels and a display of one level at a time. Both show levelPrize and go through rollLabel,
 * which keeps the last value of each label in shownCoins. Apart from the spins, a ticker panel
 * slides in and out with invented winners, in a cycle that its two slide methods keep alive by
 * calling each other.
 */
#include "Themes_free/ClassicSlots/ThemeClassicSlots.h"
#include "Model/Amounts.h"
#include "Model/Numbers.h"

#include "Controllers/Quests/BlastController.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ReelColumn.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/PickBonusLines.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/common/LayoutNode.h"
#include "UI/common/LazySprite.h"
#include "Utils/CoinFlight.h"
#include "Utils/CountUp.h"
#include "Utils/Effects.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Text.h"
#include "dataconfig/Economy.h"
#include "dataconfig/orvane_fbDef.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/Label.h"
#include "engine/widgets/Control.h"
#include "shell/Files.h"

#include <fmt/core.h>

#include <algorithm>

namespace casino::classic_slots {

namespace {

// The limit itself is still written in full: 1,000,000,000 keeps all its digits, and the short
// form begins one coin above it.
constexpr Coins kShortFrom = 1'000'000'000;
constexpr double kFlipEvery = 5, kEntryFlip = 0.04;
// Views 4 to 9 are the diamond counts of levels 1 to 6, so levelOf turns a view into its level.
// The board must stay outside that range, because levelOf(10) is 7, which is no level.
constexpr int kBoardView = 10, kHighestView = 9, kLowestView = 4;
constexpr double kSparkleAfter = 0.98;
constexpr double kRollFrom = 0.8, kRollTime = 5, kRollRate = 34;
// kLocked is also state: setLevelLook reads it back from the count label to learn whether the
// level was locked before. The two colours must therefore differ.
constexpr Color kLocked{120, 120, 120}, kUnlockedCount{255, 255, 255};
constexpr double kTipFade = 0.5, kTipHold = 8;
constexpr double kMusicAfterEntry = 5.5;
constexpr double kAnticipationLight = 1.15;
// The steps add up to zero (-5 + 8 - 6 + 4 - 1), so a column ends where it began. With another sum
// the reel would drift a little further at each stop.
constexpr std::array<double, 5> kBounce{-5, 8, -6, 4, -1};
constexpr double kBounceStep = 0.08;
constexpr double kLoopAfter = 1.8;
constexpr double kLayerAfter = 3;
constexpr int kLayerZ = 150;
constexpr double kLayerShine = 153;
constexpr double kParticlesAfter = 1.25, kRemoveAfterArrival = 0.3;
constexpr double kSlide = 0.8, kTickerHolds = 2.5;
/// Where the panel waits between its shows: past the right edge of the screen, in the frame's units.
constexpr Vec2 kTickerAway{800, 0};
constexpr Vec2 kTabletTicker{640, 140};
/// How far past the screen's right edge the panel waits, at the least.
constexpr double kTickerClear = 10;
constexpr double kAvatarSize = 81;
constexpr int kNameSize = 25, kNameWidth = 16;

/// The skeletons' animations of the value symbols, by key.
const std::map<Symbol, std::string_view> kSymbolAnimations{{1, "2"}, {2, "1"}, {3, "3"},   {4, "5"},
                                                           {5, "4"}, {6, "6"}, {"w", "7"}, {"j", "8"}};

// The ticker picks one of these as the bet its invented winner played; getJackpotPriceCoins
// chooses between this list and the larger one.
const List<Coins> CLASSIC_SLOTS_TICKER_SMALL_BETS{10,   50,   100,  200,  300,  500,   600,   800,   1000,  1500,
                                                  2000, 2500, 3000, 5000, 7500, 10000, 12000, 15000, 20000, 25000};
const List<Coins> CLASSIC_SLOTS_TICKER_LARGE_BETS{35000,   50000,   75000,   100000,  150000,  250000,  300000,
                                                  375000,  500000,  750000,  1000000, 1200000, 1500000, 1800000,
                                                  2000000, 2500000, 3000000, 3500000, 3750000, 4000000, 5000000,
                                                  6000000, 7500000, 8000000, 9000000, 10000000};
/// By the diamonds of the levels that the ticker announces, 7 to 9.
const std::map<int, int> CLASSIC_SLOTS_TICKER_FACTORS{{7, 25}, {8, 50}, {9, 1000}};
// A ticker prize is bet times this times the factor of the count: a bet of 10 with 7 diamonds
// gives 10 * 100 * 25 = 25,000, before the pool is added.
constexpr int kTickerBase = 100;

// One strip per reel. On each, j, w and j stand together, so three rows over them hold three
// diamonds, and three such reels give the nine of the highest level.
const List<SymbolList> kStrips{
    {0, "j", "w", "j", 0, 5, 0, 6, 0, 3, 0, 1, 0, 5, 0, 4, 0, 3, 0, 5, 0, 1, 0, 2, 0, 4, 0, 1, 0, 3, 0, 4},
    {0, "j", "w", "j", 0, 5, 0, 2, 0, 1, 0, 3, 0, 5, 0, 2, 0, 4, 0, 3, 0, 4, 0, 5, 0, 6, 0, 4, 0, 2, 0, 5},
    {0, "j", "w", "j", 0, 4, 0, 5, 0, 5, 0, 2, 0, 6, 0, 5, 0, 4, 0, 3, 0, 3, 0, 2, 0, 4, 0, 5, 0, 1, 0, 2}};

// Counts 4 to 9 give levels 1 to 6. Three diamonds or fewer give 0 or less, so callers must check
// or clamp the result before they index a level table with it.
int levelOf(int count) {
    return count - kCountOverLevel;
}

}

std::string coinsText(Coins amount) {
    return "$" + (amount > kShortFrom ? FONTS::format(amount, NumberStyle::TwoDecimals) : FONTS::formatFull(amount));
}

void ThemeClassicSlots::initValue() {
    theme_jackpot_pool = List<Coins>::filled(kLevels, 0);
    jackpotCnt = 0;
    jackpotList.clear();
    jackpotWin = 0;
    // isLocked and minTotalBet read the table through this pointer. Both tables live as long as
    // the program, so the pointer needs no ownership.
    minBets = economy().NUMBERICAL_VALUE_VERSION > 1 ? &CLASSIC_SLOTS_MIN_BET_TABLE_2 : &CLASSIC_SLOTS_MIN_BET_TABLE;
}

void ThemeClassicSlots::init() {
    initValue();
    specials_pic = {"j"};
    specialItemConfig = {{"j", {.minCnt = 5, .colSet = {1, 1, 4}, .firstRow = 2, .lastRow = 4}}};
    cellSpriteScale = 0.3125;
    featurelines = 95;
    hideAdsBox = true;
    blinksScatters = animatesWilds = false;
    theme_musics = {"n1",         "n6",   "n7",   "reel_stop",    "s101",      "s102",           "s103",
                    "s104",       "s105", "t1_w", "w_anticipate", "w_jackpot", "w_jackpotclose", "w_jackpotopen",
                    "w_redeffect"};
    specialPicFileList = {"spine/symbol/spine.png",        "spine/symbol_l/spine.png",
                          "spine/j_notify/spine.png",      "spine/w_notify/spine.png",
                          "spine/dengguang/spine.png",     "spine/jackpot_baoshi/spine.png",
                          "spine/diamond/spine.png",       "spine/qipan_saoguang/spine.png",
                          "spine/diamond_board/spine.png", "spine/tankuang_zhuanguang/spine.png"};
    ThemeModel7::init({.id = kThemeId,
                       .count = 7,
                       .lines = 5,
                       .grid = {3, 5, 154, 50.625},
                       .specialKeys = {"w", "j"},
                       .lineTable = payLinesOf("111 222 333 123 321")});
    freeSpinsDealy = 0;
    const FreeSpinFrames frames{.in = {0, 110}, .inTime = 2, .out = {120, 130}, .outTime = 1.0 / 6, .closeTime = 2.5};
    freeSpinConfig = FreeSpinConfig{.gen_path = getPic("csb/"),
                                    .csb_file = getPic("csb/freespin"),
                                    .start = frames,
                                    .more = frames,
                                    .collect = frames};
    openNewScatterEffect();
    // The name must match the key that onSpinStop sets in the reply when the server sends jackpot
    // coins.
    defineStep("jackpot_game", [this](Value& rets) { jackpot_game(rets); });
    preLoadResAsync();
}

void ThemeClassicSlots::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

std::optional<ReelStrips> ThemeClassicSlots::getLocalReels() {
    return ReelStrips{.main_reel = kStrips, .free_reel = kStrips};
}

void ThemeClassicSlots::initFrameNodeSelf() {
    addScreenLayout(*this, spinLayer, "theme_frame/floor", -1);
    frameNode = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ - 1);
    // The pictures are pushed in line order, so that showLines can be indexed by the line number
    // of a win. They stay hidden until drawAnimate shows the winning ones.
    for (int line : range(1, static_cast<int>(lines.size()))) {
        const Ref<Node> sprite = frameNode->descendant("lines")->child(std::to_string(line));
        sprite->setVisible(false);
        showLines.push(sprite);
    }
    initLevelDisplays();
    const Vec2 centre = pointIn(*spinLayer, *this, onScreen({400, 225}));
    for (int ambient : range(1, 4))
        addThemeClip(*this, spinLayer, "diamond",
                     {.position = centre,
                      .z = SpinLayer::kEffectsZ,
                      .animation = fmt::format("animation{}", ambient),
                      .end = ClipEnd::Loop});
    addThemeClip(*this, spinLayer, "qipan_saoguang",
                 {.position = {getWidth() / 2, getHeight() / 2}, .z = SpinLayer::kEffectsZ, .end = ClipEnd::Loop});
    after(0, [this] { showTip(); });
    ticker = frameNode->descendant("jackpot_price");
    // A tablet's side bar covers the panel's place, and leaves room below the reels.
    if (quor::padScaleY()) ticker->setPosition(kTabletTicker);
    // The resting place is read only after the tablet's move above, since the hidden place is
    // worked out from it.
    tickerShown = ticker->position();
    tickerHidden = tickerShown + kTickerAway;
    // A tablet shows the frame larger, so that the away spot would leave the panel's edge on the screen, under the
    // widgets of the side bar: it waits wholly past the edge.
    const Node& frame = *ticker->parent();
    // Both values are in the frame's units: the left edge of what the panel draws, and the right
    // edge of the screen. With the panel at 300, its drawn left at 200 and the edge at 1100, the
    // hidden x is 300 + 900 + 10 = 1210, which puts the drawn left at 1110. The usual offset would
    // give only 1100.
    const double from = frame.toLocal({drawnBox(*ticker).x, 0}).x, edge = frame.toLocal({quor::winSize().width, 0}).x;
    tickerHidden.x = std::max(tickerHidden.x, tickerShown.x + edge - from + kTickerClear);
    // The widgets beside the reels keep off where the panel shows and its way in, though it is away when they find
    // their room.
    keepSideRoom(*this, *ticker, tickerShown, tickerHidden);
    // One cycle of shows and hides runs on the panel for as long as the machine is open.
    hideOneJackpotPrice();
}

// The level displays.

void ThemeClassicSlots::initLevelDisplays() {
    // While the blast event runs its node stands over the panels' column, and the stars are away (as the machine hides
    // them then): the panels stand in the stars' room, above the node.
    const bool aboveBlast = BlastController::getInstance().isBlastAvailable();
    // The layout holds two copies of each display, with and without the suffix. One pair is hidden
    // here, and the members are bound to the other, so later code needn't know which is in use.
    const std::string_view place = aboveBlast ? "_high" : "";
    const std::string_view unused = aboveBlast ? "" : "_high";
    for (std::string_view panel : {"jackpot_node", "jackpot_all_node"}) {
        frameNode->descendant(fmt::format("{}{}", panel, unused))->setVisible(false);
        frameNode->descendant(fmt::format("{}{}", panel, place))->setVisible(true);
    }
    jackpotNode = frameNode->descendant(fmt::format("jackpot_node{}", place));
    jackpotNode_All = frameNode->descendant(fmt::format("jackpot_all_node{}", place))->child("turn_node");
    jackpotNode_All->setVisible(false);
    // The board turns in over the single display, which the widgets beside the reels see at entry: they keep off both.
    keepSideRoom(*this, *jackpotNode_All);
    // These two labels serve every single-level view. Only their text and colours change as the
    // index moves.
    singleCount = jackpotNode->descendant("turn_node")->child("label_count");
    singleCoins = jackpotNode->descendant("turn_node")->child("label_coins");
    // Zero matches the initial contents of shownCoins, which must agree with the labels before the
    // first roll.
    for (int level : range(1, kLevels))
        jackpotNode_All->child(std::to_string(level + kCountOverLevel))
            ->child<Label>("label_coins")
            ->setText(coinsText(0));
    const Ref<Control> touch = jackpotNode->descendant<Control>("btn_touch");
    touch->onClick(call([this] {
        // A touch in the middle of a flip is dropped whole. Otherwise turnToIndex would refuse it
        // while the tip still toggled.
        if (flipping) return;
        turnToIndex();
        // The countdown starts anew, so the view that the player has just turned to stays for a
        // full interval.
        restartFlipTimer();
        toggleTip();
    }));
    flipTimer = add<Node>({.name = "flipTimer"});
    restartFlipTimer();
}

void ThemeClassicSlots::restartFlipTimer() {
    // The timer node runs nothing but this loop, so stopping all its actions cannot harm another
    // one. Without the stop, each restart would add a second loop of flips.
    flipTimer->stopAllActions();
    flipTimer->run(act::forever(act::sequence(act::delay(kFlipEvery), call([this] { turnToIndex(); }))));
}

// The prize is the pool plus the bet times the level's multiplier. For level 3, a pool of 30,000
// and a bet of 1,000 give 30,000 + 1,000 * 10 = 40,000. Before a control is set the bet counts as
// 0, which leaves the pool alone.
Coins ThemeClassicSlots::levelPrize(int level) const {
    const Coins totalBet = ctl ? ctl->getCurTotalBet() : 0;
    return theme_jackpot_pool[level] + timesCoins(totalBet, CLASSIC_SLOTS_JACKPOT_MULTIPLIERS[level]);
}

bool ThemeClassicSlots::isLocked(int level) const {
    const Coins totalBet = ctl ? ctl->getCurTotalBet() : 0;
    // A bet equal to the minimum unlocks the level. With the first table, a bet of 100,000 opens
    // level 4 (50,000) but leaves level 5 (150,000) locked. Levels whose minimum is 0 are open at
    // any bet.
    return totalBet < (*minBets)[level];
}

// Turns to the next view by squeezing the current one flat, swapping the two nodes at half time
// and stretching the new one. Calls during a flip are ignored, so the index can't move while the
// callbacks of the running flip still depend on it.
void ThemeClassicSlots::turnToIndex(double seconds) {
    if (flipping) return;
    flipping = true;
    // The view that squeezes away is the one in sight before the index moves on.
    const Ref<Node> single = jackpotNode->descendant("turn_node");
    Node& shown = viewIndex == kBoardView ? *jackpotNode_All : *single;
    // The cycle is 10, 9, 8, 7, 6, 5, 4 and back to 10. From the initial 4 the first flip
    // therefore leads to the board.
    viewIndex = viewIndex == kBoardView ? kHighestView : viewIndex == kLowestView ? kBoardView : viewIndex - 1;
    const Ref<Node> coming = viewIndex == kBoardView ? jackpotNode_All : single;
    // Between two single levels, shown and coming are the same node: it is squeezed, given its new
    // text at half time and stretched again.
    shown.run(act::scaleTo(seconds / 2, 1, 0));
    after(seconds / 2, [this, coming, seconds] {
        for (const Ref<Node>& view : {jackpotNode_All, jackpotNode->descendant("turn_node")})
            view->setVisible(view == coming);
        coming->setScale(1, 0);
        coming->run(act::scaleTo(seconds / 2, 1, 1));
        // Silent, because the single labels still carry the colours of the level shown before. A
        // change of colour here means another level, not one that has just locked or unlocked.
        showView(false);
    });
    after(seconds, [this] { flipping = false; });
    // The delay counts from the start of the flip, whatever its length; a normal flip of 0.5 s is
    // over by then. The index is read when the callback runs, so the sparkle goes to the view it
    // names at that time.
    after(kSparkleAfter, [this] {
        if (viewIndex != kBoardView) {
            addThemeClip(*this, jackpotNode->descendant("turn_node")->child("diamond"), "jackpot_baoshi");
            return;
        }
        for (int level : range(1, kLevels))
            addThemeClip(*this, jackpotNode_All->child(std::to_string(level + kCountOverLevel))->child("diamond"),
                         "jackpot_baoshi");
    });
}

void ThemeClassicSlots::showView(bool withSound) {
    if (viewIndex == kBoardView) {
        for (int level : range(1, kLevels)) {
            // The board rolls back up to the values it already had: the stored value is lowered to
            // four fifths, and rollLabel counts from there. A row of 1,000 runs from 800 to 1,000;
            // a row of 0 is just written.
            const Coins last = shownCoins[level - 1];
            shownCoins[level - 1] = platform::roundToInt64(static_cast<double>(last) * kRollFrom);
            rollLabel(level, last, true);
        }
        return;
    }
    freshLabelCoinsByIndex(levelOf(viewIndex), true, withSound);
}

void ThemeClassicSlots::freshLabelCoinsByIndex(int level, bool roll, bool withSound) {
    // While the board is in view its index maps to level 7, so callers can pass levelOf(viewIndex)
    // without checking which display is shown.
    if (level < 1 || level > kLevels || viewIndex == kBoardView) return;
    const Ref<Label> count = singleCount.as<Label>();
    count->setText(std::to_string(level + kCountOverLevel));
    setLevelLook(*singleCount, *singleCoins, level, withSound);
    const Coins prize = levelPrize(level);
    // A single level always rolls in from four fifths of its prize.
    shownCoins[kLevels] = roll ? platform::roundToInt64(static_cast<double>(prize) * kRollFrom) : prize;
    // Slot 7 is the single display, whatever level it shows at the moment.
    rollLabel(kLevels + 1, prize, roll);
}

// Brings all six rows up to date even while the board is hidden, so that showView can later roll
// from the stored values. Sounds are held back then, as the single display plays its own.
void ThemeClassicSlots::freshJackpotAllLabels(bool roll, bool withSound) {
    for (int level : range(1, kLevels)) {
        const Ref<Node> row = jackpotNode_All->child(std::to_string(level + kCountOverLevel));
        setLevelLook(*row->child("label_count"), *row->child("label_coins"), level,
                     withSound && viewIndex == kBoardView);
        rollLabel(level, levelPrize(level), roll);
    }
}

void ThemeClassicSlots::setLevelLook(Node& countLabel, Node& coinsLabel, int level, bool withSound) {
    const bool locked = isLocked(level);
    // The former state is taken from the colour before it is overwritten. A count label in any
    // colour but kLocked counts as unlocked.
    const bool wasLocked = countLabel.color() == kLocked;
    countLabel.setColor(locked ? kLocked : kUnlockedCount);
    coinsLabel.setColor(locked ? kLocked : CLASSIC_SLOTS_JACKPOT_COLORS[level]);
    if (withSound && wasLocked != locked) playMusic(locked ? "w_jackpotclose" : "w_jackpotopen");
}

/// Slots 1 to 6 are the board's labels, 7 the single display's.
void ThemeClassicSlots::rollLabel(int slot, Coins value, bool roll) {
    const Ref<Label> label =
        slot > kLevels ? singleCoins.as<Label>()
                       : jackpotNode_All->child(std::to_string(slot + kCountOverLevel))->child<Label>("label_coins");
    Coins& shown = shownCoins[slot - 1];
    // The target is stored at once, while the label may still be counting. A new value that
    // arrives during a roll is thus compared with the old target, not with the number on the
    // screen.
    const Coins from = std::exchange(shown, value);
    // Only a rise is rolled. A prize that falls, as after a lower bet or an emptied pool, is
    // written directly.
    if (roll && value > from) {
        LABEL::updateLongTimeNew(label, from, value - from, kRollRate, kRollTime,
                                 call([](Coins amount) { return coinsText(amount); }));
        return;
    }
    // Ends a roll that may still run on the label; its next update would otherwise overwrite the
    // text set below.
    label->clearUpdate();
    label->setText(coinsText(value));
}

void ThemeClassicSlots::showTip() {
    std::string picture = getPic("tips/tip.png");
    if (economy().NUMBERICAL_VALUE_VERSION > 1 && files().exists(getPic("newNumberical/tip.png")))
        picture = getPic("newNumberical/tip.png");
    // The sprite is made once and reused, so the picture chosen at the first call stays for good.
    if (!frametip) frametip = frameNode->descendant("tip")->add<Sprite>({}, picture);
    frametip->stopAllActions();
    frametip->setOpacity(0);
    // Set before the fade begins, so a touch during the fade-in already counts as closing the tip.
    is_jackpot_show = true;
    frametip->run(act::sequence(act::fadeIn(kTipFade), act::delay(kTipHold), act::fadeOut(kTipFade),
                                call([this] { is_jackpot_show = false; })));
}

void ThemeClassicSlots::toggleTip() {
    if (!frametip) return;
    if (!is_jackpot_show) return showTip();
    // stopAllActions drops the callback that would have cleared this flag at the end of showTip's
    // sequence, so it has to be cleared by hand.
    is_jackpot_show = false;
    frametip->stopAllActions();
    frametip->run(act::fadeOut(kTipFade));
}

// Play.

void ThemeClassicSlots::dealAboutBetChange() {
    ThemeModel7::dealAboutBetChange();
    // The frame is built in setControl, and until then there are no labels to refresh.
    if (!frameNode) return;
    freshLabelCoinsByIndex(levelOf(viewIndex), true, true);
    freshJackpotAllLabels(true, true);
}

void ThemeClassicSlots::adjustTheme(Value& reply) {
    ThemeModel7::adjustTheme(reply);
    // A list shorter than six leaves the remaining levels as they were, while an amount that can't
    // be read becomes 0.
    if (const Value pool = reply["theme_jackpot_pool"])
        for (int level : range(1, std::min(kLevels, pool.size())))
            theme_jackpot_pool[level] = replyCoins(pool[level], "jackpot pool").value_or(0);
}

EntryAnswer ThemeClassicSlots::onEnterTheme(Value& reply) {
    const EntryAnswer answer = ThemeModel7::onEnterTheme(reply);
    if (!reply["free_spins"]) after(kMusicAfterEntry, [this] { playMusic("s4"); });
    // The machine opens on the board: the first flip takes only 0.04 s. The rows are filled right
    // after this call, before the half-time callback at 0.02 s rolls them from four fifths of
    // those values.
    if (viewIndex != kBoardView) turnToIndex(kEntryFlip);
    freshJackpotAllLabels(false, false);
    return answer;
}

void ThemeClassicSlots::onSpinStart() {
    for (const Ref<Node>& line : showLines)
        line->setVisible(false);
    for (const Ref<Node>& animation : ani_list)
        if (animation) animation->removeFromParent();
    ani_list.clear();
    playMusic(fmt::format("s10{}", rng().between(1, 5)));
    // Only a fully visible tip is sent away by a spin. One that is still fading in or out carries
    // on with its own sequence.
    if (frametip && is_jackpot_show && frametip->opacity() == 255) {
        is_jackpot_show = false;
        frametip->stopAllActions();
        frametip->run(act::fadeOut(kTipFade));
    }
    ThemeModel7::onSpinStart();
}

void ThemeClassicSlots::onSpinStop(Value& rets) {
    jackpotList.clear();
    // The list and count must be ready before the base call at the end, because the reel hooks
    // read them. Only rows 2 to 4 count; diamonds in the outer rows of the five-row grid win
    // nothing.
    const SymbolMatrix matrix = toMatrix(rets["item_list"]);
    for (int reel : matrix.indices())
        for (int row : matrix[reel].indices())
            if (inWindow({reel, row}) && isDiamond(matrix[reel][row])) jackpotList.push({reel, row});
    jackpotCnt = jackpotList.size();
    jackpotWin = 0;
    if (const std::optional<Coins> coins = replyCoins(rets["theme_jackpot_coins"], "jackpot coins")) {
        rets.set("jackpot_game", true);
        // With three diamonds or fewer the coins simply join the total win: 200 won on lines and
        // 500 here make 700. From four on they are kept apart in jackpotWin for the jackpot panel.
        if (jackpotCnt < kCountOverLevel + 1)
            rets.set("total_win", rets["total_win"].asInt64() + *coins);
        else
            jackpotWin = *coins;
    }
    // The pools are taken out of the reply, so the base class no longer finds them there. The
    // displays keep the old amounts until finishJackpot or a bet change refreshes them.
    if (const Value pool = rets.take("theme_jackpot_pool"))
        for (int level : range(1, std::min(kLevels, pool.size())))
            theme_jackpot_pool[level] = replyCoins(pool[level], "jackpot pool").value_or(0);
    deal_s_notify();
    ThemeModel7::onSpinStop(rets);
}

void ThemeClassicSlots::deal_s_notify() {
    const auto holds = [this](int reel) {
        return std::ranges::any_of(jackpotList, [reel](CellPos pos) { return pos.col == reel; });
    };
    // Counts the unbroken run of reels with a diamond from the left. Diamonds on reels 1 and 3
    // give 1, and close_three is then true because reel 2 has none.
    link_to = 0;
    while (link_to < col && holds(link_to + 1))
        ++link_to;
    close_three = !holds(1) || !holds(2);
}

bool ThemeClassicSlots::checkSpeedUp(int reel) const {
    // Only the last reel can be held back, and only when both reels before it hold a diamond or a
    // wild.
    if (reel != 3 || close_three || !ctl) return false;
    // A wild counts as a diamond, but one of the first two reels must show the diamond itself.
    return std::ranges::any_of(jackpotList,
                               [this](CellPos pos) { return pos.col < 3 && retSymbol(pos) == Symbol("j"); });
}

std::optional<double> ThemeClassicSlots::getReelStopDelay(int reel, bool speedUp, bool fastStopped) {
    if (!speedUp || fastStopped) {
        stopMusic("b1");
        return std::nullopt;
    }
    const Ref<Clip> light =
        addThemeClip(*this, animateNode(), "dengguang", {.position = getCellPos(3, reel), .end = ClipEnd::Loop});
    // The light outlasts the delay of 1 returned below by a little, so it doesn't go out before
    // the reel stops.
    removeAfter(light, kAnticipationLight);
    playMusic("w_anticipate");
    playMusic("b1", true);
    return 1;
}

void ThemeClassicSlots::playReelStopMusic(int reel, Callback<> landing) {
    if (landing) landing();
    playMusic("reel_stop");
}

void ThemeClassicSlots::onReelStop(int reel) {
    ThemeModel7::onReelStop(reel);
    ReelColumn& column = *spinLayer->spins[reel];
    std::vector<Action> moves;
    moves.reserve(std::size(kBounce));
    for (double by : kBounce)
        moves.push_back(act::moveBy(kBounceStep, {0, by}));
    column.run(act::sequence(std::move(moves)));
    bool landed = false;
    for (CellPos pos : jackpotList) {
        // jackpotList covers the whole window, so each reel plays only its own cells as it lands.
        if (pos.col != reel) continue;
        landed = true;
        ani_list.push(addThemeClip(*this, animateNode(), retSymbol(pos) == Symbol("j") ? "j_notify" : "w_notify",
                                   {.position = getCellPos(pos)}));
    }
    if (landed) playMusic("t1_w", true);
    // onSpinStart picks one of the five spin sounds at random and doesn't record which, so all
    // five are stopped after the last reel.
    if (reel == col)
        for (int sound : range(1, 5))
            stopMusic(fmt::format("s10{}", sound));
}

// Wins.

void ThemeClassicSlots::drawAnimate(const WinLines& wins) {
    for (const WinLine& win : wins)
        if (showLines.has(win.line)) showLines[win.line]->setVisible(true);
    ThemeModel7::drawAnimate(wins);
}

// The frame's own line pictures, shown in drawAnimate, mark the winning lines, so an empty node is
// enough here.
Owned<Node> ThemeClassicSlots::getPayLineAnimate(int) {
    return create<Node>();
}

// Plays the symbol's win animation once and then a loop of it. Both clips go into ani_list, which
// is how the next spin or the jackpot panel removes them.
void ThemeClassicSlots::playSymbol(CellPos pos, std::string_view animation) {
    const Ref<Clip> once = addThemeClip(*this, animateNode(), "symbol",
                                        {.position = getCellPos(pos), .animation = animation, .end = ClipEnd::Hold});
    ani_list.push(once);
    // Held by the one-shot, so that a spin that clears it before then starts no loop over the rolling reels.
    once->after(kLoopAfter, [this, pos, name = std::string(animation)] {
        ani_list.push(addThemeClip(*this, animateNode(), "symbol_l",
                                   {.position = getCellPos(pos), .animation = name, .end = ClipEnd::Loop}));
    });
}

ItemAnimation ThemeClassicSlots::getItemAnimate(Symbol key, CellPos pos, const WinShow& show) {
    // Symbol 0 has no entry in the map, and at() throws for a missing key, so it must be kept out
    // here. Wilds fail the number test and are played by runWildAction.
    if (show.allAtOnce && key.isNumber() && key != Symbol(0)) playSymbol(pos, kSymbolAnimations.at(key));
    return {};
}

void ThemeClassicSlots::runWildAction(CellPos pos, const WinShow& show) {
    ThemeModel7::runWildAction(pos, show);
    if (show.stage != WinStage::Skip) playSymbol(pos, kSymbolAnimations.at("w"));
}

// The jackpot.

void ThemeClassicSlots::jackpot_game(Value& rets) {
    rets.erase("jackpot_game");
    for (CellPos pos : jackpotList) {
        ani_list.push(addThemeClip(
            *this, animateNode(), "symbol_l",
            {.position = getCellPos(pos), .animation = kSymbolAnimations.at(retSymbol(pos)), .end = ClipEnd::Loop}));
    }
    playMusic("w_redeffect");
    if (jackpotCnt < kCountOverLevel + 1) return finishJackpot(false);
    stopMusic(inFreeSpins() ? "s0" : "s4");
    after(kLayerAfter, [this] {
        // The diamonds' loops are cleared before the panel opens over the reels. The null check
        // also allows for empty references in the list.
        for (const Ref<Node>& animation : ani_list)
            if (animation) animation->removeFromParent();
        ani_list.clear();
        showAllItem();
        showJackpotLayer(jackpotCnt, jackpotWin, call([this] { finishJackpot(true); }));
    });
}

void ThemeClassicSlots::finishJackpot(bool shown) {
    handOn();
    const int level = std::min(levelOf(jackpotCnt), kLevels);
    // The won pool is emptied here, before the refresh below, so the labels drop to the bet's part
    // of the prize until the server sends new pools. Three diamonds give level 0 and leave every
    // pool alone.
    if (level >= 1) theme_jackpot_pool[level] = 0;
    freshLabelCoinsByIndex(levelOf(viewIndex), true, false);
    freshJackpotAllLabels(true, false);
    if (shown) playMusic(inFreeSpins() ? "s0" : "s4");
}

double ThemeClassicSlots::showFlyCoins(Coins coins, Node& from) {
    return quor::flyCoinsOnButton(from, coins);
}

// Shows the win panel and waits for the collect button. The coins are held back in unpaidJackpot
// from here until the click takes them out, and done runs only after they have flown.
void ThemeClassicSlots::showJackpotLayer(int count, Coins coins, Callback<> done) {
    // The server has paid the jackpot; the balance shows it when the coins land.
    unpaidJackpot.hold(coins);
    playMusic("w_jackpot");
    const Ref<LayoutNode> layer = quor::scene()->addChild(create<LayoutNode>(getPic("jackpot/MainScene")), kLayerZ);
    layer->node->setScale(kArtScale);
    quor::exShadow(layer->node);
    layer->runTimeLine(0, 115);
    // Clamped because the level indexes the colour table, which has entries for 1 to 6 only.
    const int level = std::clamp(levelOf(count), 1, kLevels);
    layer->setText("label_count", std::to_string(count));
    const Ref<Label> amount = layer->control<Label>("label_coins");
    amount->setText(coinsText(coins));
    amount->setColor(CLASSIC_SLOTS_JACKPOT_COLORS[level]);
    const Ref<Node> panel = layer->control("panel");
    const Ref<ClipStencil> clip = panel->addChild(create<ClipStencil>(create<Sprite>(getPic("res/tb_beijing.png"))));
    const Ref<Clip> shine = addThemeClip(*this, clip, "tankuang_zhuanguang", {.end = ClipEnd::Loop});
    shine->setScale(0.95, 0.7);
    shine->setOpacity(kLayerShine);
    for (int corner : range(1, 4))
        addThemeClip(*this, layer->control(fmt::format("diamond_{}", corner)), "diamond_board", {.end = ClipEnd::Loop});
    layer->after(kParticlesAfter, [this, panel] {
        for (const char* particle : {"particle/particle_tanban_chuxian_1", "particle/particle_tanban_chuxian_2"})
            addThemeParticles(*this, panel, particle);
    });
    layer->onClick("btn_collect", [this, layer, done = std::move(done)]() mutable {
        // Blocks a second click, which would take the held coins and run done again.
        layer->setTouchable("btn_collect", false);
        quor::playMusic("game2");
        const double flight = showFlyCoins(unpaidJackpot.take(), *layer->control("btn_collect"));
        layer->after(flight, [layer] { layer->runTimeLine(135, 145); });
        // The closing timeline starts as the coins land, and 0.3 s later done runs and the layer
        // goes. These timers belong to the layer, so it has to stay in the scene until the last of
        // them has fired.
        layer->after(flight + kRemoveAfterArrival, [layer, done = std::move(done)]() mutable {
            if (done) done.take()();
            layer->removeFromParent();
        });
    });
}

// The ticker.

int ThemeClassicSlots::getJackpotDelay() {
    // Draws of 50 to 100 are 51 of 100, so slightly more than half of the waits are the short
    // ones.
    return rng().between(1, 100) >= 50 ? rng().between(60, 180) : rng().between(180, 600);
}

int ThemeClassicSlots::getJackpotPriceCount() {
    const int draw = rng().between(1, 100);
    // Nine diamonds come up in 10 of 100 draws, eight in 30 and seven in the other 60.
    return draw <= 10 ? 9 : draw <= 40 ? 8 : 7;
}

// Only counts 7 to 9 are allowed, as at() throws for any other. The level's current pool is added
// on top, so the invented prize follows the real one. The largest case, 10,000,000 * 100 * 1000,
// is 10^12 and needs a 64-bit amount.
Coins ThemeClassicSlots::getJackpotPriceCoins(int count) {
    const List<Coins>& bets =
        rng().between(1, 100) <= 40 ? CLASSIC_SLOTS_TICKER_SMALL_BETS : CLASSIC_SLOTS_TICKER_LARGE_BETS;
    const Coins base = bets[rng().between(1, bets.size())];
    return base * kTickerBase * CLASSIC_SLOTS_TICKER_FACTORS.at(count) + theme_jackpot_pool[levelOf(count)];
}

void ThemeClassicSlots::hideOneJackpotPrice() {
    ticker->run(act::sequence(act::moveTo(kSlide, tickerHidden), call([this] {
                                  // Away, it is not drawn, and covers nothing that stands at the screen's edge.
                                  ticker->setVisible(false);
                                  // The next winner is filled in while the panel is invisible, so
                                  // its text never changes in sight.
                                  resetOneGetJackpot();
                                  // The wait is drawn inside the callback, which gives each round
                                  // a new one. Drawn outside, it would be fixed before the panel
                                  // had slid away.
                                  ticker->run(act::sequence(act::delay(getJackpotDelay()),
                                                            call([this] { showOneJackpotPrice(); })));
                              })));
}

void ThemeClassicSlots::showOneJackpotPrice() {
    ticker->setVisible(true);
    ticker->run(act::sequence(act::moveTo(kSlide, tickerShown), act::delay(kTickerHolds),
                              call([this] { hideOneJackpotPrice(); })));
}

void ThemeClassicSlots::resetOneGetJackpot() {
    const List<OrvaneFbRecord>& records = orvane_fb();
    const OrvaneFbRecord& record = records[rng().between(1, records.size())];
    const int count = getJackpotPriceCount();
    const Coins coins = getJackpotPriceCoins(count);
    const Ref<Node> head = ticker->child("head_image"), name = ticker->child("name_des");
    // The picture and the name are added as new children each time, so the previous winner's must
    // go first or they would pile up.
    head->removeAllChildren();
    name->removeAllChildren();
    std::string url;
    if (!record.facebook_id.empty()) url = socialPictureUrl(record.facebook_id);
    // The size is added only to an address that exists; otherwise the sprite would be given a bare
    // query instead of an empty address.
    if (!url.empty()) url += "?width=200&height=200";
    head->addChild(create<LazySprite>(url, Size{kAvatarSize, kAvatarSize}, "touxiang.png"));
    const Ref<Label> label = name->addChild(create<Label>(quor::getShortName(record.facebook_name, kNameWidth)));
    label->setFontSize(kNameSize);
    ticker->child<Label>("label_count")->setText(std::to_string(count));
    ticker->child<Label>("label_coins")->setText(coinsText(coins));
}

// Constructed during static initialisation, so the machine is registered under its id without a
// call from elsewhere.
const RegisterTheme<ThemeClassicSlots> registered{kThemeId};

}
