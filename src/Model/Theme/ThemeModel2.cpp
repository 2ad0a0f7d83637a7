#include "Model/Theme/ThemeModel2.h"

namespace casino {

SymbolList ThemeModel2::getFrames(int reel, std::optional<int> length) {
    return Theme::getFrames(reel, length);
}

bool ThemeModel2::checkColEnterStop(const SymbolList& result, int reel) {
    return Theme::checkColEnterStop(result, reel);
}

}
