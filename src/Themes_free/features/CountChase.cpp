/*
 * Runs a free-spin step as a light chase whose end is known before it starts. The step reads the
 * count, waits for the scatters and opens the screen on the matching cell. There the entry
 * timeline arms the start button, a tap builds the whole list of steps, and spin plays them one by
 * one until the list is empty. The exit then calls back to the theme, which hands on to its next
 * step.
 */
#include "Themes_free/features/CountChase.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/widgets/Control.h"

#include <algorithm>
#include <fmt/core.h>

namespace casino {

namespace {

constexpr std::string_view kStep = "theme_zerez_free_spin_game";
constexpr double kScatterWait = 3;
constexpr int kCellCount = 6;
constexpr int kScreenZ = 3;

// In cells a second. The step is added before use, so the first cell runs at 10 and the sixth
// reaches 20.
constexpr double kFirstSpeed = 8, kSpeedStep = 2, kTopSpeed = 20;
/// The speeds of the last five steps.
constexpr double kSlowDown[] = {10, 6, 4, 2.5, 2};
constexpr int kFewestLaps = 4, kMostLaps = 6;
constexpr double kHoldOnTarget = 1.3;
constexpr int kDimmed = 128;

}

// Cells count from 1 while the array counts from 0, hence the added 1: a count of 15 is at index 3
// and gives cell 4.
std::optional<int> CountChase::cellOf(int count) {
    const auto* found = std::ranges::find(kCounts, count);
    if (found == std::end(kCounts)) return std::nullopt;
    return static_cast<int>(found - std::begin(kCounts)) + 1;
}

void CountChase::onInit() {
    theme.defineStep(kStep, [this](Value& rets) { handleFreeSpinGame(rets); });
}

void CountChase::handleFreeSpinGame(Value& rets) {
    const Value record = rets.take(kStep);
    double delay = kScatterWait;
    // The wait is the time given for the last scatter; without scatters or an animation it stays
    // at kScatterWait.
    for (CellPos pos : theme.ctl->specials.s.cells())
        if (animateScatter) delay = animateScatter(pos);
    const int count = record["items"][1].asInt();
    theme.after(delay, [this, count] { open(count); });
}

void CountChase::open(int count) {
    const std::optional<int> cell = cellOf(count);
    // A count that no cell shows skips the screen, and the theme still moves on.
    if (!cell) return theme.handOn();
    const auto game = create<ZerezFreeGame>(theme, theme.getPic(kLayout), *cell, kCellCount,
                                            theme.call([this] { theme.handOn(); }), 0, 115, 115, 130, 10);
    game->show();
}

// Bases are initialised before members, so LayoutNode gets the name before the member moves it out
// of the parameter.
ZerezFreeGame::ZerezFreeGame(Theme& owner, std::string csb, int index, int count, Callback<> callback, int enterStart,
                             int enterEnd, int exitStart, int exitEnd, int enterFrame)
    : LayoutNode(csb), theme(owner), csb(std::move(csb)), index(index), count(count), callback(std::move(callback)),
      enterStart(enterStart), enterEnd(enterEnd), exitStart(exitStart), exitEnd(exitEnd), enterFrame(enterFrame) {}

std::deque<ZerezFreeGame::Step> ZerezFreeGame::generateSpinAction(int laps, int index, int count) {
    const int total = laps * count + index;
    std::deque<Step> steps;
    double speed = kFirstSpeed;
    // One round more than the full laps, cut short at the target: 4 laps of 6 cells to cell 2 make
    // 26 steps.
    for (int lap : range(1, laps + 1))
        for (int cell : range(1, lap == laps + 1 ? index : count)) {
            // Positive only in the last five steps. Of 26 steps, the 22nd gives 22 - 21 = 1 and so
            // the speed 10, and the 26th gives 5 and the speed 2.
            const int slowing = (lap - 1) * count + cell - (total - static_cast<int>(std::size(kSlowDown)));
            speed = slowing > 0 ? kSlowDown[slowing - 1] : std::min(speed + kSpeedStep, kTopSpeed);
            steps.push_back({.index = cell, .curSpeed = speed, .isFinal = lap == laps + 1 && cell == index});
        }
    return steps;
}

void ZerezFreeGame::loadControls() {
    initLayout();
}

void ZerezFreeGame::initLayout() {
    if (!root) root = control("tuo");
    buttons.clear();
    for (int cell : range(1, count))
        buttons.push_back(root->descendant(fmt::format("bg_{}", cell))->child(std::to_string(cell)));
    startBtn = root->descendant<Control>("start");
}

void ZerezFreeGame::show() {
    setVisible(true);
    runTimeLine(enterStart, enterEnd);
    currentTimeLine->onFrameEvent(call([this](const std::string&) { arm(); }));
    showMask(enterFrame / 60.0, kMaskOpacity);
    theme->playMusic("s2");
    quor::scene()->addChild(this, kScreenZ);
}

void ZerezFreeGame::arm() {
    // The timeline may report more than one frame event; the touch handler must be added just
    // once.
    if (std::exchange(armed_, true)) return;
    addTouchEvent(startBtn, call([this] {
                      theme->playMusic("b2");
                      onEveStartReel();
                  }));
}

void ZerezFreeGame::onEveStartReel() {
    // The button is never enabled again, so a further tap cannot replace the list of a running
    // chase.
    if (!startBtn->isTouchEnabled()) return;
    startBtn->setTouchEnabled(false);
    startBtn->setOpacity(kDimmed);
    actionList = generateSpinAction(rng().between(kFewestLaps, kMostLaps), index, count);
    spin();
}

void ZerezFreeGame::spin() {
    if (actionList.empty()) return onEveExit();
    const Step step = actionList.front();
    actionList.pop_front();
    theme->playMusic(step.isFinal ? "b3" : "b4");
    setIndexSelected(step.index);
    // Each cell stays lit for the inverse of its speed: 0.05 seconds at 20, and half a second for
    // the last one at 2, before kHoldOnTarget begins.
    after(1 / step.curSpeed, [this] { spin(); });
}

void ZerezFreeGame::setIndexSelected(int selected) {
    for (int cell : range(1, count))
        buttons[cell - 1]->setVisible(cell == selected);
}

void ZerezFreeGame::onEveExit() {
    after(kHoldOnTarget, [this] {
        runTimeLine(exitStart, exitEnd);
        // Timelines run at 60 frames a second, so frames 115 to 130 give a fade of 0.25 seconds.
        const double fade = (exitEnd - exitStart) / 60.0;
        fadeMask(fade, 0);
        after(fade, [this] {
            // Called before the removal, which may release this screen and its members.
            callback.take()();
            removeFromParent();
        });
    });
}

}
