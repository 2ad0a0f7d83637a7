#include "ServerTable.h"

#include <algorithm>

namespace standin {
namespace {

using Leaderboards = ServerTable;

/// The user ids of a ranking's rows, in the order the client numbers them.
List<int> idsOf(const Value& ranking) {
    List<int> ids;
    for (const Value& player : ranking["players"])
        ids.push(player[1].asInt());
    return ids;
}

// The client numbers the rows by their place in the list, so the account's own rank must be its own row's place.
TEST_F(Leaderboards, ThePlayerTakesItsOwnPlaceInTheListAndThoseBelowMoveDown) {
    open();
    logIn();
    // The fifth of the made-up players has a fifth of the best score: a tie at 1,000,000,000.
    const struct {
        Coins coins;
        int rank;
    } cases[] = {{1'000'000'000, 5}, {999'999'999, 6}, {6'000'000'000, 1}};
    for (const auto& [coins, rank] : cases) {
        SCOPED_TRACE(coins);
        account().setCoins(coins);
        const Value current = ask("get_lb_coin", Value::map({{"is_force_refresh", 0}}))["current"];
        EXPECT_EQ(current["rank"].asInt(), rank);
        const List<int> ids = idsOf(current);
        ASSERT_EQ(ids.size(), 150);
        EXPECT_EQ(ids[rank], account().id());
        EXPECT_EQ(std::ranges::count(ids, account().id()), 1);
        EXPECT_EQ(current["players"][rank][2].asInt64(), coins);
        // The made-up player who stood at the own place stands one below it.
        if (rank > 1) EXPECT_EQ(ids[rank - 1], 900'001 + rank - 1);
        EXPECT_EQ(ids[rank + 1], 900'001 + rank);
    }
}

TEST_F(Leaderboards, APlayerOutsideTheListIsNotInItAndOneWithoutAScoreHasNoPlace) {
    open();
    logIn();
    account().setCoins(1'000);
    const Value reply = ask("get_lb_coin", Value::map({{"is_force_refresh", 0}}));
    EXPECT_GT(reply["current"]["rank"].asInt(), 150);
    EXPECT_EQ(std::ranges::count(idsOf(reply["current"]), account().id()), 0);
    EXPECT_EQ(reply["history"]["rank"].asInt(), -1);
    EXPECT_EQ(std::ranges::count(idsOf(reply["history"]), account().id()), 0);
}

// The smallest scores lie furthest below the list: their rank stays within the thousand places past it.
TEST_F(Leaderboards, ACoinOrTwoRanksBelowTheList) {
    open();
    logIn();
    for (const Coins coins : {1, 2}) {
        SCOPED_TRACE(coins);
        account().setCoins(coins);
        const int rank = ask("get_lb_coin", Value::map({{"is_force_refresh", 0}}))["current"]["rank"].asInt();
        EXPECT_GT(rank, 150);
        EXPECT_LE(rank, 1050);
    }
}

// Below the list the places go on down the field's own curve: the best coins score of the week is 5,000,000,000 and
// place n holds a nth of it, so 10,000,000 coins stand at place 500 and half of that at place 1,000.
TEST_F(Leaderboards, BelowTheListALowerScoreNeverRanksHigher) {
    open();
    logIn();
    const struct {
        Coins coins;
        int rank;
    } cases[] = {{20'000'000, 250}, {10'000'000, 500}, {5'000'000, 1000}, {4'000'000, 1050}, {1'000'000, 1050}};
    for (const auto& [coins, rank] : cases) {
        SCOPED_TRACE(coins);
        account().setCoins(coins);
        EXPECT_EQ(ask("get_lb_coin", Value::map({{"is_force_refresh", 0}}))["current"]["rank"].asInt(), rank);
    }
}

}
}
