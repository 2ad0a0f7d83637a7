#pragma once

#include "Model/Theme/SlotTypes.h"
#include "Themes_free/features/CashTable.h"

namespace casino::vavi_zivaze {

inline constexpr int kBlank = 5;
inline constexpr const char* kLongWild = "v";
/// Every value symbol is drawn as this one, with its amount.
inline constexpr const char* kValue = "j";
/// The base reels show five rows, of which these pay.
inline constexpr int kLowestPayRow = 2, kMiddleRow = 3, kHighestPayRow = 4;

/// The kinds of free spins, each started by a symbol of its own.
enum class Feature { House = 1, Plane, Ship, Car };

std::string_view featureName(Feature feature);
CashTable cashTable();

/// A result adds 30 to the key of a cell that the plane will turn wild.
bool isMarkedWild(Symbol key);
Symbol unmarked(Symbol key);
/// The row of the middle of a reel's long wild, which may lie outside the reel's five.
std::optional<double> longWildRow(const SymbolList& reel);

ReelStrips localReels();
SymbolMatrix respinReels();

}
