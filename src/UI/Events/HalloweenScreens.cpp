/*
 * Dresses the shared holiday and pop-up dialogs in one art pack, setting their layouts, pictures
 * and texts while the base classes run the flow. The login pop-up and the carousel pages both lead
 * to the store, and the candy pick hands its result on to the collect dialog.
 */
#include "UI/Events/HalloweenScreens.h"

#include "Controllers/Store/StoreControl.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"

namespace casino {
namespace {

constexpr HolidayPack kPack{"HalloweenVoraz/"};

// The controller may return no dialog, in which case nothing opens.
void openStore() {
    if (Owned<StoreScreen> store = StoreControl::getInstance().getStoreDialog()) store->show();
}

}

// Login pop-up

HalloweenDialog::HalloweenDialog(Callback<> next)
    : EventPopUpDialog({.layout = "HalloweenVoraz/HalloweenVoraz",
                        .panel = "tuo",
                        .normalPicture = "getcoins1",
                        .pressedPicture = "getcoins3"},
                       std::move(next)) {}

void HalloweenDialog::loadControls() {
    setName("HalloweenDialog");
    EventPopUpDialog::loadControls();
    setText("BitmapFontLabel_1", "200%");
    loopTimeLine(0, 140);
}

void HalloweenDialog::onClosed(std::string_view kind) {
    // The store takes the place of the remaining login pop-ups.
    if (kind == "store") return openStore();
    // Every kind other than "store" ends here and lets the queue go on.
    next_();
}

// Candy pick

HalloweenGiftDialog::HalloweenGiftDialog(HolidayGift gift, Coins purchaseCoins, Callback<> next)
    : HolidayPickDialog(
          {.pack = kPack, .name = "HalloweenGiftDialog", .rates = kRates, .burstRise = 10, .pauseBeforeClose = 1.5},
          gift, purchaseCoins, std::move(next)) {}

void HalloweenGiftDialog::openCollect(Callback<> next, HolidayGift gift, Coins purchaseCoins, int creditedIn) {
    create<HalloweenCollectDialog>(std::move(next), gift, purchaseCoins, creditedIn)->show();
}

// Collect

HalloweenCollectDialog::HalloweenCollectDialog(Callback<> next, HolidayGift gift, Coins purchaseCoins, int creditedIn)
    : HolidayCollectDialog({.pack = kPack, .name = "HalloweenCollectDialog"}, std::move(next), gift, purchaseCoins,
                           creditedIn) {}

// A layout without the "200" control is left as it is. Otherwise the gift's rate picks the
// picture: a whole percent of 150 loads "150.png" from the pack.
void HalloweenCollectDialog::showBonus() {
    if (findControl("200")) setPicture("200", kPack.path(fmt::format("{}.png", wholePercent(gift_.rate))));
}

// Store tip

HalloweenStoreTip::HalloweenStoreTip() : HolidayStoreTip(kPack, "HalloweenStoreTip") {}

void HalloweenStoreTip::dress() {
    setText("tips/BitmapFontLabel_1", "200%");
}

// Carousel pages

HalloweenActUI::HalloweenActUI(int page) : ActBasePage("HalloweenVoraz/huodong"), page_(page) {}

// One layout holds all three pages, so page 2 shows `Halloween2`, hides the other two and wires
// only its own button.
void HalloweenActUI::loadControls() {
    setName(fmt::format("HalloweenActUI{}", page_));
    for (const int page : range(1, 3))
        setShown(fmt::format("Halloween{}", page), page == page_);
    const std::string panel = fmt::format("Halloween{}", page_);
    if (page_ == 3) setText(panel + "/BitmapFontLabel_1", "200%");
    const auto button = control<Control>(panel + "/Button_1");
    // Touches pass on through the button, so a drag that begins on it can still reach the carousel
    // underneath.
    button->setSwallowsTouches(false);
    button->onTouch(call([this](TouchPhase phase) {
        // While touch is off the button ignores everything. Otherwise a press reports true, a
        // release or cancel reports false, and only a release on the button opens the store.
        if (!touchEnabled_ || phase == TouchPhase::Moved) return;
        beginEvent(phase == TouchPhase::Began);
        if (phase == TouchPhase::Ended) openStore();
    }));
}
}
