#pragma once

// What a holiday purchase bonus shows: the pick of three items, of which the picked one reveals the rate the server
// gave, the dialog that pays the purchase with its bonus, and the badge on the store's close button.

#include "UI/Store/FinishBuyDialog.h"

#include <array>

namespace platform {
class Label;
class Sprite;
}

namespace casino {

/// The pack of a holiday bonus.
struct HolidayPack {
    /// Slash included. It holds the layouts "pick", "collect" and "tips", the font "zi73.fnt" and the frames in "star/"
    /// and "clickEffect/".
    std::string_view folder;

    std::string path(std::string_view name) const { return std::string(folder).append(name); }
};

/// The rate as a whole percent, whatever the reply held.
int wholePercent(double rate);

/// Three items of which the picked one shows the gift's rate and the two others the rates it did not give.
class HolidayPickDialog : public LayoutNode {
public:
    using Rates = std::array<int, 3>;

    struct Look {
        HolidayPack pack;
        /// The node name the dialog goes by.
        std::string_view name;
        /// The rates that an item can show, in percent.
        Rates rates;
        /// How far above its item the burst of the pick shows.
        double burstRise = 0;
        /// From the reveal of the other rates to the close.
        double pauseBeforeClose = 0;
    };

    /// Whether the pick can show this gift: the amount is there and the rate is one of the items'.
    static bool canPick(const Rates& rates, const HolidayGift& gift);

    HolidayPickDialog(const Look& look, HolidayGift gift, Coins purchaseCoins, Callback<> next);

    void show();
    void hide() override;

protected:
    /// Opens the event's collect dialog, once the pick has left the scene; the purchase was credited in the session
    /// `creditedIn`.
    virtual void openCollect(Callback<> next, HolidayGift gift, Coins purchaseCoins, int creditedIn) = 0;

    Callback<> next_;

private:
    void loadControls() override;
    void onExit() override;
    void wiggleNext();
    void pick(int item);
    void showOthers();
    Ref<Label> addRateLabel(Node& item, int rate, double rise);

    Look look_;
    HolidayGift gift_;
    Coins purchaseCoins_;
    int session_;
    HeldCoins unpaid_;
    bool handedOn_ = false;
    List<int> others_;
    std::optional<int> picked_;
    std::optional<int> lastWiggled_;
    List<Ref<Sprite>> sparkles_;
};

/// Pays the purchase together with its bonus, in one flight.
class HolidayCollectDialog : public LayoutNode {
public:
    struct Look {
        HolidayPack pack;
        std::string_view name;
    };

    /// Pays only while the session `creditedIn`, in which the server credited the purchase, lasts.
    HolidayCollectDialog(const Look& look, Callback<> next, HolidayGift gift, Coins purchaseCoins, int creditedIn);

    void show();
    void hide() override;

protected:
    /// The number and its unit, as 600K.
    static std::string shortText(Coins coins);
    /// Shows what the event's layout tells of the bonus beside the total and the bought coins.
    virtual void showBonus() {}
    /// Runs once, as the dialog starts to close.
    virtual void onClosing() {}

    const HolidayGift gift_;

private:
    void loadControls() override;
    void onExit() override;
    void collect();
    Coins takeUnpaidCoins();

    std::string_view name_;
    Callback<> next_;
    Coins base_;
    Coins total_;
    int session_;
    HeldCoins unpaid_;
    bool collected_ = false;
};

/// The bonus badge on the store's close button, whose text shows once by itself and then on a tap.
class HolidayStoreTip : public LayoutNode {
public:
    HolidayStoreTip(HolidayPack pack, std::string_view name);

    void show();
    void showTips();
    void hideTips();
    void addLayoutNodeEventListener() override {}

protected:
    /// Sets what the event's badge layout needs before it shows.
    virtual void dress() {}

private:
    void loadControls() override;

    std::string_view name_;
    bool tipsOpen_ = false;
};

}
