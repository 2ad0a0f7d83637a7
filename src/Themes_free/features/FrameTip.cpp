#include "Themes_free/features/FrameTip.h"

#include "Model/Theme/Theme.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/layout/Layout.h"
#include "shell/Files.h"

#include <algorithm>

namespace casino {

std::optional<Rect> tipWayIn(Layout& tip, FreeSpinFrames::Span in) {
    Rect way;
    for (int frame = in.first; frame <= in.last; ++frame) {
        tip.showFrame(frame);
        const Rect box = drawnBox(tip);
        if (box.width <= 0 || box.height <= 0) continue;
        if (way.width <= 0 || way.height <= 0) way = box;
        const double left = std::min(way.x, box.x), bottom = std::min(way.y, box.y);
        way = {left, bottom, std::max(way.right(), box.right()) - left, std::max(way.top(), box.top()) - bottom};
    }
    tip.showFrame(in.first);
    if (way.width <= 0 || way.height <= 0) return std::nullopt;
    return way;
}

void keepTipOpeningRoom(Node& tip, const Rect& way) {
    const Vec2 low = tip.toLocal(way.origin()), high = tip.toLocal({way.right(), way.top()});
    const Ref<Node> room = tip.add<Node>({.anchor = anchors::bottomLeft, .position = low, .name = kTipOpeningRoom});
    room->setSize({high.x - low.x, high.y - low.y});
    room->setVisible(false);
}

void FrameTip::attach(Ref<Node> clickArea) {
    if (const auto area = clickArea.as<Control>()) quor::addBtnEvent(area, theme.call([this] { onTouch(); }));
}

void FrameTip::onTouch() {
    if (isAllowed && !isAllowed()) return;
    if (tip_ && closing_ && config_.reopensWhileClosing) {
        // Its removal is an action of its own, which goes with the others.
        tip_->stopAllActions();
        if (const auto layout = tip_.as<Layout>()) layout->play(config_.in.first, config_.in.last);
        return arm();
    }
    if (!tip_ || !config_.toggles)
        show();
    else if (config_.touchPlaysOut || config_.fadeOut > 0)
        close();
    else
        std::exchange(tip_, {})->removeFromParent();
}

void FrameTip::show() {
    const std::string file = theme.getPic(config_.file);
    if (tip_ || !(isPicture() ? files().exists(file) : LayoutNode::hasLayout(file))) return;
    // The one that closed before is gone: this one opens, and keeps its room as it does.
    closing_ = false;

    const Placement place{.position = onScreen(config_.position), .scale = kArtScale, .z = config_.z, .name = "tip"};
    if (isPicture()) {
        tip_ = theme.add<Sprite>(place, file);
        if (config_.fadeIn > 0) {
            tip_->setOpacity(0);
            tip_->run(act::fadeIn(config_.fadeIn));
        }
        if (config_.grows) {
            tip_->setScale(0);
            tip_->run(act::scaleTo(config_.fadeIn, kArtScale));
        }
    } else {
        const auto layout = theme.add<Layout>(place, file);
        tip_ = layout;
        keepRoomForOpening(*layout);
        // Shown again over play, it keeps off the widgets that stand where it lands, as at entry.
        if (theme.sidesStand()) keepTipClearOfFooterWidgets(theme, *layout);
        // It slides in from past the screen's edge: the event widgets beside the reels keep off where it comes to
        // rest.
        layout->play(config_.in.first, config_.in.last)->onLastFrame(theme.call([this] {
            if (tip_ && !closing_ && theme.sidesStand()) keepEventWidgetsClearOfShownPanel(theme, *tip_);
        }));
    }
    arm();
}

void FrameTip::keepRoomForOpening(Layout& layout) {
    // The tip drops or slides in over its opening frames: what stands beside the reels keeps off the whole way it
    // comes, not only where it stands now, so that it never passes over a widget and is read whole once it lands.
    const std::optional<Rect> way = tipWayIn(layout, config_.in);
    if (!way) return;
    const Vec2 low = layout.toLocal(way->origin()), high = layout.toLocal({way->right(), way->top()});
    addOpeningRoom(tip_, {low.x, low.y, high.x - low.x, high.y - low.y});
}

void FrameTip::addOpeningRoom(const Ref<Node>& tip, const Rect& way) {
    if (!tip || tip != tip_ || closing_) return;
    // Kept at once, also while the entry's answers are slow to come: the entry's pass finds the widgets room around it,
    // and those that stand in it already give way now.
    const Ref<Node> room =
        tip->add<Node>({.anchor = anchors::bottomLeft, .position = way.origin(), .name = kTipOpeningRoom});
    room->setSize({way.width, way.height});
    room->setVisible(false);
    keepCupBallsOffTipWay(theme, room->worldBox());
    keepEventIconsOffTipWay(theme, room->worldBox());
}

void FrameTip::arm() {
    closing_ = false;
    tip_->after(config_.seconds, theme.call([this] { close(); }));
}

void FrameTip::close() {
    if (!tip_ || std::exchange(closing_, true)) return;
    tip_->stopAllActions();
    if (const auto layout = tip_.as<Layout>()) layout->play(config_.out.first, config_.out.last);
    if (config_.grows && isPicture()) {
        tip_->run(act::spawn(act::scaleTo(config_.shrinkOut, 0), act::fadeOut(config_.shrinkOut)));
    } else if (config_.fadeOut > 0 && isPicture()) {
        tip_->run(act::fadeOut(config_.fadeOut));
        removeAfter(std::exchange(tip_, {}), config_.fadeOut);
        return;
    }
    removeAfter(tip_, config_.destroyDelay);
}

}
