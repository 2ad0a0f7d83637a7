#pragma once

#include "Model/Theme/Symbols.h"

namespace casino::vivuvu_zozaruv {

inline constexpr int kThemeId = 86;

/// The family of a plain or double symbol 0 to 3; none for any other key.
std::optional<int> familyOf(Symbol key);

/// The key of the first cell and how many leading columns are full of exactly it; 0 columns for a key without a
/// family.
struct FullColumns {
    Symbol key;
    int count = 0;
};

FullColumns checkPlayCellEffect(const SymbolMatrix& matrix);

}
