/*
 * Shows the player's gifts and collects them, with one dialog for players who are not logged in,
 * one for those who are, and a celebration for collecting all at once. The logged-in dialog draws
 * its table straight from GiftControl::getGiftsData; row buttons hand a gift's key to GiftControl,
 * and update events then bring the dialog to reload the table and the count. The table and its
 * slider drive each other, with two flags to stop the echo. The celebration reads its numbers
 * before it asks for the collect, holds the sum as unpaid and adds it to the balance when the
 * player taps.
 */
#include "UI/Social/NewGiftDialog.h"

#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Social/GiftControl.h"
#include "Event/Event.h"
#include "Model/User.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "UI/Social/FriendPicker.h"
#include "UI/common/LazySprite.h"
#include "plugins/Facebook.h"

namespace casino {
namespace {

constexpr const char* kFolder = "new_gift/";
constexpr std::string_view kUnLoginLayout = "new_gift/Layer_collect_nocollect.csb";
constexpr std::string_view kLoginLayout = "new_gift/Layer_nocollect.csb";
constexpr std::string_view kRowLayout = "new_gift/item.csb";
constexpr std::string_view kCollectLayout = "new_gift/Layer_collectCoinsAct.csb";
constexpr const char* kCardFolder = "new_gift/xmas/";
constexpr int kMostCounted = 99;
constexpr Vec2 kRowPlace = {242, 28};
constexpr double kIconSize = 39;
// Tags by which the parts of a reused table cell are found again when it is filled for another
// row.
constexpr int kCardNodeTag = 7301;
constexpr int kRowTag = 7302;
/// Where the no-gift view's send button goes once its invite button is out of the way.
constexpr double kSendShift = 140;
constexpr Vec2 kOutOfSight = {-10'000, -10'000};
/// The celebration's coins reach the header quicker than a reward's.
constexpr double kCelebrationFlyTime = 0.3;

void buttonSound() {
    quor::playMusic("game2");
}

}

// The dialog of a player who is not logged in.

NewGiftDialog_unLogin::NewGiftDialog_unLogin() : LayoutNode(kUnLoginLayout) {}

void NewGiftDialog_unLogin::loadControls() {
    root = control("tuo");
    GiftControl& gifts = GiftControl::getInstance();
    const List<GiftRecord>& house = gifts.getGiftBySystem();
    // Read once and left true after the collect, so the player can still return to the collect
    // view and see the gift marked as collected.
    bHasGift = !house.empty();
    setShown("system", false);
    showGiftNum();
    if (bHasGift) {
        setText("node_gift/label_2", GiftControl::getGiftDescription(house.front()));
        setShown("node_gift/collectBtn", true);
        setShown("node_gift/collected", false);
    }
    showView(bHasGift ? View::Collect : View::Send);

    onClick("node_gift/collectBtn", [this] { collect(); });
    onClick("tuo/collectBtn", [this] {
        if (view_ != View::Collect && bHasGift) showView(View::Collect);
    });
    onClick("tuo/sendBtn", [this] {
        if (view_ != View::Send) showView(View::Send);
    });
    onClick("connectBtn", [this] {
        Facebook::getInstance().login();
        hide();
    });
    onClick("closeBtn", [this] {
        GiftControl::getInstance().closeUI();
        hide();
    });
}

// node_gift is switched apart from the collect view, because it also needs a house gift to show.
void NewGiftDialog_unLogin::showView(View view) {
    view_ = view;
    setShown("tuo/collect", view == View::Collect);
    setShown("node_gift", view == View::Collect && bHasGift);
    setShown("tuo/send", view == View::Send);
}

void NewGiftDialog_unLogin::collect() {
    GiftControl& gifts = GiftControl::getInstance();
    if (gifts.getGiftBySystem().empty()) return;
    // The gift is copied, since collecting can take it out of the list it came from. Whether it
    // was paid is read from that list afterwards: if it is empty the "collected" mark appears, and
    // if not the button stays for another try.
    const GiftRecord gift = gifts.getGiftBySystem().front();
    gifts.collectSystemGift(*this, gift);
    const bool paid = gifts.getGiftBySystem().empty();
    setShown("node_gift/collectBtn", !paid);
    setShown("node_gift/collected", paid);
}

void NewGiftDialog_unLogin::showGiftNum() {
    setShown("tishiBack", GiftControl::getInstance().getGiftsNum() > 0);
}

void NewGiftDialog_unLogin::show() {
    quor::showDialog(*this);
}

void NewGiftDialog_unLogin::hide() {
    quor::closeDialog(*this);
}

// The dialog of a logged-in player.

NewGiftDialog_Login::NewGiftDialog_Login() : LayoutNode(kLoginLayout) {}

void NewGiftDialog_Login::loadControls() {
    root = control("tuo");
    GiftControl& gifts = GiftControl::getInstance();
    // The data is set up before the count and the collect-all state are read from it.
    gifts.initGiftData();
    unCollectFriendsCount = std::min(gifts.getGiftsNum(), kMostCounted);
    const bool canCollectAll = gifts.isOpenCollectAll();
    setShown("btn_collect_all", canCollectAll);
    setShown("btn_collect_lock", !canCollectAll);

    // Invitations go through the send view in every edition, so the no-gift view keeps only its send button.
    const auto invite = control<Control>("NoGiftCollectLayer/invitefriendBtn");
    invite->setEnabled(false);
    invite->setPosition(kOutOfSight);
    const auto send = control("NoGiftCollectLayer/sendgiftBtn");
    send->setPosition(send->position() + Vec2{kSendShift, 0});
    const auto picture = control("nogiftSprite");
    picture->setPosition(picture->position() + Vec2{0, 20});

    onClick("tuo/collectBtn", [this] {
        if (view_ != View::Collect) showView(View::Collect);
    });
    onClick("tuo/sendgiftBtn", [this] {
        if (view_ != View::Send) showView(View::Send);
    });
    onClick("NoGiftCollectLayer/sendgiftBtn", [this] { showView(View::Send); });
    onClick("freeCoinsBtn", [] { create<NewGiftDialog_friends>()->show(); });
    onClick("NoGiftCollectLayer/invitefriendBtn", [this] {
        hide();
        create<NewGiftDialog_fbkinvite>()->show();
    });
    onClick("btn_collect_all", [this] { openCollectAll(); });
    // The lock stands where collect-all is not open; a tap on it leads to the store and closes
    // this dialog.
    onClick("btn_collect_lock", [this] {
        GiftControl::getInstance().openStore();
        hide();
    });
    onClick("closeBtn", [this] {
        GiftControl::getInstance().closeUI();
        hide();
    });
    // Last, because it chooses between the list and the no-gift view by unCollectFriendsCount,
    // which is set above.
    showView(View::Collect);
}

// The listeners hold this dialog, so they are added on entering the scene and taken off in onExit.
// The first event refreshes rows and count in place. The last one also calls showCollectView,
// since the list may have become empty and must then give way to the no-gift view; the count has
// to be updated before that.
void NewGiftDialog_Login::onEnter() {
    LayoutNode::onEnter();
    events::addEventListener(EventNames::NTF_UPDATE_GIFT_VIEW, call([this](const Value&) {
                                 reloadKeepingOffset();
                                 updateCount();
                             }));
    events::addEventListener(EventNames::NTF_UPDATE_GIFT_INVITE_VIEW, call([this](const Value&) {
                                 updateScrollRange();
                                 if (table_) table_->reload();
                             }));
    events::addEventListener(EventNames::NTF_UPDATE_ALL_GIFT_VIEW, call([this](const Value&) {
                                 reloadKeepingOffset();
                                 updateCount();
                                 showCollectView();
                             }));
}

void NewGiftDialog_Login::onExit() {
    for (EventNames name : {EventNames::NTF_UPDATE_GIFT_VIEW, EventNames::NTF_UPDATE_GIFT_INVITE_VIEW,
                            EventNames::NTF_UPDATE_ALL_GIFT_VIEW})
        events::removeEventListenerbyName(name);
    LayoutNode::onExit();
}

void NewGiftDialog_Login::showView(View view) {
    view_ = view;
    setShown("CollectLayer", view == View::Collect);
    setShown("SendGiftLayer", view == View::Send);
    if (view == View::Collect) showCollectView();
}

// The count decides between the list and the no-gift view. The table is built or reloaded only
// when there are gifts to show.
void NewGiftDialog_Login::showCollectView() {
    const bool hasGifts = unCollectFriendsCount > 0;
    setShown("tishiBack", hasGifts);
    setText("tishiBack/counter", std::to_string(unCollectFriendsCount));
    setShown("GiftCollectLayer", hasGifts);
    setShown("NoGiftCollectLayer", !hasGifts);
    if (hasGifts) buildTable();
}

void NewGiftDialog_Login::updateCount() {
    unCollectFriendsCount = GiftControl::getInstance().getGiftsNum();
    setText("tishiBack/counter", std::to_string(unCollectFriendsCount));
    setShown("tishiBack", unCollectFriendsCount != 0);
}

// The table is made once, on the first call that finds data; later calls only reload it. Without
// data nothing is made, and a later showCollectView tries again. The count is asked from
// GiftControl each time, so a reload sees added and removed gifts. build gives a new cell its
// layout, and fill dresses it for a row.
void NewGiftDialog_Login::buildTable() {
    if (table_) return table_->reload();
    if (GiftControl::getInstance().getGiftsData().empty()) return;
    const auto panel = control("GiftCollectLayer/panel");
    table_ = panel->add<TableView>(
        {.anchor = Vec2{0, 0}}, kTableSize, ScrollDirection::Vertical,
        TableSource{.cellLength = kCellHeight,
                    .count = call([] { return GiftControl::getInstance().getGiftsData().size(); }),
                    .build = call([](Node& cell, int) {
                        cell.add<Layout>({.position = kRowPlace, .name = "row"}, kRowLayout)->setTag(kRowTag);
                    }),
                    .fill = call([this](Node& cell, int row) { styleRow(cell, row); })});
    bar_ = control<SliderBar>("GiftCollectLayer/bar");
    bar_->onChange(call([this](double percent) { onSliderMove(percent); }));
    table_->onScroll(call([this] { onTableScroll(); }));
    // After bar_ is set, as this call also decides whether the bar is visible.
    updateScrollRange();
}

void NewGiftDialog_Login::reloadKeepingOffset() {
    if (!table_) return;
    // The offset is taken before the reload and put back after it, so the list does not jump while
    // the player is reading it. The range is renewed in between, so that a scroll report caused by
    // setOffset is measured against the new number of rows.
    const Vec2 offset = table_->offset();
    table_->reload();
    updateScrollRange();
    table_->setOffset(offset);
}

// The range is how far the content reaches beyond the window. If cells were 50 high and the window
// 300, ten rows would give 200, while six would give 0 and hide the bar. A range of 0 or less
// means there is nothing to scroll, and both scroll handlers stop on it.
void NewGiftDialog_Login::updateScrollRange() {
    const int rows = GiftControl::getInstance().getGiftsData().size();
    _tableViewContentSize = kCellHeight * rows - kTableSize.height;
    if (bar_) bar_->setVisible(_tableViewContentSize > 0);
}

// Turns the table's offset into the slider's percentage. With a range of 200, an offset of -200
// gives 0, -50 gives 75 and 0 gives 100. The clamp absorbs an offset outside the range. bTable is
// up while the slider is set, so that onSliderMove does not answer by moving the table again.
void NewGiftDialog_Login::onTableScroll() {
    if (bSlider || !bar_ || _tableViewContentSize <= 0) return;
    const double y = std::clamp(table_->offset().y, -_tableViewContentSize, 0.0);
    const double p = std::abs(y) / _tableViewContentSize * 100;
    bTable = true;
    bar_->setPercent(p > 100 ? 0 : 100 - p);
    bTable = false;
}

// The reverse of onTableScroll: with a range of 200, 75 percent gives -(1 - 0.75) * 200 = -50.
// bSlider keeps the table's own scroll report from setting the slider while the player drags it.
void NewGiftDialog_Login::onSliderMove(double percent) {
    if (bTable || !table_ || _tableViewContentSize <= 0) return;
    bSlider = true;
    table_->setOffset({table_->offset().x, -(1 - percent / 100) * _tableViewContentSize});
    bSlider = false;
}

// Cells are reused, so whatever an earlier gift may have left has to be reset here: picture,
// texts, clicks and visibility. A row the data no longer has is left as it is.
void NewGiftDialog_Login::styleRow(Node& cell, int index) {
    GiftControl& gifts = GiftControl::getInstance();
    if (!gifts.getGiftsData().has(index)) return;
    const GiftRecord gift = gifts.getGiftsData()[index];
    const auto row = cell.childByTag<Layout>(kRowTag);
    const auto find = [&](std::string_view name) { return row->descendant(name); };
    const auto label = [&](std::string_view name, std::string_view text) {
        row->descendant<Label>(name)->setText(text);
    };

    const GiftControl::PlayerPicture picture = GiftControl::getPlayerPicture(gift);
    const auto icon = row->descendant<Sprite>("icon");
    // Drops the downloaded picture of the gift this cell showed before; it would otherwise cover
    // the new one.
    icon->removeAllChildren();
    icon->setPicture(picture.path);
    icon->setFixedSize({kIconSize, kIconSize});
    if (!picture.url.empty())
        icon->add<LazySprite>({.position = icon->size().center()}, picture.url, Size{kIconSize, kIconSize},
                              picture.path);

    // The handlers keep the gift's key, not its row, because rows shift when the list changes.
    const int key = gift.key;
    // These let the table scroll under them, so they make their click themselves.
    const auto bind = [&](std::string_view name, Callback<> action) {
        quor::addBtnEvent(row->descendant<Control>(name), call([action] {
                              buttonSound();
                              action();
                          }));
    };
    bind("btn_collect", call([key] { GiftControl::getInstance().onCollect(key); }));
    bind("btn_collect_red", call([key] { GiftControl::getInstance().onCollect(key); }));
    bind("btn_collect_gift", call([key] { GiftControl::getInstance().onGiftBackAndCollect(key); }));
    bind("btn_gift", call([key] { GiftControl::getInstance().onGiftBack(key); }));
    bind("btn_invite", call([key] { GiftControl::getInstance().onInvite(key, true); }));
    bind("btn_thanks", call([key] { GiftControl::getInstance().onInvite(key, false); }));

    const bool invitation = gift.isInvitation();
    find("node_invite")->setVisible(invitation);
    find("node_collect")->setVisible(!invitation);
    // All six are hidden first, so the branches below only have to name what a gift's state shows.
    for (std::string_view name :
         {"btn_collect", "btn_collect_gift", "btn_collect_red", "btn_gift", "collected", "giftedback"})
        find(name)->setVisible(false);
    label("label_name", invitation ? "Invite " + gift.name : gifts.getFriendName(gift));
    label("label_coin", GiftControl::getGiftDescription(gift));

    const bool isCard = gift.isGiftCard();
    // Called for gifts that are not cards too, and before the return for invitations, so that a
    // card left in a reused cell gets hidden.
    if (gifts.isXmsOpen()) styleGiftCard(cell, gift, isCard);
    if (invitation) return;
    if (isCard) {
        label("label_name", GiftControl::getGiftDescription(gift));
        label("label_coin", "");
        find("collected")->setVisible(gift.bCollect);
    } else if (gift.isHouseGift()) {
        find("btn_collect_red")->setVisible(!gift.bCollect);
        find("collected")->setVisible(gift.bCollect);
    } else if (!gift.bCollect) {
        // An uncollected gift from a friend shows two things. If one was already given back, that
        // is the red collect button and the "giftedback" mark; if not, it is the plain collect
        // button and the one that collects and gives back in one tap.
        find(gift.bGiftBack ? "btn_collect_red" : "btn_collect")->setVisible(true);
        find(gift.bGiftBack ? "giftedback" : "btn_collect_gift")->setVisible(true);
    } else {
        find("collected")->setVisible(true);
        find(gift.bGiftBack ? "giftedback" : "btn_gift")->setVisible(true);
    }
}

// The card's node is made on the cell's first use and then only shown or hidden. It lies at z -1,
// behind the row. The picture's offset undoes the node's own place, 242 - 242 and 28 - 28, so its
// corner meets the corner of the cell.
void NewGiftDialog_Login::styleGiftCard(Node& cell, const GiftRecord& gift, bool isCard) {
    Ref<Node> card = cell.findChildByTag(kCardNodeTag);
    const auto row = cell.childByTag<Layout>(kRowTag);
    if (!card) {
        card = cell.add<Node>({.position = kRowPlace, .z = -1, .name = "giftCardNode"});
        card->setTag(kCardNodeTag);
        card->add<Sprite>({.anchor = Vec2{0, 0}, .position = {-kRowPlace.x, -kRowPlace.y}},
                          std::string(kCardFolder) + "tuo1.png");
        const auto button =
            card->add<Button>({.position = row->descendant("btn_collect_gift")->position(), .name = "btn"},
                              std::string(kCardFolder) + "cx1.png", std::string(kCardFolder) + "cx2.png",
                              std::string(kCardFolder) + "cx1.png");
    }
    card->setVisible(isCard);
    const auto button = card->child<Button>("btn");
    button->setVisible(isCard && !gift.bCollect);
    const int key = gift.key;
    quor::addBtnEvent(button, call([key] {
                          buttonSound();
                          GiftControl::getInstance().onCollect(key);
                      }));
}

void NewGiftDialog_Login::openCollectAll() {
    const auto celebration = create<NewGiftDialog_CollectCoins>();
    // Set before show, because the celebration calls it on closing and can close right after it
    // has opened when there is nothing to collect.
    celebration->event = call([this] {
        unCollectFriendsCount = 0;
        showCollectView();
    });
    celebration->show();
}

void NewGiftDialog_Login::show() {
    quor::showDialog(*this);
}

void NewGiftDialog_Login::hide() {
    quor::closeDialog(*this);
}

// The collect-all celebration.

NewGiftDialog_CollectCoins::NewGiftDialog_CollectCoins() : LayoutNode(kCollectLayout) {}

void NewGiftDialog_CollectCoins::loadControls() {
    root = control("tuo");
    setText("coins", "0");
    setShown("jinbidui", false);
    // Dead and half transparent until startFountain has finished and wakes it.
    const auto button = control<Control>("collectBtn");
    button->setEnabled(false);
    button->setOpacity(128);
    const auto frame = control("proBack");
    frame->add<LoadingBar>({.position = frame->size().center(), .name = "progress"},
                           std::string(kFolder) + "common/jiazai.png", 0);
    onClick("collectBtn", [this] { collect(); });
}

void NewGiftDialog_CollectCoins::show() {
    quor::showDialog(*this);
    // Before collectAllCoins, as the effect reads the number of gifts and their sum, which the
    // collect may change.
    startEffect();
    // The mark before the collect, whose own answer holds what it paid.
    const std::uint64_t collect = User::collectMark();
    GiftControl::getInstance().collectAllCoins();
    unpaid_.hold(total_, collect);
}

void NewGiftDialog_CollectCoins::startEffect() {
    GiftControl& gifts = GiftControl::getInstance();
    giftCount_ = gifts.getGiftsNum();
    // The server pays no more gifts than it still accepts today.
    if (const std::optional<int> left = gifts.chancesLeft()) giftCount_ = std::min(giftCount_, *left);
    setText("collectLabel", fmt::format("{}/{}", 0, giftCount_));
    if (giftCount_ <= 0) {
        // Put off and not called directly, so that show can finish its remaining steps before the
        // dialog closes.
        after(0, [this] { hide(); });
        return;
    }
    total_ = gifts.getTotalCollectCoins();

    control("baoxianggai")->run(act::moveBy(2, {0, 150}));
    LABEL::updateLongTime(control("coins"), 0, total_, 100 / (0.55 * D), 0.55 * D);
    // The last count falls at 0.95 * D, the moment the bar is full. With 5 gifts the label moves
    // on each 0.19 * D.
    const double step = 0.95 * D / giftCount_;
    for (int counted : range(1, giftCount_))
        after(step * counted, [this, counted] { setText("collectLabel", fmt::format("{}/{}", counted, giftCount_)); });
    control("proBack")->child<LoadingBar>("progress")->run(act::progressTo(0.95 * D, 100));
    const auto light = control("panel/light");
    light->setColor({120, 120, 120});
    light->run(act::forever(act::rotateBy(1, 60)));
    after(0.8, [this] { startFountain(); });
}

void NewGiftDialog_CollectCoins::startFountain() {
    constexpr double kInterval = 0.04;
    // Rounded, since the division may land a hair below a whole number and a plain cast would then
    // lose a coin.
    const int coins = static_cast<int>(std::lround(0.8 * D / kInterval));
    for (int coin : range(0, coins - 1))
        after(coin * kInterval, [this] { throwCoin(); });
    const auto front = control("coinFront");
    for (int effect : range(1, 5))
        front->add<Particles>(fmt::format("{}particle/{}.plist", kFolder, effect));
    // One interval after the last coin is thrown. The pile is first set 30 lower and then rises by
    // 30, so it comes to rest where the layout put it, and only now can the player collect.
    after(coins * kInterval, [this] {
        const auto pile = control("jinbidui");
        pile->setPosition(pile->position() - Vec2{0, 30});
        pile->setVisible(true);
        pile->run(act::moveBy(1, {0, 30}));
        const auto button = control<Control>("collectBtn");
        button->setEnabled(true);
        button->setOpacity(255);
    });
}

// Throws one coin along a random arc and removes it after half a second. The spin starts at a
// random picture and wraps around: from 20 it runs 20 to 23, then 1 to 19, so coins in the air do
// not turn in step. With a reach of 90 and a height of 100 the curve bends at (30, 100) and (60,
// 100) and ends at (90, -40), below its start.
void NewGiftDialog_CollectCoins::throwCoin() {
    constexpr int kFrames = 23;
    constexpr double kFrameRate = 24;
    std::vector<std::string> frames;
    const int first = rng().between(1, kFrames);
    for (int frame : range(0, kFrames - 1))
        frames.push_back(fmt::format("{}newcoins/{}.png", kFolder, (first - 1 + frame) % kFrames + 1));
    const auto front = control("coinFront");
    const auto coin = front->add<Sprite>({.scale = 0.3}, frames.front());
    coin->setFlippedX(rng().between(0, 1) == 1);
    coin->run(act::forever(act::animate(frames, 1 / kFrameRate)));
    const double side = rng().between(0, 1) == 1 ? 1 : -1;
    const double reach = rng().between(60, 160) * side;
    const double height = rng().between(60, 140);
    coin->run(act::sequence(act::bezierBy(0.5, {reach / 3, height}, {reach * 2 / 3, height}, {reach, -40}),
                            act::removeSelf()));
}

void NewGiftDialog_CollectCoins::collect() {
    // Only the first tap gets past this, so the held sum is taken and the closing timer started
    // once.
    if (std::exchange(isCollecting, true)) return;
    control<Control>("collectBtn")->setEnabled(false);
    User& user = User::getInstance();
    const Coins paid = unpaid_.take();
    // Filled in before addCoins, so coinsBefore is the old balance and the header can count up
    // from it. The coins are added even when there is no header or nothing to fly.
    const Header::CoinFlight flight{.from = control("jinbi")->worldPosition() - Vec2{25, 0},
                                    .coinsBefore = user.coins,
                                    .amount = paid,
                                    .parent = root,
                                    .time = kCelebrationFlyTime};
    if (const Ref<Header>& header = HeaderControl::getInstance().header; header && paid > 0) header->flyCoins(flight);
    user.addCoins(paid, ShowCoins::Later);
    after(4, [this] { hide(); });
}

void NewGiftDialog_CollectCoins::hide() {
    if (const auto frame = findControl("proBack"))
        if (const auto bar = frame->findDescendant("progress")) bar->setVisible(false);
    if (isHiding) return;
    // Runs before the dialog closes and without a check, so whoever makes the celebration sets it
    // first, as openCollectAll does. The isHiding test above keeps it from running again during a
    // close.
    event();
    quor::closeDialog(*this);
}

}
