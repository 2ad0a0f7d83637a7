#pragma once

#include "Model/Theme/ThemeFeature.h"
#include "Themes_free/features/ThemeArt.h"

namespace casino::camel {

/// The wilds of a result: drawn as blocks when they win, and in free spins pushed over their whole reel.
class Wilds final : public ThemeFeature {
public:
    using ThemeFeature::ThemeFeature;

    void runWildAction(CellPos pos, const WinShow& show) override;
    /// On reels 2 to 5. Gives the time that it takes; nothing when there is no wild to push.
    std::optional<double> push();

private:
    void onSpinStop(Value& rets) override;
    void runFreeSpinWildAction(int reel, const Rows& rows);
    /// The tall picture, cut to so many cells.
    Ref<Node> addBlock(Node& parent, int cells, ClipEnd end);

    /// Those that have not been drawn yet.
    Cells wildData;
};

}
