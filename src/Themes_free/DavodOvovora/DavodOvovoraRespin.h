#pragma once

#include "Themes_free/features/MapRespin.h"

namespace casino::davod_ovovora {

class ThemeDavodOvovora;

/// Eggs and jackpot eggs are held for three respins each; a full board brings the grand while it is unlocked. The
/// game is not saved: a restart pays the server's total.
class Respin final : public MapRespin {
public:
    explicit Respin(ThemeDavodOvovora& owner);

private:
    void addRespinLayerSymbol(const HeldSymbol& symbol) override;
    void onReelHeld(int reel, bool anyNew) override;
    void collectClip(const HeldSymbol& symbol) override;
    void endClip(const HeldSymbol& symbol) override;

    ThemeDavodOvovora& machine;
};

}
