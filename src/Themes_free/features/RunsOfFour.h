#pragma once

#include "Model/Theme/ThemeFeature.h"

#include <map>
#include <optional>

namespace casino {

/// Makes everything that rolls by come in runs of four, and a braking reel roll the symbol of its bottom row. The first
/// screen shows one symbol up to a random break row and another above it. The runs carry over from spin to spin.
class RunsOfFour : public ThemeFeature {
public:
    /// A symbol drawn large over its neighbours, in no symbol class.
    struct BigSymbol {
        Symbol key;
        /// What rolls by in its place, above the window.
        int fillerFirst = 3;
        int fillerLast = 9;
    };

    struct Rules {
        std::optional<BigSymbol> big = {};
    };

    explicit RunsOfFour(Theme& owner) : RunsOfFour(owner, Rules{}) {}
    RunsOfFour(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(rules) {}

private:
    static constexpr int kRunLength = 4;

    struct Run {
        Symbol key;
        int cnt = 0;
    };
    struct FirstScreen {
        int breakRow = 0;
        Symbol key;
    };

    Symbol filterKey(Symbol key, const CellSlot& slot) override;
    void afterSkin(ReelCell& cell, const CellSlot& slot) override;

    Symbol firstScreenKey(Symbol key, const CellSlot& slot);
    Symbol continueRun(Symbol key, const CellSlot& slot);

    const Rules rules_;
    std::map<int, Run> stackedItems;
    std::map<int, FirstScreen> initialPics;
};

}
