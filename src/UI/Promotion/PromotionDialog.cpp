/*
 * Shows the running sale's poster and leads on when it closes. The constructor picks the layout,
 * loadControls() fills in the sale's figure and wires the buttons, and both ways out meet in
 * close(), which decides what opens next: the store, or the player's next sale.
 */
#include "UI/Promotion/PromotionDialog.h"

#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Promotion/SaleControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Store/StoreDialog.h"
#include "Utils/Packs.h"

#include <algorithm>

namespace casino {
namespace {

std::optional<std::string> saleName() {
    return SaleArt::getInstance().g_SaleName(SaleSlot::promotion);
}

void openStore() {
    StoreControl::getInstance().storelocation = "closePromotion";
    create<StoreDialog>()->show();
}

void showNextSale() {
    if (const Owned<SaleDialog> next = SaleControl::getInstance().getSaleDialog({})) next->show();
}

}

PromotionDialog::PromotionDialog() : SaleDialog(saleLayout(SaleSlot::promotion)) {}

bool PromotionDialog::hasRes() {
    return hasLayout("promotion/promotion");
}

void PromotionDialog::loadControls() {
    setName("PromotionDialog");
    root = control("tuo");
    if (saleName() == "theme") blinkTagLight(0.5);
    showSaleFigure();
    onClose("Button_2", call([this] {
                report(Outcome::Closed);
                hide();
            }));
    onBuyButton(control("Button_1"), call([this] {
                    report(Outcome::Bought);
                    close(true);
                }));
    addNormalTouchEventToPic(root, call([this] { close(true); }));
}

// The figure is the largest bonus in the player's list, or 0 for an empty list. It is shown by the
// first means that the art offers: a picture named after it (300 looks for "300.png" beside the
// layout), then a label in the layout, then a new label in the sale's font.
void PromotionDialog::showSaleFigure() {
    const List<double>& ratios = User::getInstance().saleRatio;
    const std::string figure = numberText(ratios.empty() ? 0 : std::ranges::max(ratios));
    const std::string picture = folder() + figure + ".png";
    const Ref<Sprite> value = findControl<Sprite>("value");
    const Ref<Label> label = findControl<Label>("label_value");
    const bool pictured = value && files().exists(picture);
    if (value) value->setVisible(pictured);
    if (label) label->setVisible(!pictured);

    if (pictured) return value->setPicture(picture);
    if (label) return label->setText(figure + "%");
    if (edition().PROMOTION_STATUS != "new") return;
    // With no sale running and no place for a picture, the layout has nothing to show the figure
    // with, so the art is fetched for a later showing.
    if (!saleName() && !value) return quor::downloadZip("promotion", "sale/promotion");
    if (const auto font = SaleArt::getTheTempFntData(saleName().value_or("common")))
        FONTS::addLabel(root, {.position = font->position, .scale = font->scale}, font->fontSize, figure + "%");
}

void PromotionDialog::showFreePackProgress() {
    const List<int>& history = User::getInstance().sale_history;
    const Ref<Label> progress = findControl<Label>("buynow/di_/Text_1");
    if (saleName() != "m8song1" || !progress) return;
    // The furthest of three counts is shown: 2, 5 and 3 give "5/8".
    progress->setText(fmt::format("{}/8", std::max({history.valueOr(1), history.valueOr(2), history.valueOr(3)})));
}

void PromotionDialog::show() {
    showMask(0.25);
    runTimeLine(0, 15);
    addToScene();
    highlightAfter(0.75);
    showFreePackProgress();
}

void PromotionDialog::setHighlighted(bool on) {
    setButtonPulsing("buynow", "buynow2", on);
}

void PromotionDialog::close(bool toStore) {
    // The first close decides. Without this, a tap on the poster while it closes would swap the
    // next sale for the store.
    if (isHiding) return;
    // The store or the next sale leads on in place of the lobby's queue, whose pop-ups wait for a later sequence.
    LobbyControl::getInstance().endPopUps();
    // Set before the closing timeline starts, so that the follow-up is in place whenever the
    // dialog ends.
    event = call(toStore ? openStore : showNextSale);
    closeByTimeLine(50, 60);
}

void PromotionDialog::report(Outcome outcome) const {
    logOutcome(outcome, "1");
    logForPublisher(outcome, "promotion");
}

}
