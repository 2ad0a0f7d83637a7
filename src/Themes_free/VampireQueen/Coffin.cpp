/*
 * Draws the coffin that stands over one reel in free spins and the bats beside the reels, and
 * plays their timed effects. showSelf comes first, since it closes the coffin and drops its bats;
 * bats are then added by total, openSelf opens the coffin after a result, and closeSelf moves it
 * at a later spin start. col and isOpen change at once, while the pictures follow through delayed
 * calls. addBat fills batList, and showVampireOut sends those same entries to the cells through
 * flyChangeWild.
 */
#include "Themes_free/VampireQueen/Coffin.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/SpinLayer.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/common/Display.h"
#include "Utils/Motion.h"
#include "Utils/Stage.h"
#include "core/Random.h"
#include "engine/Layer.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace casino::vampire_queen {

namespace {

/// The frame animations that play on the coffin itself.
constexpr int kFramesTag = 1;
// Each side gets its own copy of these seven heights, which makes fourteen places. The fifteenth
// bat, the most allowed, finds both pools empty and keeps a random height.
constexpr std::array kBatHeights{240.0, 265.0, 290.0, 315.0, 340.0, 365.0, 390.0};
// Covers 25 of the 29 opening frames at 12 a second, about 2.08 of 2.42 seconds, so the game goes
// on while the last frames still play.
constexpr double kOpenTime = 25.0 / 12;
constexpr double kCloseFadeAfter = 1.125, kCloseFade = 0.6, kBatsAfterFade = 0.2;
constexpr double kFlashThenBats = 0.5, kBatLoopAfter = 0.25;
constexpr int kDimAlpha = 180;
constexpr double kVampireBase = 5.05, kPerAimedBat = 0.7, kPerSpareBat = 0.2;
constexpr double kDimAt = 5.0 / 3, kDimIn = 0.2, kFlyAt = 1.75, kShakeAfterFly = 16.0 / 18, kSecondFlightAt = 3.75;
constexpr double kBatsFlyAt = 4.75, kDimOut = 0.5;
constexpr double kStreakAfter = 0.1, kBatMove = 0.25, kStreakLength = 500;

std::string effect(std::string_view name) {
    return fmt::format("{}/%d.png", name);
}

constexpr int kBatShowFrames = 9;

std::vector<std::string> framesOf(const Theme& theme, std::string_view name, int count) {
    std::vector<std::string> frames;
    for (int frame = 1; frame <= count; ++frame)
        frames.push_back(theme.getPic(fmt::format("{}/{}.png", name, frame)));
    return frames;
}

}

// Mirrors a cell left of the bat to its right, so the arctangent sees a positive dx. From (400,
// 300) to (100, 0) the cell moves to x 700, dx is 300 and dy -300, and the turn is 45 degrees with
// flipped set.
StreakTurn getRotateSelf(Vec2 from, Vec2 to) {
    StreakTurn turn;
    if (to.x < from.x) {
        to.x = 2 * from.x - to.x;
        turn.flipped = true;
    }
    const double dx = to.x - from.x;
    // Equal x would divide by zero, so the default turn is given instead: angle 0, not flipped.
    if (dx == 0) return {};
    turn.angle = -std::atan((to.y - from.y) / dx) * 180 / std::numbers::pi;
    return turn;
}

Coffin::Coffin(Theme& theme) : Sprite(theme.getPic("i_coffin.png")), theme_(theme) {
    resetBatPools();
}

Vec2 Coffin::placeOf(int column) const {
    return theme_->getCellPos({std::min(column, kOff - 1), 2});
}

// addBat takes heights out and cleanBat does not put them back, so a new series needs this call to
// have all of them again.
void Coffin::resetBatPools() {
    batLeftPosList.assign(kBatHeights.begin(), kBatHeights.end());
    batRightPosList = batLeftPosList;
}

// Only the frames before it stop: the flash of new bats comes while the coffin fades across to its new reel.
void Coffin::playOnSelf(std::string_view pattern, int count, double fps) {
    stopActionsByTag(kFramesTag);
    run(Display::frames(theme_->getPic(effect(pattern)), count, fps, 1), kFramesTag);
}

// Bats go and the coffin closes here, so a caller that wants bats or an open coffin must ask for
// them afterwards.
void Coffin::showSelf(bool withEffect, int column) {
    stopAllActions();
    setPicture(theme_->getPic("i_coffin.png"));
    col = column;
    isOpen = false;
    cleanBat();
    if (column >= kOff) {
        setVisible(true);
        return;
    }
    setPosition(placeOf(column));
    setVisible(true);
    if (!withEffect) {
        setOpacity(255);
        return;
    }
    // The coffin stays unseen for two thirds of a second while the effect plays at its spot, then
    // fades in beneath it.
    setOpacity(0);
    theme_->playMusic("t3");
    addFrameAnimation(parent(), {.pattern = theme_->getPic(effect("effect_wildCoffinShow")),
                                 .count = 23,
                                 .position = position(),
                                 .blend = Blend::Additive})
        .node->setZOrder(zOrder() + 1);
    run(act::sequence(act::delay(2.0 / 3), act::fadeIn(0.2)));
}

double Coffin::openSelf() {
    if (isOpen || col >= kOff) return 0;
    theme_->playMusic("t5");
    playOnSelf("effect_wildCoffinOpen", 29);
    isOpen = true;
    return kOpenTime;
}

// Sets frame 29, the one on which openSelf's animation ends, so both ways leave the same picture.
void Coffin::openSelfWithoutEffect() {
    stopAllActions();
    setPicture(theme_->getPic("effect_wildCoffinOpen/29.png"));
    isOpen = true;
}

// batCount is the total wanted, not the number to add. An open coffin is marked closed and given
// its new column at once, but the sprite reaches that column about 1.7 seconds later.
void Coffin::closeSelf(std::optional<int> batCount, std::optional<int> column) {
    if (!isOpen) {
        if (batCount) addBatToCnt(true, *batCount);
        return;
    }
    const int target = column.value_or(col + 1);
    col = target;
    isOpen = false;
    if (target > kOff) return;
    if (target == kOff) {
        // The series ends with the spin that is about to start, unless that spin wins more: then the coffin, closed
        // though it still shows open, only gathers bats.
        theme_->ctl->freespin = 1;
        return;
    }
    theme_->playMusic("t7");
    // 27 frames at 24 a second last 1.125 seconds, which is kCloseFadeAfter, so the fade starts
    // just as the lid has closed.
    playOnSelf("effect_wildCoffinClose", 27, 24);
    const Vec2 there = placeOf(target);
    run(act::sequence(act::delay(kCloseFadeAfter), act::fadeOut(kCloseFade), call([this, there] {
                          // New bats start their flash at 1.325 seconds and the fade ends at
                          // 1.725, so the flash may still be running here. Its frames then keep
                          // the picture.
                          if (!hasAction(kFramesTag)) setPicture(theme_->getPic("i_coffin.png"));
                          setPosition(there);
                          setOpacity(255);
                      })));
    const Ref<Sprite> arriving = parent()->add<Sprite>({.position = there, .z = zOrder(), .name = "coffinArriving"},
                                                       theme_->getPic("i_coffin.png"));
    arriving->setOpacity(0);
    arriving->run(act::sequence(act::delay(kCloseFadeAfter), act::fadeIn(kCloseFade), act::removeSelf()));
    if (batCount) after(kCloseFadeAfter + kBatsAfterFade, [this, count = *batCount] { addBatToCnt(true, count); });
}

void Coffin::addBatToCnt(bool withEffect, int batCount) {
    // With 5 bats and a count of 7, two are missing; a count of 40 is held to 15. A lower or
    // negative count gives nothing to add and takes no bat away.
    const int missing = std::clamp(batCount, 0, kMostBats) - batCnt();
    if (missing <= 0) return;
    if (!withEffect) {
        for (int bat = 0; bat < missing; ++bat)
            addBat(false);
        return;
    }
    theme_->playMusic("t4");
    playOnSelf("effect_wildCoffinFlash", 10);
    // The bats join batList only after this delay, so batCnt() still gives the old number until
    // then.
    after(kFlashThenBats, [this, missing] {
        for (int bat = 0; bat < missing; ++bat)
            addBat(true);
    });
}

void Coffin::addBat(bool withEffect) {
    auto& chance = rng();
    const double scale = chance.between(50, 65) / 100.0;
    // t runs from 0 for the smallest bat to 0.5 for the largest, and narrows the band for its
    // distance from the screen edge: 20 to 75 at scale 0.50, but 27 to 69 at 0.65.
    const double t = (scale * 100 - 50) / 30;
    const double edge = 20 + 14 * t + chance.unit() * ((75 - 12 * t) - (20 + 14 * t));
    bool right = chance.between(0, 1) == 1;
    std::vector<double>* pool = right ? &batRightPosList : &batLeftPosList;
    // A side that has run out hands the bat to the other side. If that one is empty too, the
    // random height below stands.
    if (pool->empty()) {
        right = !right;
        pool = right ? &batRightPosList : &batLeftPosList;
    }
    double height = chance.between(230, 385);
    if (!pool->empty()) {
        const int index = chance.between(0, static_cast<int>(pool->size()) - 1);
        height = (*pool)[index];
        // A used height leaves the pool, so two bats drawn from it on one side don't hover at the
        // same height.
        pool->erase(pool->begin() + index);
    }
    // From the edge of the screen as it is shown, so that a wider or a scaled screen keeps them in view.
    const Vec2 onScreen{right ? quor::winSize().width - edge : edge, height};
    // Bats are children of the coffin's parent, the spin layer, so the screen point has to be
    // turned into that layer's coordinates.
    const Vec2 showPos = theme_->spinLayer->toLocal(quor::scene()->toWorld(onScreen));
    const Ref<Sprite> sprite =
        parent()->add<Sprite>({.position = showPos, .scale = scale, .z = zOrder(), .name = "bat"});
    // A bat hovers beside the reels from now on, where the side widgets may stand: they look again around it.
    const auto hover = [this, sprite] {
        playSelfFrameAnimation(
            *sprite,
            {.pattern = theme_->getPic(effect("effect_bat/loop")), .count = 24, .fps = 24, .end = FrameEnd::Loop});
        lookAgainAtSideWidgets(*theme_);
    };
    if (withEffect) {
        theme_->playMusic("t10");
        const auto flash = addFrameAnimation(
            parent(),
            {.pattern = theme_->getPic(effect("effect_bat/show")), .count = kBatShowFrames, .position = showPos});
        flash.node->setZOrder(zOrder() + 1);
        // Its spot is known before it draws: the side widgets give it room before its first frame.
        keepSideWidgetsOffLanding(*theme_, *flash.node,
                                  framesReach(framesOf(*theme_, "effect_bat/show", kBatShowFrames), showPos));
        sprite->after(kBatLoopAfter, hover);
    } else {
        hover();
    }
    // Listed at once, even while its entry effect still plays, so the count is right straight
    // after the call.
    batList.push_back({sprite, showPos, scale});
}

// Bats that have struck a cell are only hidden by flyChangeWild and still count in batCnt() until
// they are removed here.
void Coffin::cleanBat() {
    for (const Bat& bat : batList)
        if (bat.sprite) bat.sprite->removeFromParent();
    batList.clear();
}

double Coffin::showVampireOut(const std::vector<CellPos>& targets) {
    const int n = static_cast<int>(targets.size()), b = batCnt();
    // Five bats and three targets give three aimed and two spare. Three bats and five targets give
    // three aimed and no spare; the theme turns the two cells left over once the wait ends.
    const int aimed = std::min(n, b), spare = std::max(b - n, 0);

    theme_->playMusic("t8");
    playOnSelf("effect_wildCoffinBreak", 24);
    const Ref<Node> scene = quor::scene();
    const Ref<ColorLayer> dim = scene->add<ColorLayer>({.z = 100, .name = "vampireDim"}, Color{0, 0, 0, 0});
    // The dark holds for about 2.88 seconds, so it starts to lift at 4.75 seconds, when the bats
    // set off.
    dim->run(act::sequence(act::delay(kDimAt), act::fadeTo(kDimIn, kDimAlpha), act::delay(kBatsFlyAt - kDimAt - kDimIn),
                           act::fadeOut(kDimOut), act::removeSelf()));
    after(kFlyAt, [this, scene] {
        theme_->playMusic("t9");
        const Ref<Sprite> flight =
            scene->add<Sprite>({.position = quor::winSize().center(), .scale = 1.2, .z = 101, .name = "vampireFlight"});
        playSelfFrameAnimation(*flight, {.pattern = theme_->getPic(effect("effect_wildCoffinFly_1")),
                                         .count = 36,
                                         .fps = 18,
                                         .end = FrameEnd::Hold});
        flight->after(kShakeAfterFly, [] { quor::shakeScene({.duration = 0.5, .amplitude = 8, .stepTime = 0.06}); });
        // The first flight has 36 frames at 18 a second, exactly the two seconds waited here, so
        // the second takes over on the same sprite as the first ends.
        flight->after(kSecondFlightAt - kFlyAt, [this, flight] {
            playSelfFrameAnimation(*flight, {.pattern = theme_->getPic(effect("effect_wildCoffinFly_2")),
                                             .count = 24,
                                             .fps = 18,
                                             .end = FrameEnd::Hold});
        });
        flight->after(kBatsFlyAt - kFlyAt, [flight] {
            flight->run(act::spawn(act::fadeOut(0.7), act::scaleTo(0.5, 0.5)));
            flight->run(act::sequence(act::delay(0.7), act::removeSelf()));
        });
    });
    after(kBatsFlyAt, [this, targets, aimed, spare] {
        // Without targets no bat flies, and the random pick below would have an empty range to
        // draw from.
        if (targets.empty()) return;
        for (int bat = 0; bat < aimed; ++bat)
            after(bat * kPerAimedBat, [this, bat, target = targets[bat]] { flyChangeWild(batList[bat], target); });
        // Spare bats start after the aimed ones, at shorter intervals, and strike cells that
        // already have a bat of their own.
        for (int extra = 0; extra < spare; ++extra) {
            const CellPos target = targets[rng().between(0, static_cast<int>(targets.size()) - 1)];
            after(aimed * kPerAimedBat + extra * kPerSpareBat,
                  [this, bat = aimed + extra, target] { flyChangeWild(batList[bat], target); });
        }
    });
    // For three aimed and two spare bats this gives 5.05 + 2.1 + 0.4 = 7.55 seconds. The last bat
    // sets off at 7.05 and needs 0.35 to turn its cell, so it is done by 7.4.
    return kVampireBase + kPerAimedBat * aimed + kPerSpareBat * spare;
}

void Coffin::flyChangeWild(const Bat& bat, CellPos target) {
    if (!bat.sprite) return;
    // bat refers into batList, which may be cleared before the delayed call runs, so that call
    // gets its own copies.
    const Ref<Sprite> sprite = bat.sprite;
    sprite->stopAllActions();
    const Vec2 cell = theme_->getCellPos(target);
    const Vec2 from = bat.showPos;
    const Vec2 scale = {bat.showScale, bat.showScale};
    after(kStreakAfter, [this, sprite, cell, from, scale, target] {
        // Bats cleared with the series fly no more; the spin turns its cells to wilds itself.
        if (!sprite) return;
        // The streak points from the cell back to where the bat hovered.
        const StreakTurn turn = getRotateSelf(from, cell);
        const auto streak = addFrameAnimation(
            parent(), {.pattern = theme_->getPic(effect("effect_bat/line")), .count = 4, .position = cell});
        streak.node->setName("batStreak");
        streak.node->setAnchor(anchors::right);
        streak.node->setZOrder(zOrder() - 1);
        streak.node->setRotation(turn.flipped ? -turn.angle : turn.angle);
        // The stretch is the distance over 500, so a bat 250 away gets the streak at half its
        // length. A mirrored streak takes it as a negative scale, together with the negated angle.
        const double stretch = std::hypot(from.x - cell.x, from.y - cell.y) / kStreakLength;
        streak.node->setScaleX(turn.flipped ? -stretch : stretch);
        streak.node->setScaleY(scale.y);

        // From here the streak stands for the bat. The hidden sprite still makes its move, and the
        // end of that move turns the cell wild.
        sprite->setVisible(false);
        theme_->playMusic("t11");
        addFrameAnimation(theme_->animateNode(),
                          {.pattern = theme_->getPic(effect("effect_bat/break")), .count = 9, .position = cell});
        sprite->run(
            act::sequence(act::moveTo(kBatMove, cell), call([this, target] { theme_->changeItemKey(target, "w"); })));
    });
}

}
