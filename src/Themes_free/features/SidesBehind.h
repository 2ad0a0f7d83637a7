#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// Puts the two frame pictures behind the reels, so that symbols that reach beyond the window are drawn over them.
class SidesBehind : public ThemeFeature {
public:
    struct Rules {
        /// The frame offsets of a second pair, which lies between the reels' backgrounds and their symbols. It becomes
        /// the machine's `left` and `right`.
        std::optional<Vec2> innerPair = {};
        bool hidesOuterPair = false;
    };

    explicit SidesBehind(Theme& owner);
    SidesBehind(Theme& owner, Rules rules);

    void onInit() override;
    void onSetControl() override;

private:
    const Rules rules_;
};

}
