#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// What a scatter or bonus symbol plays as it lands on a reel while its feature is within reach. Nothing keeps the
/// effect, so nothing hides it early: it ends by itself.
class LandingEffects : public ThemeFeature {
public:
    /// A layout of the machine's own in place of the shared effect, placed from the cell's centre.
    struct OwnLayout {
        std::string file;
        Vec2 offset = {};
        int lastFrame = 0;
    };

    struct Rules {
        /// By key; a key without one gets the shared effect around its symbol picture.
        std::map<Symbol, OwnLayout> layouts = {};
        /// The scale at which the symbol pictures are drawn. The shared effect's flare keeps its own size.
        double pictureScale = 1;
    };

    LandingEffects(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    std::optional<HideSelf> playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;

private:
    const Rules rules_;
};

}
