/*
 * Checks how recipes turn into spins: where symbols land, what a result sends, what is paid and
 * when, and how rounds, choices, bonuses, respins, jackpots and meters go on from one request to
 * the next. The first tests play small recipes on the fixture's machine, mostly through play(),
 * spin() and enter(). The later ones open the server's own machines by id, push an episode or a
 * board onto server->forced() and send batch_spin themselves. Order matters there: log in, enter
 * the machine, add coins, force, then spin. Values and Lists count from 1, so ["list"][1] is the
 * first spin of a batch.
 */
#include "ServerTable.h"
#include "server/slots/Spin.h"

#include <gmock/gmock.h>

namespace standin {
namespace {

using testing::HasSubstr;
using Episodes = ServerTable;

// A board is a list of reels, each a list of symbols, so the result has one count per reel, from
// the left. The key may be a name such as "s" or a number such as 9, as the board holds both.
List<int> countsByReel(const Value& board, const Value& key) {
    List<int> counts;
    for (const Value& reel : board)
        counts.push(static_cast<int>(std::ranges::count(reel, key)));
    return counts;
}

TEST_F(Episodes, PhrasesPlaceSymbolsWhereTheySay) {
    // Filling with 4 to 9 keeps any other `s` off the board, so the counts come from the phrase
    // alone.
    play("play: {fill: 4..9}");
    // `reels 15` means reels 1 and 5, while `1-3` is a range. With `tall 3`, 2 s are two stacks of
    // three. More symbols than there is room for are cut: 9 s on one reel leave 3. A stack s/x/s
    // counts as one placement and puts down two s.
    const std::pair<const char*, List<int>> cases[] = {
        {"3 s reels 1-3", {1, 1, 1, 0, 0}},
        {"4 s reels 15", {2, 0, 0, 0, 2}},
        {"2 s reels 24 tall 3", {0, 3, 0, 3, 0}},
        {"all s rows 1-2 reels 5", {0, 0, 0, 0, 2}},
        {"3 s line", {1, 1, 1, 0, 0}},
        {"9 s reels 3", {0, 0, 3, 0, 0}},
        {"1 s/x/s reels 2", {0, 2, 0, 0, 0}},
    };
    for (const auto& [phrase, counts] : cases)
        EXPECT_EQ(countsByReel(spin(Value::map({{"place", phrase}}))["item_list"], "s"), counts) << phrase;
}

TEST_F(Episodes, AChangedBoardIsSentAsBeforeAndPaidAsAfter) {
    // The board is written row by row. After the change the middle row reads 3 w 3 on the only
    // line, which pays 25. `2|2` draws between two equal values, so $m is 2 whatever the draw.
    play(R"(
play: {lines: 1}
episodes:
  wolves:
    board: [". . . . .", "3 7 3 8 9", ". . . . ."]
    change: all w over 7 rows 2
    let: {m: 2|2}
    multiply: $m
    wild_multiply: 3
    send: {symbol_update_to_wild: $changed0, theme_win_multiple: $m, prizes: [2 of 5x, end]}
)");
    const Value result = spin("wolves");
    // item_list goes by reel, then row: the middle of reel 2 still shows the 7 from before the
    // change.
    EXPECT_EQ(result["item_list"][2][2], 7);
    // Positions sent to the client count from 0, so reel 2, row 2 is [1, 1].
    EXPECT_EQ(result["symbol_update_to_wild"], json("[[1, 1]]"));
    EXPECT_EQ(result["theme_win_multiple"], 2);
    // `5x` is five total bets of 1000, and `2 of` repeats it; a plain word passes through as it
    // is.
    EXPECT_EQ(result["prizes"], json(R"([5000, 5000, "end"])"));
    // Both multipliers apply, the second because the winning line goes through the wild: 25 * 2 *
    // 3 = 150 total bets.
    EXPECT_EQ(result["total_win"], 25 * 2 * 3 * kTotalBet);
}

TEST_F(Episodes, ARoundHoldsItsWildsCountsAndFollowsItsScript) {
    // `then` scripts the rounds in order: the first gets a wild on reel 2 and two s, the second
    // one s. `set` clears the marks when the series starts, and each round adds the s it counts.
    play(R"(
play: {fill: plain, state: {marks: 0}, resume: {marks: $marks}}
episodes:
  free_spins:
    free_spins: 3
    set: {marks: 0}
    round: {expand: w, hold: w, add: {marks: $count.s}, send: {marks: $marks}}
    then: [{place: [1 w reels 2, 2 s reels 45]}, {place: 1 s reels 1}]
)");
    spin("free_spins");
    // The wild is sent as it landed, one cell high. Its expanded form, three cells, shows only in
    // the next round, where it is held.
    EXPECT_EQ(countsByReel(spin()["item_list"], "w")[2], 1);
    const Value second = spin();
    EXPECT_EQ(countsByReel(second["item_list"], "w")[2], 3);
    // 2 s from the first round and 1 from the second. Entering the machine again brings the count
    // back through `resume`.
    EXPECT_EQ(second["marks"], 3);
    EXPECT_EQ(enter()["marks"], 3);
    // This is the third and last free spin. The paid spin after it must have no wild left on reel
    // 2.
    spin("lose");
    EXPECT_EQ(countsByReel(spin("lose")["item_list"], "w")[2], 0);
}

TEST_F(Episodes, OneThatBelongsToARoundBringsThatRoundAbout) {
    play();
    // The forced episode can happen only during free spins, so the server first plays the episode
    // that starts them and keeps the forced one for the next spin.
    EXPECT_EQ(spin("free_spins_again")["episode"], "free_spins");
    EXPECT_EQ(spin()["episode"], "free_spins_again");
    EXPECT_EQ(enter()["free_spins"], 9);
}

TEST_F(Episodes, AChoiceIsAnsweredOnceAndNeverLost) {
    // Weight 0 keeps the duel from being drawn by chance; here it comes only when forced.
    play(R"(
episodes:
  free_spins: false
  duel: {weight: 0, choice: {1: {grant: 2}, 2: {free_spins: 1, send: {picked: $value}}}}
)");
    spin("duel");
    const Value pick = json(R"({"theme_id": 1, "value": 2})");
    EXPECT_EQ(ask("theme_fs_cmd", pick), json(R"({"theme_id": 1, "value": 2, "picked": 2, "free_spins": 1})"));
    // The same pick again gets nothing, since the first answer has settled the choice.
    EXPECT_FALSE(ask("theme_fs_cmd", pick)["free_spins"]);
    spin();
    // This duel is left unanswered. Entering the machine settles it with option 1, whose grant
    // gives the 2 free spins seen below.
    spin("duel");
    EXPECT_EQ(enter()["free_spins"], 2);
}

TEST_F(Episodes, ABonusIsPaidOnCollectOnceAndAtTheServersAmount) {
    play();
    // Each game pays what its picks reach. In the first, 500 and `2 picks` use up the count of 2,
    // the extra picks reach 300 and `end`, and 900 stays closed: 800. In the second, `all` opens
    // everything, so `end` stops nothing: 100 + 250. In the third, one pick of 2x is 2000, times
    // 3. The wheel pays its own 7x.
    const std::pair<const char*, Coins> cases[] = {
        {R"({"count": 2, "items": [500, "2 picks", 300, "end", 900]})", 800},
        {R"({"count": 3, "items": ["all", 100, "end", 250]})", 350},
        {R"({"count": 1, "items": ["2x", "9x"], "multiple": 3})", 6000},
        {R"({"wheel": 4, "pays": "7x"})", 7000},
    };
    for (const auto& [game, coins] : cases) {
        const Value result = spin(Value::map({{"bonus", json(game)}}));
        // What the game pays is for the server's use and is not sent with the spin.
        EXPECT_FALSE(result["bonus_game"]["pays"]);
        const Value entry = enter();
        EXPECT_EQ(entry["bonus_game_coins"], coins) << game;
        // The prize is announced on entry but not yet in the balance; it is booked on collect.
        EXPECT_EQ(entry["coins"], result["coins"]);

        const Value claim =
            Value::map({{"bonus_game_id", result["bonus_game"]["bonus_game_id"]}, {"bonus_game_coins", 1e9}});
        // The claim names 1e9 coins, yet the server books its own amount, and the second claim
        // adds nothing.
        ask("collect_bonus_game_coins", claim);
        ask("collect_bonus_game_coins", claim);
        EXPECT_EQ(account().coins(), result["coins"].asInt64() + coins);
    }
}

// A 9 on the first board is worth 1 total bet and one that lands later 2; a full board adds 1000.
// `series` says how many land in each round. `grand` takes over everything from `respin` but fills
// the board and is paid on the spin.
constexpr const char* kRespinMachine = R"(
play: {symbols: 9, respin: {land: 10, cash: {9: [1, 2]}, full: 1000x}}
episodes:
  respin: {place: 6 9, win: 0, extra: 1x, respin: {series: [1, 0, 0, 2]}}
  grand: {like: respin, respin: {series: full, paid: spin}}
)";

TEST_F(Episodes, ARespinEndsAfterThreeMissesAndWaitsForItsCollect) {
    play(kRespinMachine);
    const Coins before = account().coins();
    const Value result = spin("respin");
    // The extra 1x, the six placed symbols at 1 each and the 1 + 2 landed ones at 2 each: 13 total
    // bets.
    const Coins total = (1 + 6 * 1 + 3 * 2) * kTotalBet;
    // Four rounds from the series and then three misses. The two zeros inside the series do not
    // end it, because the 2 that land next start the count of misses again.
    EXPECT_EQ(result["theme_respin"].size(), 7);
    EXPECT_EQ(countsByReel(result["theme_respin"][7], 9), countsByReel(result["item_list"], 9));
    // Only the bet has been taken so far; even the extra waits for the collect.
    EXPECT_EQ(result["coins"], before - kTotalBet);
    EXPECT_EQ(enter()["respin_all_win"], total);

    // The amount in the message is not what is paid, and sending it twice pays once.
    ask("collect_respin_win", json(R"({"theme_id": 1, "str_respin_win": "1"})"));
    ask("collect_respin_win", json(R"({"theme_id": 1, "str_respin_win": "1"})"));
    EXPECT_EQ(account().coins(), before - kTotalBet + total);
    EXPECT_FALSE(enter()["respin_all_win"]);
}

TEST_F(Episodes, ARespinWithoutACollectMessageIsPaidOnTheSpin) {
    play(kRespinMachine);
    const Coins before = account().coins();
    const Value result = spin("grand");
    // Six placed symbols leave 9 of the 15 cells to fill: 1 + 6 + 18 + 1000 = 1025 total bets, all
    // within total_win.
    EXPECT_EQ(result["total_win"], (1 + 6 * 1 + 9 * 2 + 1000) * kTotalBet);
    EXPECT_EQ(result["coins"], before - kTotalBet + result["total_win"].asInt64());
    EXPECT_FALSE(result["respin_all_win"]);
    EXPECT_FALSE(enter()["respin_all_win"]);
}

TEST_F(Episodes, ARespinPaidAsABonusIsThatBonusesPrizeAndIsCollectedOnceEitherWay) {
    // With `paid: bonus` the prize is stored as the bonus game's value. The respin has its own
    // grid, filled with 8, so no symbol counts from the start and only the 1 + 2 that land pay.
    constexpr const char* kBoard = R"(
play: {symbols: 9, respin: {grid: [5, 3], fill: [8], land: 10, cash: {9: [1, 2]}, paid: bonus}}
episodes:
  board: {win: 0, bonus: {game_type: 3, pays: 0}, respin: {series: [1, 0, 0, 2]}}
)";
    for (const char* collect : {"collect_bonus_game_coins", "collect_respin_win"}) {
        SCOPED_TRACE(collect);
        play(kBoard);
        const Coins before = account().coins();
        const Value result = spin("board");
        const Coins prize = 3 * 2 * kTotalBet;
        EXPECT_EQ(result["bonus_game"]["bonus_value"], prize);
        EXPECT_FALSE(result["respin_all_win"]);
        EXPECT_EQ(result["coins"], before - kTotalBet);
        // One payload holds the fields of both messages, so the loop changes nothing but the
        // command. Both amounts are 1, and the server still pays its 6 total bets.
        const Value payload = Value::map({{"theme_id", 1},
                                          {"str_respin_win", "1"},
                                          {"bonus_game_id", result["bonus_game"]["bonus_game_id"]},
                                          {"bonus_game_coins", 1}});
        ask(collect, payload);
        ask(collect, payload);
        EXPECT_EQ(account().coins(), before - kTotalBet + prize);
        EXPECT_FALSE(enter()["bonus_game_id"]);
    }
}

std::string lockedGrandMachine(std::string_view grandBets) {
    // fmt turns doubled braces into single ones; the lone pair is where the table of bets goes in.
    return fmt::format(R"(
play: {{symbols: 9, respin: {{land: 10, cash: {{9: [1, 2]}}, full: 1000x, paid: spin}}, grand_bets: {}}}
episodes:
  grand: {{place: 6 9, win: 0, respin: {{series: full}}}}
)",
                       grandBets);
}

TEST_F(Episodes, AFullBoardPaysTheGrandOnlyFromTheBetThatUnlocksItAtEntry) {
    const Coins cash = (6 * 1 + 9 * 2) * kTotalBet, grand = 1000 * kTotalBet;
    // A veteran is level 60; the first table locks the grand for the test's bet from level 50 on.
    struct Case {
        int economy;
        Coins win;
    };
    for (const Case& test : {Case{0, cash}, Case{2, cash + grand}}) {
        SCOPED_TRACE(test.economy);
        // The rows of a table go by level, and a row holds until the next one: level 60 falls
        // under 50 and needs 1,000,000. Economy 2 reads the second table, where a bet of 1 is
        // enough.
        open(lockedGrandMachine("{first: {1: 1, 50: 1000000}, second: {1: 1}}"));
        logIn(Value::map({{"use_new_number", test.economy}}));
        enter();
        EXPECT_EQ(spin("grand")["total_win"], test.win);
    }

    // Entered while locked, a level that unlocks it changes nothing until the machine is entered again.
    open(lockedGrandMachine("{first: {1: 1000000, 61: 1}}"));
    logIn();
    enter();
    // The level is changed behind the server's back, in the middle of a visit; the spin still uses
    // what was settled at entry.
    account().record().set("level", 61);
    EXPECT_EQ(spin("grand")["total_win"], cash);
    enter();
    EXPECT_EQ(spin("grand")["total_win"], cash + grand);
}

TEST_F(Episodes, OnlyAWonGrandSetsItsPoolBackToItsStart) {
    // The veteran's level 60 locks the grand; level 61 unlocks it at the next entry.
    open(R"(
play:
  symbols: 9
  respin: {land: 10, cash: {9: [1, 2]}, full: 1000x+$grand, paid: spin}
  grand_bets: {first: {1: 1000000, 61: 1}}
  state: {grand: 500}
  every: {add: {grand: 10}}
  enter: {theme_jackpot_pool: [$grand]}
episodes:
  grand: {place: 6 9, win: 0, respin: {series: full, resets: grand}}
)");
    logIn();
    enter();
    // Both spins fill the board while the grand is locked. Each adds 10 to the pool and neither
    // resets it: 500 + 2 * 10 = 520.
    spin("grand");
    spin("grand");
    EXPECT_EQ(enter()["theme_jackpot_pool"], json("[520]"));

    account().record().set("level", 61);
    enter();
    const Coins cash = (6 * 1 + 9 * 2) * kTotalBet;
    // The winning spin adds its own 10 before it is paid, so the grand is 1000 total bets plus
    // 530, and the pool goes back to 500.
    EXPECT_EQ(spin("grand")["total_win"], cash + 1000 * kTotalBet + 530);
    EXPECT_EQ(enter()["theme_jackpot_pool"], json("[500]"));
}

TEST_F(Episodes, ThePoolGrowsIsPaidInsideTheCoinsAndStartsAgain) {
    play("play: {jackpot: {start: 9000, step: 10}}");
    // The pool grows by its step each second: 9000 + 100 * 10 = 10,000.
    now += 100;
    EXPECT_EQ(ask("jackpot_sync", json(R"({"theme_id": 1})")), json(R"({"1": 10000})"));
    const Coins before = account().coins();
    const Value result = spin(json(R"({"win": 0, "jackpot": "pool"})"));
    EXPECT_EQ(result["jackpot_win"], 10'000);
    EXPECT_EQ(result["coins"], before - kTotalBet + 10'000);
    EXPECT_EQ(enter()["jackpot_total_coins"], 9000);
}

TEST_F(Episodes, TheMeterCountsEachStagesSymbolOnItsCell) {
    play("play: {meter: {stages: [[5, 1], [6, 1]], cell: [1, 1], start: 500}}");
    // Puts one symbol on reel 1, row 1, the cell the meter watches.
    const auto land = [&](int key) { return spin(Value::map({{"place", fmt::format("1 {} reels 1 rows 1", key)}})); };
    // The first stage wants a 5, so a 6 on the cell does not count yet.
    EXPECT_FALSE(land(6)["theme_jackpot_symbol_count"]);
    EXPECT_EQ(land(5)["theme_jackpot_symbol_count"], 1);
    // The 6 completes the second and last stage and pays the meter: its start of 500 and the 30 it
    // gained over these three spins. After that it counts from 0 again.
    EXPECT_EQ(land(6)["theme_jackpot_coins"], 530);
    EXPECT_EQ(enter()["theme_jackpot_symbol_count"], 0);
}

TEST_F(Episodes, TheMeterCountsADoubleSymbolByItsWorth) {
    play("play: {fill: 4..9, meter: {stages: [[w, 60]], worth: {wc: 2}}}");
    const auto land = [&](const Value& place) { return spin(Value::map({{"place", place}})); };
    // One w and one wc at 2 make 3, and the wc of the next spin makes 5. The stage wants 60, so it
    // is not completed on the way.
    EXPECT_EQ(land(Value::list({"1 w reels 2", "1 wc reels 3"}))["theme_jackpot_symbol_count"], 3);
    EXPECT_EQ(land("1 wc reels 4")["theme_jackpot_symbol_count"], 5);
}

// A hook that doubles the win, but only for a recipe that asks for it. It is registered for
// machine 1 as long as the test program runs, so without the condition it would also double the
// wins of the other tests that play this machine.
struct Doubler : MachineHook {
    void onResult(Spin& spin) const override {
        if (spin.machine.play["hook"]["doubles"]) spin.win *= 2;
    }
};
const RegisterHook<Doubler> registered{1};

TEST_F(Episodes, AHookChangesWhatIsBooked) {
    play("play: {hook: {doubles: true}}");
    const Coins before = account().coins();
    // The hook runs once the extra is part of the win and before the booking: 3 * 2 total bets
    // won, less the 1 that was bet, is 5.
    EXPECT_EQ(spin(json(R"({"win": 0, "extra": "3x"})"))["coins"], before + 5 * kTotalBet);
}

TEST_F(Episodes, AFaultyRecipeIsNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"play: {line: 5}", "unknown key `line`"},
        {"play: {lines: 200}", "99 lines"},
        {"episodes: {a: {round: {plaec: 1 w}}}", "unknown key `plaec`"},
        {"episodes: {a: {like: a}}", "to be like"},
        {"episodes: {a: {during: b}}", "no paid spin"},
        {"episodes: {a: {weight: 100, place: 3 s on 2}}", "unknown word \"on\""},
        {"episodes: {a: {weight: 100, multiply: $m}}", "no $m"},
    };
    for (const auto& [recipe, message] : cases) {
        play(recipe);
        // Some mistakes are found when the recipe is loaded and others only when the episode is
        // played, so a spin is made just for those that are still silent.
        if (faults.empty()) spin();
        // Exactly one fault, and the check below takes it out, so the next recipe starts with an
        // empty list.
        ASSERT_EQ(faults.size(), 1) << recipe;
        EXPECT_THAT(faults.popBack(), HasSubstr(message));
    }
}

TEST_F(Episodes, TheBoxesBeforeASeriesAddTheirSpinsToIt) {
    open();
    logIn();
    for (int id : {30032, 30038}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(ask("enter_theme", Value::map({{"theme_id", id}})));
        server->forced().push("free_spins");
        const Value request = Value::map({{"count", 1}, {"bet", 100}, {"lines", server->machine(id).betLines}});
        const Value result = ask("batch_spin", request)["list"][1];
        const Value items = result["theme_free_spin_game"]["items"];
        ASSERT_GE(items.size(), 2);
        // The series starts from 5 spins. A box of 1 or -1 adds none and any other adds its size
        // whatever its sign, so boxes 3, -2 and 1 would make 5 + 3 + 2 = 10.
        int shown = 5;
        for (const Value& item : items)
            shown += std::abs(item.asInt()) == 1 ? 0 : std::abs(item.asInt());
        EXPECT_EQ(result["free_spins"], shown) << items.toJson();
        EXPECT_EQ(ask("enter_theme", Value::map({{"theme_id", id}}))["free_spins"], shown);
    }
}

// A tier pays its pool and its multiple of the total bet, or of its least bet while the bet is below it, as its label
// shows. Vevu Zuza's least bets are 25K, 50K, 125K, 375K and 750K, and 50K, 100K, 200K, 1M and 30M from the second
// economy on, also in its event room 30036; Zizaz keeps the first table in every economy. Five symbols win tier 1
// (10x), nine tier 5 (500x).
TEST_F(Episodes, AJackpotTierPaysByTheLeastBetsOfTheAccountsEconomy) {
    struct Case {
        int machine, economy, symbols;
        Coins totalBet;
        /// What the tier's multiple applies to.
        Coins times;
    };
    // In the third row the bet of 100,000 is below the least bet of tier 5 in economy 2, so the
    // multiple applies to 30,000,000: 500 times that is 15,000,000,000, more than 32 bits hold.
    for (const Case& test : {Case{30032, 0, 9, 100'000, 750'000},
                             {30032, 1, 9, 750'000, 750'000},
                             {30032, 2, 9, 100'000, 30'000'000},
                             {30032, 2, 9, 750'000, 30'000'000},
                             {30032, 2, 9, 30'000'000, 30'000'000},
                             {30032, 0, 5, 25'000, 25'000},
                             {30032, 2, 5, 25'000, 50'000},
                             {30032, 2, 5, 50'000, 50'000},
                             {30036, 2, 9, 750'000, 30'000'000},
                             {30038, 2, 9, 100'000, 750'000},
                             {30038, 2, 9, 750'000, 750'000},
                             {30038, 2, 5, 25'000, 25'000}}) {
        SCOPED_TRACE(
            fmt::format("{} in economy {}: {} symbols at {}", test.machine, test.economy, test.symbols, test.totalBet));
        open();
        logIn(Value::map({{"use_new_number", test.economy}}));
        const Value entered = ask("enter_theme", Value::map({{"theme_id", test.machine}}));
        // The pools list the top tier first.
        const int index = 10 - test.symbols;
        // Read before the spin, as the win is measured from here: nine symbols take pool 1 and
        // five take pool 5.
        const Coins pool = entered["theme_jackpot_pool"][index].asInt64();
        // Gives the account the bet, so that even the largest one can be paid.
        account().addCoins(test.totalBet);
        server->forced().push(Value::map({{"place", Value::list({fmt::format("{} j", test.symbols), "all 3"})}}));
        const int lines = server->machine(test.machine).betLines;
        // The request wants the bet per line. The factor 1.0 makes this a floating-point division;
        // whole numbers would drop the remainder, and the total bet would come out too small.
        const Value request = Value::map({{"count", 1}, {"bet", 1.0 * test.totalBet / lines}, {"lines", lines}});
        const Value result = ask("batch_spin", request)["list"][1];
        // Each paid spin adds a five-hundredth of its total bet to every pool.
        const Coins multiple = test.symbols == 9 ? 500 : 10;
        EXPECT_EQ(result["theme_jackpot_coins"].asInt64(), pool + test.totalBet / 500 + multiple * test.times);
    }
}

// Once a tier is paid, the client shows its pool as nothing until a result brings another.
TEST_F(Episodes, AWonJackpotTierStartsAgainFromNothing) {
    open();
    logIn();
    for (int id : {30032, 30038}) {
        SCOPED_TRACE(id);
        ask("enter_theme", Value::map({{"theme_id", id}}));
        server->forced().push(Value::map({{"place", Value::list({"7 j", "all 3"})}}));
        const Value request = Value::map({{"count", 1}, {"bet", 100}, {"lines", server->machine(id).betLines}});
        const Value result = ask("batch_spin", request)["list"][1];
        ASSERT_TRUE(result["theme_jackpot_coins"]);
        // The pools list the top tier first: seven symbols win the middle one.
        EXPECT_EQ(result["theme_jackpot_pool"][3], 0);
        // The zero is stored with the account as well as sent, so entering again does not bring
        // the old pool back.
        EXPECT_EQ(ask("enter_theme", Value::map({{"theme_id", id}}))["theme_jackpot_pool"][3], 0);
    }
}

// The lucky jackpot pays the table's multiple of the total bet: 5x for three symbols and 500x for nine on the first
// machine, 10x for four and 200x for eight on its twin; nothing while the table shows the group LOCKED, below 300,000
// for three to five symbols and 1,500,000 for six to nine.
TEST_F(Episodes, TheLuckyJackpotPaysWhatItsTableShowsAndNothingWhileLocked) {
    open();
    logIn();
    struct Case {
        int machine;
        const char* episode;
        int count;
        Coins totalBet;
        Coins paid;
    };
    // At 600,000 the group of three to five symbols is open and that of six to nine still locked,
    // so nine symbols win nothing there. The products are worked out as int before they become
    // Coins, so a larger row needs a Coins factor.
    for (const Case& test : {Case{10091, "grand_jackpot", 9, 3'000, 0},
                             {10091, "grand_jackpot", 9, 600'000, 0},
                             {10091, "grand_jackpot", 9, 1'500'000, 500 * 1'500'000},
                             {10091, "jackpot", 3, 3'000, 0},
                             {10091, "jackpot", 3, 300'000, 5 * 300'000},
                             {10087, "grand_jackpot", 8, 600'000, 0},
                             {10087, "grand_jackpot", 8, 1'500'000, 200 * 1'500'000},
                             {10087, "jackpot", 4, 150'000, 0},
                             {10087, "jackpot", 4, 600'000, 10 * 600'000}}) {
        SCOPED_TRACE(fmt::format("{} {} at {}", test.machine, test.episode, test.totalBet));
        ASSERT_TRUE(ask("enter_theme", Value::map({{"theme_id", test.machine}})));
        account().addCoins(test.totalBet);
        server->forced().push(test.episode);
        const int lines = server->machine(test.machine).betLines;
        const Value request = Value::map({{"count", 1}, {"bet", 1.0 * test.totalBet / lines}, {"lines", lines}});
        const Value result = ask("batch_spin", request)["list"][1];
        EXPECT_EQ(result["jackpot_win"].asInt64(), test.paid);
        // A locked win also reports no symbols, not just no coins.
        EXPECT_EQ(result["jackpot_win_data"].asInt(), test.paid ? test.count : 0);
    }
}

// Davar Oroz's five to nine jackpot symbols win tiers 1 to 5 of its right display, each locked below a total bet of
// 1K, 1K, 1K, 100K and 250K, or from the second economy on 20K, 20K, 20K, 400K and 20M. A locked tier is not paid and
// no jackpot win is sent.
TEST_F(Episodes, DavarOrozPaysAJackpotTierOnlyFromItsLockBetInTheAccountsEconomy) {
    constexpr int kMachine = 40055;
    struct Case {
        int economy, symbols;
        Coins totalBet;
        bool paid;
    };
    // Each lock is tried on both sides where it matters: nine symbols in economy 0 are not paid at
    // 100,000 but are at 250,000. The row at 250,000 in economy 1 shows that it still uses the
    // first table.
    for (const Case& test : {Case{0, 5, 500, false},
                             {0, 5, 1'000, true},
                             {0, 9, 100'000, false},
                             {0, 9, 250'000, true},
                             {1, 5, 500, false},
                             {1, 9, 250'000, true},
                             {2, 5, 1'000, false},
                             {2, 5, 20'000, true},
                             {2, 8, 100'000, false},
                             {2, 8, 400'000, true},
                             {2, 9, 400'000, false},
                             {2, 9, 20'000'000, true}}) {
        SCOPED_TRACE(fmt::format("economy {}: {} symbols at {}", test.economy, test.symbols, test.totalBet));
        open();
        logIn(Value::map({{"use_new_number", test.economy}}));
        ASSERT_TRUE(ask("enter_theme", Value::map({{"theme_id", kMachine}})));
        account().addCoins(test.totalBet);
        const Coins before = account().coins();
        // The forced `send` sets the jackpot to 40 total bets in place of the tier's own pay, so
        // one known amount fits every row: a bet of 1000 pays 40,000, or 0 when locked.
        server->forced().push(
            Value::map({{"place", Value::list({fmt::format("{} j", test.symbols), "all 3"})},
                        {"send", Value::map({{"theme_jackpot_coins", "40x"}, {"jackpot_paid", "40x"}})}}));
        const int lines = server->machine(kMachine).betLines;
        const Value request = Value::map({{"count", 1}, {"bet", 1.0 * test.totalBet / lines}, {"lines", lines}});
        const Value result = ask("batch_spin", request)["list"][1];
        const Coins jackpot = test.paid ? 40 * test.totalBet : 0;
        EXPECT_EQ(result["theme_jackpot_coins"].asInt64(), jackpot);
        // The jackpot is booked beside total_win, not inside it. Adding total_win covers line wins
        // the board may happen to have.
        EXPECT_EQ(account().coins() - before, jackpot + result["total_win"].asInt64() - test.totalBet);
    }
}

// The money-box wheel stops on no jackpot that the bet level locks: level L opens the mini from 2 up to the grand at 5.
// A level-60 player's bet levels begin at the 1st, 2nd, 3rd, 4th and 6th bet (10, 50, 100, 200, 500 a line), or from
// the second economy on at the 1st, 10th, 12th, 13th and 14th (10, 1.5K, 2.5K, 3K, 5K) on the crazy money machine and
// the money tree; the twin keeps the first table. A locked stop moves to its wheel's best open segment (wheel 3's
// major is its 3rd; wheel 2's mini its 4th and its 25x prize its 3rd; wheel 1's 25x its 7th), or to the wheel before's.
TEST_F(Episodes, TheMoneyWheelPaysNoJackpotThatTheBetLevelLocks) {
    struct Case {
        int machine, economy;
        const char* episode;
        double bet;
        std::vector<int> stops;
        Coins times;
    };
    // At 300 a line in the first economy the bet level is 4, so wheel 3 cannot stop on the grand
    // and moves to the major, 300x. At 10 the level is 1: wheel 2's mini is locked too, and its
    // 25x ends the game after two wheels. In economy 2, 1,500 gives level 2, which opens the mini
    // at 30x.
    for (const Case& test : {Case{30043, 0, "bonus_jackpot", 500, {5, 1, 1}, 1000},
                             {30043, 0, "bonus_jackpot", 300, {5, 1, 3}, 300},
                             {30043, 0, "bonus_jackpot", 10, {5, 3}, 25},
                             {30043, 0, "bonus_mini", 10, {7}, 25},
                             {30043, 0, "bonus_mini", 50, {1}, 30},
                             {30043, 1, "bonus_jackpot", 300, {5, 1, 3}, 300},
                             {30043, 2, "bonus_jackpot", 500, {5, 3}, 25},
                             {30043, 2, "bonus_jackpot", 1'500, {5, 4}, 30},
                             {30043, 2, "bonus_jackpot", 5'000, {5, 1, 1}, 1000},
                             {30045, 2, "bonus_jackpot", 500, {5, 3}, 25},
                             {40066, 2, "bonus_jackpot", 500, {5, 1, 1}, 1000}}) {
        SCOPED_TRACE(fmt::format("{} in economy {}: {} at {}", test.machine, test.economy, test.episode, test.bet));
        open();
        logIn(Value::map({{"use_new_number", test.economy}}));
        ASSERT_TRUE(ask("enter_theme", Value::map({{"theme_id", test.machine}})));
        const int lines = server->machine(test.machine).betLines;
        account().addCoins(static_cast<Coins>(test.bet) * lines);
        server->forced().push(test.episode);
        const Value result =
            ask("batch_spin", Value::map({{"count", 1}, {"bet", test.bet}, {"lines", lines}}))["list"][1];
        const Value bonus = result["bonus_game"];
        std::vector<int> stops;
        for (const Value& stop : bonus["items"])
            stops.push_back(stop.asInt());
        // One stop for each wheel that was turned, so the length of the list also shows how far
        // the game went.
        EXPECT_EQ(stops, test.stops);
        // The bet in this table is per line, so the multiple applies to bet times lines.
        EXPECT_EQ(bonus["bonus_value"].asInt64(), test.times * static_cast<Coins>(test.bet) * lines);
    }
}

TEST_F(Episodes, OfEveryMachineCanBePlayed) {
    open();
    logIn();
    for (int id : server->machineIds()) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(ask("enter_theme", Value::map({{"theme_id", id}})));
        const Machine& machine = server->machine(id);
        // Queues every episode of the machine at once. Some need others to come first, such as one
        // that happens only in free spins, so emptying the queue can take more spins than it has
        // entries.
        for (const Episode& episode : machine.episodes)
            server->forced().push(episode.name);
        const Value request = Value::map({{"bet", 100}, {"lines", machine.betLines}});
        // The limit turns a queue that never empties into a failure instead of an endless loop.
        for (int spins = 0; !server->forced().empty(); ++spins)
            ASSERT_TRUE(spins < 2000 && ask("batch_spin", request));
    }
}

}
}
