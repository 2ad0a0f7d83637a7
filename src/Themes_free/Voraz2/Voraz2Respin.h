#pragma once

#include "Themes_free/features/HoldAndSpin.h"

namespace casino::voraz2 {

class ThemeVoraz2;

/// Coins and jackpot candies are held for three respins each; a full board brings the grand while it is unlocked.
class Respin final : public HoldAndSpin {
public:
    explicit Respin(ThemeVoraz2& owner);

private:
    double playIntro() override;
    void showRespinLook(bool fresh);
    void addRespinLayerSymbol(const HeldSymbol& symbol) override;
    void setRespinCount(int left) override;
    void showRespinResetEffect() override;
    void sparkleCounter();
    double beginCollect() override;
    double fly(const HeldSymbol& symbol) override;
    void close(Callback<> finish) override;

    ThemeVoraz2& slot;
};

}
