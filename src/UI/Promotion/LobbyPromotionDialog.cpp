/*
 * Offers one pack in a layout that may instead advertise a feature or an update. tryShow() settles
 * whether the offer may appear and which layout it takes; loadControls() then binds the buttons,
 * picks a link or none, chooses the pack and fills in the texts. A press goes through
 * onBuyPressed() to another app, to the link or to PurchaseControl. The labels, the bonus, the
 * purchase and its tag read pack_, so it has to be chosen before them.
 */
#include "UI/Promotion/LobbyPromotionDialog.h"

#include "Commands.h"
#include "Config.h"
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Promotion/PromotionControl.h"
#include "Controllers/Promotion/PromotionControl_v2.h"
#include "Controllers/Quests/EventControl27.h"
#include "Controllers/Quests/EventControl29.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Model/Amounts.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "Utils/ServerTime.h"
#include "Utils/Socket.h"
#include "shell/Device.h"
#include "shell/Preferences.h"

#include <algorithm>

namespace casino {
namespace {

using Kind = LobbyPromotionDialog::Kind;

constexpr const char* kAttempts = "LOGIN_LOBBY_PROMOTION_CNT";
constexpr std::string_view kAnalyticsType = "1";
constexpr double kTouchAreaScale = 1.7;

std::string layoutIn(std::string_view folder) {
    return fmt::format("{}lobbyPromotion", folder);
}

// These strings go into the purchase's tag through buyTag(), so changing one changes the tag sent
// with a purchase.
std::string_view nameOf(Kind kind) {
    switch (kind) {
    case Kind::newlogin: return "newlogin";
    case Kind::lobby: return "lobby";
    case Kind::quor1: return "quor1";
    case Kind::TimedPromotion: return "TimedPromotion";
    case Kind::freshQuest: return "freshQuest";
    }
    return {};
}

// False when the quest's event is absent, whatever the player's level.
bool isBelowQuestLevel() {
    return EventControl::getInstance().getEvent(EventControl27::kId) &&
           User::getInstance().level < EventControl27::OPEN_LEVEL;
}

Owned<LobbyPromotionDialog> attempt(bool allowed, const std::string& layout, Kind kind, std::optional<int> itemIndex) {
    // Counted ahead of the checks, so an attempt that returns empty counts as well, until
    // cleanLoginShowCnt() sets the number back to 0.
    preferences().setInt(kAttempts, preferences().getInt(kAttempts) + 1);
    // The quest can be advertised by the kind or by the running sale's art, and hideQuor1 holds
    // back both.
    const bool aboutQuest = kind == Kind::quor1 || SaleArt::getInstance().g_saleNameStr == "quor1";
    if (aboutQuest && EventControl29::getInstance().hideQuor1) return {};
    if (!allowed || !LayoutNode::hasLayout(layout)) return {};
    return create<LobbyPromotionDialog>(layout, kind, itemIndex);
}

/// A layout states a setting as the name of a node's first child.
std::string settingOf(const Ref<Node>& holder) {
    return holder && holder->childCount() > 0 ? holder->children().front()->name() : std::string();
}

void moveToOtherApp(const Migration& migration) {
    device().openUrl(migration.storeLink);
    quor::potp().send(
        MOVE_USER_DATA,
        Value::map({{"src_pkg", config().package}, {"dst_pkg", migration.package}, {"duid", device().imei()}}));
}

}

LobbyPromotionDialog::LobbyPromotionDialog(std::string_view layoutPath, Kind kind, std::optional<int> itemIndex)
    : SaleDialog(layoutPath), kind_(kind), itemIndex_(itemIndex) {}

Owned<LobbyPromotionDialog> LobbyPromotionDialog::tryShow(Kind kind, std::optional<int> itemIndex) {
    // A caller that names a row passes even where AUSTRILIA_SWITCH is on; a row left to be drawn
    // does not.
    const bool allowed = itemIndex || !edition().AUSTRILIA_SWITCH;
    if (kind == Kind::quor1)
        return attempt(allowed && !isBelowQuestLevel(), layoutIn("quor1_lobbyPromotion/"), kind, itemIndex);
    return attempt(allowed, layoutIn(saleFolder(SaleSlot::lobbyPromotion)), kind, itemIndex);
}

Owned<LobbyPromotionDialog> LobbyPromotionDialog::tryShow(TimedKind kind) {
    return attempt(true, layoutIn(kind == TimedKind::T1 ? "t1_lobbyPromotion/" : "t2_lobbyPromotion/"),
                   Kind::TimedPromotion, {});
}

bool LobbyPromotionDialog::checkCanShow() {
    return hasLayout(layoutIn(saleFolder(SaleSlot::lobbyPromotion)));
}

void LobbyPromotionDialog::cleanLoginShowCnt() {
    preferences().setInt(kAttempts, 0);
}

StoreItem LobbyPromotionDialog::getItem(std::optional<int> itemIndex) {
    const int row = itemIndex ? *itemIndex : PromotionControl::getLobbyPromotionItemIndex();
    const double sum = User::getInstance().gameSaleRatio.valueOr(row) + economy().LOBBY_THEME_ADD_RATIO;
    const List<double>& steps = economy().LOBBY_THEME_VIP_RATIO;
    // Takes the first step that reaches the sum: with steps of 100, 150 and 200, a sum of 120
    // gives 150. A sum of 250 is above them all and gets the last step, 200; an empty list leaves
    // the sum itself.
    const auto step = std::ranges::find_if(steps, [sum](double bonus) { return bonus >= sum; });
    return quor::getSingleItem(row, step != steps.end() ? *step : steps.valueOr(steps.size(), sum));
}

void LobbyPromotionDialog::loadControls() {
    setName("LobbyPromotionDialog");
    setRoot("bg");
    // The buy buttons come first because bindUpdateButton() and chooseLink() may hide them.
    bindBuyButtons();
    bindCloseButton();
    bindUpdateButton();
    link_ = chooseLink();

    if (kind_ == Kind::TimedPromotion)
        chooseTimedPack();
    else
        choosePack();
    showPack();
    showBonus();
    logView("LobbyPromotion", pack_.price, pack_.coins);

    startSaleClock();
    playLayoutClips();
    addStampBadge(pack_.stamp, artScale());
    blinkTagLight(0.15);
}

void LobbyPromotionDialog::bindBuyButtons() {
    btnBuy_ = control("btn_buy");
    buyNode_ = control("btn_buy_node");
    // The panel covers 1.7 times the button's size at the same spot, so a button 200 wide answers
    // to taps across 340. It takes the button's z order and the button then rises by one, to stay
    // above it.
    const Placement sameSpot{.anchor = btnBuy_->anchor(),
                             .position = btnBuy_->position(),
                             .scale = kTouchAreaScale,
                             .z = btnBuy_->zOrder(),
                             .name = "btn_buy_hidden"};
    btnBuyHidden_ = btnBuy_->parent()->add<Panel>(sameSpot, btnBuy_->size());
    btnBuy_->setZOrder(btnBuy_->zOrder() + 1);
    for (const Ref<Node>& button : {btnBuy_, btnBuyHidden_})
        onBuyButton(button, call([this] { onBuyPressed(); }));
}

void LobbyPromotionDialog::bindCloseButton() {
    // A layout with this marker offers no way to close it here: the button is hidden and going
    // back only makes the click sound.
    if (findControl("migrate")) {
        setShown("btn_close", false);
        return onBack(quor::playClickSound);
    }
    onClose("btn_close", call([this] {
                logOutcome(Outcome::Closed, kAnalyticsType);
                hide();
            }));
}

void LobbyPromotionDialog::bindUpdateButton() {
    if (!findControl("btn_update")) return;
    const bool updates = edition().SHOW_UPDATE_PROMOTION;
    setShown("btn_update", updates);
    onClick("btn_update", closeThen(call([] { device().openUrl(edition().GAME_STORE_LINK); })));
    if (!updates) return;
    // The last two parts are optional, hence the test. The update button stands in for everything
    // hidden here.
    for (const Ref<Node>& part : {btnBuy_, btnBuyHidden_, findControl("pic_value"), findControl("more")})
        if (part) part->setVisible(false);
}

void LobbyPromotionDialog::choosePack() {
    // The later line wins: retIndex replaces the row given to the constructor, and a price setting
    // of 9999 replaces either with row 1. If no row comes from these, getItem() draws one.
    if (const std::optional<int> pageRow = ActivityCenterControl::getInstance().retIndex) itemIndex_ = pageRow;
    if (settingOf(findControl("price")) == "9999") itemIndex_ = 1;
    pack_ = getItem(itemIndex_);
}

void LobbyPromotionDialog::chooseTimedPack() {
    pack_ = PromotionControl_v2::getInstance().getItemData();
    const auto write = [labels = control("timed_promotion")](std::string_view name, const std::string& text) {
        if (const auto label = labels->findChild<Label>(name)) label->setText(text);
    };
    write("label_vip", fmt::format("+{} VIP POINTS", quor::getVipPointByPrice(pack_.price)));
    write("label_sale", fmt::format("+{}%", numberText(pack_.ratio)));
    write("label_coins", FONTS::formatFull(pack_.originCoins));
}

void LobbyPromotionDialog::showPack() {
    Ref<Label> coins = buyNode_->findChild<Label>("label_coins");
    Ref<Label> price = buyNode_->findDescendant<Label>("label_price");
    // Layouts that hide btn_buy_node carry the amounts in two labels right under the root.
    if (!buyNode_->isVisible()) {
        coins = root->findChild<Label>("Font_1");
        price = root->findChild<Label>("Front_2");
    }
    if (coins) coins->setText(FONTS::formatFull(pack_.coins));
    if (price) price->setText(priceText(pack_.price) + "!");
}

void LobbyPromotionDialog::showBonus() {
    // The bonus comes on top of the pack itself, so a ratio of 300 gives 3 + 1 and the picture
    // 4X.png. The limits keep the factor between 1 and 9.
    const int times = wholeWithin(pack_.ratio / 100, 0, 8) + 1;
    const std::string timesPicture = fmt::format("{}{}X.png", folder(), times);
    if (findControl("opentoall_value") && files().exists(timesPicture)) setPicture("opentoall_value", timesPicture);

    const std::string bonus = numberText(pack_.ratio);
    if (findControl("label_value")) return setText("label_value", bonus + "%");
    if (!findControl("pic_value")) return;
    // A ratio of 150 looks for 150.png. Without such a picture the node is hidden, so that the
    // layout's own picture does not contradict the pack.
    if (const std::string picture = folder() + bonus + ".png"; files().exists(picture))
        setPicture("pic_value", picture);
    else
        setShown("pic_value", false);
}

void LobbyPromotionDialog::startSaleClock() {
    const Ref<Label> clock = findControl<Label>("left_time");
    if (!clock) return;
    // The end time is read once, from the label's child, and kept in the callback. Each run works
    // out the time left anew, so late runs do not add up to an error.
    const Callback<> refresh = call([this, clock, end = settingOf(clock)] {
        const std::int64_t left = quor::subServerTime(end);
        clock->setText(quor::parseTime(left));
        for (const Ref<Node>& part : {Ref<Node>(clock), findControl("left_time_bg")})
            if (part) part->setVisible(left > 0);
    });
    // Run at once, or the layout's text would stand for the first half second.
    refresh();
    clock->run(act::forever(act::delay(0.5), refresh));
}

void LobbyPromotionDialog::playLayoutClips() {
    const Ref<Node> holder = findControl("spineNode");
    if (!holder) return;
    for (const Ref<Node>& entry : holder->children())
        playClip(*holder, folder() + entry->name(), {});
}

void LobbyPromotionDialog::show() {
    setPulsing(btnBuy_, true, 1.1 * btnBuy_->scale(), btnBuy_->scale());
    if (buyNode_->parent() == btnBuy_) setPulsing(buyNode_, true, 1.04 * buyNode_->scale(), buyNode_->scale());
    popOpen();
}

void LobbyPromotionDialog::updateTime(std::string_view text) {
    if (const auto clock = findControl<Label>("timed_promotion/label_time")) clock->setText(text);
}

void LobbyPromotionDialog::changeBg(int number) {
    const std::string picture = fmt::format("{}tu/tu_{}.png", folder(), number);
    if (files().exists(picture)) setPicture("bg", picture);
}

void LobbyPromotionDialog::onBuyPressed() {
    // Migration comes before the link and the link before buying, so pack_ is sold only when
    // neither is set.
    if (edition().migration) return moveToOtherApp(*edition().migration);
    if (link_) return link_();
    startPurchase();
}

void LobbyPromotionDialog::startPurchase() {
    const auto paid = [this] {
        logOutcome(Outcome::Bought, kAnalyticsType);
        hideAsBought();
    };
    PurchaseControl::getInstance().buy({.productId = pack_.item, .callback = call(paid), .buyTag = buyTag()});
}

std::string LobbyPromotionDialog::buyTag() const {
    // A ratio of 150 puts 150 right behind the tag, while the other kinds' names are set off by an
    // underscore; showType_ follows without a separator in both.
    if (kind_ == Kind::TimedPromotion) return TAG_PROMOTION_BUY + numberText(pack_.ratio) + showType_;
    return fmt::format("{}_{}{}", TAG_PROMOTION_BUY, nameOf(kind_), showType_);
}

}
