/*
 * Turns one cell into a mustang by way of a flying ball. changeToWild writes the result at once
 * and schedules launch, which sets the cell's key and sends the ball off; burst follows on landing
 * and swaps the picture. Result, key and picture therefore change at three different times.
 */
#include "Themes_free/RushMustang/ChangeBall.h"

#include "Model/Theme/Machine.h"

namespace casino::rush_mustang {

namespace {

constexpr double kFps = 12;
// The flight takes 0.9 + 0.5 + 0.6 = 2 s, so the burst starts 0.1 s after the ball arrives. A
// change to flightTo must keep this in step.
constexpr double kBreakAfter = 2.1;
/// The cell changes under the fourth frame of the burst.
constexpr int kBreakFrames = 17, kChangeFrame = 4;

/// A loop up and to the left, a small arc over the middle of the reels, and a dive.
Action flightTo(Vec2 goal, int reel) {
    struct Dive {
        Vec2 first, second;
    };
    static const List<Dive> dives{{{200, 330}, {60, 320}}, {{230, 320}, {170, 300}}, {{290, 330}, {400, 320}}};
    // Reels 1 and 2 have their own dive; from reel 3 on, the third is used.
    const Dive dive = dives.clamped(reel);
    return act::sequence(act::bezierTo(0.9, {540, 330}, {120, 360}, {250, 190}),
                         act::bezierTo(0.5, {290, 130}, {350, 190}, {285, 250}),
                         act::bezierTo(0.6, dive.first, dive.second, goal));
}

void burst(Theme& theme, Sprite& ball, CellPos target) {
    theme.playMusic("w4");
    // Ends what is left of the flight; the scale goes back to 1 because launch shrank the ball to
    // 0.2.
    ball.stopAllActions();
    ball.setScale(1);
    playSelfFrameAnimation(ball, {.pattern = theme.getPic("toS1/break/%d.png"),
                                  .count = kBreakFrames,
                                  .end = FrameEnd::Hold,
                                  .blend = Blend::Additive});
    // 4 / 12, about 0.33 s into the burst, so the frames cover the swap.
    theme.after(kChangeFrame / kFps, ball.call([&theme, target] {
        theme.updateCellSprite(*theme.retCell(target), kMustang, {.col = target.col, .index = target.row});
    }));
}

void launch(Theme& theme, CellPos target) {
    ReelCell& cell = *theme.retCell(target);
    cell.removeChildByName(ReelCell::kOverlay);
    cell.key = kMustang;

    const FrameAnimation frames{.pattern = theme.getPic("toS1/ball/%d.png"),
                                .count = 12,
                                .position = theme.getCellPos(kBallHome),
                                .end = FrameEnd::Loop,
                                .blend = Blend::Additive};
    Sprite& ball = *addFrameAnimation(theme.animateNode(), frames).node;
    ball.setScale(0.3);
    ball.run(act::sequence(act::scaleTo(1, 0.9), act::delay(0.4), act::scaleTo(0.2, 0.6)));
    ball.run(flightTo(theme.getCellPos(target), target.col));
    theme.playMusic("w3");
    theme.after(kBreakAfter, ball.call([&theme, &ball, target] { burst(theme, ball, target); }));
}

}

double changeToWild(Theme& theme, CellPos target, double delay) {
    if (Value column = theme.ctl->rets["item_list"][target.col]) column.set(target.row, kMustang);
    theme.after(delay, [&theme, target] { launch(theme, target); });
    // The burst lasts 17 / 12, about 1.42 s, so a delay of 2.7 gives about 6.22.
    return delay + kBreakAfter + kBreakFrames / kFps;
}

}
