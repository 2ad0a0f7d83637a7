#pragma once

// The numbers of the red machine's meter and jar pick, and the order in which its jars turn up their coins.

#include "Themes_free/features/JackpotPick.h"
#include "Themes_free/features/JarJackpotGame.h"
#include "Themes_free/features/ThreeJackpotMeter.h"
#include "core/Random.h"

#include <optional>
#include <string>
#include <vector>

namespace casino::red_ezedor {

constexpr int kThemeId = 9056;

/// How many jars a game lets the player open, by the games played before on this device.
int pickCount(std::optional<int> gamesBefore, Random& random);

/// The jackpots the picks turn up in turn, the won one three times and last, and those on the jars left closed.
struct PickScript {
    std::vector<std::string> picks;
    std::vector<std::string> leftClosed;
};
PickScript makePickScript(const std::string& won, int picks, Random& random);

// The plates sit in the band between the reels' top and the header, so that the top row stays in view.
inline const ThreeJackpotMeter::Rules kMeter{
    .plates = {{{"t_g.png", "zi94.fnt", {182.5, 396}, 0.8},
                {"t_r.png", "zi93.fnt", {400, 396}, 0.85, true},
                {"t_b.png", "zi95.fnt", {617.5, 396}, 0.8}}},
    .meterFolder = "layout/",
    .fontFolder = "jackpot_game/",
    .meterPosition = {4, 77},
    .panelTip = "3 Gems Jackpot. \nFill the meter within 24 hours to win jackpot.",
    .burstFrames = 50,
    .burstLift = -8,
    .sparkAfter = 41 / 12.0,
    .centreCollect = ThreeJackpotMeter::CentreCollect{},
    .pictureTip = ThreeJackpotMeter::PictureTip{},
    // Up with the raised reels. The tablet's fit keeps the house prize's column on the screen, so the meter stays in it
    // rather than moving in over the first reel, as it must at the larger table scale.
    .tabletShift = {8, 42},
    .platesRiseWithReels = true,
    .meterPictureTip = ThreeJackpotMeter::MeterPictureTip{},
    .blinksEffect = true,
    .flippedLightAt = 0.75,
};

// The jars open as the machine's own game; the shared pick only checks that the record names a won jackpot.
inline const JackpotPick::Rules kPick{
    .folder = "jackpot_game/",
    .layout = "jackpot_game.csb",
    .tiles = 9,
    .prizes = {{.key = "g", .banner = "pool_grand", .label = "label_pool", .colour = "grand", .valueIndex = 2},
               {.key = "ma", .banner = "pool_major", .label = "label_pool", .colour = "major", .valueIndex = 1},
               {.key = "mi", .banner = "pool_minor", .label = "label_pool", .colour = "minor", .valueIndex = 3}},
};

// The nine jars of the shared jar game, as its defaults draw them.
inline const JarLook kJars{};

}
