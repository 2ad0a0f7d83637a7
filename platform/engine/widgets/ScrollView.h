#pragma once

#include "engine/widgets/Panel.h"

namespace platform {

enum class ScrollDirection { Vertical, Horizontal, Both };

/// A clipping panel through which a larger `content` node is dragged. A drag that starts on a control inside it
/// cancels that control's press.
///
/// The offset is the content's position: x runs from 0 (left end in sight) down to `minOffset().x`, and y from
/// `minOffset().y` (top in sight, where it starts) up to 0.
class ScrollView : public Panel {
public:
    explicit ScrollView(Size size = {}, ScrollDirection direction = ScrollDirection::Vertical);

    /// Add what should scroll to this node. Looking up the view's children by name also finds the content's.
    Node& content() const { return *content_; }
    /// Never less than the view's size. What shows at the top left stays there, as far as the new size allows.
    void setContentSize(Size size);
    Size contentSize() const { return content_->size(); }

    ScrollDirection direction() const { return direction_; }
    /// Lets the content be pulled past its ends, from where it springs back.
    void setBounce(bool bounce);
    /// Likewise, but by no more than this distance.
    void setBounceLimit(double distance) { bounceLimit_ = distance; }

    Vec2 offset() const { return content_->position(); }
    Vec2 minOffset() const;
    /// Goes there at once, also beyond the ends, and ends any scrolling.
    void setOffset(Vec2 offset);
    /// These stop at the ends. An eased scroll slows down as it arrives.
    void scrollTo(Vec2 offset, double seconds = 0, bool eased = true);
    /// 0 is the top or left end, 100 the other.
    void scrollToPercent(double percent, double seconds = 0, bool eased = true);
    bool isDragging() const { return dragging_; }

    /// Called whenever the offset changes, whatever the cause.
    void onScroll(Callback<> handler) { scrolled_ = std::move(handler); }

    NodeInfo describe() const override;

protected:
    virtual void onOffsetChanged() {}
    /// The finger has left after moving the content by `dragged`. The default lets the content coast.
    virtual void onRelease(Vec2 dragged);
    /// The controls in the content that follow the current touch.
    std::vector<Ref<Control>> pressedInside() const;

    bool acceptsPress() override;
    void onPress(TouchPhase phase) override;
    void onResize() override;
    void onStep(double dt) override;
    const Node* lookUpDelegate() const override { return content_.get(); }

private:
    struct Glide {
        Vec2 from;
        Vec2 to;
        double seconds;
        Easing easing;
        double elapsed = 0;
    };

    Vec2 alongDirection(Vec2 movement) const;
    Vec2 clamped(Vec2 offset, double margin = 0) const;
    Vec2 dragDistance() const;
    void drag();
    void moveContent(Vec2 offset);
    void stopMoving();
    void stepGlide(double dt);
    void stepCoast(double dt);
    void fitContent();

    Ref<Node> content_;
    ScrollDirection direction_;
    Size wantedContentSize_;
    double fittedHeight_ = 0;
    double bounceLimit_ = 0;
    Callback<> scrolled_;

    bool dragging_ = false;
    Vec2 offsetAtPress_;
    Vec2 offsetAtLastStep_;
    Vec2 velocity_;
    std::optional<Glide> glide_;
};

}
