/*
 * Animates dialogs in and out by running a scale action and a fade side by side on the node after
 * a common delay. The pop-in functions share one helper, and the pop-out functions share another
 * that also books the callback and the removal. One of each kind also places or removes a layer
 * beneath the node that takes touches.
 */
#include "Utils/Popups.h"

#include "engine/Actions.h"
#include "engine/Layer.h"

namespace casino {
namespace {

// The default growth of 0.3 plus 0.1 to settle. The pop-in functions return it even when
// `options.time` differs.
constexpr double kPopTime = 0.4;
constexpr double kOvershoot = 1.1;
constexpr double kSettleTime = 0.1;
constexpr double kSmallScale = 0.5;

/// Lies just under a node and takes every touch.
class ShieldLayer final : public Layer {
public:
    explicit ShieldLayer(Node& shielded) : shielded_(shielded) {
        setName("shieldLayer");
        addTouchListener();
    }

    bool shields(const Node& node) const { return shielded_ == &node; }

private:
    Ref<Node> shielded_;
};

void removeShields(const Node& node) {
    if (!node.parent()) return;
    for (const Ref<Node>& sibling : node.parent()->children())
        if (const auto shield = sibling.as<ShieldLayer>(); shield && shield->shields(node)) shield->removeFromParent();
}

// The starting scale is the caller's business and must be set before. Opacity has to cascade, or
// the children would show at once while the node is still transparent.
void appear(Node& node, const PopIn& options, Action growth, double fadeTime) {
    node.setVisible(true);
    node.setCascadeOpacity(true);
    node.setOpacity(0);
    node.run(act::sequence(act::delay(options.delay), std::move(growth), options.onDone));
    node.run(act::sequence(act::delay(options.delay), act::fadeIn(fadeTime)));
}

void vanish(Node& node, const PopOut& options, Action shrink, double fadeTime) {
    node.setCascadeOpacity(true);
    node.run(act::sequence(act::delay(options.delay), act::scaleTo(kSettleTime, kOvershoot * options.scale),
                           std::move(shrink)));
    node.run(act::sequence(act::delay(options.delay), act::fadeOut(fadeTime)));

    const double gone = options.delay + kPopTime;
    const double doneDelay = options.doneDelay.value_or(gone);
    Node& target = options.removeTarget ? *options.removeTarget : node;
    if (options.onDone) target.after(doneDelay, options.onDone);
    // Removal must not overtake `onDone`, which waits on the same node. With `gone` at 0.41, a
    // `doneDelay` of 0.2 leaves the removal at 0.41, while the default of 0.41 moves it to 0.51.
    if (options.remove)
        target.run(act::sequence(act::delay(gone > doneDelay ? gone : doneDelay + 0.1), act::removeSelf()));
}

}

double quor::popWin(NodeArg node, const PopIn& options) {
    node->setScale(kSmallScale * options.scale);
    return popWin_3(node, options);
}

double quor::popWin_2(NodeArg node, const PopIn& options) {
    // A shield left from an earlier pop is taken away first, so that they do not pile up.
    removeShields(*node);
    node->parent()->addChild(create<ShieldLayer>(*node), node->zOrder() - 1);
    return popWin(node, options);
}

double quor::popWin_3(NodeArg node, const PopIn& options) {
    appear(
        *node, options,
        act::sequence(act::scaleTo(options.time, kOvershoot * options.scale), act::scaleTo(kSettleTime, options.scale)),
        options.time);
    return kPopTime;
}

double quor::popWin_4(NodeArg node, const PopIn& options) {
    // By default 0.48 seconds of growth, with the fade done after 0.24.
    const double time = options.time * 1.6;
    node->setScale(0.1);
    appear(*node, options, act::scaleTo(time, options.scale).ease(ease::backOut), time / 2);
    return kPopTime;
}

double quor::popExitWin(NodeArg node, const PopOut& options) {
    constexpr double kShrinkTime = kPopTime - kSettleTime;
    vanish(*node, options, act::scaleTo(kShrinkTime, kSmallScale * options.scale), kShrinkTime);
    return options.delay + kPopTime;
}

// The shield goes as the exit begins, so what lies beneath can be touched while the node still
// fades.
double quor::popExitWin_2(NodeArg node, const PopOut& options) {
    removeShields(*node);
    return popExitWin(node, options);
}

double quor::popExitWin_3(NodeArg node, const PopOut& options) {
    vanish(*node, options, act::scaleTo(kSettleTime, options.scale), 2 * kSettleTime);
    return options.delay + 2 * kSettleTime;
}

}
