/*
 * Turns a list description into a table view, placed over a touch-enabled panel of the same area.
 * The table's callbacks build a cell's content and later fill it for a given row, passing both on
 * to the functions in the description.
 */
#include "UI/common/ScriptList.h"

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/widgets/Panel.h"

namespace casino {
namespace {

constexpr std::string_view kDebugLabel = "debugRow";

void addDebugMarks(Node& cell) {
    const auto midTone = [] { return static_cast<std::uint8_t>(rng().between(64, 192)); };
    cell.add<ColorLayer>(Color{midTone(), midTone(), midTone(), 160}, cell.size());
    cell.add<Label>({.position = cell.size().center(), .z = 1, .name = kDebugLabel});
}

}

Ref<TableView> ScriptList::show() const {
    // With a panel, its size replaces `size`, but `pos` still shifts the list within it.
    Node& host = panel ? *panel : *parent;
    const Size area = panel ? panel->size() : size;
    const Placement corner{.anchor = anchors::bottomLeft, .position = pos};
    host.add<Panel>(corner, area)->setTouchEnabled(true);

    // The callbacks run after `show` has returned, so they keep their own copy of the description;
    // later changes to the original, its count included, do not reach the table.
    const auto build = [list = *this](Node& cell, int row) {
        cell.setZOrder(row);
        if (list.debug) addDebugMarks(cell);
        list.createFunc(cell, row);
    };
    const auto fill = [list = *this](Node& cell, int row) {
        // Relies on the label that `addDebugMarks` put into the cell when it was built.
        if (list.debug) cell.child<Label>(kDebugLabel)->setText(fmt::format("No.{}", row));
        list.freshFunc(cell, row);
    };
    return host.add<TableView>(corner, area, dir,
                               TableSource{.cellLength = cellSize + spacing,
                                           .count = host.call([rows = count] { return rows; }),
                                           .build = host.call(build),
                                           .fill = host.call(fill)});
}

}
