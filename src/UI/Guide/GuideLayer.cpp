/*
 * Lays a guide's layout over a dark shade and can lift a control of another screen in front of it.
 * borrow notes where the control came from, and close needs that note to put it back before the
 * layer goes.
 */
#include "UI/Guide/GuideLayer.h"

#include "UI/Screen.h"

#include <algorithm>

namespace casino {
namespace {

constexpr Size kShadeSize{2400, 1200};
constexpr Color kShadeColor = Color::black(180);
constexpr int kBorrowedZ = 50;

/// How many world units one unit of the node's own space makes.
Vec2 worldScale(const Node& node) {
    // Subtracting the image of the origin cancels the node's position and leaves its scale.
    return node.toWorld({1, 1}) - node.toWorld({0, 0});
}

}

GuideLayer::GuideLayer(std::string_view name) {
    place({.position = {0, quor::winFixY()},
           .scale = LayoutNode::kLargeArtScale,
           .z = kZ,
           .name = fmt::format("guide_{}", name)});
    const Vec2 middle = quor::resSize.center() / scale();
    shade_ = add<ColorLayer>({.position = middle - kShadeSize.center(), .name = "shade"}, kShadeColor, kShadeSize);
    shadeListener_ = shade_->addTouchListener();
    node = add<Layout>(fmt::format("userGuide/{}.csb", name));
    timeline_ = node->createTimeline();
    timeline_->holdAt(0);
}

void GuideLayer::setSkip(Callback<> skip) {
    shadeListener_->ended = call([skip] { skip(); });
}

bool GuideLayer::shadesScene() {
    return std::ranges::any_of(quor::scene()->children(), [](const Ref<Node>& child) {
        const Ref<GuideLayer> layer = child.as<GuideLayer>();
        // A layer whose shade was lifted no longer counts, while one that fadeShade made
        // transparent still does.
        return layer && layer->shade_;
    });
}

void GuideLayer::liftShade() {
    shade_->removeFromParent();
}

void GuideLayer::fadeShade(double time) {
    shade_->run(act::fadeOut(time));
}

void GuideLayer::borrow(Node& control) {
    // Noted before addChild changes the parent.
    loan_ = {.control = control,
             .parent = control.parent(),
             .z = control.zOrder(),
             .position = control.position(),
             .scale = {control.scaleX(), control.scaleY()}};
    const Vec2 from = worldScale(*control.parent());
    const Vec2 to = worldScale(*node);
    const Vec2 position = node->toLocal(control.worldPosition());
    node->addChild(control, kBorrowedZ);
    control.setPosition(position);
    // Keeps the size on screen: from a parent at scale 1 into a layout at 2, a control at 1 gets
    // 0.5.
    control.setScale(loan_.scale.x * from.x / to.x, loan_.scale.y * from.y / to.y);
}

void GuideLayer::close() {
    if (holdsBorrowed()) {
        loan_.parent->addChild(loan_.control, loan_.z);
        loan_.control->setPosition(loan_.position);
        loan_.control->setScale(loan_.scale.x, loan_.scale.y);
    }
    loan_ = {};
    removeFromParent();
}

}
