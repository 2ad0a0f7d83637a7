/*
 * Offers a coin pack at a reduced price and puts a confirmation page between the player and the
 * way out. show() chooses the offer from the player's VIP level and level, and fill() writes it
 * into the labels and keeps it for buy(). The sale and confirmation pages share one layout;
 * confirming_ says which of them is up, and toConfirmation() and backToSale() swap them.
 */
#include "UI/Progress/TaskCompleteForSaleDialog.h"

#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "complete_task_sale/lobbyPromotion";
// The first orders the dialog within the scene, the second the confirmation page within the
// dialog's own layout.
constexpr int kTopZ = 999999;
constexpr int kConfirmationZ = 100;
constexpr int kShadeOpacity = 190;
// Both the length of the sale page's shrinking and the wait before the confirmation appears, so
// the two pages follow each other without a gap.
constexpr double kPageOut = 0.4;

void playClick() {
    quor::playMusic("game2");
}

std::string percentText(int percent) {
    return fmt::format("{}%", percent);
}

}

TaskCompleteForSaleDialog::TaskCompleteForSaleDialog() : LayoutNode(kLayout) {}

void TaskCompleteForSaleDialog::loadControls() {
    node->place({.position = quor::layoutCenter(), .scale = kLargeArtScale});
    sale_ = control("bg");
    confirmation_ = control("tanhcuang");
    root = sale_;
    confirmation_->setZOrder(kConfirmationZ);
    confirmation_->setVisible(false);

    onClick("bg/Button_4", [this] { buy(); });
    // The sale page's close button does not close the dialog but turns to the confirmation, whose
    // Button_6 leaves and whose other button goes back.
    onClick("bg/Button_5", [this] { toConfirmation(false); });
    onClick("tanhcuang/Button_6", [this] { hide(); });
    onClick("tanhcuang/Button_6_Copy", [this] { backToSale(false); });
    // The back key only ever turns the page; leaving needs the confirmation's own button.
    onBack([this] {
        if (confirming_)
            backToSale(false);
        else
            toConfirmation(false);
    });
}

void TaskCompleteForSaleDialog::show(int spins, SaleBracket bracket) {
    const User& user = User::getInstance();
    const std::optional<TaskSaleOffer> offer = chooseTaskSaleOffer(user.vip_level, user.level);
    // With no offer for this player the method ends before any sound or mask, and the dialog is
    // not added to the scene.
    if (!offer) return;
    quor::playMusic("main4");
    addToScene(kTopZ);
    showMask(0.5, kShadeOpacity);
    quor::popWin_2(sale_);
    runTimeLine(0, 135);
    fill(spins, bracket, *offer);
}

void TaskCompleteForSaleDialog::fill(int spins, SaleBracket bracket, const TaskSaleOffer& offer) {
    // Kept so that buy() asks for the same coins and price that the labels show.
    offer_ = offer;
    setText("BitmapFontLabel_3", FONTS::formatFull(offer.coins));
    setText("Button_4/BitmapFontLabel_1_Copy", "$" + offer.fullPrice.text());
    setText("Button_4/BitmapFontLabel_1", "$" + offer.salePrice.text());
    setText("biaoqian11/BitmapFontLabel_4", percentText(offer.discount));
    setText("BitmapFontLabel_5_Copy_0", std::to_string(spins));
    // The bracket's two numbers each appear twice in the text of the layout, so each is written
    // into two labels.
    for (const char* label : {"BitmapFontLabel_5", "BitmapFontLabel_5_Copy"})
        setText(label, std::to_string(bracket.bound));
    for (const char* label : {"BitmapFontLabel_5_Copy_Copy", "BitmapFontLabel_5_Copy_Copy_Copy"})
        setText(label, std::to_string(bracket.second));
    setText("BitmapFontLabel_5_Copy_1", percentText(offer.discount));
    setText("BitmapFontLabel_5_Copy_Copy_Copy_0", percentText(offer.secondPercent));
    setText("BitmapFontLabel_5_Copy_Copy_Copy_0_Copy", percentText(offer.thirdPercent));
    // The stamps are worked out from the sale price, which is what the player pays, not from the
    // full price.
    StampControl::getInstance().addPurchaseNode(*sale_, quor::stampRewardOf(offer.salePrice));
}

void TaskCompleteForSaleDialog::buy() {
    // The product is identified by its coins and the code of the sale price. The dialog closes
    // from the purchase's callback, not on the tap.
    PurchaseControl::getInstance().buy({.productId = quor::coinProductId(offer_.coins, offer_.salePrice.code()),
                                        .callback = call([this] { hide(); }),
                                        .buyTag = kBuyTag});
}

void TaskCompleteForSaleDialog::toConfirmation(bool sound) {
    // The flag turns before the animation starts, so a second tap while the page is still
    // shrinking does nothing.
    if (confirming_) return;
    if (sound) playClick();
    confirming_ = true;
    sale_->run(act::sequence(act::scaleTo(kPageOut, 0).ease(ease::backIn), act::hide()));
    after(kPageOut, [this] {
        confirmation_->setVisible(true);
        quor::popWin(confirmation_);
    });
}

void TaskCompleteForSaleDialog::backToSale(bool sound) {
    if (!confirming_) return;
    if (sound) playClick();
    confirming_ = false;
    // The exit animation returns its length, and the pages are swapped when it has run out.
    const double out = quor::popExitWin(confirmation_);
    after(out, [this] {
        confirmation_->setVisible(false);
        sale_->setVisible(true);
        quor::popWin(sale_);
        // The sale's time line is stopped and played again from 0, so the page comes back as it
        // first appeared.
        stopTimeLines();
        runTimeLine(0, 135);
    });
}

void TaskCompleteForSaleDialog::hide() {
    if (!beginHiding()) return;
    // The mask fades for as long as the page's exit takes, and the base removes the dialog after
    // both.
    const double time = quor::popExitWin_2(root);
    hideMask(time);
    after(time, [this] { LayoutNode::hide(); });
}

}
