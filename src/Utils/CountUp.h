#pragma once

#include "Prelude.h"
#include "Utils/CountSteps.h"
#include "Utils/NumberText.h"
#include "engine/Label.h"

namespace casino {

/// Turns a number into text: a function such as `FONTS::formatFull` or `COIN_PARSER`, or `call([this](Coins) {...})`.
class NumberFormatter {
public:
    NumberFormatter() = default;
    NumberFormatter(std::string (*function)(Numeric)) : function_(function) {}
    template <class F>
    NumberFormatter(Bound<F> bound) : callback_(std::move(bound)) {}

    explicit operator bool() const { return function_ || callback_; }
    /// Plain digits when it is empty.
    std::string operator()(Coins value) const;

private:
    std::string (*function_)(Numeric) = nullptr;
    Callback<std::string(Coins)> callback_;
};

struct CountUp {
    /// The steps are spread evenly over it, at most one a frame. Without it the label moves on every frame, and a
    /// larger leading digit takes longer.
    std::optional<double> duration = {};
    NumberFormatter text = {};
    /// In place of the Fibonacci numbers; only with a duration.
    CountSteps steps = {};
    /// Shows each value in place of the label's own text, for a node that is neither a Label nor a NumberFont.
    Callback<void(Coins)> setSelfString = {};
};

/// Counts a Label or a NumberFont from `start` to `start + amount`. The count is the node's per-frame update, so a new
/// count replaces a running one and `clearUpdate` stops it.
namespace LABEL {

void update(NodeArg label, Coins start, Coins amount, CountUp options = {});
/// Many even steps, at most `maxRate` a second, with separators.
void updateLongTime(NodeArg label, Coins start, Coins amount, double maxRate, double duration);
/// `rate` equal increments a second.
void updateLongTimeNew(NodeArg label, Coins start, Coins amount, double rate, double duration,
                       NumberFormatter text = {}, CountSteps steps = {});

}

struct Countdown {
    /// Called on every tick at which no time is left.
    Callback<> onZero = {};
    std::string prefix = {};
    std::string suffix = {};
    /// More than a day is shown in days.
    bool useDays = false;
    std::string dayPrefix = {};
    std::string plural = " DAYS";
    std::string singular = " DAY";
};

namespace quor {

/// Shows `secondsLeft` as a clock, once a second from the next frame until the label's actions stop. A negative answer
/// leaves the text as it is.
void configCountDownLabel(Ref<Label> label, Callback<std::int64_t()> secondsLeft, Countdown options = {});

}

}
