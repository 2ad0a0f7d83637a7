#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// The progress towards the next blast pick, beside the footer of a machine.
// TODO(blast): not built yet; behaves as a closed feature.
class BlastThemeNode : public LayoutNode {
public:
    void show(Node& parent) {}
    void showTips(bool shown) {}
    void setExtraPickCount() {}
    void updateProgress(bool animate) {}
};

}
