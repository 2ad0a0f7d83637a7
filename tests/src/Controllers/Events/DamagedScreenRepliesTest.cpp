/*
 * Feeds the client replies whose amounts are too large, negative or no number, and checks that
 * they are read, shown and paid as 0. The replies go in by a push from the server, by a control's
 * own handler or by a direct call to its parser. In the tests that pay, the balance must stay the
 * same while the screen can still be closed.
 */
#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl4.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "Model/User.h"
#include "Utils/CoinFlight.h"
#include "Utils/Stage.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

using tools::json;

// An amount that a damaged reply carries out of range is paid and shown as nothing, and the screen goes on.
class DamagedScreenReplies : public tools::GameTest {};

// Pasted into the JSON as they stand: too low, too high, far beyond any 64-bit integer, and a text
// in place of a number.
constexpr const char* kOutOfRange[] = {"-100000000000000000", "100000000000000000", "1e300", "\"x\""};

TEST_F(DamagedScreenReplies, AnAwardThatIsNoAmountPaysNothing) {
    game.startBare();
    User& user = User::getInstance();
    user.coins = 40000;
    for (const char* amount : kOutOfRange) {
        SCOPED_TRACE(amount);
        StampControl& stamps = StampControl::getInstance();
        // Doubled braces are literal ones for the formatter; the single pair takes the amount.
        game.push("slotstamp_exchange", json(fmt::format(R"({{"exchange_coins": {}}})", amount)));
        EXPECT_EQ(stamps.exchangeData["exchange_coins"], 0) << "the stamp exchange's award";
    }
    // A negative flight is tried directly as well, since it would take 5000 from the balance.
    quor::flyCoinsFrom({}, quor::scene(), -5000);
    EXPECT_EQ(user.coins, 40000) << "coins never fly out of the balance";
}

TEST_F(DamagedScreenReplies, ATournamentPrizeThatIsNoAmountIsShownAndPaidAsNothing) {
    game.toLobby();
    EventControl::getInstance().setEvent(json(R"({"event": 4, "dk_is_in_event": true, "dk_left_time": 900})"));
    // The prize of 1e17 is shown as 0 coins, but its claim is still sent with id 11, so that the
    // server can close it.
    game.push("event_other", json(R"({"event": 4, "type": 4, "collect_list": [
        {"dk_get_coins_id": 11, "coins": 100000000000000000, "dk_cur_rank": 300}]})"));
    game.wait(1.5);
    EXPECT_EQ(game.text("EventClaim4/coins"), "0 Coins");
    const Coins before = game.coins();
    game.back();
    game.wait(4);
    EXPECT_EQ(game.sent("collect_event_bonus"), json(R"([{"event": 4, "dk_get_coins_id": 11}])"));
    EXPECT_EQ(game.coins(), before);
    EXPECT_FALSE(game.sees("EventClaim4"));
}

TEST_F(DamagedScreenReplies, ARewardThatIsNoAmountIsReadAsNothing) {
    game.startBare();
    StampControl& stamps = StampControl::getInstance();
    VIPControl& vip = VIPControl::getInstance();
    for (const char* amount : kOutOfRange) {
        SCOPED_TRACE(amount);
        // {0} puts the same amount in twice, for the album and for its one finished chapter.
        const Value block =
            json(fmt::format(R"({{"st_complete_coins": {0}, "st_full_coins": {0}, "st_full_group": [1]}})", amount));
        const StampParcel parcel = stamps.checkStampData(block);
        EXPECT_EQ(parcel.completeCoins, 0) << "an album's completion";
        ASSERT_EQ(parcel.chapters.size(), 1);
        EXPECT_EQ(parcel.chapters[1].prize, 0) << "a chapter's completion";

        vip.oncmd("vip_bonus_enter", json(fmt::format(R"({{"vip_bonus_coins": {}}})", amount)));
        EXPECT_EQ(vip.getCurVipTicketAndCoins().coins, 0) << "the VIP wheel";
    }
}

}
}
