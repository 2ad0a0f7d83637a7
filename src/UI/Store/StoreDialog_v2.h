#pragma once

#include "UI/Store/PackRowsDialog.h"

namespace casino {

/// The third store, of the second economy: always six packs, with the free coins below them.
class StoreDialog_v2 final : public PackRowsDialog {
public:
    explicit StoreDialog_v2(std::string_view fromWhickClick = {});

private:
    void loadControls() override;
    void open() override;
    DisplayType getDisplayType(int slot, int displayIndex) const override;
    void onVideoOver() override;
    void onNextVideo() override;
    double playClosing() override;
    void onClosedByPlayer(double closingSeconds) override;

    void initVip();
    void showViewByType(const Slot& slot);
    void initRewards();
    void showDailyBonus();
    void collectDailyBonus();
    void showADVideo();

    Ref<Node> videoNode_;
    Ref<Node> freeCoinsNode_;
    bool isVideoReady_ = false;
    /// The daily bonus's coins are in the air, and the video waits for them.
    bool isCollecting_ = false;
};

}
