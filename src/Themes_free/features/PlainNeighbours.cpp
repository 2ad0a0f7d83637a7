/*
 * Answers for either end of a reel's result whether a plain symbol of that reel has to be put
 * there, or none.
 */
#include "Themes_free/features/PlainNeighbours.h"

#include "Model/Theme/Theme.h"

#include <algorithm>

namespace casino {

bool PlainNeighbours::Side::isCrowded(const SymbolList& result, Symbol edge) const {
    return inEdgeRow.contains(edge) ||
           std::ranges::any_of(result, [this](Symbol key) { return inAnyRow.contains(key); });
}

std::optional<SymbolList> PlainNeighbours::leadIn(const SymbolList& result, int reel) {
    // The front of a result is its bottom row; `tail` takes the back as the top.
    if (!rules_.below.isCrowded(result, result.front())) return std::nullopt;
    return SymbolList{theme.getNormalKey(reel)};
}

std::optional<SymbolList> PlainNeighbours::tail(const SymbolList& result, int reel) {
    if (!rules_.above.isCrowded(result, result.back())) return std::nullopt;
    return SymbolList{theme.getNormalKey(reel)};
}

}
