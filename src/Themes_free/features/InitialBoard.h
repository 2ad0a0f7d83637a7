#pragma once

#include "Model/Theme/ThemeFeature.h"

#include <vector>

namespace casino {

/// The first screen, drawn once by weight for every cell of the window; the spare cells around it keep what the
/// controller gives them. A `FillerFilter` after it can still thin out what was drawn.
class InitialBoard : public ThemeFeature {
public:
    struct Weight {
        Symbol key;
        int weight = 0;
    };
    using Weights = std::vector<Weight>;

    struct Rules {
        /// One table for every reel, or one for each.
        List<Weights> byReel;
    };

    InitialBoard(Theme& owner, Rules rules);

    /// The board, drawn at its first use.
    const SymbolMatrix& getEnterThemeItemList();
    Symbol getInitialRandomKey(int reel);

    Symbol filterKey(Symbol key, const CellSlot& slot) override;

private:
    const Weights& weightsOf(int reel) const;

    const Rules rules_;
    /// For each reel, the indexes into `itemIndexKeyList`, each as often as its weight.
    List<List<int>> itemRandomList;
    List<SymbolList> itemIndexKeyList;
    SymbolMatrix initialItemList;
};

}
