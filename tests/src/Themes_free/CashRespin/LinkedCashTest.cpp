#include "CashRespinRig.h"
#include "Controllers/Login/LoginControl.h"
#include "Model/User.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Slot/ThemeRankScreens.h"

namespace casino {
namespace {

class LinkedCashTest : public CashRespinRig {
protected:
    void setRank(int machine, int rank) {
        game.account().state("machines").table(std::to_string(machine)).table("variables").set("rank", rank);
    }

    /// "o" for an open box, "x" for a closed one and "-" for one not shown, from box 1.
    std::string boxes() {
        const Ref<Node> bar = theme().findDescendant<Node>("boxBar");
        std::string shown;
        for (int box : range(1, 10)) {
            const Ref<Node> node = bar->child(fmt::format("ProjectNode_{}", box));
            shown += !node->isVisible() ? '-' : node->descendant("open")->isVisible() ? 'o' : 'x';
        }
        return shown;
    }
};

// What a twin draws differently: the tint of what is not cash in the respin, what lies behind a held symbol, and
// the lightning's clips.
TEST_F(LinkedCashTest, TheTwinsDrawTheirRespinsInTheirOwnWay) {
    struct Twin {
        int machine;
        int grey;
        std::string_view heldBack;
        std::string_view sideBolt;
    };
    for (const Twin& twin :
         {Twin{kCamel, 75, "j_bg.png", "thunder/line"}, Twin{kPearlPower, 105, "symbolBG.png", "thunder/shu"},
          Twin{kDavodOvovora2, 105, "j_bg.png", "thunder/shu"}}) {
        SCOPED_TRACE(twin.machine);
        game.enter(twin.machine);
        spinInto(board("22 22 / 5"), Value::list({board("22 22 / 5"), board("22 22 / 5")}), 5);
        game.waitUntil([] { return theme().spinLayer->spins[2]->running; });
        game.wait(1);
        for (const auto& cell : theme().spinLayer->spins[2]->cells)
            if (cell->key != "j") EXPECT_EQ(cell->sprite->color(), Color::grey(twin.grey));
        EXPECT_EQ(countOf(twin.heldBack), 0);
        int backs = 0;
        const std::string back = theme().getPic(twin.heldBack);
        theme().walk([&](const Node& node) { backs += node.describe().picture == back; });
        EXPECT_EQ(backs, 2);
        EXPECT_GT(countOf(twin.sideBolt), 0);
        game.playOut();
        game.leave();
    }
}

// The twins on one respin, each with its own pools, lock and timings, and the worths that they share. Reel 1 starts
// full of linked cash beside three linked jackpots; a linked pair lands on reel 5 in the third respin.
TEST_F(LinkedCashTest, TheTwinsDifferInPoolLockAndTiming) {
    /// The least bet that unlocks the grand at level 2600, and how a locked grand looks.
    struct Lock {
        double bet;
        int grey, opacity;
    };
    /// From the respin step to the first respin; from the last respin to the first count; then between counts; from a
    /// jackpot's tap to the next count.
    struct Timing {
        double firstRespin, firstCount, countEvery, afterJackpot;
    };
    struct Twin {
        int machine;
        /// At a total bet of 5,000 with pools of 5,120,000 and 3,400, from the grand down.
        Texts pools;
        Lock lock;
        Timing timing;
        bool saved;
    };
    // At that bet and those pools.
    const Texts worths = {"50", "10", "2", "1", "mini $25,000", "minor $50,000", "major $503,400", "30", "15"},
                respins = {"2:2345", "1:2345", "0:2345", "2:2345", "1:2345", "0:2345"};
    constexpr Coins kTotal = 1'118'400;
    constexpr double kBolt = 1 / 6.0, kJackpotToNext = 0.5 + 0.8 + kBolt;
    const Twin twins[] = {
        {kCamel, Texts{"$10.12M", "$503,400", "$50,000", "$25,000"}, Lock{30'000'000, 255, 102},
         Timing{5.5, 1 + 3.5 + kBolt, 0.8, kJackpotToNext}, false},
        {kPearlPower, Texts{"$10.12M", "$503,400", "$50,000", "$25,000"}, Lock{30'000'000, 255, 102},
         Timing{5.5, 3.5 + kBolt, 0.8, kJackpotToNext}, false},
        {kDavodOvovora2, Texts{"$10,120,000", "$503,400", "$50,000", "$25,000"}, Lock{14'000'000, 255, 102},
         Timing{4.5, 3.5 + kBolt, 0.8, kJackpotToNext}, true},
    };
    game.options.economy = 2;
    game.toLobby();
    const int level = User::getInstance().level;
    for (const Twin& twin : twins) {
        SCOPED_TRACE(twin.machine);
        game.enter(twin.machine);
        ctl().changeBet(ctl().unlockBets.indexOf(Bet::of(50)).value());
        ASSERT_EQ(ctl().getCurTotalBet(), 5000);
        const Value start = board("22 23 27 31 / 32 / 33 / 34"), more = board("22 23 27 31 / 32 / 33 / 34 / 28 30");
        game.force("lose");
        game.patch("batch_spin",
                   Value::map({{"item_list", start},
                               {"theme_respin", Value::list({start, start, more, more, more, more, more})},
                               {"theme_jackpot_pool", tools::json("[5120000, 3400]")},
                               {"total_win", kTotal}}));
        game.spin();
        const Coins staked = game.coins();
        game.waitUntil([] { return theme().isRespinning(); });
        const double began = game.elapsed();
        EXPECT_EQ(meters(), twin.pools);
        game.waitUntil([] { return theme().spinLayer->spins[2]->running; }, 20);
        EXPECT_NEAR(game.elapsed() - began, twin.timing.firstRespin, 0.1);
        EXPECT_EQ(static_cast<bool>(game.db(fmt::format("respin_game_data_{}", twin.machine))), twin.saved);

        EXPECT_EQ(watchRespins(), respins);
        const double ended = game.elapsed();
        const Collected collected = collect();
        EXPECT_EQ(collected.steps, worths);
        ASSERT_GE(collected.counts.size(), 2);
        EXPECT_NEAR(collected.counts[0] - ended, twin.timing.firstCount, 0.1);
        EXPECT_NEAR(collected.counts[1] - collected.counts[0], twin.timing.countEvery, 0.05);
        EXPECT_NEAR(collected.afterLastTap(), twin.timing.afterJackpot, 0.1);
        EXPECT_EQ(takePages(), Texts{page("total", kTotal)});
        game.playOut();
        EXPECT_EQ(game.coins(), staked + kTotal);
        game.leave();

        User::getInstance().level = 2600;
        game.enter(twin.machine);
        ctl().unlockBets = {Bet::of(1000), Bet::of(10'000'000), Bet::of(14'000'000), Bet::of(30'000'000)};
        ctl().changeBet(1);
        game.wait(0.5);
        const Ref<JackpotCounter> grand = meterNodes().front();
        EXPECT_EQ(grand->color(), Color::grey(twin.lock.grey));
        EXPECT_EQ(grand->opacity(), twin.lock.opacity);
        game.tap("topBar/button");
        EXPECT_EQ(ctl().getCurBet().value(), twin.lock.bet);
        game.leave();
        User::getInstance().level = level;
    }
}

TEST_F(LinkedCashTest, EachStartGameBringsAKeyAndTheTenthOpensTheChest) {
    setRank(kPearlPower, 3);
    game.enter(kPearlPower);
    EXPECT_EQ(boxes(), "oooxxxxxxx");
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_zuo");
    EXPECT_EQ(boxes(), "ooooxxxxxx");
    game.playOut();
    game.leave();

    setRank(kPearlPower, 9);
    game.enter(kPearlPower);
    game.force("free_spins");
    game.spin();
    game.waitFor("node_start_super");
    EXPECT_EQ(boxes(), "ooooooooo-") << "the chest has opened";
    game.playOut();
    EXPECT_EQ(boxes(), "xxxxxxxxxx") << "the next round starts from none";
    EXPECT_EQ(game.coins(), game.account().coins());
}

// After a restart in a saved game the player plays it on or takes its win. Either way the win is credited once and
// the server is told once, whether the game was played on or not.
TEST_F(LinkedCashTest, ASavedRespinIsPlayedOnOrTakenAndPaidOnce) {
    for (std::string_view answer : {"saved/play", "beituo/close"}) {
        SCOPED_TRACE(answer);
        game.enter(kDavodOvovora2);
        game.force(
            tools::json(R"({"place": ["4 22 reels 1", "2 9 reels 4"], "win": 0, "respin": {"series": [1, 0, 0]}})"));
        const Coins before = game.coins(), bet = ctl().getCurTotalBet();
        game.spin();
        game.waitUntil([] { return theme().isRespinning() && theme().respinCount == 1; }, 60);
        const Coins won = theme().respinWinCoins;
        ASSERT_GT(won, 0);
        game.restart();
        game.open(kDavodOvovora2);
        game.waitFor(answer, 60);
        EXPECT_EQ(countOf("held"), 0) << "nothing is played before the answer";
        game.wait(0.5);
        game.tap(answer);
        if (answer == "saved/play") {
            game.waitUntil([] { return theme().isRespinning(); }, 30);
            EXPECT_EQ(game.coins(), before - bet) << "not before the total's page";
        }
        game.playOut();
        EXPECT_EQ(game.coins(), before - bet + won);
        EXPECT_EQ(game.account().coins(), game.coins());
        EXPECT_EQ(game.sent("collect_respin_win").size(), 1);
        game.leave();
        game.enter(kDavodOvovora2);
        EXPECT_EQ(game.coins(), before - bet + won) << "nothing is owed at the next entry";
        game.leave();
    }
}

// A restart at the total's page leaves a record without boards: the entry pays the server's total at once, without a
// dialog, and tells the server once.
TEST_F(LinkedCashTest, ASavedRespinWithNoBoardsLeftIsPaidOnEntry) {
    game.enter(kDavodOvovora2);
    game.force(tools::json(R"({"place": ["4 22 reels 1", "2 9 reels 4"], "win": 0, "respin": {"series": [1, 0, 0]}})"));
    const Coins before = game.coins(), bet = ctl().getCurTotalBet();
    game.spin();
    game.waitFor("respinDialog/btn_collect", 120);
    const Coins won = theme().respinWinCoins;
    ASSERT_GT(won, 0);
    EXPECT_TRUE(LoginControl::getInstance().getRespinData(kDavodOvovora2)["theme_respin"].empty());
    game.restart();
    game.open(kDavodOvovora2);
    game.wait(3);
    EXPECT_FALSE(game.sees("saved/play"));
    EXPECT_FALSE(game.sees("respinDialog/btn_collect"));
    EXPECT_EQ(game.coins(), before - bet + won);
    EXPECT_EQ(game.sent("collect_respin_win").size(), 1);
    game.playOut();
    EXPECT_EQ(game.account().coins(), game.coins());
    game.leave();
    game.enter(kDavodOvovora2);
    EXPECT_EQ(game.coins(), before - bet + won) << "nothing is owed at the next entry";
}

// Camel's start game brings the respin's scenery as it closes; Pearl's hides the box bar, and the respin's own short
// entry brings the scenery once its spin has stopped.
TEST_F(LinkedCashTest, TheRespinsSceneryComesWithTheChoiceOrWithTheRespin) {
    for (const auto& [machine, withChoice] : {std::pair{kCamel, true}, std::pair{kPearlPower, false}}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.force("free_spins");
        game.spin();
        game.waitFor("node_start/btn_you", 60);
        game.wait(2);
        game.tap("node_start/btn_you");
        game.waitUntil([this] { return !game.sees("btn_you"); });
        EXPECT_FALSE(theme().isRespinning()) << "the respin's own spin is still turning";
        EXPECT_EQ(game.sees("rs_bg"), withChoice);
        if (machine == kPearlPower) EXPECT_FALSE(game.sees("boxBar"));
        game.waitFor("Node_1_Copy", 60);
        EXPECT_TRUE(game.sees("rs_bg"));
        game.playOut();
        EXPECT_FALSE(game.sees("rs_bg"));
        EXPECT_EQ(game.coins(), game.account().coins());
        game.leave();
    }
}

// A respin inside super free spins leaves the round its bet, its frame and its hidden counter: the round ends them.
TEST_F(LinkedCashTest, ARespinInsideSuperFreeSpinsLeavesTheRoundAsItWas) {
    struct Twin {
        int machine;
        std::string_view counter;
    };
    for (const Twin& twin : {Twin{kPearlPower, "boxBar"}, Twin{kDavodOvovora2, "ProjectNode_1"}}) {
        SCOPED_TRACE(twin.machine);
        game.enter(twin.machine);
        const List<Bet> bets = ctl().unlockBets;
        const int own = ctl().bet;
        game.force("super_game");
        game.force(tools::json(R"({"place": "6 22", "respin": {"series": []}})"));
        game.patch("batch_spin", tools::json(R"({"bet": 1234})"));
        game.spin();
        game.waitFor("node_start_super/btn_zuo", 60);
        game.wait(2);
        game.tap("node_start_super/btn_zuo");

        takePages();
        game.wait(1);
        EXPECT_TRUE(ctl().freewin);
        EXPECT_EQ(ctl().getCurBet(), Bet::of(1234));
        EXPECT_TRUE(game.sees("averageBet"));
        EXPECT_TRUE(game.sees("super_frame"));
        EXPECT_FALSE(game.sees(twin.counter));

        game.playOut();
        EXPECT_EQ(ctl().unlockBets, bets);
        EXPECT_EQ(ctl().bet, own);
        EXPECT_FALSE(game.sees("averageBet"));
        EXPECT_FALSE(game.sees("super_frame"));
        EXPECT_TRUE(game.sees(twin.counter));
        EXPECT_EQ(game.coins(), game.account().coins());
        game.leave();
    }
}

// The counter's tip is a picture: Camel's fades in and stays 8 s, Pearl's stands at once and stays 5 s.
TEST_F(LinkedCashTest, TheCountersTipFadesInOrStandsAtOnce) {
    struct Twin {
        int machine;
        std::string_view area, picture;
        bool fadesIn;
        double stays;
    };
    for (const Twin& twin : {Twin{kCamel, "camels/clickArea", "theme_frame/tips.png", true, 8},
                             Twin{kPearlPower, "boxBar/clickArea", "theme_frame/q_prompt.png", false, 5}}) {
        SCOPED_TRACE(twin.machine);
        game.enter(twin.machine);
        const auto opacity = [&twin] {
            const std::string picture = theme().getPic(twin.picture);
            int shown = -1;
            theme().walk([&](const Node& node) {
                if (node.describe().picture == picture) shown = node.opacity();
            });
            return shown;
        };
        game.tap(twin.area);
        game.wait(0.1);
        EXPECT_EQ(opacity() < 255, twin.fadesIn);
        game.wait(twin.stays - 0.3);
        EXPECT_EQ(opacity(), 255);
        game.wait(0.9);
        EXPECT_EQ(opacity(), -1) << "gone";
        game.leave();
    }
}

// The help strip over the top bar, shown again by a tap after a spin closed it, keeps the way it comes in by, as at
// entry, for the widgets beside the reels to keep off.
TEST_F(LinkedCashTest, TheHelpStripShownAgainKeepsItsWayIn) {
    game.enter(kPearlPower);
    game.spin();
    game.playOut();
    game.wait(1);
    ASSERT_FALSE(theme().findChild("tip")) << "the spin closed the strip";
    game.tap("topBar/Node_1/clickArea");
    game.wait(0.1);
    const Ref<Node> tip = theme().findChild("tip");
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->findChild(kTipOpeningRoom));
}

// On a phone the counter beside the reels leaves no room for the rank ball or the event's pool: a tablet's side bar
// shows them instead. Pearl Power's ball stands in its least form between the house prize and the reels.
TEST_F(LinkedCashTest, OnAPhoneNoWidgetCoversTheCounter) {
    game.options.events = {0};
    for (const auto& [machine, widgets] :
         {std::pair{kDedidur, 2}, std::pair{kCamel, 0}, std::pair{kPearlPower, 1}, std::pair{kDavodOvovora2, 0}}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.wait(1);
        int shown = game.sees("EventThemePanel0");
        theme().walk([&](const Node& node) { shown += dynamic_cast<const ThemeRankIcon*>(&node) != nullptr; });
        EXPECT_EQ(shown, widgets);
        game.leave();
    }
}

// A wild pushed over its reel has sparks 147.5 above and below its middle, the lower ones upside down, at the art's
// scale: on Camel's block of a wild and on Buffalo's clip alike.
TEST_F(LinkedCashTest, APushedWildHasSparksAtItsEnds) {
    for (const int machine : {kCamel, kDavodOvovora2}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.force("free_spins");
        game.spin();
        game.waitFor("node_start/btn_zuo", 60);
        game.wait(2);
        game.force(tools::json(R"({"board": ["1 2 v 5 6", "7 3 4 5 6", "1 v 4 8 6", "7 v 3 8 2"]})"));
        game.tap("node_start/btn_zuo");
        game.waitFor("pushedWild", 60);
        Theme& machineNode = theme();
        const Vec2 middle = machineNode.toLocal(game.find("pushedWild")->worldPosition());
        struct End {
            double fromMiddle, scaleY;
        };
        std::vector<End> ends;
        machineNode.walk([&](const Node& node) {
            if (!node.describe().picture.ends_with("wild_la.plist")) return;
            const Vec2 at = machineNode.toLocal(node.worldPosition());
            const Vec2 up = machineNode.toLocal(node.toWorld({0, 100})) - at;
            if (std::abs(at.x - middle.x) < 1) ends.push_back({at.y - middle.y, up.y / 100});
        });
        ASSERT_EQ(ends.size(), 2);
        std::ranges::sort(ends, {}, &End::fromMiddle);
        EXPECT_NEAR(ends[0].fromMiddle, -147.5, 0.5);
        EXPECT_NEAR(ends[0].scaleY, -0.625, 0.001);
        EXPECT_NEAR(ends[1].fromMiddle, 147.5, 0.5);
        EXPECT_NEAR(ends[1].scaleY, 0.625, 0.001);
        game.playOut();
        game.leave();
    }
}

// The saved game holds its boards, its count and the bet, with the grand unset and no pools, even while the grand is
// open.
TEST_F(LinkedCashTest, ASavedRespinKeepsItsBoardsCountAndBetOnly) {
    game.enter(kDavodOvovora2);
    game.wait(1);
    game.tap("topBar/button");
    game.wait(1);
    game.force(tools::json(R"({"place": ["4 22 reels 1", "2 9 reels 4"], "win": 0, "respin": {"series": [1, 0, 0]}})"));
    game.spin();
    game.waitUntil([] { return theme().isRespinning() && theme().respinCount == 1; }, 60);
    const Value record = LoginControl::getInstance().getRespinData(kDavodOvovora2);
    EXPECT_EQ(record["allowableGrand"], Value(false));
    EXPECT_EQ(record["jackpotPool"], Value::list());
    EXPECT_GE(record["respinCount"].asInt(), *theme().respinCount);
    EXPECT_EQ(record["bet"].asInt(), ctl().bet);
    EXPECT_FALSE(record["theme_respin"].empty());
    EXPECT_EQ(record["item_list"].size(), 5);
    game.playOut();
}

// The count reaches 25 at the super game, and an entry with that game still open announces it by a count of 0.
TEST_F(LinkedCashTest, TheBuffaloCountMakesTheSuperGameAtItsCapAndOnEntry) {
    setRank(kDavodOvovora2, 23);
    game.enter(kDavodOvovora2);
    EXPECT_EQ(game.text("label_count"), "23/25");
    game.force("free_spins");
    game.spin();
    game.waitFor("node_start_super", 60);
    EXPECT_EQ(game.text("label_count"), "25/25");
    game.restart();
    game.open(kDavodOvovora2);
    game.waitFor("node_start_super", 60);
    EXPECT_EQ(game.text("label_count"), "0/25");
    game.wait(2);
    game.tap("node_start_super/btn_zuo");
    game.wait(2);
    EXPECT_TRUE(game.sees("averageBet"));
    game.playOut();
    EXPECT_FALSE(game.sees("averageBet"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A damaged entry can name any bet for the game that it brings back. One past any real bet is not played: the bet stays
// one of the player's, and so does every amount that multiplies it.
TEST_F(LinkedCashTest, AnEntryBetBeyondAnyRealBetIsNotPlayed) {
    game.enter(kDavodOvovora2);
    const List<Bet> bets = ctl().unlockBets;
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_zuo", 60);
    game.restart();
    game.patch("enter_theme", Value::map({{"bet", 1e300}}));
    game.open(kDavodOvovora2);
    game.waitFor("btn_zuo", 60);
    EXPECT_EQ(ctl().unlockBets, bets);
    EXPECT_TRUE(bets.contains(ctl().getCurBet()));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
