#pragma once

// The merged big symbol of the arctic machine.

#include "Model/Theme/Symbols.h"

namespace casino::arctic_kingdom {

/// A winning run of one symbol over at least three neighbouring reels, through the middle one.
struct BigSymbol {
    /// The first reel of the run, its length, and its value: a symbol number or "w".
    int first = 0;
    int size = 0;
    Symbol key;
};

/// Reduces each reel to one value, merges wilds across neighbours and finds the run through the middle reel.
std::optional<BigSymbol> checkBigAnimate(const SymbolMatrix& matrix);

}
