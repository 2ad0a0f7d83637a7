#pragma once

#include "Model/Theme/Theme.h"
#include "Themes_free/features/BelowItems.h"
#include "Themes_free/features/DrawOrder.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/PlainNeighbours.h"
#include "Themes_free/features/SidesBehind.h"

namespace casino {

/// A 40-line machine on 5 x 3 whose wild turns its whole reel wild as the reel stops. Every reel that turns wild adds
/// an item to the collect meter. Scatter and bonus symbols are tall, and have plain symbols around them at rest.
class FullReelWilds : public ThemeFeature {
public:
    struct Rules {
        /// The frames "wild/%d.png": an intro, then the loop.
        Theme::FullReel frames;
        /// The seconds that the controller waits for, and after which the second sound plays.
        double introTime = 0;
        double collectsAfter = 0;
        /// Of the meter's tip; "{}" stands for the target.
        std::string tipFormat;
        /// Where a meter item sets off, from the middle of the reel's bottom cell.
        Vec2 trailOffset;
        /// The band of the plain symbols, which then cover the row above them too.
        std::optional<int> plainBand = {};
        /// A reel that turns wild lengthens the pause before the next spin.
        bool wildPauses = false;
        /// A landing scatter or bonus symbol hides its cell for this long under its frames.
        std::optional<double> landingHidesCell = {};
    };

    static constexpr Vec2 kFrameOffset{54, 42};
    static constexpr double kLongPause = 2.7;

    FullReelWilds(Theme& owner, Rules rules);

    /// Sets the symbol classes and the meter's timings, and gives the numbers for the machine's `init`.
    ThemeSpec setUp(int themeId);
    /// Raises the meter by one item, which flies from the reel.
    void collectJackpotItem(int reel);

    bool createCollectJackpot(int target, const Value& otherData) override;
    void cleanStatus() override;
    std::optional<double> animateWild(int reel, const Rows& rows) override;
    bool drawPayLineItem(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool landing) override;

private:
    void coverReel(int reel);

    const Rules rules_;
    FillerFilter filter;
    DrawOrder order;
    BelowItems belowItems;
    PlainNeighbours neighbours;
    SidesBehind sides;
};

}
