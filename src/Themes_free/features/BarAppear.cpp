/*
 * Greets the wild bars of a free-spin result on reels 2 and up, with the machine's layout if it
 * has one, or else with frames and a bar that fades in beneath them.
 */
#include "Themes_free/features/BarAppear.h"

#include "Model/Theme/Theme.h"
#include "Themes_free/features/CellEffect.h"
#include "engine/Actions.h"

namespace casino {

namespace {

constexpr double kFadeTime = 1;
/// How long the bar outstays the frames.
constexpr double kLinger = 0.5;

}

void BarAppear::onSpinStop(Value&) {
    if (!theme.inFreeSpins()) return;
    for (int reel : range(2, theme.col))
        if (bars_.checkIsWildBar(reel)) wildAppear(reel);
}

void BarAppear::wildAppear(int reel) {
    theme.playMusic("w2", true);
    if (!rules_.layout) return fadeBarIn(reel);
    addLayoutAnimation(theme.animateNode(), {.file = theme.getPic(*rules_.layout),
                                             .position = {(reel - 1) * theme.getColWidth(), 0},
                                             .lastFrame = 75,
                                             .speed = 1,
                                             .keep = true});
}

void BarAppear::fadeBarIn(int reel) {
    const CellPos middle{reel, (theme.row + 1) / 2};
    const double seconds =
        playCellEffect(theme, middle, {.pattern = "wild_appear/%d.png", .count = 14, .z = 1}).duration;
    // The bar is drawn under the frames, which stand at z 1. Its fade counts towards the whole
    // time: with frames of 2 seconds it fades in for 1, stays for 1.5 and goes at 2.5.
    const auto bar = theme.animateNode().add<Sprite>({.position = theme.getCellPos(middle)}, theme.pictureOf("w"));
    bar->setOpacity(0);
    bar->run(act::sequence(act::fadeIn(kFadeTime), act::delay(seconds + kLinger - kFadeTime), act::removeSelf()));
}

}
