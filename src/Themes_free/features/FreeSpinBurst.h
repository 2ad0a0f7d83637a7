#pragma once

#include "Model/Theme/ThemeFeature.h"
#include "Themes_free/features/CellEffect.h"
#include "engine/Sprite.h"

namespace casino {

/// Frames over the whole dimmed screen when scatters win free spins; none when they add to running ones. The burst
/// starts in the second half of the scatters' own effect.
class FreeSpinBurst : public ThemeFeature {
public:
    struct Rules {
        /// Of "freespin/%d.png", at 12 a second.
        int count = 0;
        Blend blend = Blend::Normal;
        /// The opacity that the black behind it reaches.
        int shade = 150;
        CellEffect scatter = {.pattern = "scatter/%d.png"};
    };

    FreeSpinBurst(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    /// Plays the scatter's effect, and gives the time until it and the burst are over. However many scatters ask,
    /// the burst plays once.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;

    void enterFreeSpin() override { isEnteredFree = freespinAct = true; }
    void hideFreeSpinNode() override { isEnteredFree = freespinAct = false; }

private:
    double follow(double scatterSeconds);
    void play();

    const Rules rules_;
    bool isEnteredFree = false;
    /// The burst of this award has played.
    bool freespinAct = false;
};

}
