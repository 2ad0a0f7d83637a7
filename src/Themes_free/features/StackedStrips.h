#pragma once

#include "Themes_free/features/PlainNeighbours.h"

namespace casino {

/// Random strips on which some symbols come only in whole stacks. A reel lets its result in only between two stacks,
/// and a stack that the window cuts is completed outside it. For classic columns on `Theme`.
class StackedStrips : public PlainNeighbours {
public:
    struct Rules {
        /// They become the machine's `stacked_pic`.
        SymbolSet keys;
        int length = 0;
        /// A stack that lies whole at the window's edge gets another beyond it.
        bool extendsWholeStacks = true;
        /// For an edge at which no stack lies.
        PlainNeighbours::Rules plainNeighbours = {};
    };

    StackedStrips(Theme& owner, Rules rules);

    std::optional<SymbolList> getFrames(int reel, std::optional<int> length) override;

private:
    bool isMidRun(const SymbolList& queue) const override;
    std::optional<SymbolList> leadIn(const SymbolList& result, int reel) override;
    std::optional<SymbolList> tail(const SymbolList& result, int reel) override;
    /// What makes whole stacks of a run of a key.
    SymbolList completion(Symbol key, int run) const;

    const int stackedLen;
    const bool extendsWholeStacks_;
};

}
