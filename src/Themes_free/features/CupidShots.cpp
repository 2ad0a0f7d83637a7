/*
 * After the reels stop, runs a timed show that turns a list of cells wild, one shot after another.
 * Every spin marks the step. Its handler turns the zero-based cells into one-based ones and lays
 * out the whole timeline at once with timers, each shot returning the start time of the next. A
 * shot works out its aim first, so that cupid, arrow and release share one launch point and one
 * target. The release calls `changeToWild`, which updates the matrix at once and the picture a
 * little later. The final time goes to `theme.handOn`, which is called even when there is nothing
 * to shoot.
 */
#include "Themes_free/features/CupidShots.h"

#include "Model/Theme/Machine.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Motion.h"
#include "Utils/Stage.h"

#include <cmath>
#include <numbers>

namespace casino {

namespace {

constexpr double kFirstWait = 0.01;
constexpr double kFps = 12;
constexpr int kCupidFrames = 12;
constexpr Vec2 kCupidAnchor{0.45, 0.59};
constexpr double kCupidScale = 0.9;
constexpr double kCupidFade = 0.2;

// The cupid that flies in.
constexpr Vec2 kFlightStart{-150, 178}, kFlightEnd{70, 178};
// Seconds from the start of this shot, except `kFlyingShotStays`, which counts from
// `kFlyingShoots`. The release comes 0.583 s into the shooting frames, about seven frames at 12 a
// second.
constexpr double kFlyingShoots = 1, kFlyingShotStays = 1.167, kFlyingReleases = 1.583, kFlyingNext = 2;
/// A step of more than this waits one second longer for its last shot.
constexpr double kLastShotAfter = 1;
/// Degrees that a cupid turns in a second.
constexpr double kTurnRate = 180;

// The cupids beside the reels.
struct Area {
    int left, right, bottom, top;
};
constexpr Area kLeftArea{45, 120, 117, 396}, kRightArea{655, 754, 84, 381};
// Seconds from the start of the shot. The release comes six frames into the shooting animation.
constexpr double kStandingReleases = 0.5, kStandingNext = 1.2;

// The arrow.
constexpr Vec2 kArrowAnchor{0.86, 0.53};
constexpr double kArrowScale = 0.44;
constexpr double kArrowFade = 0.1;

// The change to a wild.
constexpr int kFormingFrames = 14;
// The picture is swapped 0.5 s after the release, stays transparent for 0.3 s and fades in over
// 0.2 s, so the wild stands fully visible 1 s after the release.
constexpr double kPictureChanges = 0.5, kPictureWaits = 0.3, kPictureFades = 0.2;

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

}

void CupidShots::onInit() {
    theme.defineStep(kStep, [this](Value& rets) { theme_deal_show(rets); });
}

void CupidShots::onSpinStop(Value& rets) {
    rets.set(kStep, true);
}

void CupidShots::theme_deal_show(Value& rets) {
    // The mark is erased before the show, while `handOn` below is reached with or without cells;
    // without them the wait is just `kFirstWait`.
    rets.erase(kStep);
    double wait = kFirstWait;
    if (const Value cells = rets[kCells]) wait = playCupidShotWild(toCells(cells), kFirstWait);
    theme.handOn(wait);
}

// `getCellPos` counts from the reel layer, whereas cupids and arrows are placed on the scene, so
// the layer's own position is added.
Vec2 CupidShots::target(CellPos pos) const {
    return theme.getCellPos(pos) + theme.spinLayer->position();
}

// Threads `next` through the shots. With `start` 0.01 and three cells they begin at 0.01, 2.01 and
// 3.21, and the last one gives 4.41.
double CupidShots::playCupidShotWild(Cells fromZero, double start) {
    if (fromZero.empty()) return start;
    const Ref<Node> layer = quor::scene();
    double next = start;
    bool first = true;
    for (const CellPos zero : fromZero) {
        const CellPos pos{zero.col + 1, zero.row + 1};
        next = first ? flyingShot(layer, pos, next) : standingShot(layer, pos, next);
        first = false;
    }
    // The extra second lets the last wild appear: a standing shot releases at 0.5 and its picture
    // is complete at 1.5, later than the 1.2 it returns. The same holds for the flying shot, with
    // 2.583 against 2. For the three cells above the result is 5.41.
    return next > kLastShotAfter ? next + kLastShotAfter : next;
}

// The angle is measured as if the target lay to the right, then its sign is turned for a shot to
// the left. A target 100 to the right and 100 up gives an arrow of -45 and, with a tilt of 32.32,
// a cupid of -12.68; the same target to the left gives 45 and 12.68 with `facing` -1.
CupidShots::Aim CupidShots::getRotateSelf(Vec2 from, Vec2 to, double tilt) {
    const int facing = to.x < from.x ? -1 : 1;
    const double dx = std::abs(to.x - from.x), dy = to.y - from.y;
    // atan2 keeps a target straight above or below the launch point defined.
    const double aim = -degrees(std::atan2(dy, dx));
    return {.cupid = facing * (aim + tilt), .arrow = facing * aim, .facing = facing};
}

void CupidShots::playArrowFly(Node& layer, Vec2 from, Vec2 to, const Aim& aim, Callback<> onHit, double speed) {
    // Rotations run clockwise but `cos` and `sin` expect counterclockwise angles, hence the minus.
    // For a shot to the upper left the arrow is 45, so the direction points to the lower right,
    // and multiplying by `facing` turns it round to the upper left.
    const double along = radians(-aim.arrow);
    const Vec2 start = from + Vec2{std::cos(along), std::sin(along)} * (kArrowStart * aim.facing);
    const Ref<Sprite> arrow =
        layer.add<Sprite>({.anchor = kArrowAnchor, .position = start}, theme.getPic("modify/arrow.png"));
    // Both axes take the sign, which is a half turn and not a mirror image; together with the
    // rotation it points the arrow at a target on the left.
    arrow->setScale(kArrowScale * aim.facing, kArrowScale * aim.facing);
    arrow->setRotation(aim.arrow);
    // The arrow starts 120 units along the way, so only the rest is flown: a distance of 1120 at
    // speed 2000 takes 0.5 s. A target nearer than 120 gives a negative time, which must not reach
    // `moveTo`.
    const double flight = (quor::getDistance(from, to) - kArrowStart) / speed;
    if (flight < 0)
        arrow->removeFromParent();
    else
        arrow->run(act::sequence(act::moveTo(flight, to), act::fadeOut(kArrowFade), act::removeSelf()));
    // Called at once and for a removed arrow too, so the cell changes even when no arrow is seen.
    // It does not wait for the flight to end.
    onHit();
}

double CupidShots::flyingShot(const Ref<Node>& layer, CellPos pos, double start) {
    // The flight is drawn for the design area, which a tablet shows higher.
    const Vec2 from = onScreen(kFlightStart), aimedFrom = onScreen(kFlightEnd);
    const Vec2 to = target(pos);
    // Aimed from the end of the flight, since the cupid shoots from there and not from where it
    // enters.
    const Aim aim = getRotateSelf(aimedFrom, to, kCupidTilt);
    theme.after(start, [this, layer, aim, from, aimedFrom] {
        const auto cupid = addFrameAnimation(*layer, {.pattern = theme.getPic("cupid/fly/%d.png"),
                                                      .count = kCupidFrames,
                                                      .fps = kFps,
                                                      .position = from,
                                                      .end = FrameEnd::Loop});
        cupid.node->setAnchor(kCupidAnchor);
        cupid.node->setScale(kCupidScale * aim.facing, kCupidScale);
        // The turn is taken out of the flight time so that both together fill exactly
        // `kFlyingShoots`. The angle is at most 90 + 32.32 degrees, or 0.68 s, which leaves at
        // least 0.32 s for the move.
        const double turn = std::abs(aim.cupid) / kTurnRate;
        cupid.node->run(act::sequence(act::moveTo(kFlyingShoots - turn, aimedFrom), act::rotateTo(turn, aim.cupid)));
        theme.after(kFlyingShoots, [this, node = cupid.node] {
            // Ends what still runs on the node from the flight before the shooting frames take
            // over the same node.
            node->stopAllActions();
            playSelfFrameAnimation(*node, {.pattern = theme.getPic("cupid/shot/%d.png"),
                                           .count = kCupidFrames,
                                           .fps = kFps,
                                           .end = FrameEnd::Hold});
            node->run(act::sequence(act::delay(kFlyingShotStays), act::fadeOut(kCupidFade), act::removeSelf()));
        });
    });
    theme.after(start + kFlyingReleases, [this, layer, aimedFrom, to, aim, pos] {
        playArrowFly(*layer, aimedFrom, to, aim, theme.call([this, pos] { changeToWild(pos); }));
    });
    return start + kFlyingNext;
}

// Reel 1 is shot at from the right and the last reel from the left, so their cupids stand across
// the reels from the target; for the reels between, chance picks the side. Each call draws a new
// point, so a shot must call it once and keep the result.
Vec2 CupidShots::launchPoint(int reel) const {
    const bool fromRight = reel == 1 || (reel != theme.spec.grid.col && rng().between(0, 10) > 5);
    const Area& area = fromRight ? kRightArea : kLeftArea;
    return onScreen({double(rng().between(area.left, area.right)), double(rng().between(area.bottom, area.top))});
}

double CupidShots::standingShot(const Ref<Node>& layer, CellPos pos, double start) {
    const Vec2 to = target(pos);
    const Vec2 from = launchPoint(pos.col);
    const Aim aim = getRotateSelf(from, to, kCupidTilt);
    theme.after(
        start,
        [this, layer, from, aim] {
            const Ref<Sprite> cupid =
                layer->add<Sprite>({.anchor = kCupidAnchor, .position = from}, theme.getPic("cupid/cupid.png"));
            cupid->setRotation(aim.cupid);
            cupid->setScale(kCupidScale * aim.facing, kCupidScale);
            cupid->setOpacity(0);
            cupid->run(act::fadeIn(kCupidFade));
            playSelfFrameAnimation(*cupid, {.pattern = theme.getPic("cupid/shot/%d.png"),
                                            .count = kCupidFrames,
                                            .fps = kFps,
                                            .end = FrameEnd::Hold});
            addFrameAnimation(*layer, {.pattern = theme.getPic("cupid/out/%d.png"),
                                       .count = kCupidFrames,
                                       .fps = kFps,
                                       .position = from,
                                       .blend = Blend::Additive});
            // The cupid starts to fade when the next shot begins, so two cupids overlap for 0.2 s.
            cupid->run(act::sequence(act::delay(kStandingNext), act::fadeOut(kCupidFade), act::removeSelf()));
        },
        layer);
    theme.after(start + kStandingReleases, [this, layer, from, to, aim, pos] {
        playArrowFly(*layer, from, to, aim, theme.call([this, pos] { changeToWild(pos); }));
    });
    return start + kStandingNext;
}

void CupidShots::changeToWild(CellPos pos) {
    // A cell outside the window still gets its cupid and arrow, but neither the matrix nor a reel
    // cell is touched.
    if (!theme.isInWindow(pos)) return;
    theme.playMusic("w3");
    addFrameAnimation(theme.animateNode(), {.pattern = theme.getPic("toWild/%d.png"),
                                            .count = kFormingFrames,
                                            .fps = kFps,
                                            .position = theme.getCellPos(pos)});
    // The matrix must hold the wild before `genSpecials` scans it; in the other order the new wild
    // would be missed.
    if (Value column = theme.ctl->rets["item_list"][pos.col]) column.set(pos.row, "w");
    theme.ctl->genSpecials();

    // The cell is fetched now and held by the timer, so the later change applies to this very
    // cell.
    const Ref<ReelCell> cell = theme.retCell(pos);
    theme.after(
        kPictureChanges,
        [this, cell] {
            cell->key = "w";
            cell->sprite->setPicture(theme.pictureOf("w"));
            cell->sprite->setOpacity(0);
            cell->sprite->run(act::sequence(act::delay(kPictureWaits), act::fadeIn(kPictureFades)));
            cell->removeChildByName("font");
        },
        cell);
}

}
