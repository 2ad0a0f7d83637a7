#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// The step "theme_deal_delay": once the reels stop, the cells of the result's `symbol_update_to_wild` change into
/// wilds one after another, in the matrix at once and on the reels when each show reaches its cell, and the specials
/// are scanned again so that the new wilds are presented as wilds. The wins are the server's and stand already. A
/// machine owns one of the shows below.
class DelayedWilds : public ThemeFeature {
public:
    struct Timing {
        /// From the start of the step to the first change.
        double firstChange = 0;
        /// Between the starts of two changes.
        double spacing = 0.5;
        /// The pipeline goes on this long before the last change ends.
        double handOnEarly = 0.5;
    };

    DelayedWilds(Theme& owner, Timing timing) : ThemeFeature(owner), timing_(timing) {}

    void onInit() override;
    void onSpinStop(Value& rets) override;

    /// Starts the change of one cell, counted from 1, after the delay; gives the delay plus the length of its show.
    double changeToWild(CellPos pos, double delay);

protected:
    /// Before the changes start, for a show over the whole screen.
    virtual void startShow(int /*changes*/) {}
    /// From the start of one change's show until it counts as ended.
    virtual double changeLength() const = 0;
    /// Brings the change to its cell; it calls `reskinAsWild` on the way.
    virtual void showChange(CellPos pos) = 0;
    void reskinAsWild(CellPos pos);
    void dropValueLabel(CellPos pos);

private:
    void theme_deal_delay(Value& rets);

    const Timing timing_;
};

/// A saucer hovers over the reels and sends a beam down to each changing cell.
class SaucerWilds final : public DelayedWilds {
public:
    struct Look {
        /// Of "toWild/%d.png", at 12 a second.
        int burstFrames = 31;
    };

    SaucerWilds(Theme& owner, Look look) : DelayedWilds(owner, {.firstChange = 1.8}), look_(look) {}

    /// The saucer's way in, its hover over the reels and its way out.
    void flyUfo(double inTime, double hoverTime, double outTime);

private:
    void startShow(int changes) override;
    double changeLength() const override { return kChangeLength; }
    void showChange(CellPos pos) override;
    static constexpr double kChangeLength = 4.3;

    /// The beam's hops around its point in the air, and its dive into the cell.
    Action beamPath(Vec2 cell);
    void burst(Vec2 cell);

    const Look look_;
};

/// A marker with a trail flies in from the far side onto each changing cell.
class MarkerWilds final : public DelayedWilds {
public:
    struct Look {
        /// Of "toWild/%d.png", at 12 a second, where the marker lands.
        int burstFrames = 15;
        /// Reels up to this one are reached from the right, the others from the left.
        int lastReelFromRight = 3;
    };

    MarkerWilds(Theme& owner, Look look) : DelayedWilds(owner, {.firstChange = 0}), look_(look) {}

private:
    static constexpr double kChangeLength = 2.25;

    double changeLength() const override { return kChangeLength; }
    void showChange(CellPos pos) override;

    const Look look_;
};

}
