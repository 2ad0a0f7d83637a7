#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// For `WildBars`: once the reels stand, every bar that sticks out of the window slides into it, and its whole reel
/// becomes wild.
class BarSlide : public ThemeFeature {
public:
    struct Rules {
        /// By how much the anchor of the bar's picture changes from one row to the next.
        double anchorStep = 0;
        /// The cells that the bar leaves get plain pictures, for a bar that does not cover its old image.
        bool wipesOldPlace = false;
    };

    BarSlide(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(rules) {}

    void onInit() override;
    void onSpinStop(Value& rets) override;
    void hideFreeSpinNode() override;

private:
    enum class Direction { Up, Down };

    void theme_deal_show(Value& rets);
    /// These give the time to wait.
    double slideReel(int reel);
    double adjustWild(CellPos leading, Direction direction);
    void showArrow(int reel, Direction direction);
    void wipeOldPlace(CellPos leading, Direction direction);
    void makeWild(int reel);

    const Rules rules_;
};

}
