#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// The progress of the daily mission, on the footer of a machine.
// TODO(daily missions): not built yet; behaves as a closed feature.
class DailyMissionIcon : public LayoutNode {
public:
    /// Shows a tip the first time ever.
    void onShow() {}
};

}
