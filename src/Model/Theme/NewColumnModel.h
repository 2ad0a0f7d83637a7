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

    static constexpr double kSymbolSeconds = 3;

    /// Plays a kind's frames over the cell, which then shows the last, at full size if `unshrink` is set.
    double playFeatureFrames(Symbol kind, CellPos pos, bool unshrink);

    /// As much of the completion below a result as fits in a lead-in, which keeps a cell free unless it has only one.
    SymbolList nearestCompletionBelow(const SymbolList& result, int reel, int leadIn);

    /// Of the wild and feature animations.
    int symbolFrames = 36;
};

}
