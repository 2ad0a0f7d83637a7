#pragma once

// What the classes of the Vovavod machine share: its numbers, paths and amounts.

#include "Prelude.h"

#include <string>

namespace casino::vovavod {

/// The pack stays the machine's own, also when another room plays it.
inline constexpr int kThemeId = 40071;

/// The free-spin coin bar: the stage that a count of coins reaches, and the count that the next stage needs.
struct CoinStage {
    int stage = 1;
    int threshold = 4;
};
inline constexpr int kLastCoinStage = 5;
CoinStage getValueByCount(int count);

/// A path in the machine's own pack: "spine" gives a skeleton's base path, "lizi" a particle file, any other kind a
/// file of that ending.
std::string getVovavodPath(std::string_view name, std::string_view kind = "png");
/// In full with separators up to a billion, short above.
std::string formatVovavodCoins(Coins coins);

/// The map: 99 numbered stages, five a page, and page 21 for the final stage.
inline constexpr int kFinalStep = 100, kLastStage = 99, kStagesPerPage = 5, kPages = 21;
int pageOfStep(int step);
bool isMilestone(int stage);
/// The top bar's fill, moved sideways: empty at -410, full at 516.
double fillX(double fraction);
/// The buff dialog's variant for a buff: the second and third buffs swap.
int buffVariant(int buff);

/// A sector of the prize wheel: short with one decimal from 1,000.
std::string sectorText(Coins amount);
/// A sector of the three wheels, by its type: none for the keys of type 1 and the grand.
std::optional<std::string> threeWheelLabel(int itemType, Coins amount);

}
