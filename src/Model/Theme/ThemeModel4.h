#pragma once

#include "Model/Theme/NewColumnModel.h"

namespace casino {

/// New columns on strips with bars and stacks, which are completed around the result as a reel decides to stop.
class ThemeModel4 : public NewColumnModel {
public:
    void adjustStopColKeyCache(int reel, int leadIn, const SymbolList& result) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
};

}
