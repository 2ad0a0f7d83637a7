/*
 * Turns reply values into symbol and cell lists, and answers questions about where symbols landed.
 * Lists here count from 1, so a pair's column is its item 1 and its row item 2. Both the key set
 * and the landings are plain lists searched from end to end, kept free of duplicates by checking
 * before each push.
 */
#include "Model/Theme/Symbols.h"

#include "Model/Numbers.h"
#include "core/Error.h"

#include <algorithm>

namespace casino {

SymbolSet::SymbolSet() = default;

SymbolSet::SymbolSet(std::initializer_list<Symbol> keys) {
    for (Symbol key : keys)
        insert(key);
}

bool SymbolSet::contains(Symbol key) const {
    return std::find(begin(), end(), key) != end();
}

// Keys keep the order of their first insertion, which is also the order of iteration; a repeated
// key changes nothing.
void SymbolSet::insert(Symbol key) {
    if (!contains(key)) keys_.push(key);
}

void SymbolSet::erase(Symbol key) {
    keys_.removeIf([key](Symbol member) { return member == key; });
}

SymbolList toSymbols(const Value& list) {
    SymbolList keys;
    for (const Value& item : list)
        keys.push(Symbol::fromValue(item));
    return keys;
}

SymbolMatrix toMatrix(const Value& columns) {
    SymbolMatrix matrix;
    for (const Value& column : columns)
        matrix.push(toSymbols(column));
    return matrix;
}

namespace {

/// Far beyond any board, counted from 0 or from 1, and small enough that a cell's tag (column x 10 + row) is no
/// overflow: a pair outside it is a bad reply's, and is left out.
constexpr int kLargestCellIndex = 99;

}

Cells toCells(const Value& pairs) {
    Cells cells;
    for (const Value& pair : pairs) {
        const auto col = replyInt(pair[1], 0, kLargestCellIndex, "a cell's column");
        const auto row = replyInt(pair[2], 0, kLargestCellIndex, "a cell's row");
        if (col && row) cells.push({*col, *row});
    }
    return cells;
}

Value toPairs(const Cells& cells) {
    Value pairs = Value::list();
    for (CellPos pos : cells)
        pairs.push(Value::list({pos.col, pos.row}));
    return pairs;
}

// An empty list gives 0, as the size check comes before front() is read. For {3, 3, 5} the third
// key differs, so the run is 2.
int leadingRun(const SymbolList& keys) {
    int run = 0;
    while (run < keys.size() && keys[run + 1] == keys.front())
        ++run;
    return run;
}

int trailingRun(const SymbolList& keys) {
    int run = 0;
    // Walks down from the last index: {5, 3, 3} compares items 3, 2 and 1 and stops at a run of 2.
    while (run < keys.size() && keys[keys.size() - run] == keys.back())
        ++run;
    return run;
}

Rows Landings::rows(int col) const {
    Rows found;
    for (CellPos pos : cells_)
        if (pos.col == col) found.push(pos.row);
    return found;
}

bool Landings::has(int col) const {
    return std::any_of(cells_.begin(), cells_.end(), [col](CellPos pos) { return pos.col == col; });
}

int Landings::cellsBefore(int col) const {
    return static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [col](CellPos pos) { return pos.col < col; }));
}

// Counts a column once however many cells it holds: with cells (1,2), (1,3) and (3,1), column 3
// has one column before it, but cellsBefore gives 2.
int Landings::columnsBefore(int col) const {
    int columns = 0;
    for (int earlier : range(1, col - 1))
        if (has(earlier)) ++columns;
    return columns;
}

void Landings::add(CellPos pos) {
    if (!has(pos)) cells_.push(pos);
}

void Landings::set(CellPos pos) {
    // Clearing must come first, or it would remove the new entry too.
    clear(pos.col);
    add(pos);
}

void Landings::remove(CellPos pos) {
    cells_.removeIf([pos](CellPos other) { return other == pos; });
}

void Landings::clear(int col) {
    cells_.removeIf([col](CellPos pos) { return pos.col == col; });
}

// The reference points into this scan, so it must not outlive it.
const Landings& Specials::of(Symbol kind) const {
    if (kind == "s") return s;
    if (kind == "b") return b;
    if (kind == "w") return w;
    if (kind == "d") return d;
    fail(fmt::format("the scan has no kind '{}'", kind.text()));
}

}
