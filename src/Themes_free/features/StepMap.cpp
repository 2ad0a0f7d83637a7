#include "Themes_free/features/StepMap.h"

#include "Model/Theme/PadBar.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Progress.h"
#include "engine/widgets/Control.h"

#include <algorithm>
#include <cmath>

namespace casino {

namespace {

/// A path of names, each found at any depth below the one before.
template <class T = Node>
Ref<T> descend(const Node& root, std::string_view path) {
    Ref<Node> node = root.descendant(path.substr(0, path.find('/')));
    for (size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', slash + 1))
        node = node->descendant(path.substr(slash + 1, path.find('/', slash + 1) - slash - 1));
    return node.as<T>();
}

}

std::optional<ProgressRecord> ProgressRecord::of(const Value& data) {
    if (!data["cur_progress"] || !data["goal"] || !data["rank"]) return std::nullopt;
    return ProgressRecord{
        .cur_progress = data["cur_progress"].asInt(), .goal = data["goal"].asInt(), .rank = data["rank"].asInt()};
}

double ProgressRecord::fraction(double emptyShare) const {
    if (goal <= 0) return emptyShare;
    return std::clamp(static_cast<double>(cur_progress) / goal, 0.0, 1.0);
}

void ProgressBar::build(NodeArg parent) {
    layout_ = addScreenLayout(theme, parent, look.layout, look.z);
    marker_ = descend(*layout_, look.marker);
    if (!look.percent.empty()) percent_ = descend<Progress>(*layout_, look.percent);
    onBuilt();
    place(0);
    shown_ = 0;
}

Ref<Node> ProgressBar::flyEnd() const {
    return descend(*layout_, look.flyEnd);
}

void ProgressBar::setVisible(bool visible) {
    if (!layout_) return;
    const bool wasShown = layout_->isVisible();
    layout_->setVisible(visible);
    if (!visible || wasShown) return;
    // Hidden through a feature, or taken up again at entry, the bar shows under the widgets beside the reels that found
    // their room meanwhile.
    keepEventWidgetsClearOfShownPanel(theme, *layout_);
    theme.after(0, [&machine = theme] { keepSideWidgetsClearOfShownPanels(machine); });
}

void ProgressBar::place(double fraction) {
    marker_->setX(look.emptyX + (look.fullX - look.emptyX) * fraction);
    if (percent_) percent_->setPercent(fraction * 100);
}

void ProgressBar::initByPercent(double fraction) {
    if (!layout_ || fraction == shown_) return;
    move_.stop();
    shown_ = fraction;
    place(fraction);
    onPlaced(false);
}

void ProgressBar::toByPercent(double fraction) {
    fraction = std::min(fraction, 1.0);
    if (!layout_ || fraction == shown_) return;
    move_.stop();
    const double from = std::max(shown_, 0.0);
    shown_ = fraction;
    const int steps = look.moveSteps;
    // In equal steps, as the bar fills on the device, or smoothly.
    move_ = layout_->run(act::tween(look.moveTime, theme.call([this, from, fraction, steps](double progress) {
        const double done = steps > 0 ? std::floor(progress * steps) / steps : progress;
        place(from + (fraction - from) * done);
    })));
    onPlaced(true);
}

void ProgressBar::resetByPercent() {
    if (!layout_) return;
    move_.stop();
    shown_ = 0;
    place(0);
    onReset();
}

List<std::pair<int, int>> evenWalks(int steps, int every, int length) {
    List<std::pair<int, int>> walks;
    for (int step : range(1, steps))
        walks.push({every * (step - 1), every * (step - 1) + length});
    return walks;
}

namespace {

/// Above the phone's screen a closed map is out of sight; a taller screen, with the machine shrunk to fit it, shows
/// more above, so the map waits higher there.
Vec2 beyondTallScreen(Vec2 closed) {
    return closed + Vec2{0, 2 * quor::winFixY() / kArtScale};
}

}

void StepMap::build(NodeArg parent) {
    layout_ = addScreenLayout(theme, parent, look.layout, look.z);
    panel_ = descend(*layout_, look.panel);
    panel_->setPosition(beyondTallScreen(look.closedAt));
    actions_ = layout_->add<Node>({.name = "map_actions"});
    onBuilt();
    setStep(0);
}

void StepMap::bindToggle(Ref<Node> node) {
    if (const Ref<Control> widget = node.as<Control>()) {
        widget->setTouchEnabled(true);
        quor::addBtnEvent(widget, theme.call([this] { toggle(); }));
        return;
    }
    quor::addClickEvent(node, theme.call([this] { toggle(); }));
}

void StepMap::toggle() {
    if (isMoving_ || !isCanShow) return;
    if (!look.tapSound.empty()) theme.playMusic(look.tapSound);
    if (isShow_)
        hide();
    else
        show();
}

void StepMap::show() {
    if (!panel_ || isMoving_) return;
    // The map is wider than what a tablet's side bar leaves in view.
    if (theme.padBar) theme.padBar->hide();
    // It covers both columns beside the reels: the widgets there stand under it until it goes.
    if (theme.sidesStand()) hideSideWidgetsUnderPanel(theme, *panel_, look.openAt);
    slide(look.openAt - Vec2{0, look.bounce}, look.openAt + Vec2{0, look.bounce}, look.openAt, true);
}

void StepMap::hide(bool forced) {
    if (!panel_ || (isMoving_ && !forced)) return;
    const Vec2 at = panel_->position();
    slide(at + Vec2{0, look.bounce}, at - Vec2{0, look.bounce}, beyondTallScreen(look.closedAt), false);
}

void StepMap::slide(Vec2 first, Vec2 second, Vec2 last, bool shown) {
    panel_->stopAllActions();
    isMoving_ = true;
    panel_->run(act::sequence(act::moveTo(look.slideTimes[0], first), theme.call([this] {
        if (!look.slideSound.empty()) theme.playMusic(look.slideSound);
    }),
                              act::moveTo(look.slideTimes[1], second), act::moveTo(look.slideTimes[2], last),
                              theme.call([this, shown] {
                                  isMoving_ = false;
                                  isShow_ = shown;
                                  if (shown)
                                      keepWidgetsClearOfOpenMap();
                                  else
                                      bringBackSideWidgetsFromUnderPanel(theme);
                              })));
}

void StepMap::keepWidgetsClearOfOpenMap() {
    // The open map reaches past the reels, where the widgets beside them found their room.
    keepLeftWidgetsClearOfShownPanels(theme);
    keepEventWidgetsClearOfShownPanel(theme, *panel_);
    keepSideWidgetsUnderPanel(theme);
}

int StepMap::frameOf(int step) const {
    if (step <= 0 || look.walks.empty()) return look.restFrame;
    return look.walks[std::min(step, static_cast<int>(look.walks.size()))].second;
}

void StepMap::runTimeLine(int from, int to) {
    layout_->play(from, to, false, look.walkSpeed);
}

void StepMap::toTimeLine(int frame) {
    layout_->showFrame(frame);
}

void StepMap::setStep(std::optional<int> step) {
    if (!layout_) return;
    curStep_ = std::clamp(step.value_or(0), 0, look.steps);
    dressSteps(curStep_);
    toTimeLine(frameOf(curStep_));
}

// The map knows no step after the last: an advance there opens and closes it, and the server's rank sets it again on
// the next entry.
double StepMap::toNextStep() {
    const bool leavingLast = curStep_ == look.longCloseFrom.value_or(look.steps - 1);
    const double closeAt = leavingLast ? look.lastCloseAt : look.closeAt;
    actions_->stopAllActions();
    onAdvance();
    actions_->after(look.openAt_, [this] {
        isCanShow = false;
        show();
    });
    actions_->after(look.countAt, [this] {
        if (curStep_ >= look.steps) return;
        ++curStep_;
        onCounted(curStep_);
    });
    actions_->after(look.walkAt, [this] {
        if (curStep_ >= 1 && curStep_ <= static_cast<int>(look.walks.size())) {
            const auto [from, to] = look.walks[curStep_];
            runTimeLine(from, to);
        }
    });
    actions_->after(look.arriveAt, [this] { showNodeEffect(curStep_); });
    actions_->after(look.dressAt, [this] { onDressed(curStep_); });
    actions_->after(closeAt, [this] { hide(true); });
    actions_->after(closeAt + look.reopenAfter, [this] { isCanShow = true; });
    return closeAt;
}

}
