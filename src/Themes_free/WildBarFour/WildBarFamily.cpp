/*
 * Measures the bar of wilds on each reel when a spin stops, and draws it as one long animated
 * symbol. onSpinStop() fills bar_data, which the bar methods read: runBarAction() animates a bar
 * for a win, and in free spins the theme_deal_show step slides each bar until it covers its reel.
 * Subclasses choose the animation and add badges through virtual hooks, while the geometry and the
 * order of steps are kept here. Cell keys are filtered too, so that wilds and scatters do not pass
 * by on reels where they have no place.
 */
#include "Themes_free/WildBarFour/WildBarFamily.h"

#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Themes_free/features/CashTable.h"
#include "Themes_free/features/FourRowLines.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Stage.h"
#include "engine/layout/Clip.h"

#include <fmt/core.h>

namespace casino::wild_bar_four {

namespace {

constexpr std::string_view kDealShow = "theme_deal_show";
constexpr int kBelowCellsZ = SpinLayer::kColumnsZ - 1, kAboveCellsZ = SpinLayer::kColumnsZ + 1;
/// Over the reels and their bars, under the effects.
constexpr int kFrameZ = SpinLayer::kEffectsZ - 1;
constexpr double kStopStep = 0.2;
constexpr int kFirstBarReel = 2, kLastBarReel = 4;
/// Of the pulse: its sizes, of the badge's own, and their times.
constexpr double kPulseUp = 1.34, kPulseDown = 0.8;
constexpr double kPulseTimes[] = {0.375, 0.5, 0.44};

}

// Expects one unbroken run of wilds touching the top or bottom of the reel, row 1 being the
// lowest; it just counts them and looks at the top cell. With four rows and wilds on 3 and 4,
// count is 2, lastRow 3 and distance two cells down. With wilds on 1 and 2, lastRow is 1 and
// distance two cells up. A full reel counts as cut at the top, with distance 0.
std::optional<WildBarFamily::Bar> WildBarFamily::measureBar(const SymbolList& reel, const SymbolSet& wilds) {
    Bar bar;
    for (int row : range(1, std::min(reel.size(), kRows)))
        if (wilds.contains(reel[row])) ++bar.count;
    if (bar.count == 0) return std::nullopt;
    bar.cutAtTop = reel.size() >= kRows && wilds.contains(reel[kRows]);
    const int outside = kRows - bar.count;
    bar.lastRow = bar.cutAtTop ? kRows + 1 - bar.count : 1;
    bar.distance = (bar.cutAtTop ? -outside : outside) * kCellHeight;
    return bar;
}

void WildBarFamily::init() {
    up_pic = specials_pic = {"s"};
    specials_rate = {{"s", 50}};
    specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
    SymbolList kinds;
    // A kind per reel gives w2, w3 and w4; the shared key would come up three times, and the test
    // keeps it to one entry.
    for (int reel : range(kFirstBarReel, kLastBarReel))
        if (!kinds.contains(wildKey(reel))) kinds.push(wildKey(reel));
    for (const Symbol& kind : kinds) {
        big_pic.insert(kind);
        addBar(kind, {0.125, 0.375, 0.625, 0.875});
    }
    cellSpriteScale = 0.3125;
    baseMusic = "s4";
    theme_musics_add = {"w_big"};
    specialPicFileList = family_.pictures;
    oneScatterAReelAtFirst = true;
    SymbolList special = kinds;
    special.push("s");
    ThemeModel7::init({.id = family_.id,
                       .count = 10,
                       .lines = 80,
                       .grid = {.col = 5, .row = kRows, .cellw = 109.5, .cellh = kCellHeight},
                       .frameOffset = {49, 36},
                       .specialKeys = special,
                       .lineTable = fourRowLines()});
    roundLightIndex = 7;
    reelStopDur = 0.04;
    freeSpinConfig = {.gen_path = getPic(family_.dialogFolder),
                      .csb_file = getPic(family_.dialogLayout),
                      .start = family_.dialogFrames,
                      .collect = family_.dialogFrames};
    openNewScatterEffect();
    defineStep(kDealShow, [this](Value& rets) { theme_deal_show(rets); });
}

void WildBarFamily::setControl(ThemeControl& control) {
    boardPos = boardPosition() + Vec2{0, family_.reelRaise};
    ThemeModel7::setControl(control);
    // Turns the family's positions, raised by winFixY(), into the spin layer's own coordinates.
    const Vec2 offset = Vec2{0, quor::winFixY()} - spinLayer->position();
    spinLayer->add<Sprite>({.position = family_.floorAt + offset, .scale = kArt, .z = -1},
                           getPic("theme_frame/floor.png"));
    spinLayer->add<Sprite>({.position = family_.bgAt + offset, .scale = kArt, .z = kFrameZ},
                           getPic("theme_frame/bg.png"));
    spinLayer->add<Sprite>({.position = family_.frameAt + offset, .scale = kArt, .z = kFrameZ},
                           getPic("theme_frame/frame.png"));
}

// The bars.

Symbol WildBarFamily::wildKey(int reel) const {
    return family_.kindPerReel ? Symbol(fmt::format("w{}", reel)) : Symbol("wl");
}

bool WildBarFamily::isWildKey(Symbol key) const {
    return bar_pic.contains(tranItemKey(key).base);
}

bool WildBarFamily::showsScatter(int reel) const {
    return retColumn(reel).contains("s");
}

// The inner end of the visible bar: row 3 for two wilds at the top of four rows, row 2 for two at
// the bottom.
int WildBarFamily::referenceRow(int reel) const {
    const Bar& bar = bar_data.at(reel);
    return bar.cutAtTop ? bar.lastRow : bar.count;
}

// The middle of the whole bar, with the part outside the reel. Two wilds at the bottom of four
// rows belong to a bar from row -1 to 2, centred on 0.5; two at the top, to one from 3 to 6,
// centred on 4.5.
Vec2 WildBarFamily::barCentre(int reel) const {
    const Bar& bar = bar_data.at(reel);
    const double middle = (kRows - 1) / 2.0;
    const double bottom = bar.cutAtTop ? bar.lastRow : bar.count - (kRows - 1);
    return getCellPos(bottom + middle, reel);
}

// The whole bar's lowest row as it lies before the slide. Badges are placed by it because they
// hang on the node that moves by bar.distance, and that move brings this row to row 1.
int WildBarFamily::rowAfterSlide(int reel) const {
    const Bar& bar = bar_data.at(reel);
    return bar.cutAtTop ? bar.lastRow : bar.count - (kRows - 1);
}

void WildBarFamily::pulse(Node& node, Vec2 size) {
    const auto to = [size](double seconds, double factor) {
        return act::scaleTo(seconds, size.x * factor, size.y * factor);
    };
    node.run(act::forever(to(kPulseTimes[0], kPulseUp), to(kPulseTimes[1], kPulseDown), to(kPulseTimes[2], 1)));
}

void WildBarFamily::runBarAction(int reel, WinStage stage) {
    if (!hasWilds(reel) || stage == WinStage::Skip) return;
    Bar& bar = bar_data.at(reel);
    const bool forever = stage == WinStage::Forever;
    // The first run for a bar in a spin goes above the cells, later ones below. The flag must be
    // read here before it is set further down.
    const Ref<Node> node = addAnimateNode(spinLayer, bar.flag ? kBelowCellsZ : kAboveCellsZ);
    addSpineAnimation(node, {.path = getPic(barAnimation(reel)),
                             .position = barCentre(reel),
                             .scale = kArt,
                             .keep = forever,
                             .loop = forever});
    playMusic("w_big", true);
    // A bar that has been dressed this spin gets the animation alone, with no second badge.
    if (std::exchange(bar.flag, true)) return;
    dressBar(*node, reel);
}

void WildBarFamily::runFreeSpinWildAction(int reel) {
    // The deal step and a later win can both ask for the same reel; the second request does
    // nothing.
    if (!hasWilds(reel) || freeSpinWildAnimations.contains(reel)) return;
    Bar& bar = bar_data.at(reel);
    const Ref<Node> node = spinLayer->add<Node>({.z = kAboveCellsZ});
    addSpineAnimation(
        node,
        {.path = getPic(barAnimation(reel)), .position = barCentre(reel), .scale = kArt, .keep = true, .loop = true});
    // The dressing goes on the moving node, so that it slides along with the bar.
    if (!std::exchange(bar.flag, true)) dressExpandedBar(*node, reel);
    playMusic("b2");
    node->run(act::sequence(act::moveBy(kSlideSeconds, {0, bar.distance}), call([this] { playMusic("w_big"); })));
    freeSpinWildAnimations[reel] = node;
    // Comes after the new badge exists, so that the hook can restart the older ones along with it.
    alignExpandedBars(reel);
}

void WildBarFamily::theme_deal_show(Value& rets) {
    rets.erase(kDealShow);
    if (ctl->freewin)
        for (int reel : range(kFirstBarReel, kLastBarReel))
            runFreeSpinWildAction(reel);
    // The slide goes on while the pipeline does.
    handOn(0);
}

void WildBarFamily::onSpinStop(Value& rets) {
    rets.set(kDealShow, true);
    // A reel without wilds writes no entry, so it would keep the last spin's bar if this were not
    // cleared.
    bar_data.clear();
    Value matrix = rets["item_list"];
    for (int reel : range(1, matrix.size())) {
        Value column = matrix[reel];
        // A plain "w" becomes the reel's own key, such as w3 or wl, before the measuring, which
        // looks for that key alone.
        for (int row : range(1, column.size()))
            if (column[row] == Value("w")) column.set(row, wildKey(reel).toValue());
        if (const auto bar = measureBar(toSymbols(column), {wildKey(reel)})) bar_data[reel] = *bar;
    }
    // Needs all bars measured, since a subclass may ask which reels have wilds.
    noteScatters();
    ThemeModel7::onSpinStop(rets);
}

void WildBarFamily::hideFreeSpinNode() {
    // Emptying the map lets the same reel open a bar again in the next free spin.
    for (const auto& [reel, node] : std::exchange(freeSpinWildAnimations, {}))
        if (node) node->removeFromParent();
    ThemeModel7::hideFreeSpinNode();
}

// The trigger and the landing hints.

std::optional<double> WildBarFamily::animateTriggerScatter(CellPos pos, bool removed) {
    // The cell is hidden so that its still picture does not show along with the animation.
    hideTheItem(pos);
    addSpineAnimation(
        animateNode(),
        {.path = getPic("scatter/scatter"), .position = getCellPos(pos), .scale = kArt, .keep = !removed});
    playMusic("s1", true);
    return kScatterSeconds;
}

void WildBarFamily::playHint(std::string_view clip, CellPos pos) {
    addSpineAnimation(animateNode(), {.path = getPic(clip), .position = getCellPos(pos), .scale = kArt});
}

std::optional<double> WildBarFamily::getReelStopDelay(int, bool speedUp, bool fastStopped) {
    // The sound goes on only while the reels are sped up and have not been stopped fast.
    if (!speedUp || fastStopped) stopMusic("b1");
    return kStopStep;
}

// The cells.

Symbol WildBarFamily::fillerKey(Symbol key, int reel) {
    if (key == "s" && inFreeSpins()) return getNormalKey(reel);
    // A wild may pass only on reels 2 to 4 and only in the reel's own kind: with a kind per reel,
    // w3 on reel 2 gives way to a normal key, while w2 stays.
    if (isWildKey(key) && (reel < kFirstBarReel || reel > kLastBarReel || tranItemKey(key).base != wildKey(reel)))
        return getNormalKey(reel);
    return key;
}

Owned<ReelCell> WildBarFamily::createCellSprite(Symbol key, const CellSlot& slot) {
    // Stricter than fillerKey(): a newly made cell gets no wild at all, even on a bar reel.
    if ((key == "s" && inFreeSpins()) || isWildKey(key)) key = getNormalKey(slot.col);
    return ThemeModel7::createCellSprite(key, slot);
}

void WildBarFamily::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // Result cells keep the key they landed with; the filter is for the cells that pass by.
    ThemeModel7::updateCellSprite(cell, slot.isResult() ? key : fillerKey(key, slot.col), slot);
}

DialogAnswer WildBarFamily::getFreeSpinCollectDialog(const FreeSpinData& data) {
    showFreeSpinDialog({.coins = data.coins,
                        .sum_count = data.sum_count,
                        .parseCoins = call([this](Coins coins) { return amountText(coins, family_.fullUpTo); }),
                        .click_event = data.event},
                       FreeSpinKind::Collect);
    return DialogAnswer::Break;
}

}
