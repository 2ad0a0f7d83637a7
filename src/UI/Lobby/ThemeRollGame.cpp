/*
 * Runs a light round the slots along a list of steps worked out beforehand, so that it ends on the
 * slot already given in the game data. The start button builds the list, and a chain of timers
 * consumes it one step at a time. When the list is empty the result card appears and the finished
 * callback runs; closing before that runs the cancelled callback instead.
 */
#include "UI/Lobby/ThemeRollGame.h"

#include "UI/Screen.h"
#include "dataconfig/ThemeInfo.h"

namespace casino {
namespace {

constexpr Color kUnselected = Color::grey(130);
constexpr double kOpeningLock = 0.5;

std::string inSlot(int position, std::string_view name) {
    return fmt::format("icon_{}/{}", position, name);
}

std::string logoOf(int themeId) {
    // The machine's own logo picture is preferred, with its general icon as the fallback when that
    // file is absent.
    const std::string logo = fmt::format("theme_logo/theme{}/0.png", themeId);
    return files().exists(logo) ? logo : quor::getThemeIconByID(themeId).path;
}

}

ThemeRollGame::ThemeRollGame(IconGame game, Callback<> cancelled, Callback<> finished)
    : LayoutNode("opentoyou/game/opentoyou"), data_(std::move(game)), cancelCB_(std::move(cancelled)),
      gotoCB_(std::move(finished)) {}

void ThemeRollGame::loadControls() {
    root = control("bg");
    loadData();
    // Slots count from 1, so 0 selects none and leaves them all dimmed.
    setIndexSelected(0);

    const Ref<Node> glow = control("congratulations/blink");
    glow->setBlend(Blend::Additive);
    glow->run(act::forever(act::rotateBy(4, 360)));
    setShown("congratulations/p", false);
    setShown("congratulations", false);

    const auto close = [this] {
        quor::playClickSound();
        hide();
    };
    onRelease("choose/close", close);
    onBack(close);
    bindPulsingButton("start_btn", {control("choose/start"), control("start3")}, call([this] { startSpin(); }));
    bindPulsingButton("spin_btn", {control("congratulations/spin"), control("spin3")}, call([this] { hide(); }));
}

void ThemeRollGame::loadData() {
    for (int position : data_.roll_list.indices()) {
        const std::string logo = logoOf(data_.roll_list[position]);
        setPicture(inSlot(position, "icon"), logo);
        setPicture(inSlot(position, "blink"), logo);
        control(inSlot(position, "blink"))->setBlend(Blend::Additive);
    }
    setPicture("obj_icon", logoOf(data_.wonTheme()));
}

void ThemeRollGame::bindPulsingButton(std::string_view name, Pulse pulse, Callback<> onRelease) {
    const Ref<Control> button = control<Control>(name);
    button->onTouch(call([=, this](TouchPhase phase) {
        // Whether a press counts is settled when it begins. A touch that started during the
        // opening lock stays ignored to its end, even if the lock is lifted meanwhile.
        if (phase == TouchPhase::Began) pressCounts_ = !isLock_ && !isHiding;
        if (!pressCounts_) return;
        if (phase == TouchPhase::Began) {
            quor::playClickSound();
            pulse.stop();
        } else if (phase == TouchPhase::Cancelled) {
            pulse.start();
        } else if (phase == TouchPhase::Ended) {
            // Each of these buttons acts once; nothing here enables it again.
            button->setTouchEnabled(false);
            onRelease();
        }
    }));
    pulse.start();
}

void ThemeRollGame::show() {
    addToScene();
    quor::popWin(root);
    quor::popWin(control("bg_di"));
    after(kOpeningLock, [this] { isLock_ = false; });
}

List<ThemeRollGame::Step> ThemeRollGame::generateSpinAction(int laps, int wonPosition) {
    const List<double> lastSpeeds{10, 6, 4, 2.5, 2};
    // Whole laps plus the winning position make the light stop there: with eight slots, 4 laps and
    // position 3 give 35 steps, and step 35 falls on (35 - 1) % 8 + 1 = 3.
    const int count = IconGame::kSlots * laps + wonPosition;
    List<Step> steps;
    for (int step : range(1, count)) {
        const double cruising = std::min(8 + 2 * step, 20);
        // The speed climbs from 10 by 2 a step up to 20. The index into the last speeds is below 1
        // until five steps remain, so of 35 steps, 31 to 35 run at 10, 6, 4, 2.5 and 2.
        steps.push({(step - 1) % IconGame::kSlots + 1, lastSpeeds.valueOr(step - count + lastSpeeds.size(), cruising)});
    }
    return steps;
}

void ThemeRollGame::startSpin() {
    actionList_ = generateSpinAction(rng().between(4, 6), data_.roll_result);
    spin();
}

void ThemeRollGame::spin() {
    // Closing the screen during the run ends the chain here, so no result is reported.
    if (isHiding) return;
    if (actionList_.empty()) return showResult();
    const Step step = actionList_.popFront();
    setIndexSelected(step.position);
    after(1 / step.speed, [this] { spin(); });
}

void ThemeRollGame::setIndexSelected(int position) {
    for (int slot : range(1, IconGame::kSlots)) {
        setShown(inSlot(slot, "blink"), slot == position);
        control(inSlot(slot, "icon"))->setColor(slot == position ? Color::white() : kUnselected);
    }
}

void ThemeRollGame::showResult() {
    constexpr double kCardDelay = 0.8;
    after(kCardDelay, [this] {
        setShown("congratulations", true);
        quor::popWin(control("congratulations"));
    });
    // The screen may be closed in the second after the card appears, and this part must then stay
    // hidden.
    after(kCardDelay + 1, [this] { setShown("congratulations/p", !isHiding); });
    // Emptied so that closing the screen after a result does not count as a cancellation.
    cancelCB_ = {};
    gotoCB_();
}

void ThemeRollGame::hide() {
    if (!beginHiding()) return;
    setShown("congratulations/p", false);
    quor::popExitWin(control("bg_di"), {.delay = 0.2});
    quor::popExitWin(root, {.delay = 0.2});
    after(0.3, [this] { cancelCB_(); });
    after(0.6, [this] { LayoutNode::hide(); });
}

}
