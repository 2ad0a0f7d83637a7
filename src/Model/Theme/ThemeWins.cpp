// The win-notify sweep, and the presentation of lines and ways.

#include "Model/Theme/ThemeState.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/ItemAnimations.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/common/Display.h"
#include "engine/Actions.h"
#include "shell/Files.h"

#include <algorithm>

namespace casino {

namespace {

constexpr int kPresentationZ = 2;
constexpr double kOpeningTime = 3;
constexpr double kShortStepTime = 1;
constexpr double kWayStepTime = 3;
/// After a presentation that shows all cells, so that the next spin does not cut it short.
constexpr double kLongPause = 2.8;

constexpr double kSweepColumnTime = 0.04;
constexpr double kSweepHoldTime = 0.5;
constexpr double kSweepTail = 0.05;
constexpr Color kDimmed = Color::grey(150);

// Adds a new node on each call and does not clear an earlier one, so two presentations can stand
// side by side.
Ref<Node> addPresentationNode(Theme& theme) {
    return theme.animateNode().add<Node>({.z = kPresentationZ, .name = "wins"});
}

void drawCells(Theme& theme, Node& presentation, const Cells& cells, const WinShow& show) {
    for (CellPos pos : cells)
        if (theme.isInWindow(pos))
            if (auto frame = theme.drawPayLineItem(pos, show)) presentation.addChild(std::move(frame));
}

/// Draws steps 1 to `count` in turn, the first at once, until the presentation is removed.
void cycle(Theme& theme, Node& presentation, int count, double seconds, const Callback<void(int)>& draw) {
    // With nothing to show, no endless run is started and index is not wrapped against zero.
    if (count == 0) return;
    const Callback<> step = presentation.call([&theme, &presentation, count, draw, index = 0]() mutable {
        theme.showAllItem(true);
        // Clears the step before. Anything else hung on the presentation goes too, such as the
        // frames of the opening.
        presentation.removeAllChildren();
        // The index is raised before drawing, so a count of 3 gives 1, 2, 3, 1 and so on.
        index = wrapIndex(index + 1, count);
        draw(index);
    });
    // The run below begins with its delay, so without this call the first step would come
    // `seconds` late.
    step();
    presentation.run(act::forever(act::delay(seconds), step));
}

enum class LineSteps { Standard, Slow, Fast };

// Standard shows a line's frames and animations at the machine's own pace. Slow does the same each
// second as a cycling show, and Fast frames one line while all winning cells animate.
void cycleLines(Theme& theme, Node& presentation, const WinLines& wins, LineSteps steps) {
    const double seconds = steps == LineSteps::Standard ? theme.getWinLineDelay(false) : kShortStepTime;
    cycle(theme, presentation, wins.size(), seconds, presentation.call([&theme, &presentation, wins, steps](int index) {
        theme.lineStatus = 0;
        WinShow show{.symbol = wins[index].symbol};
        if (steps != LineSteps::Standard) {
            show.cycling = true;
            show.stage = WinStage::Skip;
        }
        if (steps == LineSteps::Fast) show.lineMode = LineMode::OnlyLine;
        drawCells(theme, presentation, theme.cellsOf(wins[index]), show);
        // Fast needs two passes: the first drew just the frames of this line, and the second
        // animates every winning cell without asking for frames.
        if (steps != LineSteps::Fast) return;
        show.lineMode = LineMode::NoLine;
        drawCells(theme, presentation, theme.winningCells(), show);
    }));
}

void runOnCell(Theme& theme, CellPos pos, const ItemAnimation& animation) {
    // An empty action is how the getters say that a symbol has no animation.
    if (!animation.action) return;
    const Ref<ReelCell> cell = theme.retCell(pos);
    // Lets a fade that runs on the cell reach the sprite inside it.
    cell->setCascadeOpacity(true);
    (animation.target ? *animation.target : *cell).run(animation.action);
}

/// False for a cell that is no winning wild.
bool animateIfWild(Theme& theme, CellPos pos, const WinShow& show, bool sound = true) {
    if (!theme.ctl->specials.w.has(pos)) return false;
    // Played with `once`, so several wilds in one result start the sound a single time.
    if (sound) theme.playMusic("w1", true);
    theme.runWildAction(pos, show);
    return true;
}

template <class F>
void forEachSymbol(const Theme& theme, F visit) {
    for (int reel : range(1, theme.col))
        for (int row : range(1, theme.row))
            visit(*theme.retCell({reel, row})->sprite);
}

/// Lights one cell of the sweep, until `remaining` seconds from now.
void lightCell(Theme& theme, Node& parent, CellPos pos, const std::string& pattern, double remaining) {
    const Ref<ReelCell> cell = theme.retCell(pos);
    cell->sprite->setColor(Color::white());
    // A cell that a feature spares does not grow, but it is still whitened and still gets its
    // glow.
    if (theme.checkIsPlayNotify(pos)) {
        cell->run(act::scaleTo(0.1, 1.1));
        theme.after(remaining, cell->call([cell] { cell->run(act::scaleTo(0.2, 1)); }));
    }
    // The 18 pictures last 0.75 seconds at 24 a second. If more time than that remains, the last
    // one is held until the fade.
    const auto glow = addSelfFrameAnimation(parent, {.pattern = pattern,
                                                     .count = 18,
                                                     .fps = 24,
                                                     .position = theme.getCellPos(pos),
                                                     .end = FrameEnd::Hold,
                                                     .blend = Blend::Additive});
    glow.node->setScale(theme.notifyScaleX, theme.notifyScaleY);
    glow.node->run(act::sequence(act::delay(remaining), act::fadeOut(0.2), act::removeSelf()));
}

}

std::optional<std::string> Theme::checkTheNotifyRes() const {
    // For 5 columns, 3 rows and index 1 this is commonWinNotify/notify_5_3_1/. The machine's own
    // folder is tried before it, and finding 1.png is taken as proof of the whole set.
    const std::string shared = fmt::format("commonWinNotify/notify_{}_{}_{}/", col, row, notifyResIndex);
    for (const std::string& folder : {getPic("win_notify/"), shared})
        if (files().exists(folder + "1.png")) return folder + "%d.png";
    return std::nullopt;
}

bool Theme::checkIsPlayNotify(CellPos pos) {
    return std::ranges::none_of(features(),
                                [pos](const ThemeFeature* feature) { return feature->sparesWinNotify(pos); });
}

double Theme::drawAllWinItemsNotifyShell(const Cells& cells, const Sweep& sweep) {
    return drawAllWinItemsNotify(cells, sweep);
}

// Returns the seconds until the sweep is over, counted from now. Five lit columns without a start
// delay end at 5 * 0.04 + 0.5 = 0.7, and 0.75 is returned.
double Theme::drawAllWinItemsNotify(const Cells& cells, const Sweep& sweep) {
    Landings lit;
    for (CellPos pos : cells)
        if (isInWindow(pos)) lit.add(pos);
    // With no cell in the window, no node is added and the next spin's interval is left alone.
    if (lit.empty()) return sweep.startDelay;

    Node& parent = *(sweep.parent ? sweep.parent : addPresentationNode(*this));
    const std::string pattern = sweep.pattern.empty() ? getPic("win_notify/%d.png") : sweep.pattern;
    // Only lit columns take time, so the skipped reels leave no gap. This is the shared moment at
    // which all the glows go out.
    const double end = sweep.startDelay + lit.columnsBefore(col + 1) * kSweepColumnTime + kSweepHoldTime;
    nextSpinInterval = kLongPause;
    showAllItem(true);

    double time = sweep.startDelay;
    // Due at the same time as the first lit column, so it has to be scheduled before it: the other
    // way round, the grey would cover the white that lightCell sets.
    if (sweep.dim)
        parent.after(time, [this] { forEachSymbol(*this, [](Sprite& symbol) { symbol.setColor(kDimmed); }); });
    for (int reel : sweep.reverse ? range(col, 1, -1) : range(1, col)) {
        if (!lit.has(reel)) continue;
        // The rows and the remaining time are captured by value, as `lit` and `time` do not
        // outlive this call. In the example of five columns the first gets 0.7 seconds and the
        // last 0.54, so they go out together.
        parent.after(time, [this, &parent, pattern, reel, rows = lit.rows(reel), remaining = end - time] {
            for (int place : rows)
                lightCell(*this, parent, {reel, place}, pattern, remaining);
        });
        time += kSweepColumnTime;
    }
    if (sweep.restore)
        parent.after(end, [this] {
            forEachSymbol(*this, [](Sprite& symbol) { Display::actionColorTo(symbol, {}, Color::white(), 0.3, 12); });
        });
    // The glows take 0.2 seconds to fade after `end`, so they are still fading when this time is
    // up.
    return end + kSweepTail;
}

// Gives the cells in the order in which the win runs, and none for a line that the machine does
// not have.
Cells Theme::cellsOf(const WinLine& win) const {
    Cells cells;
    if (!lines.has(win.line)) return cells;
    for (int step : range(1, std::min(win.count, col))) {
        // A reversed win counts from the last reel: with 5 columns and a count of 3 it takes reels
        // 5, 4 and 3.
        const int reel = win.reverse ? col + 1 - step : step;
        // The stored rows start at 0, hence the 1. A missing entry becomes row 0 and is left to
        // isInWindow.
        const CellPos pos{reel, lines[win.line].valueOr(reel, -1) + 1};
        if (isInWindow(pos)) cells.push(pos);
    }
    return cells;
}

void Theme::beforeDrawAnimate() {
    state_->tellFeatures(&ThemeFeature::beforeDrawAnimate);
}

void Theme::drawAnimate(const WinLines& wins) {
    Node& presentation = *addPresentationNode(*this);
    const Cells all = winningCells();
    // The outer lambda runs during this call and may hold references, but the timer's lambda runs
    // later and takes its own copy of the wins.
    const auto linesAfter = [&](double seconds, LineSteps steps) {
        presentation.after(seconds,
                           [this, &presentation, wins, steps] { cycleLines(*this, presentation, wins, steps); });
    };

    // The first branch that fits decides the opening, and the cycle of lines follows it. This one
    // does not ask whether there are cells: without any, the opening draws nothing and the lines
    // still start after 3 seconds.
    if (isShowFSWinEffect && inFreeSpins() && ctl->rets["win_pos_list"]) {
        drawAllWinItemsAnimate(all, presentation);
        linesAfter(kOpeningTime, LineSteps::Standard);
    } else if (isShowAllWinEffect && !all.empty()) {
        drawCells(*this, presentation, all, {.allAtOnce = true});
        linesAfter(getWinLineDelay(true), LineSteps::Standard);
    } else if ((isShowSlowWinEffect || isShowFastWinEffect) && !all.empty()) {
        drawCells(*this, presentation, all, {.allAtOnce = true, .stage = WinStage::Forever});
        linesAfter(kOpeningTime, isShowSlowWinEffect ? LineSteps::Slow : LineSteps::Fast);
    } else {
        // Without an opening, the first line is drawn at once.
        cycleLines(*this, presentation, wins, LineSteps::Standard);
    }
}

void Theme::drawWaysThemeAnimate(const WinWays& ways) {
    Node& presentation = *addPresentationNode(*this);
    const Cells all = winningCells();
    if (all.empty()) return;

    // The machine's own opening says how long it takes. All winning cells are shown after that,
    // and 3 seconds later the ways begin to take turns.
    const double wait = drawWaysThemeProAnimate();
    presentation.after(wait, [this, &presentation, all] {
        showAllItem(true);
        drawCells(*this, presentation, all, {});
    });
    presentation.after(wait + kOpeningTime, [this, &presentation, ways] {
        cycle(*this, presentation, ways.size(), kWayStepTime, presentation.call([this, &presentation, ways](int index) {
            drawCells(*this, presentation, ways[index], {.cycling = true});
        }));
    });
}

// The returned node holds the light around the cell. The symbol's animation runs on the reel's
// cell or on its target, so removing the node does not stop it.
Owned<Node> Theme::drawPayLineItem(CellPos pos, const WinShow& show) {
    auto frame = create<Node>();
    frame->setPosition(getCellPos(pos));
    frame->setScale(winCellScaleX, winCellScaleY);
    const auto animatesCell = [&](ThemeFeature* feature) { return feature->drawPayLineItem(pos, show); };
    // Asking stops at the first feature that draws the cell, so two features do not animate it at
    // once.
    const bool animated = std::ranges::any_of(state_->features, animatesCell);
    // A cell that a feature has animated gets its frame even in NoLine mode.
    if (show.lineMode != LineMode::NoLine || animated) frame->addChild(getPayLineAnimate(pos.col));
    if (show.lineMode == LineMode::OnlyLine || animated) return frame;

    if (show.stage == WinStage::Forever) {
        // The node is invisible at first, and cascading makes the fade take the light inside it
        // along.
        frame->setCascadeOpacity(true);
        frame->setOpacity(0);
        frame->run(act::fadeIn(0.2));
    }
    // A winning wild has its own action and must not get the symbol's as well.
    if (!animateIfWild(*this, pos, show, lineWildsSound))
        runOnCell(*this, pos, getItemAnimate(retSymbol(pos), pos, show));
    return frame;
}

Owned<Node> Theme::getPayLineAnimate(int) {
    RoundLightFrames frames = row == 4 ? RoundLightFrames{"common/zouxian4/%d.png", 12, 12}
                                       : RoundLightFrames{"common/zouxian3/%d.png", 24, 12};
    double fps = frames.framesPerSecond;
    // Without an index the machine may replace the file, the count and the speed one by one. With
    // an index the whole set is replaced, and if none is found for it the default for the row
    // count stays.
    if (!roundLightIndex) {
        frames.pattern = theLineFile.value_or(frames.pattern);
        frames.count = theLineFrame.value_or(frames.count);
        fps = theLineSecFrame.value_or(fps);
    } else if (const auto light = quor::checkRoundLightRes(*roundLightIndex, row)) {
        frames = *light;
        fps = frames.framesPerSecond;
    }
    auto sprite = create<Sprite>(Display::frameName(frames.pattern, 1));
    // The light runs round four times and is not removed afterwards: that is left to whoever owns
    // the parent.
    sprite->run(act::repeat(Display::frames(frames.pattern, frames.count, fps), 4));
    return sprite;
}

ItemAnimation Theme::getItemAnimate(Symbol key, CellPos pos, const WinShow& show) {
    // The first feature with an animation takes precedence over the defaults. Below, symbols that
    // are not numbers get an empty animation, which runOnCell skips.
    for (ThemeFeature* feature : state_->features)
        if (auto animation = feature->getItemAnimate(key, pos, show)) return std::move(*animation);
    if (!key.isNumber()) return {};
    return flip_pic.contains(key) ? getItemOrbitAnimation() : getItemScaleAnimation();
}

void Theme::drawAllWinItemsAnimate(const Cells& cells, Ref<Node> parent, Callback<ItemAnimation(CellPos)> animation) {
    if (cells.empty()) return;
    if (!parent) parent = addPresentationNode(*this);
    nextSpinInterval = kLongPause;
    showAllItem(true);
    for (CellPos pos : cells) {
        if (!isInWindow(pos)) continue;
        // The light is added before the checks, so a cell that checkIsPlayWin refuses is framed
        // but not animated.
        parent->add<Node>({.position = getCellPos(pos)})->addChild(getPayLineAnimate(pos.col));
        if (!checkIsPlayWin(pos) || animateIfWild(*this, pos, {})) continue;
        // The caller's animation comes first, then getWinItemAnimate, and the common scaling runs
        // only when that one returns false.
        if (animation)
            runOnCell(*this, pos, animation(pos));
        else if (!getWinItemAnimate(pos))
            runOnCell(*this, pos, getItemScaleAnimation_2());
    }
}

void Theme::playTheWinLine(int line, double seconds) {
    Node& frames = *addPresentationNode(*this);
    // Counting all columns frames the whole line, however long a win on it is.
    for (CellPos pos : cellsOf({.line = line, .count = col}))
        frames.add<Node>({.position = getCellPos(pos)})->addChild(getPayLineAnimate(pos.col));
    // The frames are hidden, not removed, so the node stays in animateNode until something else
    // clears it.
    frames.run(act::sequence(act::delay(seconds), act::hide()));
}

void Theme::lengthenFreeSpinPause() {
    if (inFreeSpins()) nextSpinInterval = kLongPause;
}

Action Theme::getItemOpacityAnimation_common() const {
    // The blink below is 16 + 24 + 20 = 60 frames, so one turn takes 1 second normally and about
    // 1.09 seconds in free spins.
    const double frame = 1.0 / (inFreeSpins() ? 55 : 60);
    return act::repeat(hardBlink(16 * frame, 24 * frame, 20 * frame), 3);
}

Action Theme::getItemAnimate_3(Symbol key) {
    // The pause is set before the symbol is looked at, so it grows in free spins even when an
    // empty action is returned.
    lengthenFreeSpinPause();
    return key.isNumber() ? getItemOpacityAnimation_common() : Action();
}

Action Theme::getItemAnimate_3_adjust() {
    return act::repeat(getSingleItemAnimate(), 3);
}

Action Theme::getSingleItemAnimate() {
    lengthenFreeSpinPause();
    // The three parts add up to one second, so getItemAnimate_3_adjust, which repeats this three
    // times, takes 3 seconds.
    return hardBlink(2.0 / 60, 30.0 / 60, 28.0 / 60);
}

Action Theme::getItemAnimate_4(Symbol key) {
    lengthenFreeSpinPause();
    return key.isNumber() ? act::repeat(fadeBlink(0.175, 0.175), 2) : Action();
}

Action Theme::getItemAnimate_5(Symbol key) {
    lengthenFreeSpinPause();
    // Takes as long as getItemAnimate_4, 0.35 seconds a turn, but gives all of it to the second
    // part.
    return key.isNumber() ? act::repeat(fadeBlink(0, 0.35), 2) : Action();
}

}
