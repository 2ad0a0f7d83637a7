/*
 * Scrolls a ring of cells as a queue of timed legs, and leaves it to a derived column when and how
 * to stop. `spin` settles the last bounce and queues the first roll; `onStep` plays the legs, and
 * a free roll's callback redresses the recycled cell, asks `checkStop` and queues the next roll
 * until `begStopTag` is set. From then on the derived column's own legs bring in the result, and
 * `report` ends the run. `bottom_` and `cellsBelow_` together map window rows to cells, so a
 * change to either shifts what `getRetCell` answers.
 */
#include "Model/Theme/ReelColumn.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

#include <algorithm>

namespace casino {

namespace {

/// Keeps a careless step time from filling a frame with endless steps.
constexpr double kShortestStep = 0.005;
constexpr double kTimeTolerance = 1e-9;

}

ReelColumn::ReelColumn(int col, Theme& theme)
    : colid(col), theme_(theme), pitch_(theme.getColHeight()), rows_(theme.row) {}

void ReelColumn::buildCells(int below, int total) {
    spinNode = add<Node>();
    cellsBelow_ = below;
    for (int index : range(1 - below, total - below))
        cells.push(spinNode->addChild(theme_->ctl->createCellSprite(colid, index)));
}

// Counts up the ring from the lowest cell: with five cells, `bottom_` at 4 and none below the
// window, row 1 is cell 4 and row 3 wraps to cell 1.
Ref<ReelCell> ReelColumn::getRetCell(int row) const {
    return cells[wrapIndex(bottom_ + cellsBelow_ + row - 1, cells.size())];
}

void ReelColumn::spin(double stepTime, bool free, Callback<> onStopped) {
    if (running) return;
    running = true;
    begStopTag = false;
    baseStepTime_ = stepTime_ = stepTime;
    pendingStepTime_.reset();
    free_ = free;
    onStopped_ = onStopped;
    settle();
    theme_->onReelStart(colid);
    rollOn();
}

/// Cuts short what is left of the last bounce, and takes the scroll back to 0 without anything moving on screen.
void ReelColumn::settle() {
    // Legs still queued count as finished, so the cells take over the place where the scroll would
    // have ended; the callbacks of those legs are dropped.
    double rest = legStart_;
    for (const Leg& leg : legs_)
        rest += leg.distance;
    for (const auto& child : spinNode->children())
        child->setY(child->y() + rest);
    spinNode->setY(0);
    legs_.clear();
    legStart_ = legTime_ = 0;
}

void ReelColumn::setRet(SymbolList items, const ColumnStop& how) {
    if (running && begStopTag) return;
    ret = std::move(items);
    how_ = how;
}

void ReelColumn::removeRet() {
    // A result that is rolling in already is the column's own until it reports.
    if (running && begStopTag) return;
    ret.reset();
    how_ = {};
}

// Queues a single roll at a time, so that a new speed or a stop takes effect at the next cell.
void ReelColumn::rollOn() {
    queueStep(stepTime_, call([this](ReelCell& cell) {
                  dressFromStrip(cell, CellSlot::kRolling);
                  checkStop();
                  if (!begStopTag) rollOn();
              }));
}

void ReelColumn::queue(Leg leg) {
    legs_.push(std::move(leg));
    setStepping(true);
}

void ReelColumn::queueStep(double seconds, Callback<void(ReelCell&)> recycled) {
    queue({.distance = -pitch_, .seconds = std::max(seconds, kShortestStep), .done = call([this, recycled] {
                                                                                 recycled(recycle());
                                                                             })});
}

/// The time that a leg leaves over goes to the next, so the speed is even whatever the frame length.
void ReelColumn::onStep(double seconds) {
    legTime_ += seconds;
    // With steps of 0.05 s, a frame of 0.12 s ends two of them and leaves the third 0.02 s in.
    while (!legs_.empty() && legTime_ + kTimeTolerance >= legs_.front().seconds) {
        // Taken out before `done` runs, which may queue more legs or, by way of `report` and a new
        // `spin`, clear them all.
        const Leg leg = legs_.popFront();
        legTime_ = std::max(legTime_ - leg.seconds, 0.0);
        legStart_ += leg.distance;
        spinNode->setY(legStart_);
        leg.done();
        if (isRetired()) return;
    }
    if (legs_.empty()) {
        setStepping(false);
        return;
    }
    const Leg& leg = legs_.front();
    // A leg of zero seconds has already ended in the loop above, so this never divides by zero.
    spinNode->setY(legStart_ + leg.distance * leg.easing(legTime_ / leg.seconds));
}

ReelCell& ReelColumn::recycle() {
    ReelCell& cell = *cells[bottom_];
    cell.setY(cell.y() + cells.size() * pitch_);
    bottom_ = wrapIndex(bottom_ + 1, cells.size());
    return cell;
}

void ReelColumn::dressFromStrip(ReelCell& cell, int index) {
    theme_->ctl->updateCellSprite(colid, cell, index);
}

void ReelColumn::dress(ReelCell& cell, Symbol key, int index) {
    theme_->updateCellSprite(cell, key, {.col = colid, .index = index, .free = free_});
}

void ReelColumn::beginBounce() {
    Callback<> landing;
    // The name is copied because `report` clears `how_`, which can happen before the landing sound
    // is played.
    if (!how_.noSound.empty())
        landing = theme_->call([theme = theme_, name = how_.noSound] { theme->playMusic(name); });
    theme_->ctl->specialItemAnimationPro(colid, landing);
}

void ReelColumn::report() {
    // Must come first: `removeRet` keeps the result for as long as the column runs with
    // `begStopTag` set.
    running = false;
    removeRet();
    stopAllActions();
    // The machine may start the column again from its hook.
    const Callback<> onStopped = onStopped_.take();
    theme_->onReelStop(colid);
    if (onStopped)
        onStopped();
    else
        theme_->ctl->stopCallback(colid);
}

bool ReelColumn::isLast() const {
    return colid == theme_->col;
}

}
