#include "UI/Footer/PayWheelTurn.h"

#include "Controllers/Footer/PayWheelData.h"
#include "Edition.h"
#include "UI/Footer/PayWheelPanel.h"
#include "engine/Actions.h"

#include <cmath>

namespace casino {
namespace {

constexpr int kSegments = PayWheelData::kSegments;
constexpr double kSegmentAngle = 360.0 / kSegments;
constexpr int kStartSegment = 13;
/// The angles at which the pointer leaves each segment.
const List<double> kPins{9.5, 33, 57, 81, 105, 129, 153, 177.3, 201.3, 225.3, 249.5, 273.8, 297.5, 321.5, 345};
constexpr double kFullSpeed = 0.45;
/// A wheel that slows step by step stops once half a turn would take longer.
constexpr double kCrawl = 3.5;
/// Earlier ticks are drowned by the sound of the start.
constexpr int kFirstHeardTick = 92;

}

void PayWheelTurn::init() {
    factor_ = kFullSpeed;
    disc_->run(act::sequence(plan(), call([this] {
                                 watchPins();
                                 clearUpdate();
                             }),
                             finish_));
    setUpdate(call([this] { watchPins(); }));
}

Action PayWheelTurn::plan() {
    const bool isEased = edition().payWheelEasedStop;
    std::vector<Action> steps{act::rotateBy(3, 720).ease(ease::sineIn)};
    double factor = kFullSpeed;
    int segment = kStartSegment;
    for (int step = 1;; ++step) {
        const bool mayStop = step - 11 > target_;
        const bool isBraking = !isEased && step >= 5 && step <= 10;
        if (isBraking) factor /= 0.95;
        if (mayStop && !isEased) factor /= 0.87;
        if (mayStop && segment == target_ && (isEased || factor > kCrawl)) break;

        // The long steps of the beginning add up to whole turns.
        const double angle = step <= 4 ? 180 : isBraking ? 60 : kSegmentAngle;
        if (angle == kSegmentAngle) segment = wrapIndex(segment + 1, kSegments);
        steps.emplace_back(call([this, factor] { factor_ = factor; }));
        steps.push_back(act::rotateBy(factor * angle / 180, angle));
    }
    if (isEased) steps.push_back(act::rotateBy(1.6, 360).ease(ease::sineOut));
    return act::sequence(std::move(steps));
}

void PayWheelTurn::watchPins() {
    const int passed = kStartSegment - 1 + ticks_;
    const int turns = passed / kSegments;
    const double nextPin = 360.0 * turns + kPins[passed % kSegments + 1];
    // A pointer that is bent away meets the pin a little later.
    const double deflection = std::abs(pointer_->rotation()) / 38 * 4;
    if (disc_->rotation() > nextPin + deflection) tick();
}

void PayWheelTurn::tick() {
    constexpr double kPushed = 36.56, kFlung = 49;
    const double push = std::max(0.0, kPushed - std::abs(pointer_->rotation())) / kPushed;
    pointer_->stopAllActions();
    pointer_->run(act::sequence(act::rotateTo(push * 0.015 * factor_, -kPushed), act::rotateTo(0.03 * factor_, -kFlung),
                                act::rotateTo(0.12, 0)));
    if (++ticks_ >= kFirstHeardTick) after(0.01 * factor_, [] { playPayWheelSound("da"); });
}

}
