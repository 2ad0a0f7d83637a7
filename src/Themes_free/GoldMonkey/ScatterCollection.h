#pragma once

#include "Themes_free/features/BoardCollection.h"

namespace casino::gold_monkey {

/// The free-spin series: scatters fill a board of nine marks at the foot of the screen, the footer makes room for it,
/// symbols turn wild with a flip, and the strips go with the count.
class ScatterCollection final : public BoardCollection {
public:
    explicit ScatterCollection(Theme& owner);

    /// Lets one of the server's two sets stand as the free-spin strips.
    static void chooseFreeReel(Value& reels, bool boardIsFull);

    void onInit() override;
    void adjustFreeReels() override;

private:
    Ref<CollectBoard> placeBoard(Owned<CollectBoard> board) override;
    void enteredSeries(int carried) override;
    void leftSeries() override;
    void collected() override;
    double turnWild(int first, int last, double delay) override;
    double addFreespinCnt(int count, double delay) override;

    void fitReelsAboveCounter();
    void dressFooter();
    void restoreFooter();
    double iconChangeToWild(int symbol, double delay);

    /// Where the footer's win stood, while it has made way for the board.
    std::optional<Vec2> winHome_;
    /// The footer's own rise of the free-spin counter, while the counter stands above the board.
    std::optional<double> counterRiseHome_;
};

}
