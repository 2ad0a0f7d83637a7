/*
 * Slides a wild bar that only partly shows into the window and turns its reel wild. When a result
 * holds a wild, `onSpinStop` marks it for a pipeline step; the step then checks each reel, starts
 * the slides together and hands on after the longest wait.
 */
#include "Themes_free/features/BarSlide.h"

#include "Model/Theme/Machine.h"
#include "Themes_free/features/FillerFilter.h"
#include "UI/common/Display.h"
#include "engine/layout/Clip.h"

namespace casino {

namespace {

constexpr std::string_view kStep = "theme_deal_show";
constexpr int kSlidingZ = 20;
/// The wait for a slide of one, two or three rows, of which the slide itself takes a share.
constexpr double kWaits[] = {0.6, 0.8, 1};
constexpr double kSlideShare = 0.7;
constexpr double kSlideFps = 24;
constexpr double kArrowScale = 1.3;

}

void BarSlide::onInit() {
    theme.defineStep(kStep, [this](Value& rets) { theme_deal_show(rets); });
}

void BarSlide::onSpinStop(Value& rets) {
    for (const SymbolList& reel : toMatrix(rets["item_list"]))
        if (reel.contains("w")) rets.set(kStep, true);
}

void BarSlide::hideFreeSpinNode() {
    clearAboveWindow(theme);
}

void BarSlide::theme_deal_show(Value& rets) {
    rets.erase(kStep);
    double wait = 0;
    // The slides run side by side, so waits of 0.6 and 1 make the step last 1, not 1.6.
    for (int reel : range(1, theme.col))
        wait = std::max(wait, slideReel(reel));
    theme.handOn(wait);
}

double BarSlide::slideReel(int reel) {
    const SymbolList result = theme.retColumn(reel);
    // A reel that is wild from bottom to top has nothing to slide. This also keeps the number of
    // rows to move at one or more, which the look-up in `kWaits` relies on.
    if (result.size() != theme.row || leadingRun(result) == theme.row) return 0;
    // Row 1 is the lowest. On three rows, wilds in rows 1 and 2 lead with row 2 and move up by
    // one; a single wild in row 3 leads with that row and moves down by two.
    if (result.front() == "w") return adjustWild({reel, leadingRun(result)}, Direction::Up);
    if (result.back() == "w") return adjustWild({reel, theme.row + 1 - trailingRun(result)}, Direction::Down);
    return 0;
}

double BarSlide::adjustWild(CellPos leading, Direction direction) {
    ReelCell& cell = *theme.retCell(leading);
    if (cell.key != "w") return 0;
    const bool up = direction == Direction::Up;
    const int rows = up ? theme.row - leading.row : leading.row - 1;
    const double wait = kWaits[std::min<int>(rows, std::size(kWaits)) - 1];

    theme.playMusic("w2", true);
    showArrow(leading.col, direction);
    // The cell stays where it is and only its picture's anchor moves; a lower anchor lifts the
    // picture. A move of one row slides for 0.42 of its 0.6 seconds.
    Display::actionAnchorYTo(cell.sprite, (up ? -rows : rows) * rules_.anchorStep, wait * kSlideShare, kSlideFps);
    cell.setZOrder(kSlidingZ);
    if (rules_.wipesOldPlace) wipeOldPlace(leading, direction);
    makeWild(leading.col);
    return wait;
}

void BarSlide::showArrow(int reel, Direction direction) {
    const auto arrow = addSpinAnimation(theme.animateNode(), {.path = theme.getPic("arrow/skeleton"),
                                                              .animation = "out_a",
                                                              .position = theme.getCellPos((theme.row + 1) / 2.0, reel),
                                                              .z = 10});
    arrow->setScale(kArrowScale, direction == Direction::Up ? -kArrowScale : kArrowScale);
}

void BarSlide::wipeOldPlace(CellPos leading, Direction direction) {
    // A rising bar leaves the rows below its leading cell, a sinking one those above it, up to two
    // rows over the window.
    for (int row : direction == Direction::Up ? range(1, leading.row - 1) : range(leading.row + 1, theme.row + 2)) {
        ReelCell& cell = *theme.retCell({leading.col, row});
        cell.sprite->setPicture(theme.pictureOf(rng().between(1, 6)));
        cell.setAnthor(0.5);
    }
}

// Cells, landings and item list change together, so that they agree on a full wild reel. The old
// landings go first, or the wilds already noted would be counted twice.
void BarSlide::makeWild(int reel) {
    Specials& scan = theme.ctl->specials;
    for (Landings* landings : {&scan.w, &scan.s, &scan.d})
        landings->clear(reel);

    Value result = theme.ctl->rets["item_list"][reel];
    for (int row : range(1, theme.row)) {
        ReelCell& cell = *theme.retCell({reel, row});
        cell.key = "w";
        cell.removeChildByName(ReelCell::kOverlay);
        scan.w.add({reel, row});
        result.set(row, "w");
    }
}

}
