/*
 * Checks gifts between friends and from the house, in the current inbox, the friend pickers and
 * the older controller. Gifts are put straight into the server account's waiting table; the
 * controller then asks for the list, collects or sends back, and the test compares the balance
 * shown here with the account's. Coins are credited at the tap, before the server answers, so many
 * tests delay, lose or ignore messages to see that both balances still meet. Lists count from 1,
 * and the house's daily gift comes before those a test adds.
 */
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Social/GiftControl_v0.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Social/FriendPicker.h"
#include "UI/Social/NewGiftDialog.h"
#include "engine/audio/Audio.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "harness/Tapper.h"
#include "plugins/Facebook.h"
#include "server/Account.h"
#include "server/GameServer.h"

namespace casino {
namespace {

// The friend from whom the added gifts come. Ids of this kind are handled as strings.
constexpr const char* kFriendId = "200000000000001";

class GiftsTest : public tools::GameTest {
protected:
    GiftControl& gifts() { return GiftControl::getInstance(); }

    // Friends and their gifts need the social login; the second gives its answer time to arrive.
    void logIn() {
        Facebook::getInstance().login();
        game.wait(1);
    }

    /// The house's daily gift and `count` gifts from friends, waiting on the server.
    void addFriendsGifts(int count) {
        // The value refers to the account's own table, so a push is on the server at once. A count
        // of 2 adds gifts 101 and 102 with 10,000 coins each.
        Value waiting = game.account().state("gifts").table("waiting");
        for (int index : range(1, count))
            waiting.push(
                Value::map({{"giftid", 100 + index}, {"facebook_id", kFriendId}, {"type", "coin"}, {"count", 10'000}}));
    }

    void openDialog() {
        // The list is asked for and awaited before the dialog is shown, so the dialog opens on the
        // gifts the server holds now.
        gifts().getGiftList(true);
        game.wait(1);
        gifts().show();
        game.wait(1);
    }

    // The controller's calls take a gift's key, not its place in the list. Rows count from 1, and
    // with the house's gift in row 1 the first friend's gift is in row 2.
    int keyOfRow(int row) { return gifts().getGiftsData()[row].key; }
};

TEST_F(GiftsTest, EachHouseGiftIsCollectedOnceByItsOwnRow) {
    game.toLobby();
    logIn();
    // Adds a second house gift with the id -1. The two share id and sender, so only the key tells
    // them apart.
    Value waiting = game.account().state("gifts").table("waiting");
    waiting.push(
        Value::map({{"giftid", -1}, {"facebook_id", "vevudazez"}, {"type", "promotion_gift"}, {"count", 5000}}));
    openDialog();
    ASSERT_EQ(gifts().getGiftsNum(), 2);
    const Coins before = game.coins();

    // Three collects of the same row pay once.
    for (int tap = 0; tap < 3; ++tap)
        gifts().onCollect(keyOfRow(2));
    game.wait(1);
    EXPECT_EQ(game.coins(), before + gifts().getGiftsData()[2].count);
    EXPECT_EQ(gifts().getGiftsNum(), 1);
    // The other house gift stays open although its id is the same as that of the one just taken.
    EXPECT_FALSE(gifts().getGiftsData()[1].bCollect);

    gifts().onCollect(keyOfRow(1));
    game.wait(1);
    EXPECT_EQ(gifts().getGiftsNum(), 0);
    // The balance here and the server's agree once both gifts are gone.
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_TRUE(game.account().state("gifts")["waiting"].empty());
}

TEST_F(GiftsTest, ACollectThatCannotReachTheServerPaysNothing) {
    game.toLobby();
    logIn();
    addFriendsGifts(1);
    openDialog();
    const Coins before = game.coins();
    // With the connection down, the collect must neither credit coins nor mark the row, so that
    // the gift can be taken later.
    game.drop();
    gifts().onCollect(keyOfRow(2));
    EXPECT_EQ(game.coins(), before);
    EXPECT_FALSE(gifts().getGiftsData()[2].bCollect);
    // Time for the game to connect again before the second attempt.
    game.wait(10);
    gifts().onCollect(keyOfRow(2));
    game.wait(1);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(GiftsTest, AGiftSentBackReachesTheFriendsAccountOnce) {
    standin::Account& buddy = game.server().accounts().create();
    // The server finds the receiving account by this id, so it must be that of the gifts' sender.
    buddy.record().set("facebook_id", kFriendId);
    game.toLobby();
    logIn();
    addFriendsGifts(2);
    openDialog();

    // Both rows are from the same friend. The first call collects and sends back; the second finds
    // the friend already served and sends nothing more.
    gifts().onGiftBackAndCollect(keyOfRow(2));
    gifts().onGiftBack(keyOfRow(3));
    game.wait(1);
    // One request with one receiver, for both calls together.
    EXPECT_EQ(game.sent("send_gift"), tools::json(R"([[{"facebook_id": "200000000000001", "type": "coin"}]])"));
    // The row whose own call sent nothing carries the sent mark too.
    EXPECT_TRUE(gifts().getGiftsData()[3].bGiftBack);
    const Value received = buddy.state("gifts")["waiting"];
    ASSERT_EQ(received.size(), 1);
    // The gift in the friend's account names the player as its sender.
    EXPECT_EQ(received[1]["facebook_id"], "100000000000001");
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A friend who has had the player's gift today gets no second one, so the inbox offers none and says it is sent.
TEST_F(GiftsTest, AFriendSentToTodayIsNotOfferedASendBack) {
    standin::Account& buddy = game.server().accounts().create();
    buddy.record().set("facebook_id", kFriendId);
    game.toLobby();
    logIn();
    // The list of friends sent to goes with the day it was kept for, so both are set.
    game.account().state("gifts").set("day", standin::serverDay(game.server().now()));
    game.account().state("gifts").set("sent_to", Value::list({kFriendId}));
    addFriendsGifts(1);
    openDialog();

    ASSERT_EQ(gifts().getGiftsData()[2].facebook_id, kFriendId);
    EXPECT_TRUE(gifts().getGiftsData()[2].bGiftBack) << "shown with the sent-back mark and a plain collect";
    // Even the call that sends back and collects must leave the friend's account untouched.
    gifts().onGiftBackAndCollect(keyOfRow(2));
    game.wait(1);
    EXPECT_TRUE(game.sent("send_gift").empty());
    EXPECT_TRUE(buddy.state("gifts")["waiting"].empty());
}

// The records start afresh when an account is linked; a gift list already on its way is still the one shown.
TEST_F(GiftsTest, AListAnsweredAfterTheRecordsStartAfreshIsKept) {
    game.toLobby();
    logIn();
    game.account().state("gifts").set("day", standin::serverDay(game.server().now()));
    game.account().state("gifts").set("sent_to", Value::list({kFriendId}));
    addFriendsGifts(2);
    // The answer now takes a second. The step lets the request go out, the records are cleared
    // half a second later, and the answer arrives after that.
    game.link().latency = 1;
    gifts().getGiftList(true);
    game.step();
    game.wait(0.5);
    LoginControl::getInstance().cleanAllDataInstance();
    game.wait(2);
    game.link().latency = 0;
    // The house's 20,000 and two friends' 10,000.
    EXPECT_EQ(gifts().getTotalCollectCoins(), 40'000);
    gifts().show();
    game.wait(1);
    // The answer's friends already served today must survive the clearing as well as its gifts.
    ASSERT_EQ(gifts().getGiftsData()[2].facebook_id, kFriendId);
    EXPECT_TRUE(gifts().getGiftsData()[2].bGiftBack) << "the friend sent to today is shown as sent";
}

// The server answers in order: a list asked for before a collect still holds the gift that the collect took.
TEST_F(GiftsTest, AListAskedForBeforeACollectOffersItsGiftNoMore) {
    game.toLobby();
    logIn();
    addFriendsGifts(1);
    openDialog();
    ASSERT_EQ(gifts().getGiftsNum(), 2);
    game.link().latency = 1;
    // The list is asked for first and the collect follows while its answer is on the way, so that
    // answer still holds the friend's gift.
    gifts().getGiftList(true);
    game.step();
    gifts().onCollect(keyOfRow(2));
    game.wait(2);
    game.link().latency = 0;
    // Closing and showing again builds the rows from the stored list, where a gift wrongly brought
    // back would appear.
    gifts().closeUI();
    gifts().show();
    game.wait(1);
    EXPECT_EQ(gifts().getGiftsNum(), 1);
    // Both rows are collected, the one already taken included; paying it twice would part the
    // balance here from the server's.
    for (int row : range(1, 2))
        gifts().onCollect(keyOfRow(row));
    game.wait(1);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_TRUE(game.account().state("gifts")["waiting"].empty());
}

// A collect whose answer is lost on a connection that stays up was heard all the same: a list asked for after it is
// the server's word, and shows the gifts that came since.
TEST_F(GiftsTest, AListAskedForAfterACollectWhoseAnswerWasLostShowsTheNewGifts) {
    game.toLobby();
    logIn();
    addFriendsGifts(1);
    // Set before the dialog opens in each test that taps btn_collect_all.
    User::getInstance().last_purchase = 1;
    openDialog();
    // The server handles such a request and only its answer is lost, unlike an ignored request,
    // which it never hears. The second element of a request is its name.
    game.link().loses = [](const Value& request, const std::vector<Value>&) {
        return request[1] == "collect_gift_coin";
    };
    game.tap("btn_collect_all");
    game.wait(NewGiftDialog_CollectCoins::D);
    game.tap("collectBtn");
    game.wait(5);
    game.link().loses = nullptr;
    // Makes sure that the case is the intended one: one answer was lost, and the server had taken
    // the gifts.
    ASSERT_EQ(game.link().lost.count("collect_gift_coin"), 1U);
    ASSERT_TRUE(game.account().state("gifts")["waiting"].empty());
    EXPECT_EQ(game.coins(), game.account().coins());

    game.account().state("gifts").table("waiting").push(
        Value::map({{"giftid", 201}, {"facebook_id", kFriendId}, {"type", "coin"}, {"count", 10'000}}));
    gifts().closeUI();
    // Opening the dialog asks for a new list, later than the collect, so its gifts count as new
    // and are not held back.
    openDialog();
    EXPECT_EQ(gifts().getGiftsNum(), 1) << "the friend's new gift is offered";
    EXPECT_GT(gifts().gift_chance_today, 0);
    // The new gift has to pay here and on the server alike.
    gifts().onCollect(keyOfRow(1));
    game.wait(1);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_TRUE(game.account().state("gifts")["waiting"].empty());
}

// A gift whose collect the server never heard, on a connection that stays up, was paid here at the tap: a list asked
// for after it still holds it, so what was paid goes back and the gift is offered again, to be paid once.
TEST_F(GiftsTest, AGiftWhoseCollectAListShowsUntakenIsGivenBackAndOfferedAgain) {
    game.toLobby();
    logIn();
    addFriendsGifts(1);
    openDialog();
    const Coins before = game.account().coins();
    // The server never hears this collect, while the connection stays up and gives the game no
    // sign of it.
    game.link().ignored.insert("collect_gift_coin");
    gifts().onCollect(keyOfRow(2));
    game.wait(1);
    game.link().ignored.clear();
    // The tap has paid the 10,000 here, though the server still has the gift.
    EXPECT_EQ(game.coins(), before + 10'000);
    gifts().closeUI();
    openDialog();
    ASSERT_EQ(gifts().getGiftsNum(), 2) << "the untaken gift is offered again";
    // The new list still holds the gift, which shows the collect was never made: the 10,000 are
    // taken off again and the gift is offered once more.
    EXPECT_EQ(game.coins(), before) << "what the tap paid goes back";
    // Both keys are read before the first collect, so a change to the list in between cannot make
    // the second one miss.
    for (const int key : {keyOfRow(1), keyOfRow(2)})
        gifts().onCollect(key);
    game.wait(1);
    // 20,000 from the house and 10,000 from the friend, paid by the server once each.
    EXPECT_EQ(game.account().coins(), before + 30'000) << "the house's gift and the friend's";
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_TRUE(game.account().state("gifts")["waiting"].empty());

    // The balance of an entry agrees.
    game.enter(10001);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A player who is not logged in to the social network collects the first of two alike house gifts, and the answer is
// lost: a list that still holds the other shows the collect taken, and nothing goes back.
TEST_F(GiftsTest, AHouseGiftCollectedBesideAnAlikeOneIsKeptWhenItsAnswerIsLost) {
    game.toLobby();
    gifts().getGiftList(true);
    game.wait(1);
    Value waiting = game.account().state("gifts")["waiting"];
    ASSERT_EQ(waiting.size(), 1);
    // The copy has the same id and content as the first, so the two gifts cannot be told apart.
    waiting.push(waiting[1].clone()); // yesterday's and today's
    gifts().getGiftList(true);
    game.wait(1);
    ASSERT_EQ(gifts().getGiftBySystem().size(), 2);
    const Coins before = game.account().coins();
    game.link().loses = [](const Value& request, const std::vector<Value>&) {
        return request[1] == "collect_gift_coin";
    };
    gifts().show();
    game.wait(1);
    game.tap("node_gift/collectBtn");
    game.wait(1);
    game.link().loses = nullptr;
    // The server did pay the 20,000, although the game never got the answer.
    ASSERT_EQ(game.account().coins(), before + 20'000);
    gifts().getGiftList(true);
    game.wait(1);
    // The list still holds a gift with the collected one's id. One is left of two, so the collect
    // counts as taken and the coins stay.
    EXPECT_EQ(gifts().getGiftBySystem().size(), 1);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A machine's entry asked for after the unheard collect brought a balance without the gift: nothing more goes back.
TEST_F(GiftsTest, AGiftWhoseCollectAnEntrysBalanceHasTakenBackIsNotGivenBackTwice) {
    game.toLobby();
    logIn();
    addFriendsGifts(1);
    openDialog();
    const Coins before = game.account().coins();
    game.link().ignored.insert("collect_gift_coin");
    gifts().onCollect(keyOfRow(2));
    game.wait(1);
    game.link().ignored.clear();
    // The entry brings the server's balance, which lacks the gift, so the 10,000 credited at the
    // tap are gone already.
    game.enter(10001);
    EXPECT_EQ(game.coins(), before);
    game.leave();
    gifts().closeUI();
    openDialog();
    ASSERT_EQ(gifts().getGiftsNum(), 2);
    // The list shows the gift untaken, but a second deduction would leave 10,000 too few.
    EXPECT_EQ(game.coins(), before);
    for (const int key : {keyOfRow(1), keyOfRow(2)})
        gifts().onCollect(key);
    game.wait(1);
    // Offered again, the gift is paid this time, together with the house's.
    EXPECT_EQ(game.account().coins(), before + 30'000);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(GiftsTest, CollectAllCountsThenPaysTheTotalOnce) {
    game.toLobby();
    logIn();
    addFriendsGifts(2);
    User::getInstance().last_purchase = 1;
    openDialog();
    game.tap("btn_collect_all");
    // Waits as long as the dialog takes to count the gifts up, here three: the house's and two
    // friends'.
    game.wait(NewGiftDialog_CollectCoins::D);
    EXPECT_EQ(game.text("collectLabel"), "3/3");
    game.tap("collectBtn");
    // The second tap must not pay the total again.
    game.tap("collectBtn");
    game.wait(5);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_FALSE(game.sees("collectLabel"));
    EXPECT_TRUE(game.sees("NoGiftCollectLayer"));
}

// A gift whose amount is no amount pays and shows nothing, and many large ones add up to no more than an amount.
TEST_F(GiftsTest, GiftsOfDamagedAmountsCountAsNoCoins) {
    game.toLobby();
    logIn();
    Value list = Value::list();
    // Two negative amounts and one far beyond any balance; each is to count as 0, so the total
    // stays 0.
    for (const double count : {-1e17, 1e300, -1.0})
        list.push(Value::map(
            {{"giftid", list.size() + 101}, {"facebook_id", kFriendId}, {"type", "coin"}, {"count", count}}));
    // The list is added to further down, and the clone keeps those additions out of this first
    // answer.
    game.reply("get_gift_list", Value::map({{"gift_list", list.clone()}}));
    gifts().getGiftList(true);
    game.wait(1);
    EXPECT_EQ(gifts().getTotalCollectCoins(), 0);
    // Each of these amounts is valid by itself, but a hundred of them pass the largest amount, so
    // the total is held there.
    for (int index = 1; index <= 100; ++index)
        list.push(Value::map({{"giftid", list.size() + 101},
                              {"facebook_id", kFriendId},
                              {"type", "coin"},
                              {"count", Value::kLargestAmount - 1}}));
    game.reply("get_gift_list", Value::map({{"gift_list", list}}));
    gifts().getGiftList(true);
    game.wait(1);
    EXPECT_EQ(gifts().getTotalCollectCoins(), Value::kLargestAmount);
}

TEST_F(GiftsTest, CollectAllPaysOnceWhenTheServersBalanceComesBeforeTheTap) {
    game.toLobby();
    logIn();
    addFriendsGifts(2);
    User::getInstance().last_purchase = 1;
    openDialog();
    // Noted before the collect, so that the pushed balance and the tap are measured together.
    const Coins before = game.coins();
    game.tap("btn_collect_all");
    game.wait(NewGiftDialog_CollectCoins::D);
    // The server paid as the celebration opened, and its balance reaches the lobby before the player collects.
    game.push("add_coins", Value::map({{"coins", game.account().coins()}}));
    game.wait(1);
    game.tap("collectBtn");
    game.wait(5);
    // The pushed balance already includes the 40,000, and the tap on the button must not add them
    // a second time.
    EXPECT_EQ(game.coins(), before + 20'000 + 2 * 10'000);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(GiftsTest, CollectAllTakesTheServersBalanceForAGiftTheListDidNotShow) {
    game.toLobby();
    logIn();
    addFriendsGifts(1);
    User::getInstance().last_purchase = 1;
    openDialog();
    // A friend's gift reaches the server after the list that the dialog shows.
    game.account().state("gifts").table("waiting").push(
        Value::map({{"giftid", 201}, {"facebook_id", kFriendId}, {"type", "coin"}, {"count", 10'000}}));
    const Coins before = game.coins();
    // The dialog knows the house's gift and one friend's, so it shows 30,000; the server takes
    // everything waiting, the later gift too.
    game.tap("btn_collect_all");
    game.wait(NewGiftDialog_CollectCoins::D);
    EXPECT_EQ(game.text("coins"), FONTS::formatFull(20'000 + 10'000));
    game.tap("collectBtn");
    game.wait(5);
    // The server has paid 40,000, which is 10,000 more than shown, and the balance here must
    // follow it.
    EXPECT_EQ(game.account().coins(), before + 20'000 + 2 * 10'000);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A list that arrives while the dialog is open gives the same gifts new rows; a row collected from the dialog
// still takes its gift off the list that collect-all counts.
TEST_F(GiftsTest, ARowCollectedAfterTheListCameAgainIsNotCountedByCollectAll) {
    game.toLobby();
    logIn();
    // A second house gift with the same id and the same amount as the daily one, so only the keys
    // keep them apart.
    game.account().state("gifts").table("waiting").push(
        Value::map({{"giftid", -1}, {"facebook_id", "vevudazez"}, {"type", "daily_gift"}, {"count", 20'000}}));
    User::getInstance().last_purchase = 1;
    openDialog();
    const Coins before = game.coins();
    // Asks for the list again under the open dialog, so the same gifts arrive a second time before
    // one of them is collected.
    gifts().getGiftList(true);
    game.wait(1);
    gifts().onCollect(keyOfRow(1));
    game.tap("closeBtn");
    game.wait(1);
    gifts().show();
    game.wait(1);
    game.tap("btn_collect_all");
    game.wait(NewGiftDialog_CollectCoins::D);
    // One of the two is taken already, so collect-all counts 20,000 and not 40,000.
    EXPECT_EQ(game.text("coins"), FONTS::formatFull(20'000));
    game.tap("collectBtn");
    game.wait(5);
    // Each gift has been paid once: one by its row, the other by collect-all.
    EXPECT_EQ(game.account().coins(), before + 2 * 20'000);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(GiftsTest, CollectAllCountsAFreeSpinGiftAsNoCoins) {
    game.toLobby();
    logIn();
    addFriendsGifts(1);
    // The count of 5 on this gift means spins. Added as coins it would make the total 30,005.
    game.account().state("gifts").table("waiting").push(
        Value::map({{"giftid", 300}, {"facebook_id", kFriendId}, {"type", "freespin"}, {"count", 5}}));
    User::getInstance().last_purchase = 1;
    openDialog();
    const Coins before = game.coins();
    game.tap("btn_collect_all");
    game.wait(NewGiftDialog_CollectCoins::D);
    EXPECT_EQ(game.text("coins"), FONTS::formatFull(20'000 + 10'000));
    game.tap("collectBtn");
    game.wait(5);
    // The balance rises by the coin gifts alone.
    EXPECT_EQ(game.coins(), before + 20'000 + 10'000);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Counts the click sounds started since the last call. Taking the list of sounds empties it, so a
// call whose result is dropped serves as a reset.
int clicksHeard() {
    const std::vector<std::string> started = audio().takeStarted();
    return static_cast<int>(std::ranges::count(started, std::string("audio/game2.mp3")));
}

TEST_F(GiftsTest, EachTapOnAButtonOrARowButtonClicksOnce) {
    game.toLobby();
    logIn();
    addFriendsGifts(1);
    openDialog();
    // The close button comes last, because the others are gone once the dialog has closed.
    for (const char* button : {"tuo/sendgiftBtn", "tuo/collectBtn", "btn_collect", "closeBtn"}) {
        // Drops the sounds from before the tap.
        clicksHeard();
        game.tap(button);
        EXPECT_EQ(clicksHeard(), 1) << button;
    }
}

TEST_F(GiftsTest, PastTheDaysLimitAGiftStaysUnpaidAndIsNotCreditedHere) {
    game.toLobby();
    logIn();
    addFriendsGifts(1);
    openDialog();
    game.account().state("gifts").set("collected", 50); // every accept of the day is spent
    // The spent day is known here only once a new list has come, which sets the chances left to 0.
    gifts().getGiftList(true);
    game.wait(1);
    ASSERT_EQ(gifts().gift_chance_today, 0);
    const Coins before = game.coins();
    gifts().onCollect(keyOfRow(2));
    game.wait(1);
    // Nothing may be paid at the tap, since the server would not pay it either; the row stays
    // uncollected.
    EXPECT_EQ(game.coins(), before);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_FALSE(gifts().getGiftsData()[2].bCollect);
}

TEST_F(GiftsTest, CollectAllCountsAndCreditsOnlyTheGiftsLeftToAcceptToday) {
    game.toLobby();
    logIn();
    addFriendsGifts(2);
    User::getInstance().last_purchase = 1;
    gifts().getGiftList(true);
    game.wait(1);
    game.account().state("gifts").set("collected", 49); // one accept is left: the house's gift, first in the list
    // Opening asks for the list again, and with 49 of the day's 50 accepts spent it brings one
    // chance.
    openDialog();
    ASSERT_EQ(gifts().gift_chance_today, 1);
    const Coins before = game.coins();
    game.tap("btn_collect_all");
    game.wait(NewGiftDialog_CollectCoins::D);
    // Three gifts are waiting, but only the one that can still be accepted is counted.
    EXPECT_EQ(game.text("collectLabel"), "1/1");
    game.tap("collectBtn");
    game.wait(5);
    EXPECT_EQ(game.coins(), before + 20'000);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_EQ(game.account().state("gifts")["waiting"].size(), 2) << "the friends' gifts wait for tomorrow";
}

TEST_F(GiftsTest, ASecondCloseWithinHalfAMinuteRefreshesTheList) {
    game.toLobby();
    // Reading the sent requests also clears them, so the lists asked for at the start do not count
    // below.
    game.sent("get_gift_list");
    // The closes fall at 0, 20 and 40 seconds. Each follows the one before by less than 30, yet
    // only one list is asked for: the second close refreshes, and the third starts a new pair.
    for (double wait : {20.0, 20.0, 0.0}) {
        gifts().closeUI();
        game.wait(wait);
    }
    EXPECT_EQ(game.sent("get_gift_list").size(), 1);
}

TEST_F(GiftsTest, SearchMatchesBracketsAndPercentSignsAsText) {
    game.toLobby();
    logIn();
    gifts().initFriendsData();
    const int all = gifts().getCurrentFriends().size();
    ASSERT_GT(all, 1);
    // A copy of the name, because the searches below rebuild the list it comes from.
    const std::string firstName = gifts().getCurrentFriends().front().first_name;
    // Bracket and percent sign have a meaning in search patterns; taken as plain text they match
    // no friend. The result says whether the text has changed, so the same text again gives false.
    EXPECT_TRUE(gifts().setSearchText("(%", false, GiftControl::FriendList::Playing));
    EXPECT_TRUE(gifts().getCurrentFriends().empty());
    EXPECT_FALSE(gifts().setSearchText("(%", false, GiftControl::FriendList::Playing));
    std::string first = firstName;
    // The name in capitals still finds its friend, so case does not matter.
    std::ranges::transform(first, first.begin(), ::toupper);
    EXPECT_TRUE(gifts().setSearchText(first, true, GiftControl::FriendList::Playing));
    EXPECT_LT(gifts().getCurrentFriends().size(), all);
    gifts().cleanSearchText();
    EXPECT_EQ(gifts().getCurrentFriends().size(), all);
}

TEST_F(GiftsTest, EmptyingTheSearchShowsEveryFriendAgain) {
    game.toLobby();
    logIn();
    gifts().initFriendsData();
    const int all = gifts().getCurrentFriends().size();
    ASSERT_TRUE(gifts().setSearchText("(%", false, GiftControl::FriendList::Playing));
    ASSERT_TRUE(gifts().getCurrentFriends().empty());
    // An empty text is a change like any other: it returns true and brings the whole list back.
    EXPECT_TRUE(gifts().setSearchText("", false, GiftControl::FriendList::Playing));
    EXPECT_EQ(gifts().getCurrentFriends().size(), all);
    EXPECT_EQ(gifts().getSearchText(), "");
}

}
}

namespace casino {
namespace {

// Logs in and fills the friend lists of the gift controller, which the picker dialogs below show
// and change.
class FriendPickersTest : public tools::GameTest {
protected:
    void SetUp() override {
        tools::GameTest::SetUp();
        game.toLobby();
        Facebook::getInstance().login();
        game.wait(1);
        // The invitable friends are asked for separately after the login. Both lists must have
        // arrived before the controller takes its records from them.
        Facebook::getInstance().getInvitableFriends();
        game.wait(1);
        GiftControl::getInstance().initFriendsData();
    }

    // A reference to the controller's own list, so a size or mark read after a tap is the one the
    // dialog has just changed.
    static List<FacebookFriend>& playing() { return GiftControl::getInstance().getCurrentFriends(); }
    static List<FacebookFriend>& invitable() { return GiftControl::getInstance().getCurrentInviteFriends(); }
};

TEST_F(FriendPickersTest, AToggledFriendStaysOutOfTheGiftAndTheSelectAllMark) {
    create<NewGiftDialog_friends>()->show();
    game.wait(1);
    // The picker opens with every friend selected, so a tap on one takes it out.
    ASSERT_TRUE(FriendPicker::isSelectAll(playing()));
    game.tap("btn_select");
    game.wait(0.5);
    EXPECT_FALSE(FriendPicker::isSelectAll(playing()));
    EXPECT_FALSE(game.sees("searchAllBtn/all"));
    game.tap("sendBtn");
    game.wait(1);
    const Value sent = game.sent("send_gift");
    ASSERT_EQ(sent.size(), 1);
    // The friends who were sent a gift have left the list and only the deselected one remains. The
    // request holds all friends but that one.
    EXPECT_EQ(playing().size(), 1);
    EXPECT_EQ(sent[1].size() + 1, Facebook::getInstance().getFriends().size());
}

TEST_F(FriendPickersTest, TheInvitePickerCountsItsRewardAndEmptiesOnInviting) {
    create<NewGiftDialog_fbkinvite>()->show();
    game.wait(1);
    const int all = invitable().size();
    EXPECT_EQ(game.text("label_num"), std::to_string(all));
    // The reward shown is the number of selected friends times the reward for each.
    EXPECT_EQ(game.text("label_coin"), FONTS::format(all * NewGiftDialog_fbkinvite::kRewardPerFriend));

    // With everyone selected the button clears the selection, and the next tap selects all again,
    // so the invitation goes to everyone.
    game.tap("btn_select");
    game.wait(0.5);
    EXPECT_EQ(game.text("label_num"), "0");
    game.tap("btn_select");
    game.tap("btn_send");
    game.wait(1);
    EXPECT_TRUE(invitable().empty());
    EXPECT_EQ(game.text("label_num"), "0");
    EXPECT_EQ(game.sent("invite_friends").size(), 1);
}

TEST_F(FriendPickersTest, AnInviteSlotTogglesOnATapAndADragOnlyScrolls) {
    create<NewGiftDialog_fbkinvite>()->show();
    game.wait(1);
    const auto selected = [] { return std::ranges::count_if(invitable(), &FacebookFriend::bSelected); };
    ASSERT_GE(invitable().size(), 1);
    const Vec2 slot = game.centerOf("item_1");
    game.press(slot);
    // Twelve moves of 2 units drag the finger 24 units from where it was pressed, enough to be
    // taken as scrolling.
    for (int step = 1; step <= 12; ++step)
        game.move(slot + Vec2{0, 2.0 * step});
    game.release();
    game.wait(0.5);
    EXPECT_EQ(selected(), invitable().size()) << "a drag is no tap";

    // The slot's place is looked up again, because the drag may have moved it.
    game.tap(game.centerOf("item_1"));
    game.wait(0.5);
    EXPECT_EQ(selected(), invitable().size() - 1);
    EXPECT_EQ(game.text("label_num"), std::to_string(invitable().size() - 1));
}

TEST_F(FriendPickersTest, TypingNarrowsTheListAndSelectsAllOfIt) {
    create<NewGiftDialog_fbkinvite>()->show();
    game.wait(1);
    // Copied before typing, which narrows the list and may remove its first friend.
    const std::string name = invitable().front().first_name;
    game.tap("text_input");
    game.type(name.substr(0, 2));
    game.wait(0.5);
    EXPECT_FALSE(invitable().empty());
    // Each friend left must contain the typed letters and be selected, so an invitation now
    // reaches just those found.
    for (const FacebookFriend& record : invitable()) {
        EXPECT_NE(record.name.find(name.substr(0, 2)), std::string::npos);
        EXPECT_TRUE(record.bSelected);
    }
}

}
}

namespace casino {
namespace {

// Tests the older gift controller, which has its own dialog and needs the res/gift art. It is
// fetched through older() and not through GiftControl::getInstance().
class OlderGiftsTest : public tools::GameTest {
protected:
    // Finds the older controller among the current controllers or creates it there. The address of
    // the static char serves as its key: it is the same on each call and shared with no other
    // object.
    GiftControl_v0& older() {
        static char slot = 0;
        Controllers& all = Controllers::current();
        if (Object* found = all.find(&slot)) return static_cast<GiftControl_v0&>(*found);
        return static_cast<GiftControl_v0&>(all.add(&slot, new GiftControl_v0));
    }

    // Puts the gifts behind the house's own on the server, loads the list and shows the dialog
    // with the given number of chances left.
    void open(const Value& gifts, int chances) {
        game.toLobby();
        game.install("res/gift");
        Facebook::getInstance().login();
        game.wait(1);
        Value waiting = game.account().state("gifts").table("waiting");
        for (const Value& gift : gifts)
            waiting.push(gift);
        older().getGiftList(true);
        game.wait(1);
        // Set after the list has come, so that its answer cannot replace the number, and before
        // the dialog builds its rows from it.
        older().gift_chance_today = chances;
        older().show();
        game.wait(1);
    }

    /// The row key of the first gift in the list with that server id.
    int keyOf(const Value& giftid) {
        const List<GiftRecord>& gifts = older().giftList();
        // House gifts share the id -1, so this finds only the first of them; tests with two house
        // gifts use their keys directly. Without a match the result is -1.
        const auto found = std::ranges::find(gifts, giftid, &GiftRecord::giftid);
        return found == gifts.end() ? -1 : found->key;
    }
};

TEST_F(OlderGiftsTest, EachTapOnAButtonClicksOnce) {
    open(Value::list(), 10);
    const Ref<Node> header = game.find("collectgift");
    clicksHeard();
    // A point given in the header's own coordinates, 50 from its left edge and at half its height.
    game.tap(header->toWorld({50, header->size().height / 2}));
    EXPECT_EQ(clicksHeard(), 1) << "the send tab's part of the collect tab's header";
    // Into the friends' tab, back to the send tab by the close button, and the invitation.
    for (const char* button : {"senfreecoins", "cha", "sendfreespins"}) {
        game.wait(1);
        clicksHeard();
        game.tap(button);
        EXPECT_EQ(clicksHeard(), 1) << button;
    }
}

TEST_F(OlderGiftsTest, TheClearButtonShowsEveryFriendAgain) {
    open(Value::list(), 10);
    const int all = older().getCurrentFriends().size();
    // A text that no friend matches empties the list first, so the next call has something to
    // bring back.
    older().setSearchText("(%", false);
    ASSERT_TRUE(older().getCurrentFriends().empty());
    older().setSearchText("", true);
    EXPECT_EQ(older().getCurrentFriends().size(), all);
}

TEST_F(OlderGiftsTest, TheNewerArtChoosesTheNewerController) {
    game.toLobby();
    // The cast gives null for a controller that is not the older one; here the lobby runs without
    // res/gift installed.
    EXPECT_EQ(dynamic_cast<GiftControl_v0*>(&GiftControl::getInstance()), nullptr);
}

// A gift's answer brings the server's balance from before an hourly bonus collected while it was on its way, and above
// ours by a purchase whose answer was lost: the raise to it keeps the bonus, which was paid at the tap.
TEST_F(OlderGiftsTest, AGiftsBalanceFromBeforeAnHourlyCollectKeepsTheBonusPaidAtItsTap) {
    constexpr Coins kLostPurchase = 3'000'000;
    open(tools::json(R"([{"giftid": 8, "facebook_id": "200000000000002", "type": "coin", "count": 10000}])"), 1);
    LobbyFooterControl& footer = LobbyFooterControl::getInstance();
    // What must remain at the end: the balance, the gift's 10,000, the purchase and the hourly
    // bonus. The bonus is read now, before it is collected.
    const Coins expected = game.coins() + 10'000 + kLostPurchase + *footer.specialBonus;
    // Only the server's account gets the purchase, as if its answer had never arrived here.
    game.account().addCoins(kLostPurchase);
    // Eight seconds keep the gift's answer on its way while the dialog is closed and the bonus is
    // collected.
    game.link().latency = 8;
    older().collect(keyOf(8));
    game.back();
    // The promotion dialog may lie over the footer; it is closed whenever it can be reached, until
    // the bonus button can be tapped.
    game.waitUntil([this] {
        if (tools::isWithinReach(game.find("LobbyPromotionDialog/bg/btn_close")))
            game.tap("LobbyPromotionDialog/bg/btn_close");
        return tools::isWithinReach(game.find("collect_regular"));
    });
    game.tap("collect_regular");
    // Longer than the delay, so the older balance has arrived after the bonus was paid.
    game.wait(12);
    game.link().latency = 0;
    EXPECT_EQ(game.sent("collect_special_bonus").size(), 1);
    EXPECT_EQ(game.coins(), expected);
    EXPECT_EQ(game.account().coins(), expected);
}

TEST_F(OlderGiftsTest, AFreeSpinGiftSendsNothingButUsesTheLastChance) {
    open(tools::json(R"([{"giftid": 7, "facebook_id": "200000000000001", "type": "freespin", "count": 5},
                         {"giftid": 8, "facebook_id": "200000000000002", "type": "coin", "count": 10000}])"),
         1);
    const Coins before = game.coins();
    // Clears the requests recorded so far, so that the check below sees only what this gift sends.
    game.sent("collect_gift_coin");
    older().collect(keyOf(7));
    game.wait(1);
    EXPECT_TRUE(game.sent("collect_gift_coin").empty());
    // The free spins used the only chance without a request, so the coin gift after them pays
    // nothing, not even for a moment.
    EXPECT_EQ(older().gift_chance_today, 0);
    EXPECT_EQ(game.coins(), before);
    older().collect(keyOf(8));
    EXPECT_EQ(game.coins(), before);
}

TEST_F(OlderGiftsTest, TheBackKeyFromTheThemeChooserLeavesTheLobbyToThePlayer) {
    open(tools::json(R"([{"giftid": 7, "facebook_id": "200000000000001", "type": "freespin", "count": 5}])"), 10);
    older().collect(keyOf(7));
    game.wait(1);
    // Collecting free spins opens the choice of a machine; the back key must close it and leave no
    // layer that blocks the lobby.
    ASSERT_TRUE(game.showsPicture("gift/1.png")) << "the theme chooser";
    game.back();
    game.wait(1);
    EXPECT_FALSE(game.showsPicture("gift/1.png"));
    game.tap("background/liwu");
    game.wait(1);
    EXPECT_TRUE(game.sees("closeBtn")) << "the footer's gift button answers again";
}

TEST_F(OlderGiftsTest, EachHouseGiftIsCollectedByItsOwnRow) {
    // The server's daily gift comes first, then a promotion: both carry the house's id -1.
    open(tools::json(R"([{"giftid": -1, "facebook_id": "vevudazez", "type": "promotion_gift", "count": 5000}])"), 10);
    // A reference to the live list: it shrinks with the collect, which is why the daily gift can
    // be checked below.
    const List<GiftRecord>& gifts = older().giftList();
    ASSERT_EQ(gifts.size(), 2);
    ASSERT_EQ(gifts[2].count, 5000);
    EXPECT_TRUE(game.showsText("sent you 20,000 coins!"));
    const Coins before = game.coins();

    // Collected by key, since a search by the id -1 would find the daily gift in front of it.
    older().collect(gifts[2].key);
    // Before the reply, which sets the balance to the server's.
    EXPECT_EQ(game.coins(), before + 5000);
    game.wait(1);
    EXPECT_TRUE(game.showsText("sent you 20,000 coins!")) << "the daily gift's row stays";
    ASSERT_EQ(gifts.size(), 1);
    EXPECT_EQ(gifts[1].count, 20'000);
}

TEST_F(OlderGiftsTest, AListAskedForBeforeACollectOffersItsGiftNoMore) {
    open(tools::json(R"([{"giftid": 8, "facebook_id": "200000000000002", "type": "coin", "count": 10000}])"), 10);
    game.link().latency = 1;
    older().getGiftList(true);
    // Sends the list request on its way before the collect, so its answer still holds gift 8.
    game.step();
    older().collect(keyOf(8));
    game.wait(2);
    game.link().latency = 0;
    // The older list drops a collected gift altogether, so its key is no longer found.
    EXPECT_EQ(keyOf(8), -1);
    if (keyOf(8) != -1) older().collect(keyOf(8));
    game.wait(1);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(OlderGiftsTest, NoChanceLeftShowsEveryRowAsComeBackTomorrow) {
    open(tools::json(R"([{"giftid": 8, "facebook_id": "200000000000002", "type": "coin", "count": 10000}])"), 0);
    // With no chance left a row shows the note in place of its collect button, although the server
    // would still pay the gift.
    EXPECT_TRUE(game.sees("tocollect"));
    EXPECT_FALSE(game.showsPicture("gift/sendgifts/collect1.png"));
}

TEST_F(OlderGiftsTest, AGiftBackTakesEveryGiftBackButtonOfThatFriend) {
    open(tools::json(R"([{"giftid": 7, "facebook_id": "200000000000001", "type": "coin", "count": 10000},
                         {"giftid": 8, "facebook_id": "200000000000001", "type": "coin", "count": 10000}])"),
         10);
    // Gift 8 is from the same friend, so one gift sent back removes the button from both rows.
    older().giftback(keyOf(7));
    game.wait(1);
    EXPECT_EQ(game.sent("send_gift").size(), 1);
    EXPECT_FALSE(game.showsPicture("gift/sendgifts/giftback.png"));
    // The other row has lost only its send-back button and can still be collected.
    older().collect(keyOf(8));
    game.wait(1);
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
