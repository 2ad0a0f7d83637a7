#pragma once

#include "Themes_free/features/MapRespin.h"

namespace casino::viva_dezur {

class ThemeVivaDezur;

/// Coins and jackpot coins are held for three respins each; a full board brings the grand while it is unlocked.
class Respin final : public MapRespin {
public:
    explicit Respin(ThemeVivaDezur& owner);

private:
    void onRespinLayer() override;
    void addRespinLayerSymbol(const HeldSymbol& symbol) override;
    /// A coin that lands on a free cell sounds, and the count starts again.
    void onReelHeld(int reel, bool anyNew) override;
    void collectClip(const HeldSymbol& symbol) override;
    void endClip(const HeldSymbol& symbol) override;
    /// Reel five of plain free spins has clips of its own.
    std::string_view animationAt(CellPos pos) const;

    ThemeVivaDezur& machine;
};

}
