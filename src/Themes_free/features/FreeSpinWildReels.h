#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// In free spins some reels roll as wild reels: every cell that passes by is a wild, while the result shows what the
/// server sent. The random symbols queued for the reels are thrown away as a round starts and ends.
class FreeSpinWildReels : public ThemeFeature {
public:
    struct Rules {
        /// The wild reels from the first free spin on.
        List<int> reels = {};
        /// The reels that a free spin's result shows all wild replace the wild reels from the next free spin on. They
        /// stay into a later round, until another such result replaces them.
        bool followsAllWildReels = false;
    };

    FreeSpinWildReels(Theme& owner, Rules rules)
        : ThemeFeature(owner), wildReelsList(std::move(rules.reels)), follows_(rules.followsAllWildReels) {}

    const List<int>& wildReels() const { return wildReelsList; }

    void onSpinStop(Value& rets) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    Symbol filterKey(Symbol key, const CellSlot& slot) override;

private:
    void cleanColCaches();

    List<int> wildReelsList;
    const bool follows_;
    /// The first free spin of the round has emptied the queues.
    bool isEnteredFree = false;
};

}
