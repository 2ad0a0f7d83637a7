#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Counts down the time for which a machine is open to the player, and then fades away.
class OpenToYouIcon final : public LayoutNode {
public:
    /// `endTime` is on the device's clock.
    OpenToYouIcon(double endTime, Callback<> onTimeUp);

    static bool canShow();
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;
    void refreshTimer();
    void stopTimer();

    double endTime_;
    Callback<> onTimeUp_;
};

}
