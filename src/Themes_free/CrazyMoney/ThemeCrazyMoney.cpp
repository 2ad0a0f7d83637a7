/*
 * Defines one theme of the money machine by handing its number tables to CrazyMoneyMachine, which
 * does the playing. The bet rows and wheel segments are exposed through functions, so that another
 * theme can build its own tables from the same data.
 */
#include "Model/Theme/ThemeRegistry.h"
#include "Themes_free/CrazyMoney/CrazyMoney.h"

namespace casino::crazy_money {
namespace {

constexpr int kThemeId = 30043;

/// Wilds that fill a money box of eight levels, which opens three wheels of prizes and jackpots.
class ThemeCrazyMoney final : public CrazyMoneyMachine {
public:
    // There is no set for odd ids, so all players share these tables. A box progress of 135 has
    // passed five thresholds and gives level 5.
    ThemeCrazyMoney()
        : CrazyMoneyMachine(kThemeId, {.standard = {.betRows = crazyMoneyBetRows(),
                                                    .newerBetRows = crazyMoneyNewerBetRows(),
                                                    .boxThresholds = {0, 26, 57, 94, 134, 177, 223, 271},
                                                    .jackpotBases = {1000, 300, 80, 30},
                                                    .segments = crazyMoneySegments()}}) {}
};

// Its constructor registers the theme during static initialisation, so nothing has to call into
// this code first.
const RegisterTheme<ThemeCrazyMoney> registered{kThemeId};

}

const std::vector<BetRow>& crazyMoneyBetRows() {
    // Each row is a player level and the bet indexes at which bet levels 1 to 5 begin. Player
    // level 500 uses the row of 480, where bet index 5 gives bet level 4 and index 9 gives level
    // 5.
    static const std::vector<BetRow> kRows{
        {1, {1, 2, 3, 4, 6}},      {80, {1, 2, 4, 5, 6}},     {320, {1, 2, 4, 5, 8}},    {480, {1, 2, 4, 5, 9}},
        {540, {1, 2, 5, 6, 10}},   {650, {1, 2, 5, 6, 11}},   {770, {1, 2, 5, 8, 12}},   {900, {1, 2, 6, 9, 13}},
        {930, {1, 2, 6, 9, 14}},   {1030, {1, 2, 6, 9, 15}},  {1250, {1, 2, 7, 10, 16}}, {1350, {1, 2, 7, 10, 17}},
        {1700, {1, 2, 7, 11, 19}}, {2100, {1, 2, 7, 11, 20}}, {2500, {1, 2, 7, 12, 21}}, {3100, {1, 2, 7, 12, 22}},
        {4000, {1, 2, 7, 12, 23}}, {4900, {1, 2, 7, 13, 24}}, {6500, {1, 2, 7, 14, 25}}, {8500, {1, 2, 7, 15, 26}},
        {10000, {1, 2, 7, 16, 27}}};
    return kRows;
}

const std::vector<BetRow>& crazyMoneyNewerBetRows() {
    // The same layout with steeper steps: at player level 45 the row of 40 applies, and bet level
    // 2 starts only at index 9.
    static const std::vector<BetRow> kRows{
        {1, {1, 5, 6, 10, 11}},       {20, {1, 8, 9, 10, 11}},      {30, {1, 8, 10, 11, 12}},
        {40, {1, 9, 11, 12, 13}},     {50, {1, 10, 12, 13, 14}},    {100, {1, 11, 13, 14, 15}},
        {200, {1, 13, 15, 16, 17}},   {300, {1, 14, 16, 17, 18}},   {400, {1, 15, 17, 18, 19}},
        {500, {1, 16, 18, 19, 20}},   {600, {1, 17, 19, 20, 21}},   {700, {1, 18, 20, 21, 22}},
        {900, {1, 19, 21, 22, 23}},   {1000, {1, 21, 23, 24, 25}},  {1100, {1, 22, 24, 25, 26}},
        {1400, {1, 22, 24, 25, 27}},  {1600, {1, 23, 25, 26, 27}},  {1700, {1, 23, 25, 26, 28}},
        {2000, {1, 24, 26, 27, 28}},  {2200, {1, 24, 26, 27, 29}},  {2400, {1, 24, 26, 27, 30}},
        {2600, {1, 27, 29, 30, 31}},  {3000, {1, 28, 30, 31, 32}},  {3500, {1, 29, 31, 32, 34}},
        {4000, {1, 30, 32, 33, 35}},  {6000, {1, 31, 33, 34, 36}},  {8000, {1, 33, 35, 36, 37}},
        {10000, {1, 34, 36, 37, 38}}, {20000, {1, 35, 37, 38, 40}}, {25000, {1, 36, 38, 39, 41}},
        {30000, {1, 36, 38, 39, 42}}};
    return kRows;
}

const SegmentTable& crazyMoneySegments() {
    // Three wheels of 30, 20 and 15 segments. Positive codes are prizes in total bets, while zero
    // and negative ones stand for keys and jackpots. A prize has to stay above 5, since a theme
    // that lowers prizes by 5 would otherwise turn it into one of those other codes.
    static const SegmentTable kTable{
        std::vector<int>{-1, 0, 20, -1, 0, 15, 25, 0, 20, -1, 0, 15, 25, 0, 15,
                         -1, 0, 20, -1, 0, 25, 15, 0, 20, -1, 0, 15, 20, 0, 15},
        std::vector<int>{0, -2, 25, -1, -2, 0, -1, 25, -2, -3, 0, -1, 25, -2, -1, 0, -1, 25, -3, -1},
        std::vector<int>{-4, -2, -3, -2, -4, -2, -3, -2, -3, -4, -2, -3, -2, -3, -2}};
    return kTable;
}

}
