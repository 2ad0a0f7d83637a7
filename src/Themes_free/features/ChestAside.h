#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// The video chest stands in the column right of the reels, where some features draw parts of their own. While such a
/// feature plays, the chest steps out of sight, and it comes back as the feature ends. A machine entered inside the
/// feature keeps it out of sight from the start. A chest that the tablet's side bar holds, or that was already out of
/// sight, is left as it is.
class ChestAside final : public ThemeFeature {
public:
    struct Rules {
        /// From the first free spin of a round until the round's end, and on an entry inside the round.
        bool duringFreeSpins = false;
    };

    ChestAside(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(rules) {}

    /// For a feature of the machine's own; `comeBack` ends it. Both may be called again.
    void giveWay();
    void comeBack();
    /// The chest is out of sight through this machine's feature.
    bool isAside() const { return static_cast<bool>(hidden_); }

    void adjustTheme(Value& reply) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;

private:
    /// The machine's own chest, placed or about to be; none in the side bar.
    Ref<Node> chest() const;

    const Rules rules_;
    Ref<Node> hidden_;
};

}
