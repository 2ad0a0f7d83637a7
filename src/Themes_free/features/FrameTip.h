#pragma once

#include "Model/Theme/FreeSpinTypes.h"
#include "Model/Theme/ThemeFeature.h"

#include <optional>

namespace platform {
class Layout;
}

namespace casino {

/// The whole way that a layout's tip comes by over its opening frames, in the world, frame by frame as an entrance may
/// swing past where it lands; none where it draws nothing. The tip is left at its first frame.
std::optional<Rect> tipWayIn(platform::Layout& tip, FreeSpinFrames::Span in);

/// Keeps `way`, in the world, as the tip's opening room, a hidden child that the widgets beside the reels keep off
/// from its first frame, when it draws nothing yet, for as long as it shows.
void keepTipOpeningRoom(Node& tip, const Rect& way);

/// A tip over the frame that closes by itself, or as a spin starts. Without its file there is none.
class FrameTip final : public ThemeFeature {
public:
    struct Config {
        /// A layout, which plays the frames below, or a ".png", which fades in.
        std::string_view file;
        /// In the design area.
        Vec2 position = {};
        int z = 100;
        double seconds = 8;
        FreeSpinFrames::Span in = {0, 17}, out = {55, 73};
        double destroyDelay = 0.3;
        /// A picture fades in over this as it opens; and out over `fadeOut` as it closes, and then goes.
        double fadeIn = 0.3;
        double fadeOut = 0;
        /// A picture grows from nothing as it fades in, and shrinks away as it fades out over this as it closes.
        bool grows = false;
        double shrinkOut = 0.2;
        /// A touch on its area while it shows removes it.
        bool toggles = false;
        /// Such a touch plays the closing frames first, as the timer's close does.
        bool touchPlaysOut = false;
        /// A touch on a tip that plays its closing frames opens it again.
        bool reopensWhileClosing = false;
    };

    FrameTip(Theme& owner, const Config& config) : ThemeFeature(owner), config_(config) {}

    /// A touch on the area, if there is one, brings the tip up.
    void attach(Ref<Node> clickArea);
    void show();
    void close();

    /// When set, it decides whether a touch counts.
    Callback<bool()> isAllowed;

private:
    void onSpinStart() override { close(); }
    bool isPicture() const { return config_.file.ends_with(".png"); }
    void onTouch();
    /// Closes it after `seconds`.
    void arm();
    /// What stands beside the reels keeps off the way a layout's tip comes as it opens.
    void keepRoomForOpening(platform::Layout& layout);
    /// Keeps `way`, in the tip's space, as its opening room, which the widgets beside the reels keep off.
    void addOpeningRoom(const Ref<Node>& tip, const Rect& way);

    Config config_;
    Ref<Node> tip_;
    bool closing_ = false;
};

}
