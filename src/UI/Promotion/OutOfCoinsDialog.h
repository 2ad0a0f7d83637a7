#pragma once

#include "UI/Promotion/SaleDialog.h"

namespace casino {

/// Points a player of the second economy, who cannot pay for a spin, to the store.
class OutOfCoinsDialog final : public SaleDialog {
public:
    explicit OutOfCoinsDialog(Callback<> callback = {});

    /// Shows this dialog, or a timed offer in its place.
    static void showDialog(Callback<> callback = {});

    void show() override;

private:
    void loadControls() override;
};

}
