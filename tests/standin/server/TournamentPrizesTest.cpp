#include "ServerTable.h"

namespace standin {
namespace {

using TournamentPrizes = ServerTable;

/// The best round's diamonds that rank a player at a place: each five diamonds lift the round one place from 800.
std::int64_t diamondsFor(int place) {
    return std::int64_t{800 - place} * 5;
}

// After the tournament, the login lists the prize of the best round's place, as the introduce dialog's table gives it
// for the first and last place of every row, and nothing beyond place 500.
TEST_F(TournamentPrizes, EveryPlaceIsPaidWhatItsRowOfTheTableLists) {
    options.events = {4};
    open();
    logIn();
    const struct {
        int place;
        Coins coins;
    } cases[] = {{1, 500'000'000}, {2, 20'000'000}, {3, 20'000'000}, {5, 20'000'000}, {6, 5'000'000},
                 {10, 5'000'000},  {11, 5'000'000}, {20, 5'000'000}, {21, 1'000'000}, {100, 1'000'000},
                 {101, 200'000},   {199, 200'000},  {200, 200'000},  {201, 50'000},   {500, 50'000}};
    for (const auto& [place, coins] : cases) {
        SCOPED_TRACE(place);
        account().state("tournament").set("start", now - 2 * 86400).set("best", diamondsFor(place)).set("paid", false);
        Value prize;
        for (const Value& record : logIn()["event_list"])
            if (record["event"].asInt() == 4) prize = record["dk_pop_win"];
        ASSERT_TRUE(prize);
        EXPECT_EQ(prize["dk_cur_rank"].asInt(), place);
        EXPECT_EQ(prize["coins"].asInt64(), coins);
    }
    account().state("tournament").set("best", diamondsFor(501));
    for (const Value& record : logIn()["event_list"])
        if (record["event"].asInt() == 4) EXPECT_EQ(record["dk_pop_win"]["coins"].asInt64(), 0) << "place 501";
}

}
}
