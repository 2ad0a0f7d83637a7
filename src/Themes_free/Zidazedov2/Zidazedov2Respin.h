#pragma once

#include "Themes_free/features/HoldAndSpin.h"
#include "Themes_free/features/JackpotBar.h"

namespace casino::zidazedov2 {

class ThemeZidazedov2;

/// The frames that keep any of the machine's dialogs lit once it has opened.
inline constexpr FreeSpinFrames::Span kLight{110, 125};

class Respin final : public HoldAndSpin {
public:
    explicit Respin(ThemeZidazedov2& owner);

    RespinFlags flags;

private:
    double playIntro() override;
    void enterRespin();
    void playRespinLayerEnterEffcts();
    void closeCurtain(Node& effects);
    void addRespinLayerSymbol(const HeldSymbol& symbol) override;
    void setRespinCount(int left) override { flags.setRespinCount(left); }
    void showRespinResetEffect() override;
    double beginCollect() override;
    double fly(const HeldSymbol& symbol) override;
    void close(Callback<> finish) override;
    Symbol keyAt(CellPos pos) const override;
    int fullBoard() const override;

    ThemeZidazedov2& slot;
};

}
