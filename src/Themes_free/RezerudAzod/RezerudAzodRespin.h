#pragma once

#include "Themes_free/features/HoldAndSpin.h"
#include "Themes_free/features/JackpotBar.h"

namespace casino::rezerud_azod {

class ThemeRezerudAzod;

/// Coins held on a layer of their own under a counter of three flags, and paid down the first reel, up the second.
class Respin final : public HoldAndSpin {
public:
    explicit Respin(ThemeRezerudAzod& owner);

    RespinFlags flags;

private:
    double playIntro() override;
    void showScenery();
    void onRespin() override;
    void setRespinCount(int left) override { flags.setRespinCount(left); }
    void showRespinResetEffect() override;
    void addRespinLayerSymbol(const HeldSymbol& symbol) override;
    void onCharged(CellPos pos) override;
    double beginCollect() override;
    double fly(const HeldSymbol& symbol) override;
    void close(Callback<> finish) override;

    ThemeRezerudAzod& slot;
};

}
