#pragma once

#include "Themes_free/features/GiantReel.h"
#include "Themes_free/features/HoldAndSpin.h"
#include "Themes_free/features/JackpotBar.h"

namespace casino {

/// The cash respin of a machine with a `GiantReel` and a counter of flags. In free spins the giant is one cell.
class GiantRespin : public HoldAndSpin {
public:
    GiantRespin(ThemeModel7& owner, const CashTable& table, JackpotBar& bar, const GiantReel& giantReel, Rules rules,
                std::string_view flagSound = {});

    RespinFlags flags;

protected:
    /// In free spins only the giant is held at first, unless `holdsOuterReelsAtFirst`.
    void holdOpeningBoard();
    /// A node over the middle of the board, for the next two.
    Ref<Node> addIntroNode();
    /// The respin's background closes in over the reels through a shrinking hole, and two seconds later lifts.
    void closeCurtain(Node& intro);
    /// A burst, with which the counter appears.
    void revealCounter(Node& intro);
    /// Lines between the reels and, on the middle reel, between the rows: "theme_frame/line2.png" and "line1.png".
    void addSeparators(int z = 0);

    const GiantReel& giant;
    /// In free spins the opening board's cash on reels 1 and 5 is held too, beside the giant.
    bool holdsOuterReelsAtFirst = false;

private:
    void setRespinCount(int left) override { flags.setRespinCount(left); }
    void showRespinResetEffect() override;
    Symbol keyAt(CellPos pos) const override;
    int fullBoard() const override;
};

}
