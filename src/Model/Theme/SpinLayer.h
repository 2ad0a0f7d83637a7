#pragma once

#include "Model/Theme/ReelColumn.h"

namespace casino {

/// The reels of a machine, with the origin at the window's lower left corner. Making one makes it the machine's
/// `spinLayer`, built for the grid of that moment; a machine with several boards switches that field between them.
class SpinLayer : public Node {
public:
    static constexpr int kColumnsZ = 2;
    static constexpr int kEffectsZ = 5;

    explicit SpinLayer(Theme& theme);

    /// Ends whatever the cells were doing and makes them opaque, upright and unscaled.
    void stopChildActions();
    /// The same, but their scale and rotation stay.
    void stopChildActions2();
    void updateFreeBack(bool free);

    List<Ref<ReelColumn>> spins;
    List<Ref<Sprite>> reelBack;
    /// The separator on each column's left; empty where there is none.
    List<Ref<Sprite>> sepLines;
    /// Holds the backgrounds and separators of a machine that sets `isAdjustScale`.
    Ref<Node> node_rb;
    /// Holds the columns.
    Ref<Node> node;
    /// For effects over the reels; emptied at each spin.
    Ref<Node> animateNode;

private:
    void init() override;

    Ref<Theme> theme_;
};

}
