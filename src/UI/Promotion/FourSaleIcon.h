#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// The count-down of the offer rotation, in a lobby whose header has no sale button.
class FourSaleIcon final : public LayoutNode {
public:
    FourSaleIcon();

    void updateTime(std::string_view text) { setText("label_time", text); }
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;
    void onEnter() override;
};

}
