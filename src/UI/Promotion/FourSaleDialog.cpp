/*
 * Shows one of four sale panels that share a layout, picked by the offer's type, and sells the
 * pack on it. loadControls() makes the chosen panel the root, and the methods that fill texts look
 * only inside it, so they depend on that step having been done. After that come the type's own
 * texts, the light, the stamp and the buttons. The purchase closes the dialog through its
 * callback.
 */
#include "UI/Promotion/FourSaleDialog.h"

#include "Controllers/Promotion/PromotionControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "fourSaleDialog/dialog";
constexpr int kPanels = 4;
constexpr int kLightFrames = 24;
constexpr double kLightFps = 12;

void usePanelFont(Label& label) {
    // Changes the typeface and keeps the size the layout gave the label.
    label.setFont({"fourSaleDialog/MinionPro-Regular.ttf", label.font().size});
}

}

FourSaleDialog::FourSaleDialog(OfferType type, StoreItem pack)
    : SaleDialog(kLayout), type_(type), pack_(std::move(pack)) {}

// Tests for the same layout the constructor loads, so it can be asked before a dialog is made.
bool FourSaleDialog::hasRes() {
    return hasLayout(kLayout);
}

void FourSaleDialog::loadControls() {
    setName("FourSaleDialog");
    // The panels are named "1" to "4" after the values of the offer type, so those values can't
    // change without the layout.
    for (int panel : range(1, kPanels))
        setShown(std::to_string(panel), panel == static_cast<int>(type_));
    root = control(std::to_string(static_cast<int>(type_)));
    // Hidden for every type first; fillYouAreVip() shows it again, so this has to come earlier.
    if (const Ref<Node> vipBonus = root->findChild("label_sp")) vipBonus->setVisible(false);

    if (type_ == OfferType::VipMembers) fillVipMembers();
    if (type_ == OfferType::BigWin) fillBigWin();
    // This type writes its own coins and price, so showPack() is left to the other three.
    if (type_ == OfferType::YouAreVip)
        fillYouAreVip();
    else
        showPack();
    addLight(type_ == OfferType::VipMembers ? "vertical" : "horizontal");
    addStampBadge(pack_.stamp, edition().GAME_ID == 1 ? 2 : 1);

    onClick(root->name() + "/btn_close", [this] {
        logOutcome(Outcome::Closed, "1_four");
        hide();
    });
    // The back key closes without logging an outcome, unlike the close button.
    onBack([this] {
        quor::playClickSound();
        hide();
    });
    onClick(root->name() + "/btn_buy", [this] { startPurchase(); });
    // A tap anywhere on the panel buys, not just one on the button.
    onClick(root->name(), [this] { startPurchase(); });
    logView("FourSale", priceText(pack_.price), FONTS::formatFull(pack_.coins));
}

void FourSaleDialog::fillVipMembers() {
    label("text_3")->setText("90% of VIP Members");
    label("percent_free")->setText(bonusText());
    useFontForTexts();
}

void FourSaleDialog::fillBigWin() {
    const Ref<Label> claim = label("label_desc");
    claim->setText("90% of people that buy this offer get a Big Win within 10 spins");
    claim->setScale(0.95);
    usePanelFont(*claim);
    label("percent_free")->setText(bonusText());
}

void FourSaleDialog::fillYouAreVip() {
    // With a bonus text of "+50%" this reads "Includes +50% VIP", and the extra label below adds "
    // Bonus" to it.
    const std::string includes = fmt::format("Includes {} VIP", bonusText());
    label("coin_other")->setText(FONTS::formatFull(pack_.originCoins));
    label("coin_yours")->setText(FONTS::formatFull(pack_.coins));
    label("text_1")->setText(includes);
    label("text_3")->setText("Exercise your privilege");
    label("label_price")->setText(priceText(pack_.price));
    if (const auto vipBonus = root->findChild<Label>("label_sp")) {
        vipBonus->setVisible(true);
        vipBonus->setText(includes + " Bonus");
    }
    useFontForTexts();
}

void FourSaleDialog::showPack() {
    // The older art has these two on its button, the newer on the panel.
    label("label_coin")->setText(FONTS::formatFull(pack_.coins));
    label("label_price")->setText(priceText(pack_.price) + "!");
}

void FourSaleDialog::addLight(std::string_view direction) {
    // Only the braces are filled in here; "%d" stays in the path for the frame number, as in
    // "fourSaleDialog/vertical/%d.png".
    const std::string frames = fmt::format("fourSaleDialog/{}/%d.png", direction);
    // The first frame stands for the whole set: without it the panel is simply shown with no
    // light. With it, 24 frames at 12 a second make a loop of two seconds.
    if (!files().exists(Display::frameName(frames, 1))) return;
    Display::addSelfFrameAnimation(root, frames, root->size().center(), kLightFrames, kLightFps,
                                   {.loop = true, .blend = Blend::Additive});
}

Ref<Label> FourSaleDialog::label(std::string_view name) const {
    return root->descendant<Label>(name);
}

void FourSaleDialog::useFontForTexts() {
    // Needs text_1 to text_4 in the panel, as each result is used without a test; it is called
    // only for the two VIP types.
    for (int line : range(1, 4))
        usePanelFont(*label(fmt::format("text_{}", line)));
}

std::string FourSaleDialog::bonusText() const {
    return fmt::format("+{}%", numberText(pack_.ratio));
}

void FourSaleDialog::updateTime(std::string_view text) {
    // A panel without a clock label ignores the time.
    if (const auto clock = root->findDescendant<Label>("label_time")) clock->setText(text);
}

void FourSaleDialog::startPurchase() {
    PurchaseControl::getInstance().buy(
        {.productId = pack_.item,
         .callback = call([this] { hideAsBought(); }),
         .buyTag = fmt::format("{}_{}{}", TAG_FOUR_PROMOTION_BUY, static_cast<int>(type_), showType_)});
}

}
