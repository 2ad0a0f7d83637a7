/*
 * Draws the meter and turns counts into movements of its bar. `loadControls` records the measures
 * that later updates calculate from. A collected symbol goes through `collectItem`, whose landing
 * calls `setItemNum`, which leads to `moveBar`, where the fill and the plate on top of it move
 * together. The tip is separate: `showTipNode` picks its parent and corner, and `showBubble`
 * builds it or restarts its time.
 */
#include "UI/common/CollectJackpot.h"

#include "Model/Theme/Theme.h"
#include "UI/Screen.h"
#include "UI/Slot/SideWidgets.h"

#include <algorithm>

namespace casino {
namespace {

constexpr double kBarTime = 0.3;
constexpr int kTipZ = 3;
/// From this amount on the pool is too wide for its plate.
constexpr Coins kWidePool = 1'000'000'000;

/// Scenes are shifted right, so a world point lies further left in them.
Vec2 toScene(Vec2 world) {
    return world - Vec2{quor::winFixX(), 0};
}

}

// The base is initialised first, so the layout path is put together before `artPrefix` is moved
// from.
CollectJackpot::CollectJackpot(Ref<Node> theme, std::string artPrefix, Vec2 pos, std::string tipStr)
    : LayoutNode(artPrefix + "collectJackpot"), theme(std::move(theme)), artPrefix(std::move(artPrefix)),
      tipStr(std::move(tipStr)), pos(pos) {}

void CollectJackpot::init() {
    LayoutNode::init();
    node->setPosition(pos);
    setVisible(false);
    theme->addChild(this);
}

void CollectJackpot::loadControls() {
    const Ref<Node> foot = control("man");
    progressBar = foot->addChild(Widget::VerticalProgress(artPrefix + "man.png"));
    progressBar->setAnchor(anchors::bottom);
    scaleplate = control("guang");
    collectValueLabel = control<Label>("collectValue");
    itemNumLabel = control<Label>("itemNum");
    item = control("item");
    item->setZOrder(2);

    // These three are read before the first `setCollectValue` and `setPercent`, which calculate
    // from them. With a `baseY` of 20 and a `baseHeight` of 100, a quarter full puts the plate at
    // 45.
    fontScale = collectValueLabel->scale();
    baseY = foot->y();
    baseHeight = control("diceng")->height();
    setCollectValue(0);
    setPercent(0);
    addNormalTouchEventToPic(control("shangceng"), call([this] { showTipNode(tipStr); }));
}

void CollectJackpot::setCollectValue(Coins value, Coins delta) {
    // The scale follows the final amount, so the label does not change size while it counts:
    // 999,999,990 with a delta of 20 is shrunk from the start.
    collectValueLabel->setScale(value + delta >= kWidePool ? fontScale * 0.9 : fontScale);
    collectValueLabel->clearUpdate();
    if (delta > 0)
        LABEL::update(collectValueLabel, value, delta, {.text = FONTS::formatFull});
    else
        collectValueLabel->setText(FONTS::formatFull(value));
}

double CollectJackpot::setItemNum(int count, int total, bool animated) {
    if (total == 0) return 0;
    // Only the upper end is capped here: 12 of 10 shows as "10/10" with a full bar. The bar's
    // fraction is clamped at both ends in `moveBar`.
    count = std::min(count, total);
    const double fraction = static_cast<double>(count) / total;
    const double time = animated ? progressTo(fraction) : setPercent(fraction);

    // An older count that is still waiting must not overwrite this one.
    itemNumLabel->stopAllActions();
    const auto showCount = [this, text = fmt::format("{}/{}", count, total)] { itemNumLabel->setText(text); };
    if (time > 0)
        itemNumLabel->after(time, call(showCount));
    else
        showCount();
    return time;
}

double CollectJackpot::setPercent(double fraction) {
    return moveBar(fraction, 0);
}

double CollectJackpot::progressTo(double fraction) {
    return moveBar(fraction, kBarTime);
}

double CollectJackpot::moveBar(double fraction, double time) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    const Vec2 top{scaleplate->x(), baseY + baseHeight * fraction};
    // A move still under way would pull against the new one. Both new moves get the same time,
    // which keeps the plate on the edge of the fill.
    progressBar->stopAllActions();
    scaleplate->stopAllActions();
    if (time > 0) {
        progressBar->run(act::progressTo(time, 100 * fraction));
        scaleplate->run(act::moveTo(time, top));
    } else {
        progressBar->setPercent(100 * fraction);
        scaleplate->setPosition(top);
    }
    return time;
}

Vec2 CollectJackpot::getObjPos() const {
    return item->toWorld({}) + Vec2{10, 10};
}

void CollectJackpot::collectItem(Vec2 start, Vec2 targetOffset, int count, int total) {
    const auto spark = theme->add<Particles>(artPrefix + "item_move.plist");
    const auto burnOut = [this, spark] {
        spark->stop();
        item->run(act::sequence(act::scaleTo(0.2, 1.2), act::scaleTo(0.1, 1)));
    };
    // Runs on arrival: the bar starts at once, 0.1 seconds later the spark stops and the icon
    // pulses, and after another 0.3 the spark is removed.
    const auto land = [=, this] {
        setItemNum(count, total, true);
        spark->run(act::sequence(act::delay(0.1), call(burnOut), act::delay(0.3), act::removeSelf()));
    };
    ANIMATE::moveAction(spark, start, toScene(getObjPos() + targetOffset), {.onDone = call(land)});
}

void CollectJackpot::showTipNode(std::string_view text) {
    // The tip stands on the machine rather than on the meter, so that it shows over the panels beside the reels, as the
    // house prize above a meter, rather than under them.
    if (!theme) return showBubble(tipNode, *this, toScene(item->toWorld(offset)), kTipZ, text);
    const Vec2 corner = theme->toLocal(toWorld(toScene(item->toWorld(offset))));
    showBubble(tipNode, *theme, corner, Theme::kSideWidgetZ + kTipZ, text);
    // Must follow `showBubble`, which stops the tip's actions and with them a deferred call.
    keepTipClear();
}

void CollectJackpot::keepTipClear() {
    if (!tipNode) return;
    // The footer's widgets draw over the machine, and find their room the frame after the entry.
    const auto keepClear = [machine = theme.as<Theme>(), tip = tipNode] {
        // `machine` is empty when `theme` is not a `Theme`, and then the tip stays where it is.
        if (machine && tip) keepTipClearOfFooterWidgets(*machine, *tip);
    };
    keepClear();
    tipNode->after(0, keepClear);
}

void CollectJackpot::showBubble(Ref<Node>& bubble, Node& parent, Vec2 corner, int z, std::string_view text) const {
    showBubble(artPrefix, bubble, parent, corner, z, text);
}

void CollectJackpot::showBubble(std::string_view artPrefix, Ref<Node>& bubble, Node& parent, Vec2 corner, int z,
                                std::string_view text) {
    if (!bubble) {
        bubble = parent.add<Sprite>({.anchor = anchors::bottomLeft, .position = corner, .z = z, .name = "tip"},
                                    std::string(artPrefix) + "tip.png");
        bubble->setCascadeOpacity(true);
        const auto tipText = FONTS::addLabel(bubble, {.position = {93, 50}}, 12, text, 15);
        tipText->setAlignment(TextAlign::Center);
        tipText->setLineHeight(25);
        tipText->setDimensions({192, 0});
    }
    // A bubble caught in its fade gets its full opacity back. It stands for 2 seconds and fades
    // for 1, so it is gone 3 seconds after the last call.
    bubble->stopAllActions();
    bubble->setOpacity(255);
    bubble->run(act::sequence(act::delay(2), act::fadeOut(1), act::removeSelf()));
}

}
