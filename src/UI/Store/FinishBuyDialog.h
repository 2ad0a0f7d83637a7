#pragma once

#include "Model/HeldCoins.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// What a holiday adds to a purchase.
struct HolidayGift {
    /// In percent.
    double rate = 0;
    Coins coins = 0;
};

/// Shows the coins of a verified purchase, and credits them when the player collects.
class FinishBuyDialog : public LayoutNode {
public:
    /// A holiday's gift dialog, when it opens in this one's place, runs `afterGift` once its collect has closed.
    explicit FinishBuyDialog(Coins coins, std::optional<HolidayGift> gift = {}, Callback<> afterGift = {});

    void show();
    /// Runs once the dialog has gone.
    void setCallBack(Callback<> action) { callback_ = std::move(action); }
    void hide() override;

    /// Whether a holiday's gift dialog has opened in place of this one, and will pay.
    bool handedToGift() const { return handedToGift_; }
    /// Whether there is anything to show: false also while the pack is missing.
    bool legal = false;

private:
    void init() override;
    bool openGiftDialog();
    void loadControls() override;
    void onExit() override;
    void collect();
    Coins takeUnpaidCoins();

    Coins coins_;
    std::optional<HolidayGift> gift_;
    int session_;
    HeldCoins unpaid_;
    bool handedToGift_ = false;
    bool collected_ = false;
    Callback<> callback_;
    Callback<> afterGift_;
};

}
