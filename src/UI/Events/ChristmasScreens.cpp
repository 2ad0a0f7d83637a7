#include "UI/Events/ChristmasScreens.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Store/StoreControl.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"
#include "plugins/Facebook.h"

namespace casino {
namespace {

constexpr Size kPageSize{126, 271};
constexpr Vec2 kPictureAt{62, 133};
constexpr double kPictureScale = 0.5;

void openStore(std::string_view source = {}) {
    if (Owned<StoreScreen> store = StoreControl::getInstance().getStoreDialog(source)) store->show();
}

void logEvent(std::string_view name) {
    Facebook::getInstance().logEvent(name, 1);
}

EventPopUpDialog::Look dialogLook(std::string_view layout, std::string_view closeButton = "Button_2") {
    return {.layout = layout,
            .panel = "tuo",
            .buyButton = "Button_1",
            .closeButton = closeButton,
            .normalPicture = "buy1",
            .pressedPicture = "buy2"};
}

}

// Special bonus

ChristmasSpecialBonusDialog::ChristmasSpecialBonusDialog(Callback<> next)
    : EventPopUpDialog(dialogLook("christmasSpecialBonus/dialog"), std::move(next)) {}

void ChristmasSpecialBonusDialog::loadControls() {
    setName("ChristmasSpecialBonusDialog");
    EventPopUpDialog::loadControls();
}

void ChristmasSpecialBonusDialog::onClosed(std::string_view kind) {
    if (kind == "buy") logEvent("clickChristmasSpDialog");
    showChristmasSpecialBonusDialogTwo();
}

void ChristmasSpecialBonusDialog::showChristmasSpecialBonusDialogTwo() {
    if (!ActivityCenterControl::getInstance().mayPopUpActivityDialog()) return next_();
    create<ChristmasSpecialBonusDialogTwo>(std::move(next_))->show();
}

ChristmasSpecialBonusDialogTwo::ChristmasSpecialBonusDialogTwo(Callback<> next)
    : EventPopUpDialog(dialogLook("christmasSpecialBonus/dialog2"), std::move(next)) {}

void ChristmasSpecialBonusDialogTwo::loadControls() {
    setName("ChristmasSpecialBonusDialogTwo");
    EventPopUpDialog::loadControls();
}

void ChristmasSpecialBonusDialogTwo::onClosed(std::string_view kind) {
    // The store takes the place of the remaining login pop-ups.
    if (kind != "store") return next_();
    logEvent("clickChristmasSpDialogTwo");
    openStore("FromChristmasSpDialogBuy");
}

// Three-times coins

ChristmasSaleX3Dialog::ChristmasSaleX3Dialog(Callback<> next, int)
    : EventPopUpDialog(dialogLook("christmasx3Coins/dialog", {}), std::move(next)) {}

void ChristmasSaleX3Dialog::loadControls() {
    setName("ChristmasSaleX3Dialog");
    EventPopUpDialog::loadControls();
    setPicture("badge", "christmasx3Coins/300.png");
}

void ChristmasSaleX3Dialog::onClosed(std::string_view kind) {
    if (kind != "store") return next_();
    openStore();
}

// Daily tasks and open to all

MaxDailyTaskDialog::MaxDailyTaskDialog(Callback<> next)
    : EventPopUpDialog(dialogLook("christmasMaxDailyTask/dialog"), std::move(next)) {}

void MaxDailyTaskDialog::loadControls() {
    setName("MaxDailyTaskDialog");
    EventPopUpDialog::loadControls();
}

ChristmasOpenToAllDialog::ChristmasOpenToAllDialog(Callback<> next)
    : EventPopUpDialog(dialogLook("christmasOpentoall/dialog"), std::move(next)) {}

void ChristmasOpenToAllDialog::loadControls() {
    setName("ChristmasOpenToAllDialog");
    EventPopUpDialog::loadControls();
}

// Carousel pages

ChristmasPicturePage::ChristmasPicturePage(std::string picture, std::string name)
    : picture_(std::move(picture)), name_(std::move(name)) {}

void ChristmasPicturePage::init() {
    ActBasePage::init();
    setName(name_);
    setSize(kPageSize);
    // A page whose picture is missing stays empty, and a tap still works.
    if (files().exists(picture_)) add<Sprite>({.position = kPictureAt, .scale = kPictureScale}, picture_);
    listenForTaps(*this, call([this] { onTap(); }));
}

ChristmasSpecialBonusActUI::ChristmasSpecialBonusActUI(int pageIndex)
    : ChristmasPicturePage(fmt::format("christmasSpecialBonus/page{}.png", pageIndex),
                           fmt::format("ChristmasSpecialBonusActUI{}", pageIndex)),
      pageIndex_(pageIndex) {}

void ChristmasSpecialBonusActUI::onTap() {
    logEvent("clickThxgivingSpeAct");
    if (pageIndex_ == 1) return openStore("FromThXGivingSpActBuy");
    create<ChristmasSpecialBonusDialog>(Callback<>())->show();
}

ChristmasSaleX3ActUI::ChristmasSaleX3ActUI(int)
    : ChristmasPicturePage("christmasx3Coins/page.png", "ChristmasSaleX3ActUI") {}

void ChristmasSaleX3ActUI::onTap() {
    logEvent("clickChristmasSpecialBuy");
    openStore("FromChristamsSpecialBuy");
}

MaxDailyTaskActUI::MaxDailyTaskActUI(int)
    : ChristmasPicturePage("christmasMaxDailyTask/page.png", "MaxDailyTaskActUI") {}

void MaxDailyTaskActUI::onTap() {
    create<MaxDailyTaskDialog>(Callback<>())->show();
}

ChristmasOpenToAllActUI::ChristmasOpenToAllActUI(int)
    : ChristmasPicturePage("christmasOpentoall/page.png", "ChristmasOpenToAllActUI") {}

void ChristmasOpenToAllActUI::onTap() {
    create<ChristmasOpenToAllDialog>(Callback<>())->show();
}

}
