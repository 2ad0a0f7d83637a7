/*
 * Puts a lever beside the reels that changes the machine between its normal lines and a table of
 * twice as many, and sends the mode along with a spin. `initFrameNodeSelf` builds the lever once,
 * with the reels or when the first reply arrives, and `adjustTheme` then sets the starting mode. A
 * touch runs through `touchBegan`, `touchMoved` and `touchEnded`, and ends in a change of mode or
 * a return to the old one. `openSuper` and `closeSuper` do the switching: they store the mode,
 * apply the lines and set the lights. `isCanClick` locks the lever while a change is being shown,
 * and `allowChange` is cleared as a spin starts.
 */
#include "Themes_free/features/SuperLever.h"

#include "Controllers/Events/EventIconControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "core/Runtime.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/layout/Layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace casino {

namespace {

constexpr double kFromReply = 0.3, kFromRecord = 0.1;
constexpr double kEventIconRise = 14;
constexpr int kEventIconSlot = 1;
constexpr int kOpaque = 255;
constexpr Vec2 kTabletReels{-40, 0}, kTabletSwitch{5, 70};

double now() {
    return Runtime::current().clock().elapsed();
}

/// Widens the room by the visible pictures and texts under the node, across the machine in its units.
void widenByPictures(const Node& node, const Node& machine, PadBar::Room& room) {
    // Plain containers do not count, as their boxes may be wider than anything drawn in them.
    if (dynamic_cast<const Sprite*>(&node) || dynamic_cast<const Label*>(&node)) {
        const Rect box = node.worldBox();
        room.from = std::min(room.from, machine.toLocal(box.origin()).x);
        room.to = std::max(room.to, machine.toLocal({box.right(), box.y}).x);
    }
    // Only children are tested for visibility, never the node the walk starts from or its parents.
    // That is why `keepSwitchRoom` can measure a layout it has hidden.
    for (const Ref<Node>& child : node.children())
        if (child->isVisible() && child->opacity() > 0) widenByPictures(*child, machine, room);
}

}

PayLines SuperLever::superLines() const {
    PayLines table = normalLines_;
    table.append(normalLines_);
    return table;
}

void SuperLever::onInit() {
    // Taken before any mode is applied, since `applyLines` overwrites the theme's own lines and
    // closing needs these to go back to.
    maxlines_ = theme.maxLine;
    normalLines_ = theme.lines;
}

void SuperLever::onSetControl() {
    // The other machines get their frame in `adjustTheme`, so on a tablet only the room for it is
    // reserved here.
    if (rules_.built == Built::WithReels) return initFrameNodeSelf();
    if (quor::padScaleY() && theme.padBar) keepSwitchRoom();
}

void SuperLever::keepSwitchRoom() {
    shiftReels();
    // The frame is laid out once to see where its switch will stand, and dropped again.
    const Ref<Layout> probe = addScreenLayout(theme, theme.spinLayer, rules_.layout);
    probe->setVisible(false);
    probe->setPosition(probe->position() + rules_.basePos + reelsShift());
    const Ref<Node> lever = probe->descendant("swith_bg");
    lever->setPosition(lever->position() + kTabletSwitch);
    // Starts inside out, so the first picture found sets both edges. If none is found, `from`
    // stays above `to` and no room is kept.
    PadBar::Room room{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    widenByPictures(*lever, theme, room);
    if (room.from < room.to) theme.padBar->keepRoom(room);
    probe->removeFromParent();
}

void SuperLever::shiftReels() {
    theme.spinLayer->setPosition(theme.spinLayer->position() + reelsShift());
    // Tells `initFrameNodeSelf` that the reels have moved already, so that they are not moved a
    // second time.
    reelsShifted_ = true;
}

void SuperLever::adjustTheme(Value& reply) {
    initFrameNodeSelf();
    // A 1 from the server decides. Otherwise the stored record does, so super mode can open even
    // when the reply does not ask for it.
    if (reply["theme_data"]["is_super"].asInt() == 1) {
        theme.after(kFromReply, [this] { openSuper(false); });
    } else {
        const bool stored = LoginControl::getInstance().getDBWithKey(rules_.dbKey).asInt() == 1;
        theme.after(kFromRecord, [this, stored] { stored ? openSuper(false) : closeSuper(false); });
    }
    // The raise is the holder's own spot, which every placing of the side widgets starts from.
    if (const Ref<EventIconVesselInterface> vessel = EventIconControl::getInstance().getVessel(kEventIconSlot)) {
        vessel->pos.y += kEventIconRise;
        vessel->setPosition(vessel->pos);
    }
}

void SuperLever::onSpinStart() {
    // Taking the press time away also makes the rest of that touch do nothing, as moving and
    // releasing both need it.
    allowChange = false;
    // A spin that starts under a finger on the lever takes it back: it stands where its mode puts it, lit as it was.
    if (!std::exchange(touchTime, std::nullopt)) return;
    setCurFrame(isSuper ? kSuperFrame : kNormalFrame);
    if (isSuper) switchEffect->setOpacity(kOpaque);
}

void SuperLever::dealSpinSendData(Value& request) {
    request.set("is_super", isSuper ? 1 : 0);
}

void SuperLever::initFrameNodeSelf() {
    // Both `onSetControl` and `adjustTheme` may call this; the second call changes nothing.
    if (frameNode) return;
    const int z = rules_.built == Built::WithReels ? SpinLayer::kEffectsZ - 1 : 2;
    frameNode = addScreenLayout(theme, theme.spinLayer, rules_.layout, z);
    frameNode->setPosition(frameNode->position() + rules_.basePos);
    curAction = frameNode->createTimeline();
    switchNode = frameNode->descendant("swith_bg");
    switchEffect = switchNode->child<Sprite>("swith_effect");
    playSelfFrameAnimation(*switchEffect, {.pattern = theme.getPic(rules_.folder + "swith_effect/%d.png"),
                                           .count = rules_.switchFrames,
                                           .fps = rules_.switchFps,
                                           .end = FrameEnd::Loop});
    switchEffect->setOpacity(0);
    setCurFrame(kNormalFrame);
    // A tablet's screen is narrower: the reels make room for the switch beside them. Where they made it before the
    // frame was built, the frame goes with them.
    if (quor::padScaleY()) {
        if (reelsShifted_)
            frameNode->setPosition(frameNode->position() + reelsShift());
        else
            shiftReels();
        switchNode->setPosition(switchNode->position() + kTabletSwitch);
    }
    // A cancelled touch is settled like a release, from the place where it was cancelled.
    quor::addEventToNode(switchNode->child("power"),
                         {.began = theme.call([this](const Touch& touch) { return touchBegan(touch.location); }),
                          .moved = theme.call([this](const Touch& touch) { touchMoved(touch.location); }),
                          .ended = theme.call([this](const Touch& touch) { touchEnded(touch.location); }),
                          .cancelled = theme.call([this](const Touch& touch) { touchEnded(touch.location); })});
}

Vec2 SuperLever::reelsShift() {
    return quor::padScaleY() ? kTabletReels : Vec2{};
}

// The lever.

bool SuperLever::takesTouch() const {
    return isCanClick && allowChange && !theme.inFreeSpins();
}

double SuperLever::heightOf(Vec2 world) const {
    // Measured in the machine's own units, so that it can be compared with `kTravel` whatever the
    // scale on screen.
    return theme.toLocal(world).y;
}

bool SuperLever::touchBegan(Vec2 world) {
    if (!takesTouch() || !quor::containsPointWithScale(world, switchNode->child("power"), {0, 0, 1, 1})) return false;
    switchEffect->setOpacity(0);
    // The height at which the lever would be fully down. In super mode that is a whole travel
    // below the finger, so the lever starts at the top and does not jump when it is gripped.
    startHeight = heightOf(world) - (isSuper ? kTravel : 0);
    touchTime = now();
    return true;
}

void SuperLever::touchMoved(Vec2 world) {
    if (!touchTime || !takesTouch()) return;
    const double offset = std::clamp(heightOf(world) - startHeight, 0.0, kTravel);
    // The travel is spread over the frames: a finger halfway up shows half of `kSuperFrame`,
    // rounded down, and one beyond either end stays at that end.
    setCurFrame(static_cast<int>(std::floor(offset / kTravel * kSuperFrame)));
}

void SuperLever::touchEnded(Vec2 world) {
    if (!takesTouch() || !touchTime) return;
    const double pressed = now() - *std::exchange(touchTime, std::nullopt);
    // A short press changes the mode wherever the finger ended.
    if (pressed < kTapSeconds) return changeGameStatus();
    const bool up = heightOf(world) - startHeight > kTravel / 2;
    // In super mode, a lever pulled down to 70% of its travel still counts as up and springs back,
    // while at 40% it changes the mode. In normal mode it has to pass the middle upwards.
    if (up == isSuper) {
        // The lever goes back to where it was.
        isSuper ? openSuper(false) : closeSuper(false);
        return;
    }
    changeGameStatus();
}

void SuperLever::setCurFrame(int frame) {
    curAction->holdAt(frame);
}

// The modes.

void SuperLever::changeGameStatus() {
    // Locked until the call that `openSuper` or `closeSuper` schedules for the end of the fade. An
    // opening with a delay stays locked for the delay and the fade together.
    isCanClick = false;
    if (isSuper) return closeSuper(true);
    // A machine's own effect gives the time that the lights have to wait for it.
    openSuper(true, bigEffect ? bigEffect() : kShowSeconds);
}

void SuperLever::openSuper(bool animated, double delay) {
    // Record, frame, lines and mode change at once. Only the sound, the light and `look` wait for
    // the delay, so a request made meanwhile already carries the new mode.
    LoginControl::getInstance().saveDBWithKey(rules_.dbKey, 1);
    setCurFrame(kSuperFrame);
    initSuperLines();
    isSuper = true;
    showSwitch(true);
    const auto lightUp = [this, animated] {
        double fade = 0;
        if (animated) {
            theme.playMusic("w2");
            fade = kFadeSeconds;
            theme.after(kFadeSeconds, [this] { isCanClick = true; });
        } else {
            isCanClick = true;
        }
        switchEffect->run(act::fadeIn(fade));
        if (look) look(true, fade);
    };
    if (delay > 0)
        theme.after(delay, lightUp);
    else
        lightUp();
}

void SuperLever::closeSuper(bool animated) {
    LoginControl::getInstance().saveDBWithKey(rules_.dbKey, 0);
    setCurFrame(kNormalFrame);
    initNormalLines();
    isSuper = false;
    double fade = 0;
    if (animated) {
        fade = kFadeSeconds;
        theme.playMusic("w4");
        theme.after(kFadeSeconds, [this] { isCanClick = true; });
    } else {
        isCanClick = true;
    }
    showSwitch(false);
    if (look) look(false, fade);
}

void SuperLever::initSuperLines() {
    applyLines(superMaxLines(), superLines());
}

void SuperLever::initNormalLines() {
    applyLines(maxlines_, normalLines_);
}

void SuperLever::applyLines(int count, const PayLines& table) {
    theme.setLines(count, table);
    // Before the control has its footer only the theme's lines change. The steps below work
    // through the control.
    if (!theme.ctl || !theme.ctl->footer) return;
    theme.ctl->changePaylineNoDraw(count);
    theme.ctl->changeBet(theme.ctl->bet);
}

void SuperLever::showSwitch(bool on) {
    switchNode->child("light_on")->setVisible(on);
    switchNode->child("light_off")->setVisible(!on);
    switchEffect->setVisible(on);
    // Back to dark, so that the next opening fades in from nothing.
    if (!on) switchEffect->setOpacity(0);
    switchNode->child<Sprite>("swith_status")
        ->setPicture(theme.getPic(rules_.folder + (on ? "zha/power_on.png" : "zha/power_off.png")));
}

}
