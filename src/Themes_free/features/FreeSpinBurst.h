#pragma once

#include "Model/Theme/ThemeFeature.h"
#include "engine/Sprite.h"

namespace casino {

/// Frames over the whole dimmed screen when scatters win free spins; none when they add to running ones.
class FreeSpinBurst : public ThemeFeature {
public:
    struct Rules {
        /// Of "freespin/%d.png", at 12 a second.
        int count = 0;
        Blend blend = Blend::Normal;
        /// The opacity that the black behind it reaches.
        int shade = 150;
    };

    FreeSpinBurst(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(rules) {}

    /// For `animateItem`, with the length of the scatter's own animation, into whose second half the burst starts.
    /// Gives the time until both are over. However many scatters ask, it plays once.
    double follow(double scatterSeconds);

    void enterFreeSpin() override { isEnteredFree = freespinAct = true; }
    void hideFreeSpinNode() override { isEnteredFree = freespinAct = false; }

private:
    void play();

    const Rules rules_;
    bool isEnteredFree = false;
    /// The burst of this award has played.
    bool freespinAct = false;
};

}
