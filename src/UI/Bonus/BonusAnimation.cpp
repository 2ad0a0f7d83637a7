/*
 * Plays the reveal of a picked item in the item's place. play fits the layout to the item's
 * position and scale, and standIn adds the reveal to the scene, reports when the time is up and
 * removes it shortly after.
 */
#include "UI/Bonus/BonusAnimation.h"

#include "Model/Theme/Theme.h"
#include "engine/Actions.h"

namespace casino {
namespace {

/// Reveal layouts are drawn around this point.
constexpr Vec2 kLayoutMiddle{100, 100};
constexpr double kLinger = 0.3;
constexpr double kGrowTime = 1.0 / 3;

}

BonusAnimation::BonusAnimation(BonusScene& pickScene, std::string_view layout)
    : LayoutNode(layout.empty() ? "" : pickScene.ctl->theme().getPic(layout)), scene(pickScene) {}

void BonusAnimation::play(Node& item, int firstFrame, int lastFrame, Callback<> done) {
    // Puts the layout's middle on the item: at (300, 200) with scale 0.5, the origin goes to (250,
    // 150).
    setPosition(item.position() - kLayoutMiddle * item.scale());
    node->place({.scale = item.scale()});
    standIn(item, runTimeLine(firstFrame, lastFrame), std::move(done));
}

void BonusAnimation::standIn(Node& item, double seconds, Callback<> done) {
    item.parent()->addChild(this, item.zOrder());
    // The report comes before the linger, so the game goes on while the last frame still shows.
    run(act::sequence(act::delay(seconds), std::move(done), act::delay(kLinger), act::removeSelf()));
}

// The growth multiplies the scale that the node has by then, so a scale set beforehand is kept.
void BonusAnimation::growAfter(Node& value, double seconds, double factor) {
    value.setVisible(false);
    value.run(act::sequence(act::delay(seconds), act::show(), act::scaleBy(kGrowTime, factor)));
}

}
