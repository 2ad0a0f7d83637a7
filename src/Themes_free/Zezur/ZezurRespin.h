#pragma once

#include "Themes_free/features/GiantRespin.h"

namespace casino::zezur {

class ThemeZezur;

/// Held on a layer of its own, counted up by the jackpot panel's button, and closed by a flash on every chip.
class Respin final : public GiantRespin {
public:
    explicit Respin(ThemeZezur& owner);

private:
    double playIntro() override;
    void startBlock();
    void showCounter();
    void setRespinCount(int left) override;
    void showRespinResetEffect() override;
    void burstOnCounter();
    void addRespinLayerSymbol(const HeldSymbol& symbol) override;
    void onCharged(CellPos pos) override;
    double beginCollect() override;
    double fly(const HeldSymbol& symbol) override;
    Vec2 feedbackPoint() const;
    void close(Callback<> finish) override;

    ThemeZezur& slot;
};

}
