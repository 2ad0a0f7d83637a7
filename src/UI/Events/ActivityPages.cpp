/*
 * Builds two carousel pages around the lobby promotion: one shows a coin pack and buys it on a
 * tap, the other lays a transparent button over the art and opens the promotion's dialog. Both
 * take their layout from the current sale through layoutFor. loadControls picks the pack and keeps
 * it in buyData, buyItem and coins, which the labels, the purchase and the stamp badge then use. A
 * caller's own itemIndex therefore has to be set before it runs, and openStampNode called after
 * it.
 */
#include "UI/Events/ActivityPages.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Promotion/PromotionControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Promotion/LobbyPromotionDialog.h"
#include "UI/Screen.h"
#include "plugins/Facebook.h"
#include "shell/Device.h"
#include "shell/Files.h"

namespace casino {
namespace {

constexpr Size kPageSize{126, 271};
constexpr double kStampScale = 1.65;
constexpr int kStampLayout = 3;
constexpr double kUpdateLock = 1;
constexpr std::string_view kDefaultTag = "activityCenter_themePromotion";
constexpr std::string_view kQuorSaleArea = "quor1_lobbyPromotion/tu.png";

}

std::string ThemePromotionActUI::layoutFor(int position) {
    const ActivityCenterControl& activities = ActivityCenterControl::getInstance();
    std::string layout = activities.getLobbyPromotionFileName().layout;
    const int page = position - activities.themePromotionStartIndex;
    // Page 1 keeps the sale's layout name; later pages get their number put before the extension.
    // With a start index of 3, position 4 is page 1 and gives promo.csb, while position 5 is page
    // 2 and gives promo2.csb. A later page needs .csb in the name, since insert throws when rfind
    // finds nothing.
    if (page > 1) layout.insert(layout.rfind(".csb"), std::to_string(page));
    return layout;
}

ThemePromotionActUI::ThemePromotionActUI(int position)
    : ActBasePage(layoutFor(position)), pageIndex(position),
      resFilePath(ActivityCenterControl::getInstance().getLobbyPromotionFileName().folder) {}

void ThemePromotionActUI::loadControls() {
    setName("ThemePromotionActUI");
    setSize(kPageSize);
    const Ref<Node> back = control("back");
    const auto price = back->descendant<Label>("price");
    // A layout with its price hidden is art only: no pack is chosen, no tap is listened for, and
    // sells_ stays false, which makes openStampNode do nothing.
    if (!price->isVisible()) return;
    sells_ = true;

    if (!itemIndex) {
        const bool timed = economy().PROMOTION_LOGIC_VERSION == 2;
        itemIndex = PromotionControl::getLobbyPromotionItemIndex(timed ? std::optional<int>(1) : std::nullopt);
    }
    // A first mark named 9999 forces item 1, even over an index set beforehand, so this check has
    // to come after the choice above and before getItem.
    if (const Ref<Node> limit = back->findChild("pricelimit")) {
        const std::vector<Ref<Node>> marks = limit->children();
        if (!marks.empty() && marks.front()->name() == "9999") itemIndex = 1;
    }
    StampControl::getInstance().checkActAndFixData();
    buyData = getItem(*itemIndex);
    buyItem = buyData.item;
    coins = buyData.coins;

    // Folder and ratio are joined directly, so the folder must bring its own slash: sale/ and 200
    // give sale/200.png.
    back->descendant<Sprite>("percent")->setPicture(fmt::format("{}{}.png", resFilePath, buyData.ratio));
    back->descendant<Label>("coins")->setText(FONTS::format(coins));
    price->setText("$" + buyData.price.text());
    loadUpdatePanel(*back);
    listenForTaps(*this, call([this] { buy(); }));
}

void ThemePromotionActUI::loadUpdatePanel(Node& back) {
    const Ref<Node> panel = back.findChild("panel_update");
    if (!panel) return;
    panel->setVisible(edition().SHOW_UPDATE_PROMOTION);
    if (!edition().SHOW_UPDATE_PROMOTION) return;
    panel->setZOrder(kFrontZ);
    const auto button = panel->child<Control>("btn");
    quor::addBtnClickEvent(button, call([button] {
                               device().openUrl(edition().GAME_STORE_LINK);
                               // The lock of one second keeps a quick second tap from opening the
                               // link again.
                               button->setTouchEnabled(false);
                               button->after(kUpdateLock, [button] { button->setTouchEnabled(true); });
                           }));
}

StoreItem ThemePromotionActUI::getItem(int priceIndex) const {
    StoreItem item = LobbyPromotionDialog::getItem(priceIndex);
    return item;
}

void ThemePromotionActUI::buy() {
    Facebook::getInstance().logEvent("clickChristmasPromotion", 1);
    PurchaseControl::getInstance().buy({.productId = buyItem, .buyTag = buyTag.value_or(std::string(kDefaultTag))});
}

ThemePromotionActUI& ThemePromotionActUI::openStampNode() {
    if (!sells_) return *this;
    const Ref<Node> badge = StampControl::getInstance().addPurchaseNode(*control("back"), buyData.stamp, kStampScale,
                                                                        Stamp_Purchase_Type::Banner, kStampLayout);
    if (badge)
        if (const Ref<Node> panel = badge->findDescendant("Panel_1")) panel->setVisible(false);
    return *this;
}

QuorSaleActUI::QuorSaleActUI(int position) : ActBasePage(ThemePromotionActUI::layoutFor(1)) {}

void QuorSaleActUI::loadControls() {
    setName("QuorSaleActUI");
    // The layout's button becomes an invisible area over the page.
    const auto button = control<Button>("Button_1");
    // The picture sets the area's size; the scale cuts it down to the banner's hot spot.
    if (files().exists(kQuorSaleArea)) button->setPictures(kQuorSaleArea, kQuorSaleArea);
    button->setScale(0.1, 0.31);
    button->setOpacity(0);
    button->setSwallowsTouches(false);
    button->onTouch(call([this](TouchPhase phase) {
        // A move has to be dropped here, because the last line would send false for it and let the
        // carousel turn on in the middle of a touch.
        if (!touchEnabled_ || phase == TouchPhase::Moved) return;
        if (phase == TouchPhase::Ended)
            if (Owned<LobbyPromotionDialog> dialog = LobbyPromotionDialog::tryShow(LobbyPromotionDialog::Kind::lobby))
                dialog->show();
        beginEvent(phase == TouchPhase::Began);
    }));
}

}
