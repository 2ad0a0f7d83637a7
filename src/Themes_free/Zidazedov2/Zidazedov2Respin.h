#pragma once

#include "Themes_free/features/GiantRespin.h"

namespace casino::zidazedov2 {

class ThemeZidazedov2;

/// The frames that keep any of the machine's dialogs lit once it has opened.
inline constexpr FreeSpinFrames::Span kLight{110, 125};

class Respin final : public GiantRespin {
public:
    explicit Respin(ThemeZidazedov2& owner);

private:
    double playIntro() override;
    void enterRespin();
    void playRespinLayerEnterEffcts();
    void addRespinLayerSymbol(const HeldSymbol& symbol) override;
    double beginCollect() override;
    double fly(const HeldSymbol& symbol) override;
    void close(Callback<> finish) override;

    ThemeZidazedov2& slot;
};

}
