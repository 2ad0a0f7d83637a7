#pragma once

#include "Themes_free/features/MapRespin.h"

namespace casino::voraz2 {

class ThemeVoraz2;

/// Coins and jackpot candies are held for three respins each; a full board brings the grand while it is unlocked.
class Respin final : public MapRespin {
public:
    explicit Respin(ThemeVoraz2& owner);

private:
    void addRespinLayerSymbol(const HeldSymbol& symbol) override;
    void onReelHeld(int reel, bool anyNew) override;
    void collectClip(const HeldSymbol& symbol) override;
    void endClip(const HeldSymbol& symbol) override;

    ThemeVoraz2& machine;
};

}
