#pragma once

#include "Themes_free/features/CashTable.h"
#include "Themes_free/features/GiantReel.h"

namespace casino {

/// Landing and win effects on a cash machine with a `GiantReel`, where the giant plays once for all of its cells. The
/// reels at the giant's sides land without a sound.
class GiantEffects final : public ThemeFeature {
public:
    /// At which a symbol's clips play.
    struct Scales {
        double cell = 1;
        double giant = 3;
    };

    GiantEffects(Theme& owner, const GiantReel& giant, const Scales& scales)
        : ThemeFeature(owner), giant_(giant), scales_(scales) {}

    /// Reads a result, before the giant takes the middle reel's keys away.
    void dealRetData(const Value& rets, const CashTable& cash);
    double scaleOn(int reel) const { return giant_.covers(reel) ? scales_.giant : scales_.cell; }
    /// Where a cell's clip plays, in the reel layer.
    Vec2 placeOf(CellPos pos) const;

    /// The cash of this result that is greeted as it lands.
    Cells JPNotifyList;
    /// Every cash symbol is greeted, not only those that can still make six.
    bool greetsAllCash = false;
    /// In free spins any cash stands for the giant alone; else reels 1 and 5 keep theirs beside the giant's.
    bool giantStandsForAll = true;
    /// The animations of the scatter's clips: on a cell, as the giant, and its hint.
    struct ScatterAnimations {
        std::string_view cell = "animation";
        std::string_view giant = "animation";
        std::string_view hint = "animation";
    };
    ScatterAnimations scatterAnimations;

private:
    bool mutesReel(int reel) const override { return giant_.covers(reel) && reel != GiantReel::kCentre.col; }
    std::optional<HideSelf> playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;
    std::optional<ItemAnimation> getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    /// The giant's other cells hold the feature up as long as its first.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;

    const GiantReel& giant_;
    Scales scales_;
    bool giantScatterShown_ = false;
};

}
