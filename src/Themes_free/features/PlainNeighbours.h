#pragma once

#include "Themes_free/features/StopGate.h"

namespace casino {

/// Puts a plain symbol just below or just above a result that holds oversized symbols, so that none is crowded from
/// outside the window.
class PlainNeighbours : public StopGate {
public:
    /// When a side gets its plain symbol: one of these keys lies anywhere on the reel, or in the row at that side.
    struct Side {
        SymbolSet inAnyRow = {};
        SymbolSet inEdgeRow = {};

        bool isCrowded(const SymbolList& result, Symbol edge) const;
    };
    struct Rules {
        Side below = {};
        Side above = {};
    };

    PlainNeighbours(Theme& owner, Rules rules) : StopGate(owner), rules_(std::move(rules)) {}

protected:
    std::optional<SymbolList> leadIn(const SymbolList& result, int reel) override;
    std::optional<SymbolList> tail(const SymbolList& result, int reel) override;

private:
    const Rules rules_;
};

}
