/*
 * Shows a screen of three choices and reports the one taken. show plays the intro, a frame event
 * in it arms the buttons, and the first completed touch locks them, reports the pick, plays the
 * confirmation and starts the timed close. The finish callback comes last, after the exit frames.
 * Variants differ through PickLook values and the celebrate hook.
 */
#include "Themes_free/PickedWild/VuvurFreeGame.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/widgets/Control.h"

#include <fmt/core.h>

namespace casino {

namespace {

constexpr int kScreenZ = 3;
constexpr int kClickFrames = 24;
constexpr double kShowAfter = 10 / 12.0, kShowTime = 10 / 12.0;
constexpr double kGreyTime = 1;
const Color kGrey{100, 100, 100};
constexpr double kCloseAfter = 3;

constexpr Vec2 kGlowAt{81.5, 150};
constexpr int kGlowFrames = 36;
constexpr double kBurstInterval = 1;
constexpr int kBurstFrames = 67;
constexpr double kBurstFps = 24;

}

// The base is built before the members, so the layout path is formed from the folder parameter
// while it still holds its text; only then is it moved into the member.
VuvurFreeGame::VuvurFreeGame(Theme& owner, std::string folder, Callback<void(int)> picked, Callback<> onDone,
                             int introFrom, int introTo, int exitFrom, int exitTo, PickLook look)
    : LayoutNode(owner.getPic(folder + "MainScene.csb")), theme(owner), folder(std::move(folder)),
      look_(std::move(look)), picked_(std::move(picked)), onDone_(std::move(onDone)), introFrom_(introFrom),
      introTo_(introTo), exitFrom_(exitFrom), exitTo_(exitTo) {}

// Names count from 1 but the vector from 0, so choice n is choices[n - 1] throughout.
void VuvurFreeGame::loadControls() {
    root = control("tuo");
    for (int choice : range(1, btnCount))
        choices.push_back(root->descendant<Control>(fmt::format("nv{}", choice)));
}

void VuvurFreeGame::show() {
    setVisible(true);
    runTimeLine(introFrom_, introTo_);
    // The event's name is ignored: the first one to arrive arms the buttons, which have no touch
    // handler from this class before that.
    currentTimeLine->onFrameEvent(call([this](const std::string&) { initEvent(); }));
    theme->playMusic("s0", false, true);
    quor::scene()->addChild(this, kScreenZ);
}

void VuvurFreeGame::initEvent() {
    // Without this guard a later frame event would clear isSelected and enable the buttons again
    // after a pick.
    if (std::exchange(armed_, true)) return;
    isSelected = false;
    for (int choice : range(1, btnCount)) {
        Control& button = *choices[choice - 1];
        button.setTouchEnabled(true);
        // choice is copied because the loop variable is gone when a touch arrives, while button
        // refers to a control that choices keeps alive.
        button.onTouch(call([this, choice, &button](TouchPhase phase) {
            switch (phase) {
            case TouchPhase::Began:
                if (!look_.touchSound.empty()) quor::playMusic(look_.touchSound);
                button.setScale(look_.pressedScale);
                break;
            case TouchPhase::Ended:
                button.setScale(look_.releasedScale);
                // Two fingers can hold two buttons, and only the first to lift counts. The scale
                // is restored before this test, so the losing button does not stay in its pressed
                // size.
                if (std::exchange(isSelected, true)) return;
                for (const Ref<Control>& each : choices)
                    each->setTouchEnabled(false);
                theme->playMusic("w3", true);
                onEveShowResult(choice);
                break;
            case TouchPhase::Cancelled: button.setScale(look_.releasedScale); break;
            case TouchPhase::Moved: break;
            }
        }));
    }
}

void VuvurFreeGame::onEveShowResult(int choice) {
    // Choice 2 is reported as bar 1. This happens before the animations, so the owner knows the
    // pick long before onDone_ runs.
    picked_(choice - 1);
    Control& chosen = *choices[choice - 1];
    const Ref<Node> wildDown = chosen.child("wild_down");
    const Ref<Sprite> flash = addFrameAnimation(chosen, {.pattern = theme->getPic(folder + "click/%d.png"),
                                                         .count = kClickFrames,
                                                         .position = wildDown->position() + look_.clickOffset,
                                                         .blend = Blend::Additive})
                                  .node;
    flash->setScale(look_.clickScale.x, look_.clickScale.y);
    wildDown->setVisible(true);
    // Visible but transparent, so nothing shows during the wait and the fade starts from zero.
    wildDown->setOpacity(0);
    wildDown->run(act::sequence(act::delay(kShowAfter), act::fadeIn(kShowTime)));
    // Tests for presence, not for a nonzero wait: the default 0.0 still greys the others, and only
    // an absent value leaves them as they are.
    if (look_.greysAfter) after(*look_.greysAfter, [this, choice] { greyOthers(choice); });
    celebrate(choice);
    onEveExit();
}

void VuvurFreeGame::greyOthers(int choice) {
    for (int other : range(1, btnCount))
        if (other != choice) choices[other - 1]->run(act::tintTo(kGreyTime, kGrey));
}

void VuvurFreeGame::onEveExit() {
    after(kCloseAfter, [this] {
        runTimeLine(exitFrom_, exitTo_);
        // Timeline frames count as 60 a second, so frames 100 to 110 take about 0.17 seconds.
        // Dividing by the integer 60 would give 0 and cut the exit off.
        after((exitTo_ - exitFrom_) / 60.0, [this] {
            // The callback runs before the removal, which may release the last reference to this
            // screen, so no member may be used after that.
            onDone_.take()();
            removeFromParent();
        });
    });
}

// touchSound is not named here and keeps its default, so touches still sound. The buttons shrink
// to 0.95 under a finger instead of growing.
ZororoviruFreeGame::ZororoviruFreeGame(Theme& owner, std::string folder, Callback<void(int)> picked, Callback<> onDone,
                                       int introFrom, int introTo, int exitFrom, int exitTo)
    : VuvurFreeGame(owner, std::move(folder), std::move(picked), std::move(onDone), introFrom, introTo, exitFrom,
                    exitTo,
                    {.pressedScale = 0.95,
                     .releasedScale = 1,
                     .clickOffset = {-3, 3},
                     .clickScale = {0.75, 0.8},
                     .greysAfter = 0.4}) {}

// The empty touchSound silences the touch, and the absent greysAfter leaves the other choices in
// full colour.
RorurorFreeGame::RorurorFreeGame(Theme& owner, std::string folder, Callback<void(int)> picked, Callback<> onDone,
                                 int introFrom, int introTo, int exitFrom, int exitTo)
    : VuvurFreeGame(owner, std::move(folder), std::move(picked), std::move(onDone), introFrom, introTo, exitFrom,
                    exitTo, {.touchSound = "", .pressedScale = 0.94, .releasedScale = 1, .greysAfter = std::nullopt}) {}

void RorurorFreeGame::celebrate(int choice) {
    addFrameAnimation(choices[choice - 1], {.pattern = theme->getPic(folder + "guan/%d.png"),
                                            .count = kGlowFrames,
                                            .position = kGlowAt,
                                            .end = FrameEnd::Loop,
                                            .blend = Blend::Additive});
    // The delay comes first, so bursts start about 1, 2 and 3 seconds after the pick. The action
    // belongs to this node and ends with it.
    run(act::forever(act::delay(kBurstInterval), call([this] { playFirewords(); })));
}

void RorurorFreeGame::playFirewords() {
    const Size window = quor::winSize();
    const int height = rng().between(30, 170);
    double x = rng().between(0, static_cast<int>(window.width));
    // From 100 below the top, x is kept within 20 to 130 of a side: a height of 150 with an edge
    // of 60 gives x = 60 or width - 60.
    if (height >= 100) {
        const int edge = rng().between(20, 130);
        x = rng().chance(0.5) ? window.width - edge : edge;
    }
    const Ref<Sprite> burst = addFrameAnimation(root, {.pattern = theme->getPic("fireworks/%d.png"),
                                                       .count = kBurstFrames,
                                                       .fps = kBurstFps,
                                                       .position = Vec2{x, window.height - height},
                                                       .blend = Blend::Additive})
                                  .node;
    burst->setScale(rng().between(85, 130) / 100.0);
}

}
