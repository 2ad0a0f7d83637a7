/*
 * Runs the sale and reveal of card packs. A press asks the server for the pack list, whose reply
 * puts up the layout; a chosen pack sends a purchase, and its reply plays the reveal and then
 * passes to the hand-over callback. A free-spin pack joins at the reveal with no purchase before
 * it. Both ways share one layout node and a few flags, and both close the store before the
 * callback runs. The reply handlers have to be registered before the first request.
 */
#include "Themes_free/VududUrer/CardStore.h"

#include "ThemeControls/ThemeControl.h"
#include "Themes_free/VududUrer/ThemeVududUrer.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Header/HeaderNode_f2.h"
#include "UI/Slot/Footer.h"
#include "Utils/Socket.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "dataconfig/themeCardAct_Def.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/Layout.h"
#include "engine/widgets/Control.h"

namespace casino::vudud_urer {
namespace {

constexpr std::string_view kPackInfo = "albums_pack_info", kBuyAlbums = "buy_albums";
constexpr int kStoreZ = 200, kBoxZ = 10, kCardEffectZ = 10, kPacksShown = 3;
constexpr double kBoxLeftOfFirstVersion = 15;
constexpr double kPacksFade = 0.3, kPanelsOut = 170 / 60.0, kCardEvery = 0.5, kCollectIn = 3.6333, kAnswersAt = 4.0333;
constexpr double kParticlesAfter = 2.4, kStoreFade = 0.3, kClosedAfter = 0.4, kFsRevealAfter = 0.25;
constexpr double kWiggle = 10, kTipsAfter = 0.4;
constexpr Color kDimmed{128, 128, 128};

// Indexed by tier minus one, like the two tables below, so a new tier needs an entry in all three.
const char* const kTierGlow[] = {"lan", "yuan", "jin"};
const char* const kRareGlow[] = {"da_lan", "da_zi", "da_jin"};
constexpr Vec2 kRareGlowAt[] = {{0, 22}, {0, 13}, {0, 0}};

// A node that is no Control still gets its tint and just has no touch to switch.
void setPack(Node& pack, bool open) {
    if (const Ref<Control> control = Ref<Node>(&pack).as<Control>()) control->setTouchEnabled(open);
    pack.setColor(open ? Color{255, 255, 255} : kDimmed);
}

}

// The pack number is clamped to the names at hand. Pack 4 gives "5_fen" in version 2, while in any
// other version it is cut to 3 and gives "hong".
std::string boxAnimationOf(int version, int packId) {
    static const char* const kFirst[] = {"lan", "zi", "hong"};
    static const char* const kSecond[] = {"5_lan", "5_zi", "5_hong", "5_fen", "5_jin"};
    if (version == 2) return kSecond[std::clamp(packId, 1, 5) - 1];
    return kFirst[std::clamp(packId, 1, 3) - 1];
}

// The result picks the giftNode layout and, less one, indexes the glow tables, so it has to stay
// within 1 to 3. An id below 1 also falls into tier 1.
int cardTier(int cardId) {
    return cardId <= 60 ? 1 : cardId <= 70 ? 2 : 3;
}

// Two digits are the least width: card 7 gives cardsRes/07.png and card 112 keeps all three
// digits.
std::string getCardsPic(int cardId) {
    return fmt::format("cardsRes/{:02}.png", cardId);
}

void CardStore::initPotpCmd() {
    // Owned by the machine: a reply after it has gone finds no handler to run.
    quor::potp().registerCmd(kPackInfo, machine_.call([this](const Value& reply) { onCmdPackList(reply); }));
    quor::potp().registerCmd(kBuyAlbums, machine_.call([this](const Value& reply) { onCmdBuyAlbums(reply); }));
}

void CardStore::requestOpen() {
    // A pack's rewards are still playing: a second pack would start a chain of its own over them.
    if (machine_.album.cs_showing_price) return;
    // While canTouchOpenStore is true a press sends no request; the timer below sets it back after
    // 1.5 seconds.
    if (!canTouchOpenStore) {
        sendOpenCardStore();
        canTouchOpenStore = true;
    }
    machine_.after(kRequestGuard, [this] { canTouchOpenStore = false; });
}

// The request carries no fields. Its answer arrives at the handler registered for the same command
// name and opens the store there.
void CardStore::sendOpenCardStore() {
    quor::potp().request(kPackInfo, Value::map());
}

void CardStore::onCmdPackList(const Value& reply) {
    showCardStore(reply);
}

void takeDownPaytableTip() {
    if (const Ref<Node> scene = quor::scene())
        if (const Ref<Node> tip = scene->findDescendant<Node>(HeaderNode_f2::kPaytableTip)) tip->removeFromParent();
}

// Shared by the shop and the free-spin reveal. It raises card_store_opening, which keeps a second
// layout from going up, and hides all three panels, so the caller has to show the one it wants.
Ref<Layout> CardStore::putUpLayout(Vec2 at) {
    card_store_opening = true;
    takeDownPaytableTip();
    card_store_node = machine_.add<Layout>({.position = at, .scale = kArtScale, .z = kStoreZ, .name = "card_store"},
                                           machine_.getPic("storegame/cardstore"));
    card_store_node->play(0, 15);
    Node& panel = *card_store_node->child("panel");
    for (const char* name : {"storeNode1", "storeNode2", "collect"})
        panel.child(name)->setVisible(false);
    return card_store_node;
}

// Five packs use storeNode2 and any other count storeNode1, so callers check or fix the count
// first.
Node& CardStore::packPanel(int packs) const {
    return *card_store_node->child("panel")->child(packs == 5 ? "storeNode2" : "storeNode1");
}

// The conditions are tested when the reply arrives, since free spins, auto spin or a reward may
// have begun after the request went out.
void CardStore::showCardStore(const Value& reply) {
    if (machine_.ctl->freewin || machine_.ctl->autoSpin || card_store_opening || machine_.album.cs_showing_price)
        return;
    const Value list = reply["albums_pack_list"];
    const int packs = list.size();
    if (packs != 3 && packs != 5) {
        // A list of another length has no panel; nothing is left up for the player to get out of.
        platform::logLine(platform::LogLevel::Error, fmt::format("card store: {} packs", packs));
        return;
    }
    putUpLayout({400, 225 + quor::winFixY()});
    // Armed once per opening. Choosing a pack uses it up, and the close button looks at it too.
    card_can_open = true;
    Node& panel = packPanel(packs);
    panel.setVisible(true);
    const Coins balance = machine_.shownPoints();
    // The fifth pack closes only when the reply names a gold count and that count is 0. A reply
    // without the field leaves it open.
    const bool goldClosed = packs == 5 && reply.has("albums_gold_left") && reply["albums_gold_left"].asInt() == 0;
    for (int index : range(1, packs)) {
        // Packs count from 1 in the node names, in the reply's list and in the pack_id sent back,
        // so one index serves all three.
        const Ref<Node> pack = panel.child(fmt::format("Gift{}", index));
        const Coins price = list[index]["pack_price"].asInt64();
        pack->descendant<Label>("label_coins")->setText(std::to_string(price));
        const bool open = price < balance && !(index == 5 && goldClosed);
        setPack(*pack, open);
        if (const Ref<Control> control = pack.as<Control>())
            quor::addBtnEvent(control, machine_.call([this, index] {
                // The exchange lets one purchase through per opening: a second tap, on this pack
                // or another, finds false and does nothing.
                if (!std::exchange(card_can_open, false)) return;
                // No spin until the answer: a spin closes the store, and the cards bought would not be revealed.
                // A spin under way keeps its stop button, and its end leaves the footer off.
                buying_ = true;
                if (!machine_.ctl->spinning) machine_.ctl->footer->enableBtns(false);
                sendBuyCardsByIndex(index);
            }));
    }
    panel.child("node_bj")->descendant<Label>("label_coins")->setText(pointText(balance));
    if (packs == 5) {
        const Ref<Control> info = panel.child<Control>("Gift_Open");
        // The sign over the fifth pack shows only while gold is closed.
        info->setVisible(goldClosed);
        info->setSwallowsTouches(true);
        const Ref<Node> tips = info->child("tips");
        tips->setVisible(false);
        quor::addBtnEvent(info,
                          machine_.call(
                              [this, info, tips] {
                                  // A tap may cut a wiggle short at some angle, so the running
                                  // actions stop and the sign is set straight before anything
                                  // else.
                                  info->stopAllActions();
                                  info->setRotation(0);
                                  // A tap while the tip is on view just hides it, without sound or
                                  // wiggle.
                                  if (tips->isVisible()) return tips->setVisible(false);
                                  machine_.playMusic("w_i");
                                  tips->run(act::sequence(act::delay(kTipsAfter), act::show()));
                                  // The five turns take 0.05 + 3 × 0.1 + 0.05 = 0.4 seconds, the
                                  // same as kTipsAfter, so the tip appears as the sign comes to
                                  // rest.
                                  info->run(act::sequence(act::rotateTo(0.05, kWiggle), act::rotateTo(0.1, -kWiggle),
                                                          act::rotateTo(0.1, kWiggle), act::rotateTo(0.1, -kWiggle),
                                                          act::rotateTo(0.05, 0)));
                              },
                              info));
    }
    quor::addBtnEvent(panel.child<Control>("btn_close"), machine_.call([this] {
        // After a pack is chosen the flag is false, so the store can't be closed by this button
        // while the answer is awaited.
        if (card_can_open) closeCardStore();
    }));
}

// Can be called at any time, as the start of a spin does; with no store up it changes nothing. The
// flags and the purchase are read before they are cleared, because they decide what is kept for
// later.
void CardStore::closeCardStore() {
    if (!card_store_opening) return;
    // Only the first spin of a series closes the store under a purchase: its cards are kept for the series' end.
    if (buying_) answerLate_ = true;
    // A free-spin reveal leaves purchase_ empty, so cutting it short keeps nothing here.
    if (revealing_ && purchase_) late_ = purchase_;
    if (card_store_node) card_store_node->removeFromParent();
    card_store_node = {};
    purchase_ = {};
    card_store_opening = false;
    revealing_ = buying_ = false;
}

void CardStore::sendBuyCardsByIndex(int index) {
    quor::potp().request(kBuyAlbums, Value::map({{"pack_id", index}}));
}

void CardStore::onCmdBuyAlbums(const Value& reply) {
    buying_ = false;
    // The store was closed before this answer came. The purchase is kept for takeLatePurchase and
    // the new balance is shown at once. If a store is open again by now, the answer takes the
    // ordinary way below.
    if (std::exchange(answerLate_, false) && !card_store_opening) {
        if (reply.has("error")) return;
        late_ = reply;
        machine_.freshGMValue(reply["albums_balance"].asInt64(), false);
        return;
    }
    // A refused purchase leaves the store with nothing that answers, so it goes. A spin under way gives the footer
    // back as it ends.
    if (reply.has("error")) {
        closeCardStore();
        if (!machine_.ctl->spinning) machine_.ctl->footer->enableBtns(true);
        return;
    }
    // The whole reply goes on to the hand-over, which finds the cards and their rewards in it.
    showGetCard(reply, machine_.call([this, reply] {
        if (handOver_) handOver_(reply);
    }));
}

void CardStore::showGetCard(const Value& record, Callback<> then) {
    if (!card_store_opening || !card_store_node) return;
    machine_.stopMusic("s4");
    // Set before the reveal starts, so that a close during it can keep the purchase as a late one.
    // The music stopped above comes back in finishReveal.
    purchase_ = record;
    reveal(record, std::move(then), true);
}

// Needs the store closed: with one open it returns without running `then`. takeOverEnding closes
// the store first, and finishReveal does so before it calls on to the next pack.
void CardStore::showGetFsCard(const Value& record, Callback<> then) {
    if (card_store_opening) return;
    putUpLayout({400, 225});
    const int packs = albums_version == 2 ? 5 : kPacksShown;
    Node& panel = packPanel(packs);
    panel.setVisible(true);
    // The packs are a backdrop here, so they are dimmed and take no touches.
    for (int index : range(1, packs))
        setPack(*panel.child(fmt::format("Gift{}", index)), false);
    // The shelf stands until the cards come: it shows the balance as the box does.
    panel.child("node_bj")->descendant<Label>("label_coins")->setText(pointText(machine_.shownPoints()));
    machine_.after(kFsRevealAfter, [this, record, then] { reveal(record, then, false); });
}

// Plays the reveal on a fixed timetable. The box starts at once, the collect panel replaces the
// shelf at 2.83 seconds, the cards land at 3.33, 3.83 and 4.33, the collect button fades in from
// 3.63, and both buttons answer from 4.03.
void CardStore::reveal(const Value& record, Callback<> then, bool fromPurchase) {
    const Ref<Layout> store = card_store_node;
    if (!store) return;
    // The footer lies above the store: a spin would close the reveal before its cards reach the album.
    revealing_ = true;
    machine_.ctl->footer->enableBtns(false);
    machine_.playMusic("w_openbox");
    const Vec2 screen = fromPurchase ? Vec2{400 + quor::winFixX(), 225 + quor::winFixY()} : Vec2{400, 225};
    // The box is placed by a screen point, turned into the store's own coordinates because the
    // clip hangs on the store.
    Vec2 at = pointIn(*store, machine_, screen);
    if (albums_version != 2) at.x -= kBoxLeftOfFirstVersion;
    addThemeClip(machine_, store, "c_liwuhe",
                 {.position = at, .z = kBoxZ, .animation = boxAnimationOf(albums_version, record["pack_id"].asInt())});
    store->after(kParticlesAfter, [this, store, at] {
        for (const char* particle : {"c_xiaoliwu_maozi", "c_xiaoliwu_shoutao", "c_xiaoliwu_tangguo"})
            addThemeParticles(machine_, store, fmt::format("particle/{}", particle), {.position = at, .z = kBoxZ});
    });
    Node& panel = *store->child("panel");
    const Ref<Node> packs = panel.child(albums_version == 2 ? "storeNode2" : "storeNode1");
    // The name test leaves the balance plate on the shelf; it goes later with the whole panel.
    for (const Ref<Node>& pack : packs->children())
        if (pack->name().starts_with("Gift")) pack->run(act::fadeOut(kPacksFade));

    const Ref<Node> collect = panel.child("collect");
    const Ref<Control> close = collect->child<Control>("btn_close");
    const Ref<Control> done = collect->child<Control>("btn_collect");
    // Both buttons stay dead until the timetable's last step, so a tap can't end the reveal early.
    close->setTouchEnabled(false);
    done->setTouchEnabled(false);
    store->after(kPanelsOut, [this, store, record, collect, done] {
        Node& shelf = *store->child("panel");
        for (const char* name : {"storeNode1", "storeNode2"})
            if (const Ref<Node> node = shelf.child(name); node->isVisible()) node->run(act::fadeOut(kPacksFade));
        const Coins balance = record["albums_balance"].asInt64();
        collect->child("node_bj")->descendant<Label>("label_coins")->setText(pointText(balance));
        // The machine's box takes the new balance at the same moment as the panel, without a roll.
        machine_.freshGMValue(balance, false);
        collect->setVisible(true);
        collect->setOpacity(0);
        collect->run(act::fadeIn(kPacksFade));
        done->setVisible(false);
    });
    const Value cards = record["albums_gain_cards"];
    // At most three places are filled. A record with two cards fills places 1 and 2.
    for (int place : range(1, std::min(cards.size(), kPacksShown))) {
        const Value card = cards[place];
        store->after(kPanelsOut + place * kCardEvery,
                     [this, place, card, fromPurchase] { addCard(place, card, fromPurchase); });
    }
    store->after(
        kCollectIn,
        [done] {
            done->setVisible(true);
            done->setOpacity(0);
            done->run(act::fadeIn(kPacksFade));
        },
        done);
    store->after(kAnswersAt, [this, close, done, then, fromPurchase] {
        // Either button leaves, even when the other is gone.
        const Callback<> leave = machine_.call([this, close, done, then, fromPurchase] {
            // Both buttons go dead on the first tap, so finishReveal runs once.
            if (close) close->setTouchEnabled(false);
            if (done) done->setTouchEnabled(false);
            finishReveal(then, fromPurchase);
        });
        close->setTouchEnabled(true);
        done->setTouchEnabled(true);
        quor::addBtnEvent(close, leave);
        quor::addBtnEvent(done, leave);
    });
}

// Fills one place of the collect panel. Card 65, for example, has tier 2, so it uses giftNode2,
// the picture cardsRes/65.png and the glow "yuan".
void CardStore::addCard(int place, const Value& card, bool fromPurchase) {
    if (!card_store_node) return;
    const int id = card["id"].asInt();
    const int tier = cardTier(id);
    const int kind = card["ty"].asInt();
    const Ref<Node> slot = card_store_node->child("panel")->child("collect")->descendant(fmt::format("card{}", place));
    const Ref<Layout> shown =
        slot->add<Layout>({.name = "card"}, machine_.getPic(fmt::format("storegame/giftNode{}", tier)));
    // Kind 2 shows node_new together with tag_2, kind 1 node_new alone, and kinds 3 and 4 just
    // their own tag. Another value shows none of them.
    shown->descendant("node_new")->setVisible(kind == 1 || kind == 2);
    shown->descendant("tag_2")->setVisible(kind == 2);
    shown->descendant("tag_3")->setVisible(kind == 3);
    shown->descendant("tag_4")->setVisible(kind == 4);
    shown->descendant<Sprite>("sp")->setPicture(machine_.getPic(getCardsPic(id)));
    const Ref<Node> effects = shown->descendant("ani_node");
    addThemeClip(machine_, effects, "c_liwulizi", {.z = kCardEffectZ, .scale = 1, .animation = kTierGlow[tier - 1]});
    // The table is asked whether it has the id before the entry is read; an unknown card counts as
    // not rare.
    const bool rare = cardsData_Def().has(id) && cardsData_Def()[id].rate;
    // A bought pack sounds for every card, a free-spin pack for the rare ones below, so no card
    // sounds twice.
    if (fromPurchase) machine_.playMusic("w_gift");
    if (rare) {
        addThemeClip(machine_, effects, "c_liwuzhaozi",
                     {.position = kRareGlowAt[tier - 1],
                      .z = kCardEffectZ,
                      .scale = 1,
                      .animation = kRareGlow[tier - 1],
                      .end = ClipEnd::Loop});
        if (!fromPurchase) machine_.playMusic("w_gift");
    }
}

// The flag and the purchase are cleared first. Otherwise closeCardStore would take this finished
// reveal for one cut short and keep it to be shown again.
void CardStore::finishReveal(Callback<> then, bool fromPurchase) {
    revealing_ = false;
    purchase_ = {};
    const Ref<Layout> store = card_store_node;
    // With the layout already gone there is nothing to fade, and the chain goes on at once.
    if (!store) return then();
    store->run(act::fadeOut(kStoreFade));
    // Waits 0.4 seconds, a little longer than the 0.3 second fade. The timer hangs on the machine,
    // because its work removes the store node.
    machine_.after(kClosedAfter, [this, then, fromPurchase] {
        if (fromPurchase) machine_.playMusic("s4");
        // Has to come before `then`, which may reveal the next pack, and showGetFsCard refuses
        // while a store is up.
        closeCardStore();
        then();
    });
}

}
