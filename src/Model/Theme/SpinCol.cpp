/*
 * Feeds the result in from the top, one row a step, through a pool just two cells taller than the
 * window. After each free step `checkStop` either rolls on, for the lead-in or for stacked
 * symbols, or begins the stop. `beginStop` queues a roll for each result row and one for the cell
 * above them, whose callback queues the bounce; the bounce's last leg recycles the waiting cell
 * and reports.
 */
#include "Model/Theme/ReelColumn.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

namespace {

constexpr int kSpareCells = 2;
constexpr double kBounceBeat = 0.04;
constexpr double kStopSoundDelay = 0.3;
/// The first few columns of a fast stop sound one after another.
constexpr int kStaggeredStops = 3;
constexpr double kStopSoundStagger = 0.1;

}

void SpinCol::init() {
    buildCells(0, rows_ + kSpareCells);
}

void SpinCol::setRet(SymbolList items, const ColumnStop& how) {
    ReelColumn::setRet(std::move(items), how);
    // The lead-in counts this down to 0, so each result has to refill it.
    reel_buffer = theme_->reelBufferRows;
}

void SpinCol::checkStop() {
    double wanted = pendingStepTime_.value_or(baseStepTime_);
    if (ret && how_.reel_position && reel_buffer > 0)
        wanted = leadInStepTime(wanted);
    else if (ret && theme_->checkColEnterStop(*ret, colid) && !preRollsStack())
        return beginStop();

    if (wanted == baseStepTime_) return;
    stepTime_ = wanted;
    pendingStepTime_.reset();
}

/// Spends one step on the strip entries that lie just before the result.
double SpinCol::leadInStepTime(double wanted) {
    const int bufferRows = theme_->reelBufferRows;
    // With a position of 10 and 3 buffer rows the index goes to 6, which leaves entries 7 to 9 for
    // the three steps before the result.
    if (reel_buffer == bufferRows) theme_->ctl->setCurrentReelIndex(colid, *how_.reel_position - reel_buffer - 1);
    // A slower step is softened by the rows left: going from 0.1 towards 0.3 with 3 of 3 rows left
    // gives 0.25, with 1 left 0.15.
    if (wanted > baseStepTime_) wanted = baseStepTime_ + (wanted - baseStepTime_) * reel_buffer / (bufferRows + 1);
    --reel_buffer;
    return wanted;
}

// Holds the stop back a step at a time until the controller's count reaches the result's size less
// two: four steps for six symbols and a count of 0. It is asked only once `checkColEnterStop`
// agrees, so refused steps are not counted.
bool SpinCol::preRollsStack() {
    if (!theme_->isStacked) return false;
    auto& preRolls = theme_->ctl->preLoadStatckedItems;
    const auto preRoll = preRolls.find(colid);
    if (preRoll == preRolls.end() || preRoll->second.count >= ret->size() - kSpareCells) return false;
    ++preRoll->second.count;
    return true;
}

void SpinCol::beginStop() {
    // Locks the result, so that the queued callbacks can still read `ret`.
    begStopTag = true;
    for (int row : ret->indices())
        queueStep(baseStepTime_, call([this, row](ReelCell& cell) {
                      theme_->ctl->addCurrentReelIndex(colid);
                      dress(cell, (*ret)[row], row);
                  }));
    queueStep(stepTime_, call([this](ReelCell& cell) {
                  dressFromStrip(cell, CellSlot::kAbove);
                  queueBounce();
              }));
    scheduleStopSound();
}

/// The last cell's roll is part of the bounce, and the cell that leaves waits below the window until the end.
void SpinCol::queueBounce() {
    const double depth = pitch_ * (rows_ == 3 ? 0.5 : 0.55);
    // Set before `beginBounce`, so that `getRetCell` already skips the leaving cell and names
    // those that come to rest.
    cellsBelow_ = 1;
    queue({.distance = -pitch_, .seconds = 2 * kBounceBeat});
    queue({.distance = -depth, .seconds = 2 * kBounceBeat * depth / pitch_});
    queue({.seconds = kBounceBeat});
    queue({.distance = depth, .seconds = 5 * kBounceBeat, .easing = ease::backOut, .done = call([this] {
                                                                                       cellsBelow_ = 0;
                                                                                       dressFromStrip(
                                                                                           recycle(),
                                                                                           CellSlot::kSecondAbove);
                                                                                       report();
                                                                                   })});
    beginBounce();
}

void SpinCol::scheduleStopSound() {
    const bool plain = how_.noSound.empty();
    const int place = how_.stopIndex.value_or(0);
    // Places 0, 1 and 2 wait 0.3, 0.4 and 0.5 s; later places, and columns with a landing sound,
    // wait 0.3 s.
    const double delay = kStopSoundDelay + (plain && place < kStaggeredStops ? kStopSoundStagger * place : 0);
    // `plain` is captured by value, as `report` may have cleared `how_` before this runs.
    theme_->after(delay, call([this, plain] {
                      if (isLast()) theme_->stopMusic("b1");
                      if (plain) theme_->playReelStopMusic(colid, {});
                  }));
}

}
