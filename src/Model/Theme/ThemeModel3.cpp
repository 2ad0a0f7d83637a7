/*
 * Takes plain strips from Theme, lets reels start without delay, and plays a symbol's frames only
 * when no feature has answered first.
 */
#include "Model/Theme/ThemeModel3.h"

namespace casino {

SymbolList ThemeModel3::getFrames(int reel, std::optional<int> length) {
    return Theme::getFrames(reel, length);
}

std::optional<double> ThemeModel3::getSpinDelay(int) {
    return 0;
}

std::optional<double> ThemeModel3::animateItem(Symbol kind, CellPos pos, bool play) {
    if (auto seconds = featureAnimateItem(kind, pos, play)) return seconds;
    return play ? playFeatureFrames(kind, pos, true) : 0;
}

}
