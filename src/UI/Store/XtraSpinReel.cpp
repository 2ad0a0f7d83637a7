/*
 * Spins by moving the whole reel down one pitch at a time and, after each step, carrying the
 * lowest symbol to the top with a new picture, so a few sprites serve for a strip of any length.
 */
#include "UI/Store/XtraSpinReel.h"

#include "engine/Actions.h"

namespace casino {
namespace {

constexpr double kPitch = 85;
constexpr double kSymbolScale = 1.3;
constexpr double kStepTime = 0.15;
constexpr int kWinRow = 2;
constexpr int kStepsAfterResult = 2;

std::string pictureOf(int symbol) {
    return fmt::format("store_luckySpin/item/i_{}.png", symbol);
}

}

XtraSpinReel::XtraSpinReel(const List<int>& faces, List<int> strip) : strip_(std::move(strip)) {
    for (int row : faces.indices())
        symbols_.push(
            add<Sprite>({.position = {0, (row - kWinRow) * kPitch}, .scale = kSymbolScale}, pictureOf(faces[row])));
}

void XtraSpinReel::spin(int result, int resultStep, Callback<> onStop) {
    result_ = result;
    stepsToResult_ = resultStep;
    onStop_ = std::move(onStop);
    const Action step = act::sequence(act::moveBy(kStepTime, {0, -kPitch}), call([this] { recycle(); }));
    // The quarter up, the half down and the last quarter up cancel out, so the reel rests on a
    // whole pitch. onStop_ runs before the last two moves, which take 0.075 + 0.15 = kStopTime.
    run(act::sequence(act::moveBy(kStepTime, {0, kPitch / 4}), act::repeat(step, resultStep + kStepsAfterResult),
                      call([this] { onStop_(); }), act::moveBy(kStepTime / 2, {0, -kPitch / 2}),
                      act::moveBy(kStepTime, {0, kPitch / 4})));
}

void XtraSpinReel::recycle() {
    const Ref<Sprite> symbol = symbols_.popFront();
    symbol->setY(symbols_.back()->y() + kPitch);
    // With resultStep 16 the 16th step puts the result on top, in row 4, and two more bring it
    // down to kWinRow.
    symbol->setPicture(pictureOf(--stepsToResult_ == 0 ? result_ : nextSymbol()));
    symbols_.push(symbol);
}

// The count is 1 for the symbol just below the result and negative for those above it; one that
// equals the result is passed over for the next of the strip.
int XtraSpinReel::nextSymbol() {
    const auto advance = [this] { return strip_[stripPosition_ = wrapIndex(stripPosition_ + 1, strip_.size())]; };
    const int symbol = advance();
    // The result's neighbours differ from it.
    return symbol == result_ && stepsToResult_ <= 1 ? advance() : symbol;
}

void XtraSpinReel::flashResult() {
    const auto copy =
        add<Sprite>({.position = symbols_[kWinRow]->position(), .scale = kSymbolScale}, pictureOf(result_));
    copy->setBlend(Blend::Additive);
    copy->setOpacity(0);
    copy->run(act::forever(act::fadeTo(0.2666, 240), act::fadeTo(0.2334, 0)));
}

}
