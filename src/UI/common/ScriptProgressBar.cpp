/*
 * Shows a percentage by sliding either a picture or the window that clips it, with a tail node
 * kept on the leading edge. setPercent() goes through play(), which places the bar at once or
 * starts slide(). onArrival() then reports to the delegate or, in a looping bar at 100 or more,
 * rests, slides back and plays the remainder. lap_ tells play() that such a lap is under way.
 */
#include "UI/common/ScriptProgressBar.h"

#include "Utils/CountUp.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace casino {
namespace {

constexpr double kFull = 100;
constexpr double kOutlineAlpha = 0.05;

std::string percentText(Numeric percent) {
    return fmt::format("{}%", static_cast<int>(std::min(percent.real(), kFull)));
}

}

ScriptProgressBar::ScriptProgressBar(std::string_view picture, Type type) {
    const auto window = add<ClipStencil>(create<Sprite>(picture), StencilRule{.alphaThreshold = kOutlineAlpha});
    window->setCascadeOpacity(true);
    barNode_ = window->add<Sprite>(picture);
    picture_ = barNode_->size();
    moving_ = type == Type::Pull ? barNode_ : window->stencil();
    tail_ = add<Node>();
    initPercent(0);
}

void ScriptProgressBar::setRealPercent(double start, double end) {
    pStart_ = start;
    pEnd_ = end;
}

void ScriptProgressBar::setLoop(bool loop, double toZeroTime, std::optional<double> sleep100Time) {
    isLoop_ = loop;
    toZeroTime_ = toZeroTime;
    sleep100Time_ = sleep100Time.value_or(sleep100Time_);
    if (lap_ == Lap::Backing) lap_ = Lap::None;
}

void ScriptProgressBar::addClipEffect(NodeArg effect) {
    effect->setPosition(picture_.center());
    barNode_->addChild(effect);
}

void ScriptProgressBar::setPercentLabel(Ref<Label> label, double countDuration) {
    if (!label->parent()) addChild(label);
    label_ = label;
    countDuration_ = countDuration;
}

void ScriptProgressBar::initPercent(double percent) {
    percent_ = percent;
    placeAt(xFor(percent));
}

void ScriptProgressBar::setPercent(double percent, bool animated) {
    delegate_.onStart();
    play(percent, animated);
}

void ScriptProgressBar::play(double percent, bool animated) {
    // A looping bar keeps what exceeds 100: 250 fills up, slides back, plays 150, fills again and
    // ends at 50.
    percent_ = isLoop_ ? std::max(percent, 0.0) : std::clamp(percent, 0.0, kFull);
    refreshLabel();

    const double x = xFor(std::min(percent_, kFull));
    if (!animated) {
        placeAt(x);
        return delegate_.onStop();
    }
    if (isLoop_) {
        // The running lap picks the new percentage up when it ends.
        if (lap_ != Lap::None) return;
        if (percent_ >= kFull) lap_ = Lap::Filling;
    }
    // Keeps the speed even: half the width takes half of totalTime_.
    const double share = picture_.width > 0 ? std::abs(x - moving_->x()) / picture_.width : 0;
    slide(x, share * totalTime_, call([this] { onArrival(); }));
}

// A full looping bar reports onTouch100 on each lap and holds onStop back until a lap ends below
// 100; a plain one reports onStop, then onTouch100.
void ScriptProgressBar::onArrival() {
    lap_ = Lap::None;
    if (isLoop_ && percent_ >= kFull) {
        lap_ = Lap::Backing;
        moving_->after(sleep100Time_, call([this] { slideBack(); }));
        return delegate_.onTouch100();
    }
    delegate_.onStop();
    if (!isLoop_ && percent_ == kFull) delegate_.onTouch100();
}

void ScriptProgressBar::slideBack() {
    slide(xFor(0), toZeroTime_, call([this] {
              // Cleared first, or play() would return early and the remainder would not show.
              lap_ = Lap::None;
              play(percent_ - kFull, true);
          }));
}

// Stopping the old move also drops its arrival callback, so an interrupted move reports nothing.
void ScriptProgressBar::slide(double x, double duration, Callback<> arrived) {
    moving_->stopAllActions();
    tail_->stopAllActions();
    tail_->run(act::moveTo(duration, {x + picture_.width / 2, 0}));
    moving_->run(act::sequence(act::moveTo(duration, {x, 0}), std::move(arrived)));
}

void ScriptProgressBar::placeAt(double x) {
    // A move still under way would pull the bar back to its old target.
    moving_->stopAllActions();
    tail_->stopAllActions();
    // The stopped move will not report its arrival, so its lap has to end here, or a looping
    // play() would keep waiting for it.
    lap_ = Lap::None;
    moving_->setPosition(x, 0);
    tail_->setPosition(x + picture_.width / 2, 0);
}

// At 0 the whole picture shows, at minus its width nothing. With real shares of 10 and 90, 50
// percent gives minus half the width.
double ScriptProgressBar::xFor(double percent) const {
    const double shown = pStart_ + (pEnd_ - pStart_) * percent / kFull;
    return picture_.width * (shown / kFull - 1);
}

void ScriptProgressBar::refreshLabel() {
    if (!label_ || percent_ == labelPercent_) return;
    // When a lap takes the value from 150 to 50, the label counts up from 0.
    const bool hasWrapped = labelPercent_ > kFull && percent_ < kFull;
    const double last = hasWrapped ? 0 : labelPercent_;
    labelPercent_ = percent_;

    if (percent_ > last) {
        const auto from = static_cast<Coins>(last);
        LABEL::update(label_, from, static_cast<Coins>(percent_) - from,
                      {.duration = countDuration_, .text = percentText});
    } else {
        // A count still running would overwrite the text with its next step.
        label_->clearUpdate();
        label_->setText(percentText(percent_));
    }
}

}
