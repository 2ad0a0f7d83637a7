#pragma once

#include "Model/Theme/NewColumnModel.h"

namespace casino {

/// New columns on plain random strips. All reels start together, and a column stops at its first question.
class ThemeModel3 : public NewColumnModel {
public:
    SymbolList getFrames(int reel, std::optional<int> length) override;
    std::optional<double> getSpinDelay(int reel) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
};

}
