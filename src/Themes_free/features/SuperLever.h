#pragma once

#include "Model/Theme/ThemeFeature.h"
#include "engine/layout/Timeline.h"

namespace platform {
class Layout;
class Sprite;
}

namespace casino {

/// A power lever on the reel frame switches between the normal lines and super mode, which plays every line twice,
/// once from each side, at twice the total bet. The mode is stored on the device, restored on entry and sent with
/// every spin. The lever is locked while a spin or free spins run, and the spin button while it switches.
class SuperLever : public ThemeFeature {
public:
    /// The frame's timeline shows the lever down and up at these frames; a finger moves it this far.
    static constexpr int kNormalFrame = 0, kSuperFrame = 60;
    static constexpr double kTravel = 34;
    /// A touch released sooner is a tap, which toggles the mode.
    static constexpr double kTapSeconds = 0.25;
    /// The show before super mode comes on, and the fade of the mode's art.
    static constexpr double kShowSeconds = 2.75, kFadeSeconds = 0.5;

    enum class Built {
        WithReels, ///< under the reel layer's effects, as the reels are built
        OnEntry,   ///< over the reel cells, once the entry reply has come
    };

    struct Rules {
        /// The device's record of the mode: 1 for super, 0 for normal.
        std::string dbKey;
        std::string layout = "theme_frame/theme_frame";
        /// Of the frame's own pictures.
        std::string folder = "theme_frame/";
        Built built = Built::WithReels;
        /// Where the frame stands, from the screen's lower-left corner.
        Vec2 basePos = {};
        /// The loop of the switch's light, "swith_effect/%d.png" of the folder.
        int switchFrames = 36;
        double switchFps = 12;
    };

    SuperLever(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    /// The machine's own art of super mode, which comes and goes over the fade time.
    Callback<void(bool on, double fade)> look;
    /// The show before super mode comes on. Gives its length.
    Callback<double()> bigEffect;

    /// The layout of the frame, once built, and its timeline.
    Ref<Layout> frameNode;
    Owned<Timeline> curAction;
    bool isSuper = false;
    /// The lever and the spin button answer.
    bool isCanClick = true;
    /// No spin runs.
    bool allowChange = true;
    /// Of the last touch-down on the lever.
    std::optional<double> touchTime;

    int superMaxLines() const { return 2 * maxlines_; }
    /// Each line twice: the shared lines, then the same again.
    PayLines superLines() const;

    /// Toggles the mode, with the show on the way to super mode.
    void changeGameStatus();
    void openSuper(bool animated, double delay = 0);
    void closeSuper(bool animated);
    void initFrameNodeSelf();
    /// How far the reels stand from their phone place: on a tablet they make room for the switch.
    static Vec2 reelsShift();
    /// The lines of each mode, and the controller's bet on them.
    void initSuperLines();
    void initNormalLines();

    void onInit() override;
    void onSetControl() override;
    void adjustTheme(Value& reply) override;
    bool holdsSpin() const override { return !isCanClick; }
    void dealSpinSendData(Value& request) override;
    void onSpinStart() override;
    void finshSpin() override { allowChange = true; }

private:
    /// Built on entry, the frame comes after a tablet's fit: the reels make room for the switch at once, and the fit
    /// keeps clear of where the switch will stand.
    void keepSwitchRoom();
    void shiftReels();
    bool takesTouch() const;
    bool touchBegan(Vec2 world);
    void touchMoved(Vec2 world);
    void touchEnded(Vec2 world);
    double heightOf(Vec2 world) const;
    void setCurFrame(int frame);
    void applyLines(int count, const PayLines& table);
    void showSwitch(bool on);

    const Rules rules_;
    int maxlines_ = 0;
    PayLines normalLines_;
    Ref<Node> switchNode;
    Ref<Sprite> switchEffect;
    /// Where the finger would stand with the lever down.
    double startHeight = 0;
    bool reelsShifted_ = false;
};

}
