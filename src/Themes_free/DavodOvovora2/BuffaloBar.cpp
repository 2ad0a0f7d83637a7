/*
 * Shows the count out of 25 and changes it either at once or by a run of the buffalo clip. run()
 * picks its clip by the jump from shown_ to the new step, and setCount() moves shown_ while that
 * clip still plays, so a run has to be measured before then. The clip holds its last frame until
 * showStep() or the next run() removes it.
 */
#include "Themes_free/DavodOvovora2/BuffaloBar.h"

#include "Model/Theme/PadBar.h"
#include "Model/Theme/Theme.h"
#include "Utils/Nodes.h"
#include "engine/Label.h"

#include <cstdlib>

namespace casino::davod_ovovora2 {

namespace {

constexpr double kCountAfter = 2.333;
constexpr int kEffectZ = 10, kNumberZ = 100;
/// The frames of the runs "2", "3" and "4", at 30 a second.
constexpr int kRunFrames[] = {122, 138, 158};
constexpr std::string_view kRuns[] = {"2", "3", "4"};

}

void BuffaloBar::attach(Ref<Layout> frame) {
    node_ = frame->descendant("ProjectNode_1");
    quor::fixPos(*node_, {1, 0});
    // It overlaps the frame's rim, yet a tablet's side bar must not cover it.
    if (theme_.padBar) theme_.padBar->keepClear(node_);
}

void BuffaloBar::showStep(int step) {
    if (buffalo_) std::exchange(buffalo_, {})->removeFromParent();
    node_->descendant("others")->setVisible(true);
    setCount(step, false);
}

void BuffaloBar::setCount(std::optional<int> count, bool animate) {
    const int capped = std::min(count.value_or(BUFFALO2_SUPER_COUNT), BUFFALO2_SUPER_COUNT);
    // shown_ starts empty, so the first call writes the label even for 0. A count of 27 becomes
    // 25, and with 25 shown already nothing is redrawn.
    if (std::exchange(shown_, capped) == capped) return;
    node_->descendant<Label>("label_count")->setText(fmt::format("{}/{}", capped, BUFFALO2_SUPER_COUNT));
    if (animate) addThemeClip(theme_, node_, "number", {.position = {462, 200}, .z = kNumberZ});
}

int BuffaloBar::runFor(int step) const {
    // From 5 to 8 the jump is 3 and takes the run "3"; jumps of 0, 1 or 5 fall back to "2".
    const int jump = std::abs(step - shown_.value_or(0));
    return jump >= 2 && jump <= 4 ? jump : 2;
}

double BuffaloBar::runLength(int step) const {
    // A jump of 3 reads index 1, so 138 frames give 4.6 s.
    return kRunFrames[runFor(step) - 2] / 30.0;
}

double BuffaloBar::run(int step) {
    const int kind = runFor(step);
    const Ref<Node> effect = node_->descendant("effect");
    if (buffalo_) buffalo_->removeFromParent();
    buffalo_ = addThemeClip(theme_, effect, "bufflo",
                            {.position = pointIn(*effect, theme_, onScreen({400, 225})),
                             .z = kEffectZ,
                             .animation = kRuns[kind - 2],
                             .end = ClipEnd::Hold});
    node_->descendant("others")->setVisible(false);
    theme_.playMusic("w_buffulorun");
    // kind is captured before the count moves, so a jump of 4 still rings w_bell3.
    theme_.after(kCountAfter, [this, step, kind] {
        setCount(step, true);
        theme_.playMusic(fmt::format("w_bell{}", kind - 1));
    });
    return kCountAfter;
}

}
