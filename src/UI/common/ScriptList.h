#pragma once

#include "Prelude.h"
#include "engine/widgets/TableView.h"

namespace casino {

/// A scrolling list that keeps touches from what lies beneath it. Rows count from 1, like the List that they show.
struct ScriptList {
    Size size = {800, 450};
    Vec2 pos = {};
    Ref<Node> parent = {};
    /// In place of `parent` and `size`: the list fills this node.
    Ref<Node> panel = {};
    ScrollDirection dir = ScrollDirection::Vertical;
    /// Both along the direction of scrolling.
    double cellSize = 100;
    double spacing = 4;
    int count = 0;
    /// Builds the content of a new cell.
    Callback<void(Node& cell, int row)> createFunc = {};
    /// Makes a cell show a row; it may have shown another before.
    Callback<void(Node& cell, int row)> freshFunc = {};
    /// Colours and numbers the cells.
    bool debug = false;

    Ref<TableView> show() const;
};

}
