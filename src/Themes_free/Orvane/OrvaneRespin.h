/*
 * Declares the respin that ThemeOrvane holds by value; it keeps a plain reference back, so the
 * theme must outlive it and is only forward declared.
 */
#pragma once

#include "Themes_free/features/GiantRespin.h"

namespace casino::orvane {

class ThemeOrvane;

class Respin final : public GiantRespin {
public:
    explicit Respin(ThemeOrvane& owner);

private:
    double playIntro() override;
    void enterRespin();
    void playRespinLayerEnterEffcts();
    void addRespinLayerSymbol(const HeldSymbol& symbol) override;
    double beginCollect() override;
    double fly(const HeldSymbol& symbol) override;
    void close(Callback<> finish) override;

    ThemeOrvane& slot;
};

}
