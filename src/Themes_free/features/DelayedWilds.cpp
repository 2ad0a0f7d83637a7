/*
 * Turns listed cells into wilds with staggered shows, while the result matrix already holds them
 * all when the step's handler ends. The base class reads the list, schedules one `showChange` per
 * visible cell, rescans the specials once and works out when to hand on. The two derived classes
 * supply the picture: a saucer that hovers and drops beams, or a marker that flies in and bursts.
 * Each show must call `reskinAsWild` itself, as only that changes the cell on the reel, and its
 * `changeLength` has to match the timings in its `showChange`.
 */
#include "Themes_free/features/DelayedWilds.h"

#include "Model/Theme/Machine.h"
#include "Utils/Motion.h"
#include "Utils/Stage.h"
#include "engine/particles/Particles.h"

#include <cmath>

namespace casino {

namespace {

constexpr std::string_view kStep = "theme_deal_delay";
constexpr std::string_view kChanges = "symbol_update_to_wild";
constexpr std::string_view kValueLabel = "font";
constexpr double kFps = 12;

/// A point of the 800 x 450 design area in the running scene.
Vec2 onScene(Vec2 design) {
    // Keeps a point's offset from the middle of the design area and applies it to the layout
    // centre. With a `resSize` of 800 x 450, (400, 434) lies 209 above that centre.
    return quor::layoutCenter() + design - Vec2{quor::resSize.width / 2, quor::resSize.height / 2};
}

}

// The step itself.

void DelayedWilds::onInit() {
    theme.defineStep(kStep, [this](Value& rets) { theme_deal_delay(rets); });
}

void DelayedWilds::onSpinStop(Value& rets) {
    rets.set(kStep, true);
}

void DelayedWilds::theme_deal_delay(Value& rets) {
    rets.erase(kStep);
    // `take` also removes the list from the result, so the changes cannot be read from it a second
    // time.
    const Cells fromZero = toCells(rets.take(kChanges));
    if (fromZero.empty()) return theme.handOn();

    startShow(static_cast<int>(fromZero.size()));
    double lastEnd = 0;
    double start = timing_.firstChange;
    for (const auto [col, row] : fromZero) {
        // With the saucer's timing, three cells start at 1.8, 2.3 and 2.8; the last ends at 7.1
        // and the step hands on at 6.6. A cell outside the window returns 0, which `max` ignores,
        // though it still uses up its spacing.
        lastEnd = std::max(lastEnd, changeToWild({col + 1, row + 1}, start));
        start += timing_.spacing;
    }
    // Scanned once after the loop, when every new wild is in the matrix.
    if (rets["item_list"]) theme.ctl->genSpecials();
    // If no cell was in the window, `lastEnd` is 0 and the difference negative, so it is held at
    // 0.
    theme.handOn(std::max(0.0, lastEnd - timing_.handOnEarly));
}

double DelayedWilds::changeToWild(CellPos pos, double delay) {
    if (!theme.isInWindow(pos)) return 0;
    // Written now and not in the timer, because the scan that follows the loop reads the matrix
    // long before the shows reach their cells.
    if (Value column = theme.ctl->rets["item_list"][pos.col]) column.set(pos.row, "w");
    theme.after(delay, [this, pos] { showChange(pos); });
    return delay + changeLength();
}

void DelayedWilds::reskinAsWild(CellPos pos) {
    // Looked up when the show gets here, not when it was scheduled; without a cell nothing
    // happens.
    if (const Ref<ReelCell> cell = theme.retCell(pos)) {
        cell->key = "w";
        theme.updateCellSprite(*cell, "w", {.col = pos.col, .index = pos.row});
    }
}

void DelayedWilds::dropValueLabel(CellPos pos) {
    if (const Ref<ReelCell> cell = theme.retCell(pos)) cell->removeChildByName(kValueLabel);
}

// The saucer and its beams.

namespace {

constexpr Vec2 kSaucerStart{-149, 434}, kSaucerHover{400, 434}, kSaucerEnd{938, 434};
constexpr double kSaucerScale = 1.6;
/// Under the hovering saucer, in the reel layer.
constexpr Vec2 kBeamStart{295, 309};
constexpr double kBeamFade = 0.3, kToPoint = 0.5, kHop = 0.2, kHopBack = 0.1;
constexpr int kHops = 5;
constexpr int kShortestRadius = 15, kLongestRadius = 25, kLeastSideStep = 5;
/// The dive takes this long for every so many units from the hover point.
constexpr double kDiveTime = 0.3, kDiveUnits = 230;
constexpr double kBeamLands = 2.1, kCellTurns = 2.3;
constexpr double kBurstHolds = 1.5, kBurstFade = 0.5;

}

void SaucerWilds::startShow(int changes) {
    // The saucer arrives at 1.5, just before the first beam at 1.8. Its hover grows by the spacing
    // of 0.5 per change, so it leaves 1.5 s after the last beam sets out: for three changes the
    // beam starts at 2.8 and the saucer goes at 4.3. Changing the spacing or `firstChange` means
    // changing these numbers too.
    flyUfo(1.5, 0.5 * changes + 1.3, 1.5);
}

void SaucerWilds::flyUfo(double inTime, double hoverTime, double outTime) {
    theme.playMusic("w3");
    const auto saucer = addFrameAnimation(quor::scene(), {.pattern = theme.getPic("flyItem/%d.png"),
                                                          .count = 9,
                                                          .position = onScene(kSaucerStart),
                                                          .end = FrameEnd::Loop});
    saucer.node->setScale(kSaucerScale);
    saucer.node->run(act::sequence(act::moveTo(inTime, onScene(kSaucerHover)), act::delay(hoverTime),
                                   theme.call([this] { theme.playMusic("w3"); }),
                                   act::moveTo(outTime, onScene(kSaucerEnd)), act::removeSelf()));
}

void SaucerWilds::showChange(CellPos pos) {
    const Vec2 cell = theme.getCellPos(pos);
    const auto beam = addFrameAnimation(
        theme.animateNode(),
        {.pattern = theme.getPic("fly/%d.png"), .count = 12, .position = kBeamStart, .end = FrameEnd::Loop});
    beam.node->setOpacity(0);
    beam.node->run(act::spawn(act::fadeIn(kBeamFade), beamPath(cell)));
    theme.playMusic("w2");
    // The path takes 1.9 s before the dive, so on a long dive the beam is still moving while it
    // fades. The burst runs from 2.1 to 4.1, within the 4.3 of `kChangeLength`, and the cell turns
    // at 2.3 under its cover.
    beam.node->after(kBeamLands, [this, beam = beam.node, cell] {
        theme.playMusic("w4");
        beam->run(act::sequence(act::fadeOut(kBeamFade), act::removeSelf()));
        burst(cell);
    });
    theme.after(kCellTurns, [this, pos] {
        dropValueLabel(pos);
        reskinAsWild(pos);
    });
}

Action SaucerWilds::beamPath(Vec2 cell) {
    const Vec2 point{static_cast<double>(rng().between(200, 350)), static_cast<double>(rng().between(120, 180))};
    const int radius = rng().between(kShortestRadius, kLongestRadius);
    std::vector<Action> steps{act::moveTo(kToPoint, point)};
    std::optional<int> lastSide;
    for (int hop = 1; hop <= kHops; ++hop) {
        int side = 0;
        // Draws again until the side lies at least 5 from the last one, so that hops do not
        // repeat. This ends, since the smallest radius offers some 30 values and the last side
        // rules out nine at most.
        do
            side = rng().between(-radius, radius);
        while (lastSide && std::abs(side - *lastSide) < kLeastSideStep);
        lastSide = side;
        // Puts the hop on the upper half of a circle around the point: radius 25 and side 15 give
        // a rise of 20.
        const double rise = std::sqrt(static_cast<double>(radius * radius - side * side));
        steps.push_back(act::moveTo(kHop, point + Vec2{static_cast<double>(side), rise}));
        // After the last hop there is no way back, so the dive starts from the top of that hop.
        if (hop < kHops) steps.push_back(act::moveTo(kHopBack, point));
    }
    steps.push_back(act::moveTo(kDiveTime * quor::getDistance(kBeamStart, cell) / kDiveUnits, cell));
    return act::sequence(std::move(steps));
}

void SaucerWilds::burst(Vec2 cell) {
    const auto burst = addFrameAnimation(
        theme.animateNode(), {.pattern = theme.getPic("toWild/%d.png"), .count = look_.burstFrames, .position = cell});
    burst.node->run(act::sequence(act::delay(kBurstHolds), act::fadeOut(kBurstFade)));
}

// The marker.

namespace {

constexpr Vec2 kFromRight{680, 250}, kFromLeft{0, 250};
constexpr double kMarkerFlight = 1;
// Ten frames into the burst. The cell turns at 1.833, and the default 15 frames end at 2.25, which
// is the marker's `kChangeLength`.
constexpr double kReskinAfterLanding = 10 / kFps;

}

void MarkerWilds::showChange(CellPos pos) {
    const Vec2 cell = theme.getCellPos(pos);
    // Picks the side farther from the reel, which gives the flight its length.
    const Vec2 from = pos.col <= look_.lastReelFromRight ? kFromRight : kFromLeft;
    const Vec2 aim = cell + Vec2{theme.cellw / 2, theme.cellh / 2};

    const auto marker = theme.animateNode().add<Sprite>({.position = from}, theme.getPic("toWild/i_aim.png"));
    // A child of the marker, so it follows the flight without an action of its own.
    const auto trail = marker->add<Particles>({.position = Vec2{marker->size().width / 2, marker->size().height / 2}},
                                              theme.getPic("particle/lizi.plist"));
    dropValueLabel(pos);
    theme.playMusic("w2");
    marker->run(act::sequence(
        quor::getBezierAction_n(from, aim, kMarkerFlight).ease(ease::sineIn), marker->call([this, marker, trail, cell] {
            // The flight ends half a cell up and to the right of the cell's position, so the
            // marker is moved onto that position before the burst frames play.
            marker->setPosition(cell);
            trail->setVisible(false);
            playSelfFrameAnimation(*marker, {.pattern = theme.getPic("toWild/%d.png"), .count = look_.burstFrames});
        })));
    theme.after(kMarkerFlight + kReskinAfterLanding, [this, pos] { reskinAsWild(pos); });
}

}
