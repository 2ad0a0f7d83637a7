#pragma once

#include "Model/Theme/Symbols.h"

namespace platform {
class Clip;
}

namespace casino {

class Theme;

/// The lightning from a cell to the footer's win, in the 1280 x 720 space of the art.
struct CollectBolt {
    double x = 0, y = 0;
    double scale = 1;
    double rotation = 0;
};

/// For reels 1 to 3, by row. Reels 4 and 5 mirror reels 2 and 1.
using CollectBolts = List<List<CollectBolt>>;

/// Plays a clip of the machine's on the footer, with one of the two thunder sounds: the sound's name and 1 or 2.
Ref<Clip> strikeBolt(Theme& theme, std::string_view clip, const CollectBolts& bolts, CellPos pos,
                     std::string_view sound = "w_lightning");

}
