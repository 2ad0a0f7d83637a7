/*
 * Boards, respins and totals are scripted into the spin's answer, the machine is played by taps,
 * and what it shows is compared with what it pays. A typical run goes from the spin to the
 * respins, then the collect on the footer, the pages and at last the balance, so the pages must be
 * taken before the game is played out. Other tests look at the lock on the grand, at entry after a
 * kill and at the layout of the meters. The player's level and default bet live in one shared
 * User, so a test that depends on them sets them before it enters a machine.
 */
#include "CashRespinRig.h"

#include "Model/User.h"
#include "Themes_free/features/CashTable.h"
#include "Themes_free/features/GrandLock.h"
#include "harness/Link.h"

namespace casino {
namespace {

using HoldAndSpinTest = CashRespinRig;

TEST(CashTableTest, AmountsAreCutToThreeDigits) {
    // Digits past the third are dropped, not rounded: 12,389 gives $12.3K, though $12.4K is
    // nearer, and 125,900 gives $125K. Zeros at the end of a fraction are not written, as 12,000
    // shows.
    const std::pair<Coins, const char*> cases[] = {{500, "$500"},      {1250, "$1.25K"},   {12'000, "$12K"},
                                                   {12'389, "$12.3K"}, {125'900, "$125K"}, {2'000'000, "$2M"}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(cashText(amount), text);
}

// A cell is a reel and a row, with three rows to a reel. A reel's cash counts as promising while
// the cash up to and including that reel, plus three for each reel still to come, makes at least
// six.
TEST(CashTableTest, CashIsGreetedOnlyWhileSixCanStillLand) {
    const Cells six = {{1, 1}, {2, 1}, {3, 1}, {5, 1}, {5, 2}, {5, 3}};
    EXPECT_EQ(promisingCash(six), six);
    // After reel 3 there are three symbols and six open cells, so those three are greeted. Reel 5
    // ends the board at five, so its two are not.
    EXPECT_EQ(promisingCash({{1, 1}, {2, 1}, {3, 1}, {5, 1}, {5, 2}}), (Cells{{1, 1}, {2, 1}, {3, 1}}));
    // Reel 4 brings two and reel 5 can add three at most, which makes five, so even the first two
    // are passed over.
    EXPECT_TRUE(promisingCash({{4, 1}, {4, 2}, {5, 1}, {5, 2}, {5, 3}}).empty());
    // The edge of the rule: three on reel 4 and three possible on reel 5 make exactly six.
    EXPECT_EQ(promisingCash({{4, 1}, {4, 2}, {4, 3}}).size(), 3);
}

TEST_F(HoldAndSpinTest, TheGrandsBetFollowsTheLevelAndTheEconomy) {
    game.options.economy = 2;
    game.toLobby();
    // Each call overwrites the level in the shared User before it asks, so the pairs below look at
    // the two sides of a step in the table, such as 50,000 at level 74 and 60,000 at level 75.
    const auto betAt = [](int level, const GrandBets& newer) {
        User::getInstance().level = level;
        return grandBetNow(newer).value();
    };
    EXPECT_EQ(betAt(74, secondGrandBets()), 50'000);
    EXPECT_EQ(betAt(75, secondGrandBets()), 60'000);
    EXPECT_EQ(betAt(12, firstGrandBets()), 300);
    EXPECT_EQ(betAt(13, firstGrandBets()), 800);
}

TEST_F(HoldAndSpinTest, TheGrandButtonRaisesTheBetToTheLowestThatUnlocks) {
    game.enter(kZidazedov2);
    game.force("lose");
    game.spin();
    // This is the bet's position in the list of unlocked bets, counted from 1, while getCurBet
    // gives the bet itself.
    const int low = ctl().bet;
    game.tap("topBar/button");
    EXPECT_EQ(ctl().bet, low) << "not while the reels turn";
    game.playOut();

    game.tap("topBar/button");
    EXPECT_GE(ctl().getCurBet(), grandBetNow());
    EXPECT_FALSE(game.sees("topBar/button"));
    EXPECT_TRUE(game.sees("grandTip"));

    // Stepping down brings the lock back. Had the button gone further than it needed to, the bet
    // one step lower would still unlock the grand.
    game.tap("jianBet");
    game.wait(0.5);
    EXPECT_TRUE(game.sees("topBar/button"));
    EXPECT_FALSE(game.sees("grandTip"));
}

// Whatever the bet was as the machine was built, the entry's bet decides the look, and only an unlock plays.
TEST_F(HoldAndSpinTest, TheGrandLockShowsTheEntryBetsStateAtOnce) {
    game.toLobby();
    User::getInstance().level = 20;
    const List<Bet> bets = User::getInstance().unlockBets;
    const Bet least = grandBetNow();
    std::optional<Bet> below, above;
    // The bets run upward, so below ends as the last one short of the threshold and above as the
    // first that reaches it. As neighbours they test the lock right at its edge.
    for (Bet bet : bets) {
        if (bet < least)
            below = bet;
        else if (!above)
            above = bet;
    }
    // Both are dereferenced in the cases below, so the level has to offer a bet on each side of
    // the threshold.
    ASSERT_TRUE(below && above);

    // The first bet is the player's default while the machine is built, the second is the one that
    // the entry's answer brings.
    struct Case {
        Bet built, entered;
        bool locked;
    };
    // In the two middle cases the bets disagree, so a lock still drawn from the first bet would
    // show the wrong state.
    for (const Case& each : {Case{*below, *below, true}, Case{*above, *below, true}, Case{*below, *above, false},
                             Case{*above, *above, false}}) {
        for (int machine : {kZidazedov2, kDedidur, kZezur, kRezerudAzod, kPearlPower, kDavodOvovora2}) {
            User::getInstance().default_bet = each.built;
            game.patch("enter_theme", Value::map({{"default_bet", each.entered.value()}}));
            game.enter(machine);
            game.wait(0.5);
            const std::string trace = fmt::format("{}: {} {}", machine, each.built.value(), each.entered.value());
            EXPECT_EQ(ctl().getCurBet(), each.entered) << trace;
            EXPECT_EQ(game.sees("topBar/button"), each.locked) << trace;
            EXPECT_EQ(game.sees("grandTip"), !each.locked) << trace;
            game.leave();
        }
    }
}

// A machine built at a bet that unlocks plays the tip at once; where the entry's answer comes after the tip's play has
// ended and the tip has gone, its wait for the side widgets outlives both.
TEST_F(HoldAndSpinTest, AnEntryAnsweredAfterTheGrandTipsPlayEndedLetsTheSidesStand) {
    game.toLobby();
    User::getInstance().level = 20;
    const Bet least = grandBetNow();
    const List<Bet> bets = User::getInstance().unlockBets;
    const auto unlocking = std::ranges::find_if(bets, [&](Bet bet) { return bet >= least; });
    ASSERT_NE(unlocking, bets.end());
    User::getInstance().default_bet = *unlocking;
    // The answer names the same bet as the one the machine is built at, so the entry itself
    // changes nothing about the lock.
    game.patch("enter_theme", Value::map({{"default_bet", unlocking->value()}}));
    // The slow link holds the entry's answer back until the tip, which starts as the machine is
    // built, has played and gone.
    game.link().latency = 5;
    game.open(kZidazedov2);
    game.waitUntil([] { return theme().sidesStand(); }, 20);
    game.link().latency = 0;
    game.wait(0.5);
    // It is not enough that the side widgets stand in the end: the wait that outlived the tip must
    // not have raised an error on the way.
    EXPECT_EQ(game.takeErrors(), std::vector<std::string>{});
}

TEST_F(HoldAndSpinTest, TheGrandButtonGoesNoHigherThanThePlayersTopBet) {
    game.enter(kZidazedov2);
    const Bet least = grandBetNow();
    // With each unlocking bet gone from the list, the highest bet left is still too low for the
    // grand.
    ctl().unlockBets.removeIf([&](Bet bet) { return bet >= least; });
    // With a single bet left, position 1 would already be the top and the taps below would prove
    // nothing.
    ASSERT_GE(ctl().unlockBets.size(), 2);
    ctl().changeBet(1);
    game.wait(0.5);
    // The first tap climbs to the top bet; the second shows that the button, still there, neither
    // goes past the end of the list nor wraps around.
    for (int tap = 0; tap < 2; ++tap) {
        game.tap("topBar/button");
        game.wait(0.5);
        EXPECT_EQ(ctl().bet, ctl().unlockBets.size()) << "tap " << tap;
        EXPECT_TRUE(game.sees("topBar/button"));
    }
}

TEST_F(HoldAndSpinTest, ANewSymbolResetsTheCountAndFullReelsRest) {
    game.enter(kZidazedov2);
    const Value start = board("9 10 11 / 12 / 13 / 14"), more = board("9 10 11 / 12 / 13 / 14 / 9 9");
    // The first two respins bring nothing new and use up counts 2 and 1. The third, at count 0,
    // lands two symbols on reel 5, so the count starts again at 2. Three more without news end the
    // game, and the full board at the end of the list is never reached. Reel 1 is full from the
    // start and so is missing from the turning reels.
    const Value respins = Value::list({start, start, more, more, more, more, board("", 9)});
    const Coins staked = spinInto(start, respins, 777);
    game.wait(5);
    EXPECT_EQ(countOf("held"), 6);
    EXPECT_EQ(watchRespins(), (Texts{"2:2345", "1:2345", "0:2345", "2:2345", "1:2345", "0:2345"}));
    EXPECT_EQ(countOf("held"), 8);

    // Down the first reel, up the second.
    const Coins bet = ctl().getCurTotalBet();
    Coins counted = 0;
    // Boards are written from the bottom up, so reel 1's "9 10 11" is paid from the top as 3, 2,
    // 1. The two symbols that landed on reel 5 come last, with 1 each.
    for (int multiple : {3, 2, 1, 4, 5, 10, 1, 1}) {
        game.waitUntil([&] { return footerWin() != counted; });
        // The exchange stores the new footer value and hands back the old one, so the difference
        // is the one symbol just counted.
        EXPECT_EQ(footerWin() - std::exchange(counted, footerWin()), multiple * bet);
    }
    // The counting moves the footer alone; the balance still stands where the stake left it.
    EXPECT_EQ(game.coins(), staked);
    EXPECT_EQ(takePages(), Texts{"total $777"});
    game.playOut();
    EXPECT_EQ(game.coins(), staked + 777);
    // The spin's own result pays this machine, so no separate request to collect goes out.
    EXPECT_TRUE(game.sent("collect_respin_win").empty());
}

TEST_F(HoldAndSpinTest, AFullBoardBringsTheGrandOnceAndOnlyWhileItIsUnlocked) {
    for (int machine : {kZidazedov2, kDedidur, kZezur, kRezerudAzod}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        spinInto(board("", 9), Value::list(), 5);
        EXPECT_EQ(takePages(), Texts{"total $5"});
        game.playOut();

        game.tap("topBar/button");
        // Fifteen cells of symbol 9 are worth one total bet each. The grand is whatever the total
        // holds beyond that.
        const Coins cash = 15 * ctl().getCurTotalBet();
        // A total 1,000 above the cash gives a grand page of 1,000 before the total's. With
        // nothing left over, or less than nothing, the total's page stands alone.
        for (const Coins rest : {1000, 0, -1000}) {
            spinInto(board("", 9), Value::list(), cash + rest);
            const Texts pages =
                rest > 0 ? Texts{page("grand", rest), page("total", cash + rest)} : Texts{page("total", cash + rest)};
            EXPECT_EQ(takePages(), pages) << "a grand of nothing is no grand";
            game.playOut();
            EXPECT_EQ(ctl().rets["item_list"], board("", 9)) << "the last board stays";
        }
        game.leave();
    }
}

TEST_F(HoldAndSpinTest, RespinsThatComeWithAPickLeaveTheSpinItsWin) {
    game.enter(kZidazedov2);
    game.force("lose");
    game.patch("batch_spin", Value::map({{"item_list", board("9 10 11 / 12 / 13 / 14")},
                                         {"theme_respin", Value::list({board("", 9)})},
                                         {"theme_free_spin_game", Value::map({{"count", 3}})},
                                         {"total_win", 500}}));
    // The stake is taken off here, before the spin, so that the final balance has to differ from
    // this by the win alone.
    const Coins before = game.coins() - ctl().getCurTotalBet();
    game.spin();
    bool respun = false;
    // The flag is gathered on every poll, because a respin game could start and finish before the
    // machine comes to rest, and a single look at the end would miss it.
    game.waitUntil([&] {
        respun |= theme().isRespinning();
        return game.atRest();
    });
    EXPECT_FALSE(respun);
    EXPECT_EQ(game.coins(), before + 500);
}

// A respin's total is its spin's win and jackpot coins. The result's respin win joins them on five machines only; the
// others take the whole feature's win from `total_win`.
TEST_F(HoldAndSpinTest, OnlySomeMachinesAddTheRespinWinToTheTotal) {
    // The three amounts differ so that the sum tells which were added: 500 + 20 = 520 without the
    // respin win, 820 with it.
    constexpr Coins kWin = 500, kRespinWin = 300, kJackpotCoins = 20;
    const std::pair<int, bool> machines[] = {
        {kPearlPower, false},  {kCamel, false},    {kZidazedov2, false}, {40020, false},   {kZezur, false},
        {kRezerudAzod, false}, {kVavoVive, false}, {40051, false},       {kDedidur, true}, {kDavodOvovora2, true},
        {40074, true},         {40063, true},      {40077, true}};
    for (const auto& [machine, adds] : machines) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.force("lose");
        // An empty respin list still starts the respin state, which is where the total is worked
        // out, and the board holds no cash that could add to it.
        game.patch("batch_spin", Value::map({{"item_list", board("")},
                                             {"theme_respin", Value::list()},
                                             {"total_win", kWin},
                                             {"respin_total_win", kRespinWin},
                                             {"theme_jackpot_coins", kJackpotCoins}}));
        game.spin();
        game.waitUntil([] { return theme().isRespinning(); });
        EXPECT_EQ(theme().respinWinCoins, adds ? 820 : 520);
        // One machine of each kind is followed to its page, to show that the same total reaches
        // the player.
        if (machine == kPearlPower || machine == kDavodOvovora2)
            EXPECT_EQ(takePages(), Texts{adds ? "total $820" : "total $520"});
        game.playOut();
        game.leave();
    }
}

TEST_F(HoldAndSpinTest, JackpotsAreMultiplesOfTheBetAndTheLastPoolThatCame) {
    game.toLobby();
    // The entry brings no pool, so the first round below starts from nothing.
    game.patch("enter_theme", tools::json(R"({"theme_jackpot_pool": false})"));
    game.enter(kZidazedov2);
    const Coins bet = ctl().getCurTotalBet();
    // The second entry of a pool belongs to the major. Without a pool the major is 100 bets; [900,
    // 70] adds 70; and the last round, which brings none, still pays those 70. The mini stays at
    // 20 bets throughout.
    for (const auto& [pool, major] : {std::pair{"false", 0}, {"[900, 70]", 70}, {"false", 70}}) {
        game.force("lose");
        game.patch("batch_spin", Value::map({{"item_list", board("24 26")},
                                             {"theme_respin", Value::list()},
                                             {"theme_jackpot_coins", 3},
                                             {"theme_jackpot_pool", tools::json(pool)}}));
        game.spin();
        EXPECT_EQ(takePages(), (Texts{page("major", 100 * bet + major), page("mini", 20 * bet), "total $3"}));
        game.playOut();
    }
}

// The four machines on one respin, each with its own worths, pools, lock, count and timings. The start holds three
// symbols worth the same everywhere and three that are not; a new pair lands on reel 5 in the third respin, its top a
// mini.
TEST_F(HoldAndSpinTest, TheMachinesDifferInWorthPoolLockCountAndTiming) {
    /// The least bet that unlocks the grand at level 2600, none where nothing locks it; how a locked grand looks.
    struct Lock {
        std::optional<double> bet;
        // The defaults of 255 stand for a meter that is neither darkened nor faded.
        int grey = 255, opacity = 255;
    };
    /// From the respin step to the first respin; from the last respin to the first count; then between counts; from a
    /// jackpot's tap to the next count.
    struct Timing {
        double firstRespin, firstCount, countEvery, afterJackpot;
    };
    struct Machine {
        int machine;
        // It is written from the bottom up, so the second symbol is the top one and is collected
        // first.
        std::string_view newPair;
        /// At a total bet of 5,000 with pools of 5,120,000 and 3,400: the collect and the bar from the grand down.
        Texts worths, pools;
        // The total equals the sum of the steps. For the first machine 1 + 15 + 20 + 25 + 30 + 40
        // + 1 = 132 bets of 5,000 make 660,000, and the mini's 100,000 brings it to 760,000.
        Coins total;
        Lock lock;
        Timing timing;
        Texts respins;
        /// What is not cash, in the respin.
        int grey;
        // A saved game keeps a record in the local database while it runs and is paid by its own
        // collect request; the second flag tells whether a skip button appears at the collect.
        bool saved, skips;
        DialogNames names = {};
    };
    // Both rows see the new pair land in the third respin and then run 2, 1, 0. They differ in the
    // opening count alone: the second starts at 3, so its pair lands at count 1 instead of 0.
    const Texts fromTwo = {"2:2345", "1:2345", "0:2345", "2:2345", "1:2345", "0:2345"},
                fromThree = {"3:2345", "2:2345", "1:2345", "2:2345", "1:2345", "0:2345"};
    // The prefix is joined to the tier, so a mini's page is looked for as "Panel_14/tb_mini".
    const DialogNames wolfPages = {
        .jackpotPage = "Panel_14", .titlePrefix = "tb_", .jackpotLabel = "c__coins", .totalLabel = "c__coins_Copy"};
    // The bar adds the pools to multiples of the bet. On the first machine the major is 100 x
    // 5,000 + 3,400 = 503,400 and the mini 20 x 5,000 = 100,000, with no pool.
    const Machine machines[] = {
        {kDedidur, "9 24", Texts{"1", "15", "20", "25", "30", "40", "mini $100,000", "1"},
         Texts{"$10.12M", "$503,400", "$250,000", "$100,000"}, 760'000, Lock{14'000'000, 125, 255},
         Timing{5.7, 1, 0.7, 1.7}, fromTwo, 105, true, true},
        {kZezur, "9 24", Texts{"1", "15", "20", "25", "30", "40", "mini $100,000", "1"},
         Texts{"$10.12M", "$503,400", "$250,000", "$100,000"}, 760'000, Lock{14'000'000, 255, 102},
         Timing{7, 1.2, 0.7, 1.2}, fromThree, 105, false, false},
        {kRezerudAzod, "9 19", Texts{"1", "15", "20", "50", "100", "mini $100,000", "mini $100,000", "1"},
         Texts{"$10,120,000", "$2,503,400", "$500,000", "$100,000"}, 1'135'000, Lock{14'000'000, 255, 102},
         Timing{5.5, 4, 0.7, 1}, fromThree, 105, false, false},
        {kVavoVive, "9 17",
         Texts{"1", "15", "20", "mini $100,000", "minor $500,000", "major $2,503,400", "mini $100,000", "1"},
         Texts{"$30,120,000", "$2,503,400", "$500,000", "$100,000"}, 3'388'400, Lock{}, Timing{5.5, 4, 0.8, 1.5},
         fromThree, 80, false, false, wolfPages},
    };
    game.options.economy = 2;
    game.toLobby();
    const int level = User::getInstance().level;
    for (const Machine& each : machines) {
        SCOPED_TRACE(each.machine);
        game.enter(each.machine);
        // The table's figures hold at this bet alone, so the check on the next line stops the test
        // before it compares against the wrong ones.
        ctl().changeBet(ctl().unlockBets.indexOf(Bet::of(100)).value());
        ASSERT_EQ(ctl().getCurTotalBet(), 5000);
        // Reel 1 is collected from its top, so 9, 15 and 16 give the 1, 15, 20 that open each
        // machine's list. What 17, 18 and 19 are worth is where the machines part.
        const std::string cash = "16 15 9 / 17 / 18 / 19";
        const Value start = board(cash), more = board(fmt::format("{} / {}", cash, each.newPair));
        game.force("lose");
        game.patch("batch_spin",
                   Value::map({{"item_list", start},
                               {"theme_respin", Value::list({start, start, more, more, more, more, more})},
                               {"theme_jackpot_pool", tools::json("[5120000, 3400]")},
                               {"total_win", each.total}}));
        game.spin();
        const Coins staked = game.coins();
        game.waitUntil([] { return theme().isRespinning(); });
        const double began = game.elapsed();
        EXPECT_EQ(meters(), each.pools);
        game.waitUntil([] { return theme().spinLayer->spins[2]->running; }, 20);
        EXPECT_NEAR(game.elapsed() - began, each.timing.firstRespin, 0.1);
        EXPECT_EQ(static_cast<bool>(game.db(fmt::format("respin_game_data_{}", each.machine))), each.saved);
        game.wait(0.5);
        for (const auto& cell : theme().spinLayer->spins[2]->cells)
            if (cell->key != "j") EXPECT_EQ(cell->sprite->color(), Color::grey(each.grey));

        EXPECT_EQ(watchRespins(), each.respins);
        const double ended = game.elapsed();
        // The look for the skip button ends after 0.6 s at the latest, before the earliest first
        // count at 1 s. The collect takes the footer's value as its starting point, so a count
        // that came sooner would be lost to it.
        EXPECT_EQ(game.tryUntil([this] { return game.sees("btn_skip"); }, 0.6), each.skips);
        const Collected collected = collect(each.names);
        EXPECT_EQ(collected.steps, each.worths);
        ASSERT_GE(collected.counts.size(), 2);
        EXPECT_NEAR(collected.counts[0] - ended, each.timing.firstCount, 0.1);
        EXPECT_NEAR(collected.counts[1] - collected.counts[0], each.timing.countEvery, 0.05);
        EXPECT_NEAR(collected.afterLastTap(), each.timing.afterJackpot, 0.1);
        EXPECT_EQ(takePages(each.names), Texts{page("total", each.total)});
        game.playOut();
        EXPECT_EQ(game.coins(), staked + each.total);
        EXPECT_EQ(game.sent("collect_respin_win").size(), each.saved ? 1 : 0);
        game.leave();

        User::getInstance().level = 2600;
        game.enter(each.machine);
        // Of these four bets 10,000,000 falls short and 30,000,000 is more than needed, so the
        // button has to pick 14,000,000 from between them.
        ctl().unlockBets = {Bet::of(1000), Bet::of(10'000'000), Bet::of(14'000'000), Bet::of(30'000'000)};
        ctl().changeBet(1);
        game.wait(0.5);
        EXPECT_EQ(game.sees("topBar/button"), each.lock.bet.has_value());
        if (each.lock.bet) {
            const Ref<JackpotCounter> grand = meterNodes().front();
            EXPECT_EQ(grand->color(), Color::grey(each.lock.grey));
            EXPECT_EQ(grand->opacity(), each.lock.opacity);
            game.tap("topBar/button");
            EXPECT_EQ(ctl().getCurBet().value(), *each.lock.bet);
        }
        game.leave();
        // The next machine's figures are taken at the level the test began with.
        User::getInstance().level = level;
    }
}

TEST_F(HoldAndSpinTest, AKillAtAnyStagePaysOnce) {
    // The kill comes during the respins, then once the collect has begun to count, then with a
    // page waiting for its button.
    const std::function<bool()> stages[] = {[] { return theme().respinCount == 1; }, [] { return footerWin() > 0; },
                                            [this] { return game.sees("respinDialog/btn_collect"); }};
    for (int machine : {kZidazedov2, kCamel, kDedidur, kZezur, kRezerudAzod, kVavoVive}) {
        // The machines number their symbols differently, so each has its own code for the one
        // placed on reel 5.
        const char* major = machine == kCamel         ? "1 34 reels 5"
                            : machine == kRezerudAzod ? "1 21 reels 5"
                            : machine == kVavoVive    ? "1 19 reels 5"
                                                      : "1 26 reels 5";
        for (const auto& reached : stages) {
            game.enter(machine);
            game.force(Value::map({{"place", Value::list({major, machine == kCamel ? "4 22 reels 1" : "3 9 reels 1"})},
                                   {"win", 0},
                                   {"respin", tools::json(R"({"series": [3]})")}}));
            const Coins before = game.coins(), bet = ctl().getCurTotalBet();
            game.spin();
            game.waitUntil([] { return theme().isRespinning(); });
            game.waitUntil(reached, 90);
            // What the result paid, or for a saved game what its collect pays.
            const Coins won = theme().savesRespin ? theme().respinWinCoins
                                                  : game.received("batch_spin")["list"][1]["total_win"].asInt64();
            // What is owed has to be read before this, since the restart ends the running machine.
            game.restart();
            game.enter(machine);
            game.playOut();
            EXPECT_EQ(game.coins(), before - bet + won);
            // The balance on screen and the server's must agree, or a payment was counted on one
            // side only.
            EXPECT_EQ(game.account().coins(), game.coins());
            game.leave();
        }
    }
}

TEST_F(HoldAndSpinTest, AWinThatTheServerStillOwesIsPaidOnEntryWithoutAReplay) {
    for (int machine : {kZidazedov2, kVavoVive}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        // The respin's win is left unpaid on the server, so the next entry has to settle it.
        game.force(tools::json(R"({"place": "6 9", "win": 0, "respin": {"paid": false}})"));
        game.spin();
        game.waitUntil([] { return theme().isRespinning(); });
        const Coins expected = game.coins() + theme().respinWinCoins;
        // Takes the requests made before the restart, so that the one counted below is the entry's
        // own.
        game.sent("collect_respin_win");
        game.restart();
        game.enter(machine);
        EXPECT_EQ(game.coins(), expected);
        EXPECT_EQ(game.account().coins(), expected);
        EXPECT_EQ(game.sent("collect_respin_win").size(), 1);
        // No held symbols means that the win was paid without the respin game being staged again.
        EXPECT_EQ(countOf("held"), 0);
        game.leave();
    }
}

// A meter's digits roll up through a window one panel height tall (in the meter's own units) from its origin: each
// machine's plates hold that whole window, so that a rolling digit never shows above or below them.
TEST_F(HoldAndSpinTest, TheMetersRollingWindowsStayOnTheirPlates) {
    constexpr double kRoundOff = 0.5;
    const std::pair<int, double> panelHeights[] = {
        {40020, 20}, {kZezur, 50}, {kRezerudAzod, 20},   {kZidazedov2, 20}, {kPearlPower, 50}, {kVavoVive, 50},
        {40051, 50}, {kCamel, 52}, {kDavodOvovora2, 25}, {40063, 68},       {kDedidur, 20},    {40077, 52}};
    for (const auto& [machine, panelHeight] : panelHeights) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.wait(1);
        int meters = 0;
        for (const std::string_view tier : {"grand", "major", "minor", "mini"}) {
            const Ref<Label> text = theme().descendant<Label>(tier);
            const Ref<Node> plates = text->parent()->descendant("clickArea");
            const Rect box = plates->worldBox();
            for (const Ref<Node>& child : text->parent()->children()) {
                const auto meter = child.as<JackpotCounter>();
                // The meters of all tiers may share one parent, so a tier's own meter is the one
                // that stands at the same x as its label.
                if (!meter || std::abs(meter->x() - text->x()) > kRoundOff) continue;
                ++meters;
                // The window's two ends are converted from the meter's own units to world
                // coordinates, so its scale is taken into account when they are held against the
                // plates' lower and upper edges.
                EXPECT_GE(meter->toWorld({0, 0}).y, box.y - kRoundOff) << tier;
                EXPECT_LE(meter->toWorld({0, panelHeight}).y, box.y + box.height + kRoundOff) << tier;
            }
        }
        // One meter for each tier must have been measured; if the match by x found none, the
        // checks inside the loop would pass without having run.
        EXPECT_EQ(meters, 4);
        game.leave();
    }
}

}
}
