#pragma once

#include "engine/widgets/ScrollView.h"

#include <vector>

namespace platform {

/// What a table shows. Rows count from 1, from the top or from the left.
struct TableSource {
    /// A cell's extent along the direction of scrolling; across it, a cell spans the view.
    double cellLength = 0;
    Callback<int()> count = {};
    /// Gives a new cell its children. Optional.
    Callback<void(Node& cell, int row)> build = {};
    /// Makes a cell show a row. The cell may have shown another row before.
    Callback<void(Node& cell, int row)> fill = {};
};

/// A bouncing list in which only the rows in sight have a cell; cells are used again as it scrolls.
class TableView : public ScrollView {
public:
    /// Loads the rows at once.
    TableView(Size size, ScrollDirection direction, TableSource source);

    /// Counts the rows again and refills those in sight. The place in the list is kept as far as it still exists.
    void reload();
    /// Does nothing for a row out of sight.
    void refill(int row);
    int rowCount() const { return rowCount_; }
    /// Empty for a row out of sight.
    Ref<Node> cellAt(int row) const;
    /// Hears a tap on a row that no control inside it took.
    void onRowTap(Callback<void(int row)> handler) { rowTapped_ = std::move(handler); }

    NodeInfo describe() const override;

protected:
    void init() override { reload(); }
    void onOffsetChanged() override;
    void onPress(TouchPhase phase) override;
    bool acceptsPress() override;

private:
    struct Cell {
        int row;
        Ref<Node> node;
    };

    bool isVertical() const { return direction() == ScrollDirection::Vertical; }
    /// `point` is in the view's space. The answer may lie outside the rows.
    int rowAt(Vec2 point) const;
    Vec2 cornerOf(int row) const;
    void recycleOutside(int first, int last);
    void show(int row);

    TableSource source_;
    int rowCount_ = 0;
    std::vector<Cell> cells_;
    std::vector<Owned<Node>> spares_;
    Callback<void(int)> rowTapped_;
    bool pressIsOwn_ = false;
};

}
