/*
 * Lays out the whole result above the window once the stop is allowed, then rolls it down at the
 * speed given to `spin`. `checkStop` picks the lead-in, `layOutResult` dresses the cells, and the
 * last queued roll calls `land`, which starts one of two bounces. Both report while bounce legs
 * are still queued; those legs carry no callback, so the next `spin` may drop them.
 */
#include "Model/Theme/ReelColumn.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

namespace {

constexpr int kSineBounceTag = 5;
constexpr double kSineDepth = 18;
/// The sine bounce covers this share of a cell in one beat.
constexpr double kSineSpeed = 0.18;

}

void SpinColNew::init() {
    buildCells(theme_->addBelow, theme_->addBelow + rows_ + theme_->addCenter + rows_ + theme_->addTop);
}

void SpinColNew::setRet(SymbolList items, const ColumnStop& how) {
    if (running) ReelColumn::setRet(std::move(items), how);
}

void SpinColNew::checkStop() {
    // Until a result comes, a requested speed is taken once and then kept; while a result waits to
    // enter, `stepTime_` stays as it is.
    if (!ret) {
        stepTime_ = std::exchange(pendingStepTime_, std::nullopt).value_or(stepTime_);
        return;
    }
    if (!theme_->checkColEnterStop(*ret, colid)) return;

    begStopTag = true;
    const int leadIn = how_.stopIndex ? theme_->fastCenter : theme_->addCenter;
    if (how_.reel_position)
        theme_->ctl->setCurrentReelIndex(colid, *how_.reel_position - leadIn - 1);
    else
        theme_->adjustStopColKeyCache(colid, leadIn, *ret);
    layOutResult(leadIn);

    const int steps = leadIn + rows_;
    for (int step : range(1, steps))
        queueStep(baseStepTime_, call([this, isFinal = step == steps](ReelCell& cell) {
                      dressFromStrip(cell, CellSlot::kRolling);
                      if (isFinal) land();
                  }));
}

/// Dresses all cells above the window: the lead-in, the result, and what follows it.
void SpinColNew::layOutResult(int leadIn) {
    ThemeControl& ctl = *theme_->ctl;
    // Places count up from the window's bottom row. With 3 rows and a lead-in of 2, the lead-in
    // takes places 4 and 5 and the result 6 to 8, which five rolls bring down to rows 1 to 3. The
    // lead-in may exceed `addCenter` by no more than `addTop`, or the result would wrap into the
    // cells below the window.
    int place = rows_;
    while (place < rows_ + leadIn)
        dress(*getRetCell(++place), ctl.getNextSprite(colid), CellSlot::kRolling);
    for (int row : range(1, rows_)) {
        dress(*getRetCell(++place), ret->has(row) ? (*ret)[row] : theme_->getNormalKey(colid), row);
        ctl.addCurrentReelIndex(colid, true);
    }
    for (int index = CellSlot::kAbove; place < cells.size() - cellsBelow_; --index)
        dress(*getRetCell(++place), ctl.getNextSprite(colid), index);
}

void SpinColNew::land() {
    if (isLast()) theme_->stopMusic("b1");
    if (how_.noSound.empty() && theme_->checkIsPlayReelStopMusic(colid)) theme_->playReelStopMusic(colid, {});
    // Has to precede the bounce, since `bounceBackOut` reports at once and `report` clears `how_`.
    beginBounce();
    if (rows_ == 3 || theme_->rebackTag == kSineBounceTag)
        bounceSine();
    else
        bounceBackOut();
}

void SpinColNew::bounceBackOut() {
    const double beat = theme_->reelStopDur.value_or(baseStepTime_);
    const double depth = theme_->reelBackHeight.value_or(pitch_ / 3);
    queue({.distance = -depth, .seconds = 2 * beat * depth / pitch_});
    queue({.seconds = beat});
    queue({.distance = depth, .seconds = 5 * beat, .easing = ease::backOut});
    // Comes after the legs are queued: a hook that spins the column again then clears them, where
    // legs queued later would follow its first roll.
    report();
}

void SpinColNew::bounceSine() {
    const double beat = theme_->reelStopDur.value_or(0.8 * baseStepTime_);
    const double depth = theme_->reelBackHeight.value_or(kSineDepth);
    // With a pitch of 100, a depth of 18 and a beat of 0.04 s, each leg lasts 0.04 s.
    const double seconds = depth * beat / (kSineSpeed * pitch_);
    queue({.distance = -depth, .seconds = seconds, .done = call([this] { report(); })});
    queue({.distance = -depth / 2, .seconds = seconds, .easing = ease::sineOut});
    queue({.distance = depth / 2, .seconds = seconds, .easing = ease::sineIn});
    queue({.distance = depth, .seconds = seconds});
}

}
