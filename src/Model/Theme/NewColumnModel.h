#pragma once

#include "Model/Theme/ThemeModel1.h"

namespace casino {

/// What the models from the third on share: new columns that stop at once, and wild and feature animations that
/// leave the pause after a win alone. Machines derive from one of those models.
class NewColumnModel : public ThemeModel1 {
public:
    bool checkColEnterStop(const SymbolList& result, int reel) override;
    void reSetColCache(const SymbolList&, int) override {}
    void runWildAction(CellPos pos, const WinShow& show) override;

protected:
    NewColumnModel();

    /// Plays a kind's frames over the cell, which then shows the last, at full size if `unshrink` is set.
    double playFeatureFrames(Symbol kind, CellPos pos, bool unshrink);

    /// Of the wild and feature animations, which last three seconds.
    int symbolFrames = 36;
};

}
