#pragma once

#include "UI/Vip/VIPRoomCell.h"

namespace platform {
class Label;
}

namespace casino {

/// Red when there is none.
void showTicketCount(Label& label, int tickets);

/// The first cell of the VIP room: the player's tickets, and the way to the reward wheel.
class VIPRewardIcon final : public VIPRoomCell {
public:
    VIPRewardIcon();

    /// A touch on the icon also dismisses its tip.
    bool isInTouch(const Touch& touch) override;
    void onTouch() override;

private:
    void loadControls() override;
    void updateView();
    void showTip();
    void hideTip();

    bool tipDismissed_ = false;
};

}
