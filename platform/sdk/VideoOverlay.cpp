#include "sdk/VideoOverlay.h"

#include "engine/Actions.h"
#include "engine/DrawNode.h"
#include "sdk/Overlay.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::sdk {

namespace {

constexpr Size kBarSize{320, 6};
constexpr Size kCloseSize{92, 34};
constexpr Vec2 kCloseInset{62, 33};
constexpr std::array<Vec2, 3> kPlayMark{{{-13, 22}, {-13, -22}, {23, 0}}};

constexpr Color kBackdrop{16, 19, 28};
constexpr Color kDim{52, 59, 76};
constexpr Color kFaintInk{160, 168, 184};
constexpr Color kAccent{255, 193, 7};

class VideoOverlay final : public Overlay {
public:
    VideoOverlay(bool rewarded, Callback<void(bool)> done)
        : Overlay("sandboxVideo", kBackdrop, std::move(done)), rewarded_(rewarded) {
        Node& middle = *add<Node>({.position = size().center()});
        const Ref<DrawNode> emblem = middle.add<DrawNode>({.position = {0, 62}});
        emblem->drawDot({}, 48, kAccent);
        emblem->drawPolygon(kPlayMark, kBackdrop);
        addText(middle, {0, -18}, rewarded ? "Sandbox video" : "Sandbox advertisement", 24, Color::white());
        countdown_ = addText(middle, {0, -52}, {}, 14, kFaintInk);

        // Moved back by half the bar's size, to (-160, -87), so that the bar's middle lies at (0,
        // -84).
        const Ref<Node> track = middle.add<ColorLayer>({.position = Vec2(0, -84) - kBarSize.center()}, kDim, kBarSize);
        bar_ = track->add<ColorLayer>(kAccent, kBarSize);
        addButton(*this, Vec2(width(), height()) - kCloseInset, kCloseSize, "sandboxClose", "Close", kDim, false);

        // Fills in the countdown, created empty, and the bar before the tween takes its first
        // step.
        showProgress(0);
        run(act::sequence(act::tween(kVideoSeconds, call([this](double t) { showProgress(t); })),
                          call([this] { close(true); })));
    }

private:
    // Rounds up and stops at 1, so "0 s" never shows. With 3 seconds in all, t = 0.5 leaves 1.5
    // and shows 2, and t = 1 still shows 1.
    void showProgress(double t) {
        const double secondsLeft = std::max(1.0, std::ceil(kVideoSeconds * (1 - t)));
        countdown_->setText(fmt::format("{} in {:.0f} s", rewarded_ ? "Reward" : "Closes", secondsLeft));
        bar_->setSize({kBarSize.width * t, kBarSize.height});
    }

    bool rewarded_;
    Ref<Label> countdown_;
    Ref<Node> bar_;
};

}

void showVideoOverlay(bool rewarded, Callback<void(bool)> done) {
    create<VideoOverlay>(rewarded, std::move(done))->show();
}

}
