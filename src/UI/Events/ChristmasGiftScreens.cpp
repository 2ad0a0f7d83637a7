/*
 * Fits the shared pop-up, pick, collect and tip classes to the Christmas gift and leads the player
 * to the store. The login pop-up either passes its queue callback to the store or runs it itself.
 * The pick dialog hands the gift, the coins and the callback on to the collect dialog, which
 * reshuffles the ratio as it closes. The carousel page opens the store with no queue behind it.
 */
#include "UI/Events/ChristmasGiftScreens.h"

#include "Controllers/Events/EventControl21.h"
#include "Controllers/Store/StoreControl.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"

namespace casino {
namespace {

constexpr HolidayPack kPack{"christmasStorePuchaseGift/"};
constexpr double kPageShift = -2.2;

// Without a store dialog the callback runs at once, so a queue of pop-ups waiting on it is not
// left hanging.
void openStore(Callback<> onClose = {}) {
    if (Owned<StoreScreen> store = StoreControl::getInstance().getStoreDialog()) return store->show(std::move(onClose));
    onClose();
}

}

// Login pop-up

ChristmasGiftDialog::ChristmasGiftDialog(Callback<> next)
    : EventPopUpDialog({.layout = "christmasStorePuchaseGift/dialog",
                        .panel = "tuo",
                        .normalPicture = "getcoins1",
                        .pressedPicture = "getcoins3"},
                       std::move(next)) {}

void ChristmasGiftDialog::loadControls() {
    setName("ChristmasGiftDialog");
    EventPopUpDialog::loadControls();
    setText("BitmapFontLabel_1", "200%");
    loopTimeLine(0, 140);
}

void ChristmasGiftDialog::onClosed(std::string_view kind) {
    // The store hands the queue on when it closes, if it keeps the callback.
    if (kind == "store") return openStore(std::move(next_));
    // Reached only when the store was not chosen. In the other case next_ has been moved away, and
    // the return above keeps the queue from being run a second time from here.
    next_();
}

// Pick

ChristmasPuchaseGiftDialog::ChristmasPuchaseGiftDialog(HolidayGift gift, Coins coins, Callback<> next)
    : HolidayPickDialog(
          {.pack = kPack, .name = "ChristmasPuchaseGiftDialog", .rates = kRates, .burstRise = 0, .pauseBeforeClose = 3},
          gift, coins, std::move(next)) {}

void ChristmasPuchaseGiftDialog::openCollect(Callback<> next, HolidayGift gift, Coins coins, int creditedIn) {
    create<ChristmasGiftCollectDialog>(std::move(next), gift, coins, creditedIn)->show();
}

// Collect

ChristmasGiftCollectDialog::ChristmasGiftCollectDialog(Callback<> next, HolidayGift gift, Coins coins, int creditedIn)
    : HolidayCollectDialog({.pack = kPack, .name = "ChristmasGiftCollectDialog"}, std::move(next), gift, coins,
                           creditedIn) {}

void ChristmasGiftCollectDialog::showBonus() {
    // 400 is the name of a control, not an amount; the text comes from the gift, and a layout
    // without that control goes without it.
    if (findControl("400")) setText("400", shortText(gift_.coins));
}

void ChristmasGiftCollectDialog::onClosing() {
    // The next purchase draws its own share.
    EventControl21::getInstance().shuffleRatio();
}

// Store tip

ChristmasGiftStoreTip::ChristmasGiftStoreTip() : HolidayStoreTip(kPack, "ChristmasGiftStoreTip") {}

void ChristmasGiftStoreTip::dress() {
    control("Button_2")->setVisible(true);
}

// Carousel pages

ChristmasGiftActUI::ChristmasGiftActUI(int pageIndex)
    : ActBasePage("christmasStorePuchaseGift/huodong"), pageIndex_(pageIndex) {}

void ChristmasGiftActUI::loadControls() {
    setName(fmt::format("ChristmasGiftActUI{}", pageIndex_));
    for (const int page : range(1, 3))
        setShown(fmt::format("spring{}", page), page == pageIndex_);
    // For page 2 this is spring2. The shift to the left and the tap both apply to this node alone,
    // not to the whole page.
    const Ref<Node> shown = control(fmt::format("spring{}", pageIndex_));
    shown->setPosition(shown->position() + Vec2{kPageShift, 0});
    listenForTaps(*shown, call([] { openStore(); }));
}
}
