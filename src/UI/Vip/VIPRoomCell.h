#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// One place in the list of the VIP room. The list hands it its touches.
class VIPRoomCell : public LayoutNode {
public:
    using LayoutNode::LayoutNode;

    /// Absent for a cell that shows no machine.
    virtual std::optional<int> getThemeId() const { return std::nullopt; }
    virtual bool isInTouch(const Touch& touch) { return root->hitTest(touch.location); }
    virtual void onTouch() = 0;
    void highLight() { root->setScale(0.98); }
    void unHightLight() { root->setScale(1); }

    virtual void startDownload() {}
    virtual void refreshDownload(int /*percent*/) {}
    virtual void removeDownload() {}

    void addLayoutNodeEventListener() final {}
};

}
