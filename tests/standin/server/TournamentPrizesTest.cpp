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

// The rank block's two further entries are the players just above the player's best round, which the round that runs
// counts toward as it goes: they have more diamonds and a better place than it, never fewer.
TEST_F(TournamentPrizes, TheEntriesAboveThePlayerOutscoreTheRoundThatRuns) {
    options.events = {4};
    open();
    logIn();
    const struct {
        std::int64_t best;
        std::int64_t current;
    } cases[] = {{0, 80}, {200, 80}, {0, 0}};
    for (const auto& [best, current] : cases) {
        SCOPED_TRACE(fmt::format("best {}, current {}", best, current));
        account().state("tournament").set("start", now).set("joined", true).set("joined_at", now).set("joins", 1);
        account().state("tournament").set("best", best).set("diamonds", current);
        const Value block = ask("get_dk_info");
        ASSERT_EQ(block["type"].asInt(), 2);
        EXPECT_EQ(block["dk_cur_diamonds"].asInt64(), current);
        EXPECT_EQ(block["dk_best_d"].asInt64(), std::max(best, current));
        EXPECT_GT(block["dk_up_1_d"].asInt64(), std::max(best, current));
        EXPECT_GT(block["dk_up_2_d"].asInt64(), block["dk_up_1_d"].asInt64());
        EXPECT_LT(block["dk_up_1_r"].asInt(), block["dk_best_r"].asInt());
        EXPECT_LT(block["dk_up_2_r"].asInt(), block["dk_up_1_r"].asInt());
    }
}

}
}
