#pragma once

// The Christmas gift of store purchases: its login pop-up, the pick of three boxes after a purchase, the collect
// dialog, the store's tip and the carousel pages.

#include "UI/Events/ActBasePage.h"
#include "UI/Events/EventPopUpDialog.h"
#include "UI/Events/HolidayPick.h"

namespace casino {

/// Advertises the gift at login and leads to the store.
class ChristmasGiftDialog final : public EventPopUpDialog {
public:
    explicit ChristmasGiftDialog(Callback<> next);

private:
    void loadControls() override;
    void onClosed(std::string_view kind) override;
};

/// After a purchase: three boxes, of which the picked one shows the drawn share.
class ChristmasPuchaseGiftDialog final : public HolidayPickDialog {
public:
    static constexpr Rates kRates = {200, 300, 500};

    /// Whether the pick can show this gift: the amount is there and the share is one of the boxes'.
    static bool canPick(const HolidayGift& gift) { return HolidayPickDialog::canPick(kRates, gift); }

    ChristmasPuchaseGiftDialog(HolidayGift gift, Coins coins, Callback<> next = {});

private:
    void openCollect(Callback<> next, HolidayGift gift, Coins coins, int creditedIn) override;
};

/// Pays the bought coins and the gift in one flight.
class ChristmasGiftCollectDialog final : public HolidayCollectDialog {
public:
    ChristmasGiftCollectDialog(Callback<> next, HolidayGift gift, Coins coins, int creditedIn);

private:
    void showBonus() override;
    void onClosing() override;
};

/// The gift's badge on the store's close button, whose text shows once by itself and then on a tap.
class ChristmasGiftStoreTip final : public HolidayStoreTip {
public:
    ChristmasGiftStoreTip();

private:
    void dress() override;
};

/// The gift's pages of the activity carousel, which lead to the store.
class ChristmasGiftActUI final : public ActBasePage {
public:
    explicit ChristmasGiftActUI(int pageIndex = 1);

private:
    void loadControls() override;

    int pageIndex_;
};

}
