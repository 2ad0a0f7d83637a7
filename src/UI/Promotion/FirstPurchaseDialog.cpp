/*
 * Shows a timed first-purchase offer in one of several layouts and sells it. The layout is chosen
 * while the object is constructed, loadControls() then picks one of two button sets, and show()
 * fills in the texts, opens the dialog and starts its clock. Buying, closing and running out of
 * time each end the dialog, and hide() adds a tournament check to whatever was due to follow it.
 */
#include "UI/Promotion/FirstPurchaseDialog.h"

#include "Controllers/Store/PurchaseControl.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

/// Not the out-of-coins counter, whose key lacks the last underscore.
constexpr const char* kShowings = "FIRST_PUCHASE_SHOW_COUNT";
constexpr std::string_view kAnalyticsType = "2";
constexpr std::string_view kOwnFolder = "firstPuchase/";
constexpr double kLightTurnSeconds = 4;

std::string layoutIn(std::string_view folder) {
    return fmt::format("{}firstPuchase", folder);
}

/// The newer art comes in two variants.
bool hasVariants(std::string_view folder) {
    const auto has = [&](int variant) {
        return LayoutNode::hasLayout(layoutIn(fmt::format("{}{}/", folder, variant)));
    };
    // Both variants must be present along with the marker picture, because chooseLayout() draws 1
    // or 2 without checking again.
    return files().exists(fmt::format("{}version_2.png", folder)) && has(1) && has(2);
}

// Runs before any member of the dialog exists, since its result goes to the base constructor. The
// current sale's folder is tried before the dialog's own, and in each the variants go before the
// plain layout. If nothing is found, the own folder's path is returned unchecked.
std::string chooseLayout() {
    if (!hasVariants(kOwnFolder)) quor::downloadZip("firstPuchase", "res/firstPuchase");
    for (const std::string& folder : {SaleDialog::saleFolder(SaleSlot::firstPuchase), std::string(kOwnFolder)}) {
        const bool mayVary = folder == kOwnFolder || folder == "common_firstPuchase/";
        // For the own folder a draw of 2 gives "firstPuchase/2/firstPuchase".
        if (mayVary && hasVariants(folder)) return layoutIn(fmt::format("{}{}/", folder, rng().between(1, 2)));
        if (LayoutNode::hasLayout(layoutIn(folder))) return layoutIn(folder);
    }
    return layoutIn(kOwnFolder);
}

}

FirstPurchaseDialog::FirstPurchaseDialog(FirstPurchaseOffer offer, int duration)
    : SaleDialog(chooseLayout()), offer_(std::move(offer)), duration_(duration) {}

void FirstPurchaseDialog::loadControls() {
    setName("FirstPurchaseDialog");
    setRoot("tuo");
    // The count starts at 1 and goes up with each showing, so odd showings get "accept" and
    // "reject" and even ones the big button. This must be settled before bindButtons() reads it.
    const int showing = preferences().getInt(kShowings, 1);
    preferences().setInt(kShowings, showing + 1);
    hasBigButton_ = showing % 2 == 0;
    bindButtons();
}

void FirstPurchaseDialog::bindButtons() {
    for (const char* name : {"accept", "reject"})
        setShown(name, !hasBigButton_);
    // A layout may lack these parts, so each is looked up and skipped when absent.
    for (const char* name : {"buynow", "cha", "buynow2"})
        if (const Ref<Node> part = findControl(name)) part->setVisible(hasBigButton_);

    const Callback<> buy = call([this] { startPurchase(); });
    onBuyButton(control(hasBigButton_ ? "buynow" : "accept"), buy);
    onTapRoot(buy);
    onClose(hasBigButton_ ? "cha" : "reject", call([this] {
                // Only the close button logs this outcome; when the clock runs out, hide() is
                // called without it.
                logOutcome(Outcome::Closed, kAnalyticsType);
                hide();
            }));
}

void FirstPurchaseDialog::show() {
    PurchaseControl::getInstance().tryQuery(offer_.item);
    showOffer();
    showPrices();
    addStampBadge(offer_.stamp, artScale());
    logView("FirstPurchase", offer_.price, offer_.coins);
    popOpen();

    const Ref<Node> tip = visibleTip();
    // A visible bomb tip carries the clock; otherwise the layout's own timer is used, and failing
    // that a new label. It must be found before the countdown starts, whose callback writes to it.
    clock_ = tip ? tip->child<Label>("timer") : root->findChild<Label>("timer");
    if (!clock_) clock_ = labelOrNew("clock", {0.5, 0.3});
    countDown(duration_, call([this](int left) { clock_->setText(quor::parseTime(left, quor::ClockStyle::Short)); }),
              call([this] { hide(); }));
    highlightAfter(0.2);
}

void FirstPurchaseDialog::showOffer() {
    const bool neverPaid = offer_.type == FirstPurchaseType::NeverPaid;
    setShown("first/sps", neverPaid);
    setShown("first/biaoti2", !neverPaid);
    // The tags are named after their discounts: 80 percent off shows the child "80" and hides the
    // others. A discount without a tag shows none.
    for (const Ref<Node>& tag : control("first/biaoqian1")->children())
        tag->setVisible(tag->name() == std::to_string(offer_.percentOff));
    labelOrNew("coins", {0.5, 0.55})->setText(FONTS::formatFull(offer_.coins));
}

void FirstPurchaseDialog::showPrices() {
    if (findControl("str_v2")) setText("str_v2", priceText(offer_.price));
    // A layout with its own label for the old price needs nothing more. Without one, a single
    // label holds both prices, and here the old one is the reference price, not the struck one.
    if (findControl("str_v1")) return setText("str_v1", priceText(offer_.struckPrice));

    const Ref<Label> both = labelOrNew("str_v1", {0.5, 0.42});
    both->setText(fmt::format("Was {} now {}", priceText(offer_.referencePrice), priceText(offer_.price)));
    // The text has to be set first, because the line that strikes out the old price is placed by
    // the label's width: at 200 wide it sits at x = 72.
    both->add<Sprite>({.position = {both->width() * 0.36, both->height() / 2}}, "firstPuchase/xian.png")
        ->setRotation(-12);
}

Ref<Node> FirstPurchaseDialog::visibleTip() const {
    const Ref<Node> tip = findControl("tip_bomb");
    return tip && tip->isVisible() ? tip : nullptr;
}

void FirstPurchaseDialog::setHighlighted(bool on) {
    if (hasBigButton_) setButtonPulsing("buynow1", "buynow3", on);
    const Ref<Node> tip = findControl("tip_bomb");
    if (!tip) return;
    if (const Ref<Node> light = tip->findChild("light")) {
        // Drawn behind the tip's other parts. Its old action is stopped each time, so repeated
        // calls don't add up to a faster turn. A tip with a light turns it and does not pulse.
        light->setZOrder(-1);
        light->stopAllActions();
        if (on) light->run(act::forever(act::rotateBy(kLightTurnSeconds, 360)));
        return;
    }
    setPulsing(tip, on, 1.21 * artScale(), 1.1 * artScale());
    // Tells by the folder whether one of the two variants was loaded; their clock is left still.
    const bool isVariant = folder().ends_with("/1/") || folder().ends_with("/2/");
    if (!isVariant) setPulsing(clock_, on, 1.07);
}

void FirstPurchaseDialog::startPurchase() {
    PurchaseControl::getInstance().buy({.productId = offer_.item, .buyTag = TAG_FIRST_BUY + showType_});
    logOutcome(Outcome::Bought, kAnalyticsType);
    hideAsBought();
}

void FirstPurchaseDialog::hide() {
    // A second call while the dialog is closing would wrap the follow-up again and run the
    // tournament check twice.
    if (isHiding) return;
    // The old follow-up is copied into the new one before being replaced, so it still runs, and
    // runs ahead of the tournament check.
    event = call([next = event] {
        next();
        User::getInstance().checkShowTournament();
    });
    popOut();
}

}
