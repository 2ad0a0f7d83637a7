#include "Model/Theme/ThemeRegistry.h"
#include "Themes_free/CrazyMoney/CrazyMoney.h"
#include "Utils/Stage.h"
#include "dataconfig/Economy.h"

namespace casino::radododo_zidu_veri2 {
namespace {

using namespace crazy_money;

constexpr int kThemeId = 40066;

std::vector<Coins> ownBetList() {
    const List<Coins> ladder = firstMaxBetList();
    return {ladder.begin(), ladder.end()};
}

/// Every prize of the money wheels five total bets lower; keys and jackpots stay where they are.
SegmentTable lowerPrizes(const SegmentTable& table) {
    SegmentTable lowered = table;
    for (std::vector<int>& wheel : lowered)
        for (int& code : wheel)
            if (code > 0) code -= 5;
    return lowered;
}

Tables tablesWith(std::vector<int> thresholds, std::array<int, kTiers> bases, SegmentTable segments) {
    return {.betRows = crazyMoneyBetRows(),
            .boxThresholds = std::move(thresholds),
            .jackpotBases = bases,
            .segments = std::move(segments),
            .ownBetList = ownBetList()};
}

/// The money machine's twin. Players with an odd id get a box that fills sooner and smaller prizes.
class ThemeRadododoZiduVeri2 final : public CrazyMoneyMachine {
public:
    ThemeRadododoZiduVeri2()
        : CrazyMoneyMachine(kThemeId, {.standard = tablesWith({0, 26, 57, 94, 134, 177, 223, 271}, {1000, 300, 80, 30},
                                                              crazyMoneySegments()),
                                       .oddIds = tablesWith({0, 17, 39, 64, 93, 124, 159, 196}, {1000, 200, 50, 20},
                                                            lowerPrizes(crazyMoneySegments()))}) {
        // Its bet buttons stand where the rank ball goes, so a phone shows no ball here, as with the first money
        // machine; a tablet keeps it in the side bar.
        hideRankBall = !quor::padScaleY();
    }
};

const RegisterTheme<ThemeRadododoZiduVeri2> registered{kThemeId};

}
}
