/*
 * Animates a number by a repeating action on the label, which calls `advance` once per frame.
 * `nrStartRoll` sets the end, step and jitter that each tick reads, so it can redirect a roll
 * without restarting the action.
 */
#include "ExpandClass/LabelNumRoll.h"

#include "Utils/Text.h"
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

namespace casino {
namespace {

constexpr int kRollTag = 10'101'010;

}

void LabelNumRoll::nrInit(Ref<Label> label, Coins start, double framesPerSecond, NumberFormatter formatter) {
    // Must come before `label_` is replaced, or the old label would go on rolling.
    nrStopRoll();
    label_ = label;
    current_ = end_ = start;
    framesPerSecond_ = framesPerSecond;
    formatter_ = std::move(formatter);
}

void LabelNumRoll::nrStartRoll(std::optional<Coins> from, Coins to, double duration, NumberFormatter formatter) {
    current_ = from.value_or(current_);
    end_ = to;
    if (formatter) formatter_ = std::move(formatter);

    const auto frames = static_cast<Coins>(std::ceil(duration * framesPerSecond_));
    if (frames < 1) return nrOverRoll();
    // From 0 to 1000 in 2 seconds at 25 frames makes 50 frames, a step of 20 and a jitter of 4, so
    // each tick adds 16 to 24.
    step_ = divide_with_remainder(end_ - current_, frames).quotient;
    if (step_ == 0) step_ = 1;
    jitter_ = std::abs(step_) / 5;

    if (label_->hasAction(kRollTag)) return;
    show();
    label_->run(act::forever(act::delay(1 / framesPerSecond_), call([this] { advance(); })), kRollTag);
}

void LabelNumRoll::nrStopRoll() {
    quor::cleanLabelNumRoll(label_);
}

void LabelNumRoll::nrOverRoll() {
    nrStopRoll();
    nrSetCurValue(end_);
}

void LabelNumRoll::nrSetCurValue(Coins value, NumberFormatter formatter) {
    current_ = value;
    if (formatter) formatter_ = std::move(formatter);
    show();
}

void LabelNumRoll::advance() {
    // The action idles here after the end is reached, until it is stopped or given a new end.
    if (current_ == end_) return;
    const Coins next = current_ + step_ + rng().between64(-jitter_, jitter_);
    current_ = step_ > 0 ? std::min(next, end_) : std::max(next, end_);
    show();
}

void LabelNumRoll::show() const {
    label_->setText(formatter_ ? formatter_(current_) : quor::dealValueToRetString(current_));
}

void quor::cleanLabelNumRoll(Ref<Node> label) {
    if (label) label->stopActionsByTag(kRollTag);
}

}
