#pragma once

#include "server/Account.h"

namespace standin {

/// Both count from 1, rows from the bottom.
struct Cell {
    int reel = 0;
    int row = 0;

    bool operator==(const Cell&) const = default;
    Value toValue() const { return Value::list({reel, row}); }
};

/// The symbol keys in a reel window. A cell that has not been filled yet is absent.
class Board {
public:
    Board() = default;
    Board(int reels, int rows) : keys_(List<List<Value>>::filled(reels, List<Value>::filled(rows, {}))) {}

    int reels() const { return keys_.size(); }
    int rows() const { return keys_.empty() ? 0 : keys_.front().size(); }
    Value& operator[](Cell cell) { return keys_[cell.reel][cell.row]; }
    const Value& operator[](Cell cell) const { return keys_[cell.reel][cell.row]; }

    List<Cell> cells() const;
    List<Cell> cellsOf(const Value& key) const;

    /// The form of `item_list`: a list of reels, each bottom row first.
    Value toValue() const { return keys_; }

private:
    List<List<Value>> keys_;
};

}
