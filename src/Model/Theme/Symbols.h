#pragma once

#include "Model/Symbol.h"
#include "Prelude.h"

#include <initializer_list>

namespace casino {

/// A reel's symbols from the bottom row up, or a strip in the order in which it rolls in.
using SymbolList = List<Symbol>;
/// Indexed [column][row].
using SymbolMatrix = List<SymbolList>;
using Rows = List<int>;
using Cells = List<CellPos>;

/// The keys that share a role: `big_pic = {0, 1, "s"}`.
class SymbolSet {
public:
    SymbolSet();
    SymbolSet(std::initializer_list<Symbol> keys);

    bool contains(Symbol key) const;
    bool empty() const { return keys_.empty(); }
    void insert(Symbol key);
    void erase(Symbol key);
    SymbolList::const_iterator begin() const { return keys_.begin(); }
    SymbolList::const_iterator end() const { return keys_.end(); }

private:
    SymbolList keys_;
};

/// These read the wire's forms; anything else reads as empty.
SymbolList toSymbols(const Value& list);
SymbolMatrix toMatrix(const Value& columns);
/// From a list of [column, row] pairs, and back.
Cells toCells(const Value& pairs);
Value toPairs(const Cells& cells);

/// How many keys at the start (the bottom) or at the end (the top) of a list are alike.
int leadingRun(const SymbolList& keys);
int trailingRun(const SymbolList& keys);

/// Where one kind of symbol landed: for each column, its rows in the order found.
class Landings {
public:
    /// Empty for a column without the symbol.
    Rows rows(int col) const;
    bool has(int col) const;
    bool has(CellPos pos) const { return cells_.contains(pos); }
    const Cells& cells() const { return cells_; }
    bool empty() const { return cells_.empty(); }
    int cellsBefore(int col) const;
    int columnsBefore(int col) const;

    void add(CellPos pos);
    /// Makes this the column's only entry.
    void set(CellPos pos);
    void remove(CellPos pos);
    void clear(int col);

private:
    Cells cells_;
};

/// The scan of a result: scatters, bonus symbols, the wilds that may be part of a win, and diamonds.
struct Specials {
    Landings s, b, w, d;

    /// For the kinds "s", "b", "w" and "d".
    const Landings& of(Symbol kind) const;
};

}
