/*
 * Shows a long list with few nodes by moving cells between `cells_`, the rows in sight, and
 * `spares_`. A reload sets the content size, which leads through `moveContent` to
 * `onOffsetChanged`, as scrolling does. That recycles the cells out of sight and shows the rows
 * that lack one. A new cell is built and then filled; a spare is only filled.
 */
#include "engine/widgets/TableView.h"

#include "core/Error.h"
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

/// A row that only touches the edge of the view is out of sight.
constexpr double kEdgeInset = 0.01;

}

TableView::TableView(Size size, ScrollDirection direction, TableSource source)
    : ScrollView(size, direction), source_(std::move(source)) {
    // Written as a negation so that NaN fails too; `rowAt` divides by this length.
    if (!(source_.cellLength > 0)) fail("a table needs a cell length");
    setBounce(true);
}

void TableView::reload() {
    // The empty range from 1 to 0 makes every cell a spare, so that the rows in sight are filled
    // afresh.
    recycleOutside(1, 0);
    rowCount_ = std::max(0, source_.count());
    const double length = rowCount_ * source_.cellLength;
    setContentSize(isVertical() ? Size(0, length) : Size(length, 0));
}

void TableView::refill(int row) {
    if (const auto cell = cellAt(row)) source_.fill(*cell, row);
}

Ref<Node> TableView::cellAt(int row) const {
    const auto cell = std::ranges::find(cells_, row, &Cell::row);
    return cell == cells_.end() ? nullptr : cell->node;
}

NodeInfo TableView::describe() const {
    return {.kind = "tableView"};
}

int TableView::rowAt(Vec2 point) const {
    const Vec2 inContent = point - offset();
    const double fromStart = isVertical() ? contentSize().height - inContent.y : inContent.x;
    // Clamped before the cast, so the value fits an `int`; 0 and `rowCount_ + 1` stand for places
    // outside the rows. With cells of 50, a point 130 from the start is in row 3.
    return static_cast<int>(std::clamp(std::floor(fromStart / source_.cellLength) + 1, 0.0, rowCount_ + 1.0));
}

Vec2 TableView::cornerOf(int row) const {
    if (isVertical()) return {0, contentSize().height - row * source_.cellLength};
    return {(row - 1) * source_.cellLength, 0};
}

void TableView::onOffsetChanged() {
    // The top left corner gives the first row and the bottom right the last. Without the inset, a
    // view of 100 with cells of 50 would count row 3 at the start.
    const int first = std::max(1, rowAt({kEdgeInset, height() - kEdgeInset}));
    const int last = rowAt({width() - kEdgeInset, kEdgeInset});
    recycleOutside(first, last);
    // A fill may reload the table, so the count is read each time.
    for (int row = first; row <= std::min(last, rowCount_); ++row)
        show(row);
}

void TableView::recycleOutside(int first, int last) {
    for (const Cell& cell : std::exchange(cells_, {})) {
        if (!cell.node) continue;
        if (cell.row >= first && cell.row <= last)
            cells_.push_back(cell);
        else
            spares_.push_back(cell.node->detach());
    }
}

void TableView::show(int row) {
    // A cell that stays is moved but not filled again: in a vertical table its corner depends on
    // the content height.
    if (const auto cell = cellAt(row)) return cell->setPosition(cornerOf(row));

    const bool isNew = spares_.empty();
    const Owned<Node> cell = isNew ? Owned<Node>(create<Panel>()) : std::move(spares_.back());
    if (!isNew) spares_.pop_back();
    cell->setSize(isVertical() ? Size(width(), source_.cellLength) : Size(source_.cellLength, height()));
    cell->setPosition(cornerOf(row));
    content().addChild(cell, row);
    // Listed before `build` and `fill` run, so that `cellAt` and `refill` find the cell from
    // within them, and a reload there recycles it.
    cells_.push_back({row, cell});
    if (isNew) source_.build(*cell, row);
    source_.fill(*cell, row);
}

bool TableView::acceptsPress() {
    pressIsOwn_ = pressedInside().empty();
    return ScrollView::acceptsPress();
}

void TableView::onPress(TouchPhase phase) {
    // Read before the base class handles the phase, because that clears the dragging state.
    const bool tapped = phase == TouchPhase::Ended && pressIsOwn_ && !isDragging();
    ScrollView::onPress(phase);
    const int row = rowAt(toLocal(touch().location));
    // A place past the last row has no cell, so a tap there reports nothing.
    if (tapped && cellAt(row)) rowTapped_(row);
}

}
