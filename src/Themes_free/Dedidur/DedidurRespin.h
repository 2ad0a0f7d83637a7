#pragma once

#include "Themes_free/features/GiantRespin.h"

namespace casino::dedidur {

class ThemeDedidur2;

/// Saved before every respin; a banner opens it, and a skip button cuts its collect short.
class Respin final : public GiantRespin {
public:
    explicit Respin(ThemeDedidur2& owner);

private:
    void onRespin() override;
    void showRespinResetEffect() override;
    double playIntro() override;
    void showBanner();
    void enterRespin();
    void showRespinLook();
    void addRespinLayerSymbol(const HeldSymbol& symbol) override;
    void onCharged(CellPos pos) override;
    double beginCollect() override;
    double fly(const HeldSymbol& symbol) override;
    void close(Callback<> finish) override;

    ThemeDedidur2& slot;
    /// While the opening board is held, which greets nothing.
    bool inStartStatus = false;
    Ref<Node> effectLayer;
};

}
