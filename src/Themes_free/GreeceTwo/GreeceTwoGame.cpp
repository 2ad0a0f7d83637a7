/*
 * Splits a collect count over up to three stages that follow on from each other and draws each in
 * a slot of its own. readStages builds the stages, and loadControls ties them to their slots
 * before a count can be drawn. collectItem flies a particle that calls setItemNum on arrival,
 * which has drawStage redraw the stages. drawStage also moves item and curIndex_, which decide
 * where the next flash plays and which symbol collects answers to.
 */
#include "Themes_free/GreeceTwo/GreeceTwoGame.h"

#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "UI/Screen.h"

namespace casino::greece_two {
namespace {

constexpr int kSlotCount = 3;
/// So that the stages' counts, added up, stay an int.
constexpr int kMostInAStage = Value::kLargestInt / kSlotCount;
/// The flash of an arriving symbol plays this long before the count changes.
constexpr double kArrivalTime = 0.75;
constexpr double kFrameFadeTime = 0.3;

}

List<GreeceTwoGame::Stage> GreeceTwoGame::readStages(const Value& items) {
    List<Stage> stages;
    for (const Value& stage : items) {
        // Good stages are counted here, not items, so a later item can fill the slot of a damaged
        // one.
        if (stages.size() == kSlotCount) break;
        const std::optional<int> count = replyInt(stage[2], 1, kMostInAStage, "meter stage's count");
        if (!count) continue;
        // Counts of 5, 10 and 20 give the stages 0 to 5, 5 to 15 and 15 to 35.
        const int min = stages.empty() ? 0 : stages.back().max;
        stages.push({Symbol::fromValue(stage[1]), min, min + *count});
    }
    return stages;
}

GreeceTwoGame::GreeceTwoGame(Theme& machine, std::string folder, Vec2 position, std::string tip, List<Stage> stages)
    : CollectJackpot(machine, std::move(folder), position, std::move(tip)), stages_(std::move(stages)) {
    offset = {22, 18};
}

void GreeceTwoGame::loadControls() {
    setName("meter");
    for (int index : range(1, kSlotCount)) {
        const Ref<Node> slot = control(fmt::format("item{}", index));
        slot->setVisible(stages_.has(index));
        if (stages_.has(index)) stages_[index].slot = slot;
    }
    // Needs at least one stage. A meter that comes full has no current stage, and its flash then
    // plays at the last one.
    item = stages_.back().slot->child("kuang");
    addNormalTouchEventToPic(control("bg"), call([this] { showTipNode(tipStr); }));
}

// Returns the seconds until the new count is drawn, or 0 if it is drawn at once or there is no
// total.
double GreeceTwoGame::setItemNum(int count, int total, bool animated) {
    if (total == 0) return 0;
    const auto draw = [this, count = std::min(count, total)] {
        for (int index : stages_.indices())
            drawStage(index, count);
    };
    // An older count that is still waiting must not overwrite this one.
    stopAllActions();
    if (!animated) {
        draw();
        return 0;
    }
    // The flash plays at the old stage, as item moves on only when draw runs.
    addFrameAnimation(this, {.pattern = artPrefix + "obj/%d.png",
                             .count = 12,
                             .position = toLocal(item->parent()->worldPosition()) + Vec2{0, 10},
                             .blend = Blend::Additive});
    after(kArrivalTime, draw);
    return kArrivalTime;
}

// With the stages 0 to 5 and 5 to 15, a count of 5 shows 5/5 while the first frame fades out, and
// 0/10 while the second fades in.
void GreeceTwoGame::drawStage(int index, int count) {
    const auto& [symbol, min, max, slot] = stages_[index];
    const bool isLast = index == stages_.size();
    const bool isCurrent = min <= count && count < max;
    const Ref<Node> frame = slot->child("kuang");
    if (isCurrent) {
        curIndex_ = index;
        item = frame;
    }
    slot->child("can")->setOpacity(count >= min ? 255 : 0);
    slot->child<Label>("num")->setText(fmt::format("{}/{}", std::clamp(count, min, max) - min, max - min));

    // Where one stage ends and the next begins, the frame passes from the one to the other.
    const bool isFramed = isCurrent || (isLast && count == max);
    const bool passes = count == min || (count == max && !isLast);
    // A fade still running would go on changing the opacity set below.
    frame->stopAllActions();
    if (passes)
        frame->run(act::fadeTo(kFrameFadeTime, isFramed ? 255 : 0));
    else
        frame->setOpacity(isFramed ? 255 : 0);
}

void GreeceTwoGame::collectItem(Vec2 start, Vec2 targetOffset, int count, int total) {
    flyParticle(theme, {.file = artPrefix + "item_move.plist",
                        .from = start,
                        .to = theme->toLocal(getObjPos() + targetOffset),
                        .time = 0.3,
                        .arrived = call([this, count, total] { setItemNum(count, total, true); })});
}

}
