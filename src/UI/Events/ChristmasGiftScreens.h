#pragma once

// The Christmas gift of store purchases: its login pop-up, the pick of three boxes after a purchase, the collect
// dialog, the store's tip and the carousel pages.

#include "UI/Events/ActBasePage.h"
#include "UI/Events/EventPopUpDialog.h"
#include "UI/Store/FinishBuyDialog.h"

namespace platform {
class Label;
class Sprite;
}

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
class ChristmasPuchaseGiftDialog final : public LayoutNode {
public:
    static constexpr int kRates[] = {200, 300, 500};

    /// Whether the pick can show this gift: the amount is there and the share is one of the boxes'.
    static bool canPick(const HolidayGift& gift);

    ChristmasPuchaseGiftDialog(HolidayGift gift, Coins coins, Callback<> next = {});

    void show();
    void hide() override;

private:
    void loadControls() override;
    void onExit() override;
    void wobbleNext();
    void pick(int box);
    void showOthers();
    Ref<Label> addRateLabel(Node& box, int rate, double rise);

    HolidayGift gift_;
    Coins coins_;
    Callback<> next_;
    int session_;
    bool handedOn_ = false;
    List<int> others_;
    std::optional<int> picked_;
    std::optional<int> lastWobbled_;
    List<Ref<Sprite>> stars_;
};

/// Pays the bought coins and the gift in one flight.
class ChristmasGiftCollectDialog final : public LayoutNode {
public:
    ChristmasGiftCollectDialog(Callback<> next, HolidayGift gift, Coins coins);

    void show();
    void hide() override;

private:
    void loadControls() override;
    void onExit() override;
    void collect();
    Coins takeUnpaidCoins();

    Callback<> next_;
    HolidayGift gift_;
    Coins coins_;
    Coins total_;
    int session_;
    bool collected_ = false;
};

/// The gift's badge on the store's close button, whose text shows once by itself and then on a tap.
class ChristmasGiftStoreTip final : public LayoutNode {
public:
    ChristmasGiftStoreTip();

    void show();
    void showTips();
    void hideTips();
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;

    bool tipsOpen_ = false;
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
