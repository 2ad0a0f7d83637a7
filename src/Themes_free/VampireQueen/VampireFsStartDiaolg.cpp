/*
 * Runs the dialog that starts free spins, from the darkened screen to the press that closes it.
 * Opening it puts up a mask, then builds the button, caption and background sprites, and only
 * after that arms the button, so that a press cannot find sprites that do not exist yet. The press
 * sets off timers that fade the picture, call the owner back and at last run the event that came
 * with the data. The free functions load and release the frame pictures.
 */
#include "Themes_free/VampireQueen/VampireFsStartDiaolg.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Utils/Packs.h"
#include "Utils/Stage.h"
#include "engine/Touch.h"

#include <fmt/core.h>

namespace casino::vampire_queen {

namespace {

constexpr Vec2 kButtonAt{408, 127};
constexpr double kShowAfter = 0.3, kReadyAfter = 0.5, kPressedScale = 0.97;
constexpr double kFadeAfter = 0.1, kCallbackAfter = 0.5, kEventAfter = 29.0 / 18 - 0.8;

}

namespace {

// Loading and unloading share this list, so that what one brings in the other lets go. The counts
// must match those given to the animations below.
std::vector<ImageSeries> startDialogFrames() {
    return {{"freespinDialog/enterFreespin/effect_btn/%d.png", 12},
            {"freespinDialog/enterFreespin/effect_click/%d.png", 29},
            {"freespinDialog/enterFreespin/effect_label/%d.png", 5},
            {"freespinDialog/enterFreespin/effect_loop/%d.png", 71}};
}

}

void loadFreespinAnimate(const Theme& theme) {
    quor::preLoadResAsync(startDialogFrames(), {}, theme.getPic(""));
}

void unloadFreespinAnimate(const Theme& theme) {
    quor::unloadRes(startDialogFrames(), {}, theme.getPic(""));
}

void unloadScatterAnimate(const Theme& theme) {
    quor::unloadRes({{"scatter1/%d.png", 36}, {"scatter2/%d.png", 36}, {"scatter3/%d.png", 36}}, {}, theme.getPic(""));
}

VampireFsStartDiaolg::VampireFsStartDiaolg(Theme& owner, std::string path, Callback<> done)
    : theme(owner), genPath(std::move(path)), callback(std::move(done)), cPos(quor::winSize().center()) {
    setName("vampireFsStart");
}

// The path and the name are joined with nothing between them, so genPath must end in its own
// separator. The %d stays in the result as the place of the frame number.
std::string VampireFsStartDiaolg::frames(std::string_view name) const {
    return theme->getPic(fmt::format("{}{}/%d.png", genPath, name));
}

void VampireFsStartDiaolg::show(const FreeSpinData& shown) {
    data = shown;
    // Every touch stops here while it shows, from the first moment on.
    addVampireFsStartDiaolgEventListener({});
    showMask(0.3, 230);
    after(kShowAfter, [this] {
        btnAction = add<Sprite>({.position = kButtonAt, .z = 3, .name = "start"});
        playSelfFrameAnimation(*btnAction,
                               {.pattern = frames("effect_btn"), .count = 12, .fps = 24, .end = FrameEnd::Hold});
        labelAction = add<Sprite>({.position = cPos + Vec2{0, 10}, .z = 2, .name = "caption"});
        playSelfFrameAnimation(*labelAction,
                               {.pattern = frames("effect_label"), .count = 5, .fps = 24, .end = FrameEnd::Hold});
        loopAction = add<Sprite>({.position = cPos - Vec2{0, 20}, .scale = 1.1, .z = 1, .name = "background"});
        playSelfFrameAnimation(*loopAction,
                               {.pattern = frames("effect_loop"), .count = 71, .fps = 24, .end = FrameEnd::Loop});
        // Counted from the moment the sprites are made, so the button answers 0.8 s after show().
        after(kReadyAfter, [this] {
            unloadScatterAnimate(*theme);
            initEvent();
        });
    });
}

void VampireFsStartDiaolg::showMask(double duration, int opacity) {
    const Size window = quor::winSize();
    // The layer is one and a half windows wide and starts a quarter of a window early, so it
    // overhangs each edge: a width of 800 is covered from -200 to 1000.
    mask = add<ColorLayer>({.position = {-window.width / 4, -window.height / 4}, .z = 0, .name = "mask"},
                           Color{0, 0, 0, 0}, Size{window.width * 1.5, window.height * 1.5});
    mask->run(act::fadeTo(duration, opacity));
}

void VampireFsStartDiaolg::fadeMask(std::optional<double> duration, std::optional<int> opacity) {
    if (!duration || !opacity || !mask) return;
    mask->run(act::fadeTo(*duration, *opacity));
}

void VampireFsStartDiaolg::addVampireFsStartDiaolgEventListener(TouchHandlers handlers) {
    addTouchListener(std::move(handlers));
}

void VampireFsStartDiaolg::initEvent() {
    isClick = false;
    btnAction->addTouchListener({.began = call([this](const Touch&) {
                                     if (isClick) return false;
                                     btnAction->setScale(kPressedScale);
                                     return true;
                                 }),
                                 .ended = call([this](const Touch& touch) {
                                     btnAction->setScale(1);
                                     // A finger that slid off the button before lifting does not
                                     // count, and isClick lets only the first good release start
                                     // the spins.
                                     if (isClick || !btnAction->hitTest(touch.location)) return;
                                     isClick = true;
                                     startFreespin();
                                 }),
                                 .cancelled = call([this](const Touch&) { btnAction->setScale(1); }),
                                 .insideOnly = true,
                                 .isButton = true});
}

void VampireFsStartDiaolg::startFreespin() {
    theme->playMusic("t1");
    addFrameAnimation(
        this, {.pattern = frames("effect_click"), .count = 29, .fps = 18, .position = cPos, .end = FrameEnd::Loop})
        .node->setZOrder(4);
    after(kFadeAfter, [this] {
        fadeMask(0.2, 0);
        btnAction->setVisible(false);
        labelAction->setVisible(false);
        loopAction->run(act::spawn(act::fadeOut(0.1), act::scaleTo(0.1, 1.2)));
    });
    after(kCallbackAfter, [this] {
        if (callback) callback();
    });
    after(kEventAfter, [this] {
        if (data.event) {
            unloadFreespinAnimate(*theme);
            data.event();
        }
        removeFromParent();
    });
}

}
