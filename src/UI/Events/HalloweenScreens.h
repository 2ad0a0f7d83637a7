#pragma once

#include "UI/Events/ActBasePage.h"
#include "UI/Events/EventPopUpDialog.h"
#include "UI/Events/HolidayPick.h"

namespace casino {

/// Advertises the candy bonus at login and leads to the store.
class HalloweenDialog final : public EventPopUpDialog {
public:
    explicit HalloweenDialog(Callback<> next);

private:
    void loadControls() override;
    void onClosed(std::string_view kind) override;
};

/// After a purchase with a candy bonus: three candies, of which the picked one shows the bonus the server gave.
class HalloweenGiftDialog final : public HolidayPickDialog {
public:
    /// The rates that a candy can show, in percent.
    static constexpr Rates kRates = {100, 150, 200};

    /// Whether the pick can show this bonus: the amount is there and the rate is one of the candies'.
    static bool canPick(const HolidayGift& gift) { return HolidayPickDialog::canPick(kRates, gift); }

    HalloweenGiftDialog(HolidayGift gift, Coins purchaseCoins, Callback<> next = {});

    void setCallBack(Callback<> next) { next_ = std::move(next); }

private:
    void openCollect(Callback<> next, HolidayGift gift, Coins purchaseCoins, int creditedIn) override;
};

/// Pays the purchase together with its candy bonus.
class HalloweenCollectDialog final : public HolidayCollectDialog {
public:
    HalloweenCollectDialog(Callback<> next, HolidayGift gift, Coins purchaseCoins, int creditedIn);

private:
    void showBonus() override;
};

/// The candy badge on the store's close button, whose text shows once by itself and then on a tap.
class HalloweenStoreTip final : public HolidayStoreTip {
public:
    HalloweenStoreTip();

private:
    void dress() override;
};

/// The event's pages of the activity carousel, which lead to the store.
class HalloweenActUI final : public ActBasePage {
public:
    explicit HalloweenActUI(int page = 1);

private:
    void loadControls() override;

    int page_;
};

}
