/*
 * Plays out the rewards of one card record, one after another, over the album. handOver holds back
 * the album and the footer, has the new cards drawn and queues the coins owed in held_;
 * checkCardPrice then takes duplicates first, next the sets one by one, and the page last.
 * Duplicates and sets are taken out of the record as they are shown, and each layer's callback
 * calls checkCardPrice with what is left. held_ must keep that same order, since each collected
 * layer takes the front entry. The chain ends in finish, which runs the caller's callback, or in
 * playPage, which goes on to the bonus or free spins instead.
 */
#include "Themes_free/VududUrer/CardRewards.h"
#include "Model/Numbers.h"

#include "ThemeControls/ThemeControl.h"
#include "Themes_free/VududUrer/ThemeVududUrer.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Footer.h"
#include "Utils/CoinFlight.h"
#include "Utils/Effects.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "dataconfig/themeCardAct_Def.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/layout/Layout.h"
#include "engine/particles/Particles.h"
#include "engine/widgets/Control.h"

#include <algorithm>

namespace casino::vudud_urer {
namespace {

constexpr int kLayerZ = 3, kRooms = 8;
constexpr double kTurnAfter = 0.5, kCelebration = 5, kEmbersLinger = 1, kClosedAfter = 0.3;
constexpr double kFireworksAfter = 0.5, kBonusAfter = 2.5, kPageEmptiedAfter = 3.5;
constexpr double kFlightY = 132.5, kDuplicatesOffset = -38;

std::string dollars(Coins coins) {
    return "$" + coinText(coins);
}

}

int setPlaceInPage(int set) {
    const int page = pageOfSet(set);
    // Only the album's own sets take a place: a damaged reply's set can be any number.
    int last = 0;
    for (const CardDef& card : cardsData_Def())
        last = std::max(last, card.set);
    // Counts the sets of the same page up to and including this one: if sets 4 to 6 shared a page,
    // set 5 would give 2. A set of 0 or less gives 0.
    int place = 0;
    for (int each = 1; each <= std::min(set, last); ++each)
        if (pageOfSet(each) == page) ++place;
    return place;
}

void CardRewards::handOver(Value record, Callback<> done) {
    running_ = true;
    done_ = std::move(done);
    machine_.album.cs_showing_price = true;
    machine_.ctl->footer->enableBtns(false);
    machine_.album.addCardsByData(record);
    // Comes after addCardsByData, which stores the new marks: those on the page now turned to are
    // forgotten at once but stay drawn for a few seconds.
    machine_.album.removeNewSatusByPage(machine_.album.curPage());
    // The server has paid them with the pack; the layers pay them to the player when collected.
    held_.clear();
    // An amount that cannot be read is queued as 0 rather than left out, so that the later layers
    // still meet their own entry.
    if (const Value duplicates = record["albums_break_card_reward"])
        held_.emplace_back().hold(replyCoins(duplicates["coins"], "duplicate cards' coins").value_or(0));
    for (const Value& set : record["albums_set_reward"])
        held_.emplace_back().hold(replyCoins(set["albums_set_total_coins"], "set coins").value_or(0));
    checkCardPrice(record);
}

void CardRewards::checkCardPrice(Value record) {
    CardAlbum& album = machine_.album;
    if (const Value duplicates = record["albums_break_card_reward"]) {
        // The callback works on its own copy of the record, from which the duplicates are erased
        // before the next round; left in, they would be shown again without end.
        showComDulLayer(duplicates, machine_.call([this, record]() mutable {
            record.erase("albums_break_card_reward");
            checkCardPrice(record);
        }));
        if (!album.isShow()) album.show();
        return;
    }
    Value sets = record["albums_set_reward"];
    if (!sets.empty()) {
        // Value lists count from 1, so the first set is celebrated and the rest starts at 2. With
        // three sets the record goes on with two, then one, then none, and the page's turn comes.
        const Value reward = sets[1];
        Value rest = Value::list();
        for (int index = 2; index <= sets.size(); ++index)
            rest.push(sets[index]);
        record.set("albums_set_reward", rest);
        celebrateSet(reward, machine_.call([this, record] { checkCardPrice(record); }));
        return;
    }
    // The page reward stays in the record, because nothing calls checkCardPrice again after it.
    if (const Value page = record["albums_page_reward"]) return playPage(page.clone());
    finish();
}

// The chain ends here: the page's bonus and free spins follow, and the bonus's end gives the footer back.
void CardRewards::playPage(const Value& reward) {
    // Runs on timers counted from this call: the page turns at 0 or 0.5 seconds, fireworks come at
    // 0.5, the bonus or free spins at 2.5, and the page is emptied at 3.5, a second after those
    // were started. running_ is cleared and done_ dropped uncalled at once, before the timers have
    // run.
    CardAlbum& album = machine_.album;
    const int page = reward["page_id"].asInt(1);
    // An album just told to open is moving for 0.3 seconds and would refuse the turn, so a closed
    // one gets 0.5 seconds first.
    const double turnAt = album.isShow() ? 0 : kTurnAfter;
    if (!album.isShow()) {
        album.show();
        album.removeNewSatusByPage(page);
    }
    machine_.after(turnAt, [this, page] { machine_.album.toPageByIndex(page, true); });
    machine_.after(kFireworksAfter, [this] {
        machine_.playMusic("w_roomfinish");
        machine_.playPageFireworks();
    });
    machine_.after(kBonusAfter, [this, reward] {
        // A page of the normal layout has no card bonus: its free spins begin at once.
        if (reward["albums_free_type"].asInt(1) == 0) return machine_.toNorFreeSpin(reward);
        machine_.toSpeBonusGame(reward["albums_bonus_game"], machine_.call([this, reward] {
            machine_.album.cs_showing_price = false;
            machine_.toSpeFreeSpin(reward);
        }));
    });
    machine_.after(kPageEmptiedAfter, [this, page] { machine_.album.removeCardsByPage(page); });
    running_ = false;
    done_ = {};
}

void CardRewards::showComDulLayer(const Value& reward, Callback<> then) {
    showLayer("com_dul", reward, 0, std::move(then));
}

void CardRewards::showComSetLayer(const Value& reward, Callback<> then) {
    showLayer("com_set_nor", reward, 0, std::move(then));
}

void CardRewards::showComSetAndDulLayer(const Value& reward, Callback<> then) {
    showLayer("com_set_dul", reward, kDuplicatesOffset, std::move(then));
}

// Adds up the waits before the celebration: 0.5 seconds if the album must open and 0.5 more if it
// must turn, which itself takes 0.4. From closed and on another page the particles start at 1
// second and the layer comes at 1 + 5 = 6.
void CardRewards::celebrateSet(const Value& reward, Callback<> then) {
    CardAlbum& album = machine_.album;
    const int set = reward["set_id"].asInt();
    const int page = pageOfSet(set);
    double at = 0;
    if (!album.isShow()) {
        album.show();
        album.removeNewSatusBySet(set);
        at = kTurnAfter;
    }
    if (album.curPage() != page) {
        machine_.after(at, [this, page] { machine_.album.toPageByIndex(page, true); });
        at += kTurnAfter;
    }
    machine_.after(at, [this, set] {
        machine_.playMusic("w_setwin");
        const Ref<Node> node = machine_.album.setNode(set);
        for (const char* effect : {"c_set_effect1", "c_set_effect2"}) {
            const Ref<Particles> embers =
                addThemeParticles(machine_, node, fmt::format("particle/{}", effect),
                                  {.position = {node->width() / 2, node->height() / 2}, .z = -1});
            // The particles stop after 5 seconds, just as the layer comes, and are removed a
            // second later, so that those already in the air can fade.
            embers->run(act::sequence(act::delay(kCelebration), embers->call([embers] { embers->stop(); }),
                                      act::delay(kEmbersLinger), act::removeSelf()));
        }
    });
    const bool withDuplicates = reward["albums_set_dup_num"].asInt() != 0;
    machine_.after(at + kCelebration, [this, reward, withDuplicates, then] {
        if (withDuplicates)
            showComSetAndDulLayer(reward, then);
        else
            showComSetLayer(reward, then);
    });
}

// Shared by the three reward layers; name picks both the layout and the labels to fill, and offset
// moves the point where the coins start. The amount shown is read from the reply, while the amount
// paid comes from held_, so handOver and this method must read the same fields.
void CardRewards::showLayer(std::string_view name, const Value& reward, double offset, Callback<> then) {
    machine_.stopMusic("s4");
    machine_.playMusic("s3");
    // Over the header and footer too: its shadow dims the whole screen.
    const Ref<Layout> layer = quor::scene()->add<Layout>(
        {.position = {400, 225 + quor::winFixY()}, .scale = kArtScale, .z = kLayerZ, .name = std::string(name)},
        machine_.getPic(fmt::format("storegame/{}", name)));
    quor::exShadow(layer);
    layer->play(0, 95);
    const Ref<Node> panel = layer->child("panel");
    const auto text = [&panel](std::string_view label, std::string value) {
        panel->descendant<Label>(label)->setText(std::move(value));
    };
    Coins paid = 0;
    if (name == "com_dul") {
        text("label_count", std::to_string(reward["break_card_num"].asInt()));
        paid = replyCoins(reward["coins"], "duplicate cards' coins").value_or(0);
    } else {
        const int set = reward["set_id"].asInt();
        paid = replyCoins(reward["albums_set_total_coins"], "set coins").value_or(0);
        if (name == "com_set_nor") {
            text("label_number", std::to_string(setPlaceInPage(set)));
        } else {
            text("label_number_set", std::to_string(setPlaceInPage(set)));
            text("label_number_dul", std::to_string(reward["albums_set_dup_num"].asInt()));
            text("label_coins_dul", dollars(reward["albums_set_dup_coins"].asInt64()));
            text("label_coins_set", dollars(reward["set_coins"].asInt64()));
        }
        const Ref<Node> rooms = panel->descendant("node_room");
        // One colour per album page: only that of the set's page is left visible.
        for (int room : range(1, kRooms))
            rooms->child(fmt::format("color{}", room))->setVisible(room == pageOfSet(set));
    }
    text("label_coins", dollars(paid));
    const Ref<Control> collect = panel->descendant<Control>("btn_collect");
    quor::addBtnEvent(collect, machine_.call(
                                   [this, layer, collect, offset, then] {
                                       // A second press while the coins fly would take the next
                                       // reward's entry from held_ and run the callback twice.
                                       collect->setTouchEnabled(false);
                                       quor::playMusic("game2");
                                       const Coins coins = held_.empty() ? 0 : held_.front().take();
                                       if (!held_.empty()) held_.pop_front();
                                       // With nothing to pay no coins fly, and the layer closes at
                                       // once. For a set with duplicates the flight starts lower,
                                       // at 132.5 - 38 = 94.5.
                                       const double flight =
                                           coins > 0 ? quor::flyCoinsFrom(
                                                           {400 + quor::winFixX(), kFlightY + offset + quor::winFixY()},
                                                           quor::scene(), coins)
                                                     : 0;
                                       // The layer plays its closing frames once the coins have
                                       // landed and is removed 0.3 seconds later; only then does
                                       // the next reward begin.
                                       layer->after(flight, [layer] { layer->play(100, 105); });
                                       // The rewards go on when the layer is gone first.
                                       machine_.after(flight + kClosedAfter, [layer, then] {
                                           if (layer) layer->removeFromParent();
                                           then();
                                       });
                                   },
                                   collect));
}

void CardRewards::finish() {
    machine_.playMusic("s4");
    running_ = false;
    held_.clear();
    machine_.album.cs_showing_price = false;
    machine_.ctl->footer->enableBtns(true);
    // A record without duplicates or sets has opened nothing on its way here, so the album is
    // opened now to show the new cards.
    if (!machine_.album.isShow()) machine_.album.show();
    // Runs last, when the flags are cleared and the footer is back, so a callback that hands over
    // another record starts from a clean state.
    done_.take()();
}

}
