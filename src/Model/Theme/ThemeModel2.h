#pragma once

#include "Model/Theme/ThemeModel1.h"

namespace casino {

/// The first model's cells on plain random strips, stopping at once.
class ThemeModel2 : public ThemeModel1 {
public:
    SymbolList getFrames(int reel, std::optional<int> length) override;
    bool checkColEnterStop(const SymbolList& result, int reel) override;
    void reSetColCache(const SymbolList&, int) override {}
};

}
