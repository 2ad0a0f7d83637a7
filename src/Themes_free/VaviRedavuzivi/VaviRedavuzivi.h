#pragma once

// What the machine and its jackpot wheel share, and the rules that tests read.

#include "Model/Theme/Symbols.h"
#include "Prelude.h"

#include <array>

namespace casino::vavi_redavuzivi {

inline constexpr int kThemeId = 40016;
/// The meter is full at this many collected jackpot bars.
inline constexpr int kMeterFull = 60;
inline constexpr int kMultiplierDraws = 13;

/// Where the meter's marker runs, in the frame.
struct MeterTrack {
    double initPosX = 127;
    double distance = 545;
    double PosY = 84.5;
};
inline constexpr MeterTrack kMeter{};
/// The tip beside the jar, in the design area.
inline constexpr Vec2 kTipAt{742, 264};

/// "37/60".
std::string meterText(int count);
/// How far along the marker stands at `count`; it never runs past the end.
double meterRatio(int count);

/// A multiplier wild of reel 5 is a key of two characters, "w2" to "w9".
bool isMultiplierWild(Symbol key);
/// "x2.png" for "w2".
std::string badgePicture(Symbol key);
/// The numbers from which reel 5's multiplier wilds are drawn, uniformly.
const std::array<int, kMultiplierDraws>& multiplierDraws();

/// Where the two-cell jackpot bar of reel 5 lies, by whether it starts on the bottom row.
struct BarPlacement {
    int lowRow = 2;
    /// The cell from which the particle flies, and how far up from its centre.
    CellPos flightFrom;
    double flightShift = 0;

    /// From a bar cell's centre to the middle of the bar.
    double offsetOf(int row) const;
};
BarPlacement barPlacement(const SymbolList& reelFive);

/// The multipliers on the jackpot wheel's segments.
inline constexpr int kLowestMultiple = 2, kHighestMultiple = 5;

/// The wheel data of a full meter's result.
struct WheelData {
    Value mul;
    Coins winCoins = 0;

    /// The first item of `mul`; none without one, or with one that no segment shows (logged as a bad reply).
    std::optional<int> multiple() const;
    Value toValue() const;
};

}
