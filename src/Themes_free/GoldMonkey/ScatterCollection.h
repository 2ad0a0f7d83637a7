#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino::gold_monkey {

class BonusBoard;

/// The free-spin series: the board and the footer's room for it, the step in which scatters fly to the board and
/// symbols turn wild, and the strips that go with the count.
class ScatterCollection final : public ThemeFeature {
public:
    using ThemeFeature::ThemeFeature;

    /// Lets one of the server's two sets stand as the free-spin strips.
    static void chooseFreeReel(Value& reels, bool boardIsFull);

    void onInit() override;
    void enterFreeSpin() override;
    void onSpinStop(Value& rets) override;
    void hideFreeSpinNode() override;

private:
    void drawBonusBoard(int count);
    void removeBonusBoard();
    void dressFooter();
    void restoreFooter();

    void theme_deal_show(Value& rets);
    /// These give the time for which the step waits.
    double handleThemeTroyScatter(int count);
    double iconChangeToWild(int symbol, double delay);
    double addFreespinCnt(int count);

    Ref<BonusBoard> bonusBoard;
    /// Symbols up to this one are wild.
    int nowChangedWild = -1;
    /// Where the footer's win stood, while it has made way for the board.
    std::optional<Vec2> winHome_;
};

}
