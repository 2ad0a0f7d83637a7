#pragma once

#include "Model/Theme/ThemeFeature.h"

#include <map>

namespace casino {

/// A still copy of the scatter's picture over each scatter of a landed reel, just below the effects. The copies go as
/// their reel starts again, and at the end of free spins; the scatters' own animation hides them until the next spin.
class ScatterCopies : public ThemeFeature {
public:
    using ThemeFeature::ThemeFeature;

    void adjustBigSymbol(Symbol kind, int reel, const Rows& rows, bool notified) override;
    void onReelStart(int reel) override;
    void onSpinStart() override;
    void hideFreeSpinNode() override;

    /// While the scatters play.
    void hideAll();

private:
    void cleanBigItemLayer(int reel);

    std::map<int, Ref<Node>> bigItemLayer;
};

}
