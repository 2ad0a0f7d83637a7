#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

/// Runs the second store's last row, which pays the daily bonus and after that offers a video.
class RewardSlot final : public Node {
public:
    explicit RewardSlot(Ref<Node> row) : row_(std::move(row)) {}

    /// Asks whether a video is ready, and keeps asking until one is.
    void checkNextVideo();
    void onVideoOver();

    /// Whether a tap on the row itself starts a video. The daily-bonus face has a button of its own.
    bool takesTaps() const { return isVideoReady_ && !face_; }
    void startVideo();

    /// Whether the row has come in, so that the guide can point at it.
    bool overAni = false;

private:
    void showVideoItem();
    void startCheckOutVideo();
    void showNewDailyBonus();
    void showBonus(Coins amount);
    void collectBonus();
    void showVideoPart();

    Ref<Node> row_;
    /// The daily-bonus face, once its pack has come.
    Ref<Node> face_;
    /// From the daily bonus's showing until its coins have landed.
    bool showsBonus_ = false;
    bool isVideoReady_ = false;
};

}
