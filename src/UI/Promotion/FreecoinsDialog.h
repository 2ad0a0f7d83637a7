#pragma once

#include "UI/Promotion/SaleDialog.h"

namespace casino {

struct FreeCoins {
    Value mu_id = {};
    /// The struck-through price.
    Price mu_price;
    Coins mu_coins = 0;
    int mu_duration = 30;
    Callback<> yesFunc = {};

    /// From the server's "modify_user" record.
    static FreeCoins from(const Value& record);
};

/// Hands out coins, dressed as a deal that costs nothing.
class FreecoinsDialog final : public SaleDialog {
public:
    /// With `forceCollect`, closing the dialog or letting its time run out collects too.
    explicit FreecoinsDialog(FreeCoins offer, Callback<> next = {}, bool forceCollect = false);

    static bool hasRes();

    void show() override;

private:
    void loadControls() override;
    void setHighlighted(bool on) override;
    void yes();
    void decline();

    FreeCoins offer_;
    bool forceCollect_;
    bool isCollecting_ = false;
    Ref<Label> clock_;
};

}
