#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

class VIPRoomCell;

/// The row of cells in the VIP room. It is dragged and flung sideways, and springs back from its ends.
class VIPRoomScrollView final : public Node {
public:
    /// 0 at the left end, negative elsewhere.
    double offset() const { return container_->x(); }

private:
    void init() override;
    void loadTheme();
    void addCell(Owned<VIPRoomCell> cell, Vec2 position, std::string_view name);
    void initEvent();
    Ref<VIPRoomCell> cellOf(const Value& themeId) const;

    void onTouchBegan(const Touch& touch);
    void onTouchMoved(const Touch& touch);
    void onTouchEnded(const Touch& touch);
    void onTouchCancelled();
    void onFrameHandler();
    void updateHorizontalScrollFromTouchPosition(double delta);
    double flingVelocity() const;
    void deaccelerateScroll();
    void proformToBack();
    void settle();
    /// The end that the list has passed, if a movement in this direction takes it further.
    std::optional<double> passedEnd(double direction) const;
    void moveBy(double distance) { container_->setX(offset() + distance); }

    Ref<Node> container_;
    List<Ref<VIPRoomCell>> tableCells_;
    double minOffsetX_ = 0;

    Ref<VIPRoomCell> curTouchCell_;
    bool bMoved_ = false;
    double curTouchX_ = 0;
    /// At the last frame.
    double preTouchX_ = 0;
    /// In points a frame.
    double velocityX_ = 0;
    /// Of the frames before, oldest first.
    List<double> preVelocityX_;
};

}
