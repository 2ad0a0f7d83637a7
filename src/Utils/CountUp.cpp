/*
 * Makes labels count up to an amount or down to zero. LABEL::update() settles the list of steps
 * and installs a Counter as the label's per-frame update; the long-time variants only prepare
 * other steps for it. The countdown works without a Counter: a repeating action asks for the
 * seconds left.
 */
#include "Utils/CountUp.h"

#include "Utils/Fonts.h"
#include "Utils/Log.h"
#include "Utils/Text.h"
#include "engine/Actions.h"

namespace casino {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;
/// Keeps a sum of frame times from falling just short of the interval that it equals.
constexpr double kTimeSlack = 1e-9;

/// The per-frame update of a counting label.
class Counter {
public:
    // Needs at least one step, which LABEL::update() sees to. Without a duration the interval is 0
    // and each frame takes a step.
    Counter(Node& label, Coins start, CountUp options)
        : label_(label), start_(start), options_(std::move(options)),
          interval_(options_.duration.value_or(0) / static_cast<double>(options_.steps.size())) {}

    void operator()(double frameTime) {
        // 6 steps in 0.35 s wait 0.058 s each, which at 60 frames a second means 4 frames, so the
        // count takes 0.4 s.
        waited_ += frameTime;
        if (waited_ + kTimeSlack < interval_) return;
        // Each step waits its whole interval from the frame of the last, so steps shorter than a frame take one each
        // and a count can last longer than its duration.
        waited_ = 0;
        const Coins value = start_ + options_.steps[next_++];
        // Cleared before the value is shown, so that a new count started from setSelfString is not
        // wiped out.
        if (next_ == options_.steps.size()) label_->clearUpdate();
        show(value);
    }

private:
    // setSelfString replaces the label's own display. A NumberFont without a formatter gets the
    // bare number.
    void show(Coins value) const {
        if (options_.setSelfString)
            options_.setSelfString(value);
        else if (const auto label = label_.as<Label>())
            label->setText(options_.text(value));
        else if (const auto number = label_.as<NumberFont>())
            options_.text ? number->setString(options_.text(value)) : number->setString(value);
    }

    Ref<Node> label_;
    Coins start_;
    CountUp options_;
    // Has to stay declared after options_, since its initialiser reads the steps from there.
    double interval_;
    double waited_ = 0;
    std::size_t next_ = 0;
};

std::string countdownText(std::int64_t seconds, const Countdown& options) {
    // Exactly one day still shows as a clock. Above that, days are rounded down: 172,799 seconds
    // are 1 day.
    if (!options.useDays || seconds <= kSecondsPerDay)
        return options.prefix + quor::parseTime(seconds) + options.suffix;
    const std::int64_t days = seconds / kSecondsPerDay;
    return fmt::format("{}{}{}", options.dayPrefix, days, days == 1 ? options.singular : options.plural);
}

}

std::string NumberFormatter::operator()(Coins value) const {
    if (function_) return function_(value);
    return callback_ ? callback_(value) : quor::int2String(value);
}

// Steps passed in count only with a positive duration: without one they are replaced by chunked
// steps, and at 0 or less by a single jump.
void LABEL::update(NodeArg label, Coins start, Coins amount, CountUp options) {
    if (!options.duration)
        options.steps = steps::chunked(amount);
    else if (*options.duration <= 0)
        options.steps = {amount};
    else if (options.steps.empty())
        options.steps = steps::fibonacci(amount);
    label->setUpdate(label->call(Counter(*label, start, std::move(options))));
}

void LABEL::updateLongTime(NodeArg label, Coins start, Coins amount, double maxRate, double duration) {
    CountSteps steps = steps::even(amount, maxRate, duration);
    // steps::even() ends short of the amount when rate times duration is no whole number: 100 at
    // 10 a second for 0.25 s ends at 80.
    steps.push_back(amount);
    update(label, start, amount, {.duration = duration, .text = FONTS::formatFull, .steps = std::move(steps)});
}

void LABEL::updateLongTimeNew(NodeArg label, Coins start, Coins amount, double rate, double duration,
                              NumberFormatter text, CountSteps steps) {
    log::d("counting up from {}", start);
    if (steps.empty()) steps = steps::incremental(amount, rate, duration);
    update(label, start, amount, {.duration = duration, .text = std::move(text), .steps = std::move(steps)});
}

void quor::configCountDownLabel(Ref<Label> label, Callback<std::int64_t()> secondsLeft, Countdown options) {
    if (!label || !secondsLeft) return;
    const auto tick = [label, secondsLeft, options = std::move(options)] {
        if (!secondsLeft) return;
        const std::int64_t seconds = secondsLeft();
        // A negative time leaves the last text standing.
        if (seconds < 0) return;
        label->setText(countdownText(seconds, options));
        // Runs again on each tick for as long as the time left stays at 0.
        if (seconds == 0) options.onZero();
    };
    label->run(act::forever(label->call(tick), act::delay(1)));
}

}
