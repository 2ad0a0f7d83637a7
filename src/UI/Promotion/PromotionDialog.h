#pragma once

#include "UI/Promotion/SaleDialog.h"

namespace casino {

/// The login poster of the old coin economy. It sells nothing itself, but leads to the store.
class PromotionDialog final : public SaleDialog {
public:
    PromotionDialog();

    static bool hasRes();

    void show() override;
    /// Leads on to the player's next sale, in place of `event`.
    void hide() override { close(false); }

private:
    void loadControls() override;
    void showSaleFigure();
    void showFreePackProgress();
    void setHighlighted(bool on) override;
    void close(bool toStore);
    void report(Outcome outcome) const;
};

}
