#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// The current daily mission and its rewards.
// TODO(daily missions): not built yet; behaves as a closed feature.
class DailyMissionDialog : public LayoutNode {
public:
    explicit DailyMissionDialog(Callback<> onClose = {}) { event = std::move(onClose); }

    /// Stays away while the mission has no end time.
    void show() {}
};

}
