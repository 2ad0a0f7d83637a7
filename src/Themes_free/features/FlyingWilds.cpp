/*
 * Sends wilds flying from cell to cell when a result lists flights, and leaves a fixed wild with a
 * badge on the target or raises the multiplier of the wild already there. `onSpinStop` reads the
 * flights and asks for a step, in which `playWildsFly` launches them and returns how long the step
 * must wait. Each flyer calls `land` on arrival, and that alone decides what changes on the board.
 * `fixWildList_` holds the fixed wilds: landings fill it, the win presentation reads it, and the
 * next spin or the next flights empty it.
 */
#include "Themes_free/features/FlyingWilds.h"

#include "Model/Theme/Machine.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Motion.h"
#include "engine/particles/Particles.h"

#include <algorithm>

namespace casino {

namespace {

constexpr int kBadgeZ = 5;
constexpr int kFlightZ = 2;
constexpr int kFixedLayerZ = 2;

// The flights.
constexpr double kFirstStagger = 0.01;
/// The flying wild's time is given for this many units.
constexpr double kFlightUnits = 400;
constexpr double kLeaves = 1.5;
/// From the wild's start to the end of its part of the step, less its flight.
constexpr double kFlightTail = 2.5;
constexpr int kGlowFrames = 18;
constexpr double kGlowLinger = 0.1, kGlowFade = 0.3;
constexpr double kBallTurn = 0.2, kBallFade = 0.2;
constexpr double kFlyerStays = 1, kFlyerFade = 0.3;
constexpr double kFixedGrowth = 0.3, kFixedFirstScale = 0.3;
constexpr double kFixedClearFade = 0.3;
constexpr double kTrailLingers = 0.3;

// The badge's pop.
constexpr Vec2 kBadgeAnchor{0.5, 0.19};
constexpr Vec2 kBadgeTop{99.5, 98};
// Seconds of the pop's three parts, 3 in all. The first part ends at `kShrunk`, the second at
// `kSwollen`, the last at full size.
constexpr double kShrink = 1, kSwell = 1.34, kSettle = 0.66;
constexpr double kShrunk = 0.9, kSwollen = 1.9;
// The pulse in place.
constexpr int kPulses = 2;
// Two pulses of 0.75 s up and 0.75 s down also take 3 s, as long as the pop.
constexpr double kPulseHalf = 0.75, kPulseScale = 1.3;

// The win frames.
/// After a wild's win frames, so that the next spin lets them finish.
constexpr double kWildPause = 2.9;

CellPos cellOf(const Value& table) {
    return {table["col"].asInt(), table["row"].asInt()};
}

List<FlyingWilds::Flight> flightsOf(const Value& list) {
    List<FlyingWilds::Flight> flights;
    // Each entry is a pair, source first and target second, counted from 1. An entry of any other
    // size is dropped, and the flights after it move up in the stagger.
    for (const Value& pair : list)
        if (pair.size() == 2) flights.push({.source = cellOf(pair[1]), .target = cellOf(pair[2])});
    return flights;
}

// A wild without a multiplier counts as one, so the first hit gives 2 and the next gives 3.
int raised(std::optional<int> mul) {
    return mul ? *mul + 1 : 2;
}

}

void FlyingWilds::onInit() {
    theme.defineStep(kStep, [this](Value& rets) { theme_deal_show(rets); });
}

void FlyingWilds::startSpin() {
    // The wilds fade out but leave the list at once, so nothing in the new spin takes them for
    // fixed ones.
    cleanFixWildList(true);
    hidden_ = false;
}

void FlyingWilds::onSpinStop(Value& rets) {
    // Replaced on every result, even by an empty list, so old flights never fly again. With none
    // to fly, the step is not asked for.
    wildFlyList_ = flightsOf(rets[kFlights]);
    if (!wildFlyList_.empty()) rets.set(kStep, true);
}

void FlyingWilds::hideFreeSpinNode() {
    if (look_.clearsWhenFreeSpinsEnd) cleanFixWildList(!look_.clearsAtOnce);
}

void FlyingWilds::theme_deal_show(Value& rets) {
    rets.erase(kStep);
    theme.handOn(playWildsFly());
}

Ref<Node> FlyingWilds::fixedLayer() {
    if (!fixWildNode_)
        fixWildNode_ = theme.shakyNode->add<Node>(
            {.position = theme.spinLayer->position(), .z = kFixedLayerZ, .name = kFixedLayer});
    return fixWildNode_;
}

// Glows and flyers hang on the shaky node and need the reels' offset added. The fixed wilds' layer
// already stands at that offset, so its children use `getCellPos` alone.
Vec2 FlyingWilds::onRoot(CellPos pos) const {
    return theme.getCellPos(pos) + theme.spinLayer->position();
}

// The flights overlap, so the step lasts as long as the longest of them and not their sum. Indices
// start at 1, hence `index - 1`: the first flight has only `kFirstStagger` to wait.
double FlyingWilds::playWildsFly() {
    cleanFixWildList(false);
    fixedLayer();
    double length = 0;
    for (int index : wildFlyList_.indices())
        length = std::max(length, fly(wildFlyList_[index], index - 1));
    // A wild fixed in an outer reel draws past the reels' rim, where the widgets beside them found their room.
    theme.after(length, [this] {
        // Every flyer lands a second before this runs, so `fixWildList_` already holds all the
        // wilds that the widgets must make room for.
        keepSideWidgetsClearOfShownPanels(theme);
        // A tablet's side bar stacks the event widgets apart from the reels.
        if (theme.usePadBar) return;
        for (const auto& [pos, fixed] : fixWildList_)
            if (fixed.wild) keepEventWidgetsClearOfShownPanel(theme, *fixed.wild);
    });
    return length;
}

// Only schedules the flight and returns at once. The glow starts now at the source, the flyer
// leaves after `kLeaves` and the stagger, and the landing runs from the flyer's own action.
double FlyingWilds::fly(const Flight& flight, int index) {
    const double stagger = kFirstStagger + look_.staggerStep * index;
    const Vec2 from = onRoot(flight.source);
    const Vec2 to = onRoot(flight.target) + look_.targetOffset;
    // All wilds fly at one speed: 400 units take `look_.flightTime`, 200 take half of it, and
    // equal points take no time.
    const double flightTime = look_.flightTime * quor::getDistance(from, to) / kFlightUnits;

    theme.playMusic("w3", true);
    const auto glow = addFrameAnimation(*theme.shakyNode, {.pattern = theme.getPic("wild_light_2/%d.png"),
                                                           .count = kGlowFrames,
                                                           .position = from,
                                                           .end = FrameEnd::Hold});
    glow.node->setZOrder(kFlightZ);
    glow.node->setScale(look_.wildScale);
    glow.node->run(
        act::sequence(act::delay(kLeaves + stagger + kGlowLinger), act::fadeOut(kGlowFade), act::removeSelf()));

    // The target is captured by value, because `flight` refers into `wildFlyList_`, which the next
    // result replaces.
    theme.after(kLeaves + stagger, [this, from, to, flightTime, target = flight.target] {
        theme.playMusic("w4");
        Ref<Sprite> flyer = makeFlyer(from);
        flyer->run(act::sequence(act::moveTo(flightTime, to), flyer->call([this, flyer, target] {
            theme.playMusic("w2");
            // `makeFlyer` gives a flyer only some of these children, so each is looked up by name
            // and passed over when absent.
            if (const Ref<Sprite> ball = flyer->findChild<Sprite>("ball")) {
                ball->stopAllActions();
                if (look_.stillBall.empty())
                    ball->run(act::fadeOut(kBallFade));
                else
                    ball->setVisible(false);
            }
            if (const Ref<Node> trail = flyer->findChild("trail")) {
                trail->setVisible(false);
                trail->run(act::sequence(act::delay(kTrailLingers), act::removeSelf()));
            }
            playSelfFrameAnimation(*flyer, {.pattern = theme.getPic("wild_fall/%d.png"),
                                            .count = look_.fallFrames,
                                            .fps = look_.fallFps,
                                            .end = FrameEnd::Hold});
            // Must come before the badge is changed, since it yields the number. Without one,
            // after a newly fixed wild or a target outside the window, the flyer keeps its plain
            // badge.
            const std::optional<int> shown = land(target);
            if (const Ref<Sprite> badge = flyer->findChild<Sprite>("wild/badge"); badge && shown)
                badge->setPicture(theme.getPic(badgePicture(shown)));
            flyer->run(look_.fadesOut
                           ? act::sequence(act::delay(kFlyerStays), act::fadeOut(kFlyerFade), act::removeSelf())
                           : act::sequence(act::delay(kFlyerStays), act::removeSelf()));
        })));
    });
    // The tail is the 1.5 s before leaving plus the 1 s the flyer stays after landing. With a
    // flight of 0.4 s and a stagger of 0.01 s the step takes 2.91 s, and the flyer goes or starts
    // to fade just then.
    const double fades = flightTime + stagger + kFlightTail;
    return fades;
}

// A still ball takes precedence over a turning one, and with neither the flyer carries a wild with
// its badge. The names "ball", "trail" and "wild/badge" are what the landing in `fly` searches
// for, so they must change in both places.
Ref<Sprite> FlyingWilds::makeFlyer(Vec2 at) {
    Ref<Sprite> flyer = theme.shakyNode->add<Sprite>(
        {.position = at, .scale = look_.wildScale, .z = kFlightZ},
        theme.getPic(
            fmt::format("wild_fall/{}.png", look_.flyingFallFrame > 0 ? look_.flyingFallFrame : look_.fallFrames)));
    // Lets the fade-out at the end take the children along with the flyer.
    flyer->setCascadeOpacity(true);
    const Vec2 middle{flyer->size().width / 2, flyer->size().height / 2};
    if (!look_.stillBall.empty()) {
        if (!look_.trail.empty())
            flyer->add<Particles>({.position = middle, .z = kFlightZ, .name = "trail"}, theme.getPic(look_.trail));
        flyer->add<Sprite>({.position = middle, .z = kFlightZ, .name = "ball"}, theme.getPic(look_.stillBall));
        return flyer;
    }
    if (look_.turningBall) {
        const Ref<Sprite> ball = flyer->add<Sprite>({.position = middle, .name = "ball"}, theme.getPic("ball.png"));
        ball->run(act::forever(act::rotateBy(kBallTurn, 360)));
        return flyer;
    }
    const Ref<Sprite> wild = flyer->add<Sprite>({.position = middle, .name = "wild"}, theme.getPic("i_w.png"));
    wild->setCascadeOpacity(true);
    wild->add<Sprite>({.position = look_.wildCentre, .name = "badge"}, theme.getPic(badgePicture({})));
    return flyer;
}

// A wild cell of the reels comes first, so its own multiplier rises and no fixed wild is laid over
// it. Elsewhere the first flight to a cell adds a fixed wild and returns nothing; a second one,
// with no swap beneath, finds it, makes its multiplier 2 and returns that.
std::optional<int> FlyingWilds::land(CellPos target) {
    if (!theme.isInWindow(target)) return std::nullopt;
    const Ref<ReelCell> cell = theme.retCell(target);
    if (auto* badged = dynamic_cast<BadgedCell*>(&*cell); badged && cell->key == "w") {
        badged->mul = raised(badged->mul);
        if (badged->flag) badged->flag->setPicture(theme.getPic(badgePicture(badged->mul)));
        return badged->mul;
    }
    const auto found = fixWildList_.find(target);
    if (found == fixWildList_.end()) {
        addFixedWild(target);
        return std::nullopt;
    }
    FixedWild& fixed = found->second;
    fixed.mul = raised(fixed.mul);
    if (fixed.badge) fixed.badge->setPicture(theme.getPic(badgePicture(fixed.mul)));
    return fixed.mul;
}

void FlyingWilds::addFixedWild(CellPos target) {
    const Ref<Sprite> wild = fixedLayer()->add<Sprite>({.position = theme.getCellPos(target), .scale = look_.wildScale},
                                                       theme.getPic("i_w.png"));
    wild->setCascadeOpacity(true);
    const Ref<Sprite> badge = wild->add<Sprite>({.position = look_.wildCentre, .z = look_.badgeOverWin ? kBadgeZ : 0},
                                                theme.getPic(badgePicture({})));
    // The star and the footer's widgets look while it stands at its full size, before it grows in.
    if (look_.leftWidgetsLookAtLanding && target.col == 1 && theme.sidesStand())
        keepLeftWidgetsClearOfShownPanels(theme);
    if (look_.growsIn) {
        wild->setScale(kFixedFirstScale * look_.wildScale);
        wild->setOpacity(0);
        wild->run(act::spawn(act::scaleTo(kFixedGrowth, look_.wildScale), act::fadeIn(kFixedGrowth)));
    }
    if (look_.hidesSymbolsUnder) theme.hideTheItem(target);
    if (look_.swapUnder && theme.retSymbol(target) == look_.swapUnder->first)
        theme.changeItemKey(target, look_.swapUnder->second);
    // The multiplier stays unset here, which `land` and the win presentation both read as none
    // yet.
    fixWildList_[target] = {.wild = wild, .badge = badge};
}

// The list is emptied at once, even when the sprites still need 0.3 s to fade and remove
// themselves. A new wild can therefore be fixed on the same cell meanwhile.
void FlyingWilds::cleanFixWildList(bool fade) {
    for (auto& [pos, fixed] : fixWildList_) {
        if (!fixed.wild) continue;
        if (fade)
            fixed.wild->run(act::sequence(act::fadeOut(kFixedClearFade), act::removeSelf()));
        else
            fixed.wild->removeFromParent();
    }
    fixWildList_.clear();
}

// No multiplier gives "modify/wild.png", and 3 gives "modify/3.png".
std::string FlyingWilds::badgePicture(std::optional<int> multiplier) {
    return multiplier ? fmt::format("modify/{}.png", *multiplier) : "modify/wild.png";
}

// The cells.

Owned<ReelCell> FlyingWilds::makeCell() {
    return create<BadgedCell>();
}

void FlyingWilds::afterSkin(ReelCell& cell, const CellSlot&) {
    auto* badged = dynamic_cast<BadgedCell*>(&cell);
    if (!badged) return;
    // Scale, badge and multiplier are set back before the key is tested, so a cell that showed a
    // wild keeps none of them under its next symbol.
    cell.setScale(1);
    if (badged->flag) badged->flag->removeFromParent();
    badged->mul.reset();
    if (cell.key != "w") return;
    cell.setScale(look_.wildScale);
    badged->flag = cell.add<Sprite>({.z = kBadgeZ}, theme.getPic(badgePicture({})));
}

// The win presentation.

void FlyingWilds::playMulAction(Sprite& badge, Vec2 offset) {
    // A pop may be cut off halfway, so whatever the action changes is first put back to its start.
    badge.stopAllActions();
    if (look_.badgePulses) {
        badge.setScale(1);
        badge.setVisible(true);
        badge.setOpacity(255);
        badge.run(
            act::repeat(act::sequence(act::scaleTo(kPulseHalf, kPulseScale), act::scaleTo(kPulseHalf, 1)), kPulses));
        return;
    }
    badge.setPosition(kBadgeRest + offset);
    badge.setAnchor(kBadgeAnchor);
    badge.setScale(1);
    badge.setVisible(true);
    badge.setOpacity(255);
    // Scale and place run side by side. The move waits out the shrinking, so the badge rises
    // exactly while it swells and sinks back while it settles.
    badge.run(act::spawn(
        act::sequence(act::scaleTo(kShrink, kShrunk), act::scaleTo(kSwell, kSwollen), act::scaleTo(kSettle, 1)),
        act::sequence(act::delay(kShrink), act::moveTo(kSwell, kBadgeTop + offset),
                      act::moveTo(kSettle, kBadgeRest + offset))));
}

void FlyingWilds::popReelBadge(CellPos pos) {
    auto* badged = dynamic_cast<BadgedCell*>(&*theme.retCell(pos));
    // A badge without a multiplier stays still; only a wild that a flight has raised pops.
    if (badged && badged->mul.value_or(0) > 0 && badged->flag) playMulAction(*badged->flag, look_.reelBadgeOffset);
}

void FlyingWilds::hideUnderWildItem() {
    // Hides once per spin: `startSpin` clears the flag for the next. The look is tested first, so
    // without that setting `hidden_` stays false and `keepHidden` does nothing.
    if (!look_.hidesSymbolsUnder || std::exchange(hidden_, true)) return;
    keepHidden();
}

void FlyingWilds::keepHidden() {
    if (!hidden_) return;
    for (const auto& [pos, fixed] : fixWildList_)
        if (fixed.wild && theme.isInWindow(pos)) theme.hideTheItem(pos);
}

std::optional<ItemAnimation> FlyingWilds::getItemAnimate(Symbol, CellPos pos, const WinShow& show) {
    const auto found = fixWildList_.find(pos);
    // Cells without a fixed wild give nullopt. Those with one give an empty animation, as the win
    // is played here on the fixed wild itself.
    if (found == fixWildList_.end() || !found->second.wild) return std::nullopt;
    FixedWild& fixed = found->second;
    hideUnderWildItem();
    // Comes after the hiding, so in this stage the symbols beneath vanish though no frames or
    // sound start.
    if (look_.loopsInOpening && show.stage == WinStage::Skip) return ItemAnimation();

    theme.playMusic("w1", true);
    theme.nextSpinInterval = kWildPause;
    // Looping frames stay on the wild until it is removed; in every other case they run once and
    // take themselves away.
    const bool loops = look_.loopsInOpening && show.stage == WinStage::Forever;
    const auto frames = addFrameAnimation(*fixed.wild, {.pattern = theme.getPic("wild/%d.png"),
                                                        .count = look_.wildFrames,
                                                        .fps = look_.wildFps,
                                                        .position = look_.wildCentre,
                                                        .end = loops ? FrameEnd::Loop : FrameEnd::Remove});
    if (fixed.mul.value_or(0) > 0 && fixed.badge) playMulAction(*fixed.badge);
    return ItemAnimation();
}

}
