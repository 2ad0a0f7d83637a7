#pragma once

#include "Model/Theme/ReelCell.h"
#include "Themes_free/features/BoardCollection.h"

namespace casino::zuzir_idor {

/// A cell that knows whether its wild is a free-spin one: drawn as such in free spins, or sent to the board.
class HorseCell final : public ReelCell {
public:
    bool isFW = false;
};

/// The free-spin series: wilds run as horses to twelve stalls under the header, and every third horse brings the
/// next of the symbols 0 to 3 in as a wild with a large show.
class HorseCollection final : public BoardCollection {
public:
    explicit HorseCollection(Theme& owner);

private:
    Ref<CollectBoard> placeBoard(Owned<CollectBoard> board) override;
    void leftSeries() override;
    double collect(CellPos pos) override { return collectWild(pos); }
    /// A wild plays its run and sends a horse off; gives how long the step waits for it.
    double collectWild(CellPos pos);
    double turnWild(int first, int last, double delay) override;
    double addFreespinCnt(int count, double delay) override;

    /// The large show of a symbol that turns wild, after `delay`.
    double iconChangeToWild(int symbol, double delay);
};

}
