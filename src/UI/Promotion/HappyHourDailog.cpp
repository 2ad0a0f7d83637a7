/*
 * Sells three packs side by side during a happy hour. loadControls() fills one panel per entry of
 * kSlots with its pack's texts, two tap targets and, where the price earns one, a stamp. A tap
 * carries the pack's product id to startPurchase(), which hands it to PurchaseControl and closes
 * the dialog without waiting for the store.
 */
#include "UI/Promotion/HappyHourDailog.h"

#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "plugins/Splunk.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "happyhour/dialog_n/promotion";
constexpr std::string_view kAnalyticsType = "5";
constexpr int kStampPlacement = 7;
constexpr Vec2 kStampPosition = Stamp_Purchase_Type::Happy_Hour;
// From this amount on the coin label shrinks to 0.9 of its scale instead of 0.95: 99,999,999 still
// gets 0.95, 100,000,000 gets 0.9.
constexpr Coins kLongAmount = 100'000'000;

struct Slot {
    int row;
    /// On top of the player's own bonus.
    double extraRatio;
    // Used in place of extraRatio where the edition has no new coins; the player's own bonus is
    // not added to it.
    double oldCoinsRatio;
    Size tapArea;
};

// An entry's position picks its "show_" node, so reordering the list moves packs between panels.
const List<Slot> kSlots{{6, 80, 200, {162, 226}}, {4, 90, 300, {164, 294}}, {2, 100, 300, {168, 300}}};

// With new coins the third slot adds 100, so a player whose own bonus for row 2 is 50 gets that
// row at a ratio of 150.
StoreItem packOf(const Slot& slot) {
    if (!edition().IS_NEW_COINS) return quor::getOldCoinsItem(slot.row, slot.oldCoinsRatio);
    return quor::getSingleItem(slot.row, slot.extraRatio + User::getInstance().saleRatio.valueOr(slot.row));
}

}

HappyHourDailog::HappyHourDailog() : SaleDialog(kLayout) {}

bool HappyHourDailog::canShow() {
    return User::getInstance().happyHourLeft() && hasLayout(kLayout);
}

void HappyHourDailog::report(Report happening) {
    Splunk::send(Value::map({{Splunk_Def::HappyHour, static_cast<int>(happening)}}));
}

void HappyHourDailog::loadControls() {
    setName("HappyHourDailog");
    root = control("tu");
    for (int slot : kSlots.indices())
        fillSlot(slot);
    blinkLights();
    onClose("close", call([this] {
                logOutcome(Outcome::Closed, kAnalyticsType);
                hide();
            }));
}

void HappyHourDailog::fillSlot(int slot) {
    const StoreItem pack = packOf(kSlots[slot]);
    PurchaseControl::getInstance().tryQuery(pack.item);

    const Ref<Node> group = control(fmt::format("show_{}", slot));
    const auto write = [&](std::string_view name, const std::string& text) {
        Ref<Label> label = group->descendant<Label>(name);
        label->setText(text);
        return label;
    };
    write("ratio", fmt::format("+{}%", numberText(pack.ratio)));
    write("old_coins", FONTS::formatFull(pack.originCoins));
    write("cur_price", priceText(pack.price));
    const Ref<Label> coins = write("cur_coins", FONTS::formatFull(pack.coins));
    coins->setScale(coins->scale() * (pack.coins >= kLongAmount ? 0.9 : 0.95));

    const Ref<Node> button = group->child("btn_get");
    const Ref<Node> area = group->add<Panel>(
        {.anchor = anchors::bottom, .position = button->position(), .z = -1, .name = "area"}, kSlots[slot].tapArea);
    // The id is captured by value because pack ends with this method while the buttons live on.
    for (const Ref<Node>& target : {button, area})
        onBuyButton(target, call([this, productId = pack.item] { startPurchase(productId); }));
    if (const auto reward = quor::stampRewardOf(pack.price))
        StampControl::getInstance().addPurchaseNode(*area, reward, 1, kStampPosition, kStampPlacement);
}

void HappyHourDailog::blinkLights() {
    const auto light = [this](bool first) {
        return call([this, first] {
            setShown("light1", first);
            setShown("light2", !first);
        });
    };
    // A full turn takes one second; the layout's own state of the lights stands for the first half
    // of the first turn.
    run(act::forever(act::delay(0.5), light(true), act::delay(0.5), light(false)));
}

void HappyHourDailog::show() {
    addToScene();
    showMask(0.25);
    runTimeLine(0, 15);
    const auto dimming = add<ColorLayer>({.position = {-800, -400}, .z = -1});
    dimming->setSize({2400, 1200});
    dimming->run(act::fadeTo(0.3, 180));
}

void HappyHourDailog::startPurchase(const std::string& productId) {
    PurchaseControl& purchases = PurchaseControl::getInstance();
    // The dialog has gone by the time the store answers.
    purchases.buy({.productId = productId,
                   .callback = purchases.call([] { report(Report::Paid); }),
                   .buyTag = TAG_HAPPY_HOUR_BUY});
    logOutcome(Outcome::Bought, kAnalyticsType);
    hideAsBought();
}

}
