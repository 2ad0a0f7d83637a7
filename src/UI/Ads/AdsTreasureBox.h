#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// A chest that plays a rewarded video when it is tapped.
class AdsTreasureBox final : public LayoutNode {
public:
    static constexpr std::string_view kLayout = "treasurebox/treasurebox";

    AdsTreasureBox() : LayoutNode(kLayout) {}

    /// Starts the idle animation.
    void show();
    bool canShowAd() const;
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;
    void open();
};

}
