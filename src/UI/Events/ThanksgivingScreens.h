#pragma once

#include "Model/StoreItems.h"
#include "UI/Events/ActBasePage.h"
#include "UI/Events/EventPopUpDialog.h"

namespace casino {

/// Announces the experience boost at login with the days left; the server may have it lead to the triple offer.
class ThanksgivingSpecialExpDialog final : public EventPopUpDialog {
public:
    ThanksgivingSpecialExpDialog(Callback<> next, bool offersTriple);

    /// The triple-experience offer, within the run's limit of pop-ups.
    void showThreeExpDialog();

private:
    void loadControls() override;
    void onClosed(std::string_view kind) override;

    bool offersTriple_;
};

/// Sells one coin pack that triples the experience of the event.
class ThanksgivingSpecialExpDialogTwo final : public EventPopUpDialog {
public:
    struct Offer {
        Price price;
        /// The store row, from 1.
        int row;
        Coins coins;
        std::string productId;
    };
    /// The price follows the player's level and VIP level.
    static Offer offerFor(int level, int vipLevel);

    explicit ThanksgivingSpecialExpDialogTwo(Callback<> next);

private:
    void loadControls() override;
    void onBuy() override;
    void onClosed(std::string_view kind) override;

    Offer offer_;
};

/// A picture page of the activity carousel that leads to the store.
class ThanksgivingSpecialExpActUI final : public ActBasePage {
public:
    explicit ThanksgivingSpecialExpActUI(int page = 1);

private:
    /// The page has a picture and no layout.
    void init() override;

    int page_;
};

/// What is left to the next level, on the header; any touch closes it.
class ThanksgivingSpecialExpTip final : public LayoutNode {
public:
    ThanksgivingSpecialExpTip(int nextLevel, double expNeeded, Callback<> next = {});

    void hide() override;

private:
    void loadControls() override;

    int nextLevel_;
    double expNeeded_;
};

/// A carousel page that buys the lobby promotion's pack at once.
class ThanksgivingSaleActUI final : public ActBasePage {
public:
    ThanksgivingSaleActUI();

private:
    void loadControls() override;

    StoreItem item_;
};

}
