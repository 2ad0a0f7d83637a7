#pragma once

#include "Model/Theme/ThemeFeature.h"
#include "Themes_free/features/WildBadge.h"

namespace casino {

/// The server's respin of some reels after the first stop, and the multipliers that it gives the wilds of the middle
/// reel. The steps "theme_egypt_respin" and "theme_egypt_wild_multiple" only play out what the result says.
class ReelRespin : public ThemeFeature {
public:
    static constexpr int kMultipleReel = 3;

    struct Rules {
        /// Started as the tip shows; empty for none.
        std::string sound = {};
        /// A sound that is still playing is not started again.
        bool soundOnce = true;
        /// For one cell of a respun reel to roll by. Absent: the machine's own step time.
        std::optional<double> stepTime = 0.03;
        /// Between the multipliers being shown and the next step.
        double multipleWait = 0;
        /// No reel is sped up from the moment the respun reels start.
        bool holdsSpeedUp = false;
        /// What the multiplier step puts on each cell that it names; its `multiple` is that cell's.
        std::optional<WildBadge> badge = {};
        /// In free spins the wild's sound "w1" is "w2".
        bool freeSpinWildSound = false;
    };

    ReelRespin(Theme& owner, Rules rules);

    /// The badge that most machines with this feature put on a multiplied wild until the next spin.
    static WildBadge loopingBadge();

    /// The pays of 3, 4 and 5 of a kind that most machines with this feature share. Its scatter row is empty, so free
    /// spins come from the server alone.
    static PayTable payTable();

    void onInit() override;
    void adjustTheme(Value& reply) override;
    void cleanStatus() override;
    std::optional<bool> checkSpeedUp(int reel) const override;

    /// Shows the multiplier of a cell of the middle reel at the multiplier step, for a machine without a badge.
    Callback<void(CellPos)> showMultiple;

    /// The multiplier that the current result gives a cell, as its text ("2"); none outside the middle reel.
    std::optional<std::string> multipleAt(CellPos pos) const;
    bool isRespinning() const { return isRespin; }
    /// The sound to play for one that is asked for.
    std::string_view soundFor(std::string_view name) const;

private:
    void respin(Value& rets);
    void startReels(const Value& columns);
    void rescan(const List<int>& reels);
    void wildMultiple(Value& rets);
    void showAt(CellPos pos);

    const Rules rules_;
    /// Row (as text) to multiplier, from the multiplier step to the next spin.
    Value multiple_;
    bool isRespin = false;
};

}
