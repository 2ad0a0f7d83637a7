#pragma once

#include "UI/Events/ActBasePage.h"
#include "UI/Events/EventPopUpDialog.h"
#include "UI/Store/FinishBuyDialog.h"

namespace platform {
class Label;
class Sprite;
}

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
class HalloweenGiftDialog final : public LayoutNode {
public:
    /// The rates that a candy can show, in percent.
    static constexpr int kRates[] = {100, 150, 200};

    /// Whether the pick can show this bonus: the amount is there and the rate is one of the candies'.
    static bool canPick(const HolidayGift& gift);

    HalloweenGiftDialog(HolidayGift gift, Coins purchaseCoins, Callback<> next = {});

    void show();
    void setCallBack(Callback<> next) { next_ = std::move(next); }
    void hide() override;

private:
    void loadControls() override;
    void onExit() override;
    void wiggleNext();
    void pick(int candy);
    void showDecoys();
    Ref<Label> addRateLabel(Node& candy, int rate, double rise);

    HolidayGift gift_;
    Coins purchaseCoins_;
    Callback<> next_;
    int session_;
    bool handedOn_ = false;
    List<int> decoys_;
    std::optional<int> picked_;
    std::optional<int> lastWiggled_;
    List<Ref<Sprite>> sparkles_;
};

/// Pays the purchase together with its candy bonus.
class HalloweenCollectDialog final : public LayoutNode {
public:
    HalloweenCollectDialog(Callback<> next, HolidayGift gift, Coins purchaseCoins);

    void show();
    void hide() override;

private:
    void loadControls() override;
    void onExit() override;
    void collect();
    Coins takeUnpaidCoins();

    Callback<> next_;
    HolidayGift gift_;
    Coins base_;
    Coins total_;
    int session_;
    bool collected_ = false;
};

/// The candy badge on the store's close button, whose text shows once by itself and then on a tap.
class HalloweenStoreTip final : public LayoutNode {
public:
    HalloweenStoreTip();

    void show();
    void showTips();
    void hideTips();
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;

    bool tipsOpen_ = false;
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
