#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// Random strips on which some symbols come only in whole stacks. A reel lets its result in only between two stacks,
/// and a stack that the window cuts is completed outside it. For classic columns on `Theme`.
class StackedStrips : public ThemeFeature {
public:
    struct Rules {
        /// They become the machine's `stacked_pic`.
        SymbolSet keys;
        int length = 0;
    };

    StackedStrips(Theme& owner, Rules rules);

    void cleanStatus() override;
    std::optional<SymbolList> getFrames(int reel, std::optional<int> length) override;
    bool checkColEnterStop(const SymbolList& result, int reel) override;

private:
    /// What makes whole stacks of a run of a key; a further stack when it is whole already.
    SymbolList completion(Symbol key, int run) const;

    const int stackedLen;
    /// The reels that may stop, and those whose bottom stack has been completed, in this spin.
    List<int> colCheckedFlag, colRetCheckedFlag;
};

}
