#pragma once

// The merged big symbol of the arctic machine.

#include "Model/Theme/Symbols.h"

namespace casino::arctic_kingdom {

/// A winning run of one symbol over at least three neighbouring reels, through the middle one.
struct BigSymbol {
    /// The first reel of the run (the big symbol stands on row 2 of it), its length, and its value: a symbol number
    /// or "w".
    int bigPos = 0;
    int bigSize = 0;
    Symbol bigKey;
};

/// Reduces each reel to one value, merges wilds across neighbours and finds the run through the middle reel.
std::optional<BigSymbol> checkBigAnimate(const SymbolMatrix& matrix);

}
