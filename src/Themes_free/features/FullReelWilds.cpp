/*
 * Plays a whole-reel wild and feeds the collect meter from it. `animateWild` takes the reel out of
 * `belowItems`, has `coverReel` prepare the floor and the cells, runs the wild's frames and
 * schedules the second sound and the meter item. Both it and `animateItem` can lengthen
 * `nextSpinInterval`, which `cleanStatus` sets back. The symbol sets at the top are shared by the
 * drawing order, the neighbour rules and the tall symbols' animations, so a change there reaches
 * all of them.
 */
#include "Themes_free/features/FullReelWilds.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/PlainMachine.h"
#include "UI/common/CollectJackpot.h"
#include "engine/Actions.h"
#include "engine/Label.h"

namespace casino {
namespace {

const SymbolSet kTall{"s", "b"};
const SymbolSet kCrowding{"w", "s", "b"};
constexpr int kTallBand = 30, kWildBand = 20;
constexpr int kBelowItemZ = 10;
constexpr int kMiddleRow = 2;
constexpr int kMiddleCellZ = 2, kOtherCellZ = 1;
constexpr double kWildFadeTime = 1;
constexpr double kStandardPause = 2;
constexpr int kLandingFrames = 36, kNotifyFrames = 18;
constexpr int kDefaultTarget = 60;
constexpr double kCountLabelLift = 4.5;
constexpr Vec2 kMeterPosition{0, 77};
constexpr Vec2 kMeterTargetOffset{8, 6};

/// The shared meter, with its count a little higher on its plate.
class ItemMeter final : public CollectJackpot {
public:
    using CollectJackpot::CollectJackpot;

private:
    void loadControls() override {
        CollectJackpot::loadControls();
        // The lift is relative to where the base class leaves the label, so the base has to load
        // its controls first.
        itemNumLabel->setY(itemNumLabel->y() + kCountLabelLift);
    }
};

}

// `rules` is moved into `rules_`, so the later initialisers read `rules_`, which the header
// declares ahead of them.
FullReelWilds::FullReelWilds(Theme& owner, Rules rules)
    : ThemeFeature(owner), rules_(std::move(rules)), filter{owner, {{.keys = {"w"}, .barredReels = {1}}}},
      order{owner,
            {.bands = {{kTall, kTallBand}, {{"w"}, kWildBand}},
             .others = rules_.plainBand,
             .above = DrawOrder::Above::FirstAsRow}},
      belowItems{owner, {.keys = kTall, .z = kBelowItemZ}},
      neighbours{owner, {.below = {.inAnyRow = kCrowding}, .above = {.inAnyRow = kCrowding}}}, sides{owner} {}

ThemeSpec FullReelWilds::setUp(int themeId) {
    theme.up_pic = kTall;
    theme.big_pic = {"w"};
    theme.colJackpotDelay = 3.2;
    theme.checkoutDelay = 3;
    return {.id = themeId, .count = 9, .lines = 40, .grid = kThreeRows, .frameOffset = kFrameOffset};
}

bool FullReelWilds::createCollectJackpot(int target, const Value&) {
    const std::string folder = theme.getPic("jackpot/");
    // A second call keeps the first meter, and a folder without the layout gets none;
    // `collectJackpotItem` tests for that.
    if (theme.collectJackpot || !LayoutNode::hasLayout(folder + "collectJackpot")) return true;
    const std::string tip = fmt::format(fmt::runtime(rules_.tipFormat), target > 0 ? target : kDefaultTarget);
    const auto meter = create<ItemMeter>(&theme, folder, kMeterPosition, tip);
    theme.collectJackpot = meter;
    meter->show();
    meter->showTipNode(tip);
    return true;
}

void FullReelWilds::collectJackpotItem(int reel) {
    const Ref<CollectJackpot> meter = theme.collectJackpot;
    if (!meter || !theme.isHasCollectJackpot) return;
    // Raised before the call, so the meter is given the count with this item in it: from 4, it is
    // passed 5.
    ++theme.colJackItemNum;
    // The cell's position is in the spin layer's space and goes through world space to reach the
    // theme's.
    const Vec2 start = theme.toLocal(theme.spinLayer->toWorld(theme.getCellPos({reel, 1}) + rules_.trailOffset));
    meter->collectItem(start, kMeterTargetOffset, theme.colJackItemNum, theme.colJackItemMaxNum);
}

void FullReelWilds::cleanStatus() {
    theme.nextSpinInterval = kStandardPause;
}

std::optional<double> FullReelWilds::animateWild(int reel, const Rows&) {
    belowItems.remove(reel);
    coverReel(reel);
    if (rules_.wildPauses) theme.nextSpinInterval = kLongPause;

    const Ref<Sprite> wild = theme.animateNode().add<Sprite>({.position = theme.getCellPos({reel, kMiddleRow})});
    theme.runFullReelAnimation(*wild, rules_.frames);
    theme.playMusic("w2", true);
    theme.after(rules_.introTime, [this] { theme.playMusic("w1", true); });
    // This delay is separate from the `introTime` returned to the controller, so with a longer
    // `collectsAfter` the item sets off after that wait is over.
    theme.after(rules_.collectsAfter, [this, reel] { collectJackpotItem(reel); });
    return rules_.introTime;
}

/// The reel's background and the wilds that fade from its cells, and under them cells that already show the wild, so
/// that the reel keeps it when the effects are cleared.
void FullReelWilds::coverReel(int reel) {
    const Ref<Sprite> floor = theme.animateNode().addChild(theme.colBackgroundSprite(reel, theme.inFreeSpins()));
    // The fading wilds are children of the floor, so its position is subtracted from theirs.
    const Vec2 corner = floor->position();
    for (int row : range(1, theme.row)) {
        const Ref<ReelCell> cell = theme.retCell({reel, row});
        if (const Ref<Node> overlay = cell->findChild(ReelCell::kOverlay)) overlay->removeFromParent();
        // The middle cell holds the picture for the whole reel, so it goes above the other cells,
        // which could otherwise overlap it.
        cell->setZOrder(row == kMiddleRow ? kMiddleCellZ : kOtherCellZ);
        if (row == kMiddleRow)
            cell->sprite->setPicture(theme.getPic(fmt::format("wild/{}.png", rules_.frames.firstLoop)));
        floor->add<Sprite>({.position = theme.getCellPos({reel, row}) - corner}, theme.getPic("i_w.png"))
            ->run(act::fadeOut(kWildFadeTime));
    }
}

bool FullReelWilds::drawPayLineItem(CellPos pos, const WinShow&) {
    // The reel's own wild is playing already.
    return theme.ctl->specials.w.has(pos.col);
}

std::optional<double> FullReelWilds::animateItem(Symbol kind, CellPos pos, bool landing) {
    if (!kTall.contains(kind)) return std::nullopt;
    const std::string name = kind == "b" ? "bonus" : "scatter";
    // For "b", landing plays 36 frames of "bonus/%d.png"; otherwise 18 frames of
    // "bonus_notify/%d.png" play, and the pause and the cell are left alone.
    const std::string pattern = theme.getPic(landing ? name + "/%d.png" : name + "_notify/%d.png");
    const Ref<ReelCell> cell = theme.retCell(pos);
    const Ref<Node> node = theme.addAnimateNode(cell, kTallBand);
    const double seconds =
        addSelfFrameAnimation(node, {.pattern = pattern, .count = landing ? kLandingFrames : kNotifyFrames}).duration;
    if (!landing) return seconds;
    theme.nextSpinInterval = kLongPause;
    if (rules_.landingHidesCell) {
        cell->sprite->setVisible(false);
        // The delayed `show` brings the sprite back; without it the cell would stay empty after
        // its frames.
        cell->sprite->run(act::sequence(act::delay(*rules_.landingHidesCell), act::show()));
    }
    return seconds;
}

}
