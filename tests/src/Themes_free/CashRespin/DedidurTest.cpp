#include "CashRespinRig.h"

#include "Themes_free/features/CashFace.h"
#include "Themes_free/features/GiantReel.h"
#include "Themes_free/features/ThemeArt.h"
#include "engine/Label.h"
#include "engine/audio/Audio.h"

namespace casino {
namespace {

class DedidurTest : public CashRespinRig {
protected:
    /// How often each of these sounds has started since the last call.
    static std::map<std::string, int> started(std::initializer_list<const char*> names) {
        std::map<std::string, int> counts;
        for (const char* name : names)
            counts[name] = 0;
        for (const std::string& file : platform::audio().takeStarted())
            for (const char* name : names)
                counts[name] += file == theme().getPic(fmt::format("audio/{}.mp3", name));
        return counts;
    }

    static int particlesOf(std::string_view name) {
        const std::string file = theme().getPic(fmt::format("{}.plist", name));
        int found = 0;
        theme().walk([&](const Node& node) { found += node.describe().picture == file; });
        return found;
    }

    /// Waits for the jackpot page, and taps its button once it works.
    void tapJackpotPage() {
        game.waitFor("respinDialog/collect_grand", 60);
        game.wait(1);
        game.tap("respinDialog/btn_collect");
    }
};

// Every respin ticks, the one that shows 0 too; a new fireball brings the reset's own sound and its two bursts.
TEST_F(DedidurTest, EveryRespinTicksAndAResetBurstsTwice) {
    game.enter(kDedidur);
    const Value start = board("9 10 11 / 12 / 13 / 14"), more = board("9 10 11 / 12 / 13 / 14 / 9 9");
    started({});
    spinInto(start, Value::list({start, more, more, more, more}), 900);
    game.waitUntil([] { return particlesOf("respinEffects/particle_respin_1") > 0; }, 30);
    EXPECT_EQ(particlesOf("respinEffects/particle_respin_2"), 1);
    EXPECT_EQ(watchRespins(), (Texts{"2:2345", "1:2345", "0:2345"}));
    EXPECT_EQ(started({"w_respin_num", "w_respin_reset", "w_respinreset"}),
              (std::map<std::string, int>{{"w_respin_num", 5}, {"w_respin_reset", 1}, {"w_respinreset", 0}}));
    EXPECT_EQ(takePages(), Texts{"total $900"});
    game.playOut();
}

// A jackpot counts as its button is tapped, and whether it flies or not the next symbol sets out 1.2 s later.
TEST_F(DedidurTest, AJackpotCountsAtItsButtonAndTheNextSetsOutLater) {
    game.enter(kDedidur);
    const Coins bet = ctl().getCurTotalBet();
    struct Case {
        const char* tag;
        Coins jackpot;
    };
    for (const Case& each : {Case{"24", 20 * bet}, Case{"27", 1000 * bet}}) {
        SCOPED_TRACE(each.tag);
        // The top of reel 1 is paid first.
        spinInto(board(fmt::format("9 9 {} / 9 / 9 / 9", each.tag)), Value::list(), 5);
        const Coins jackpot =
            each.jackpot +
            (each.jackpot > 20 * bet ? game.received("batch_spin")["list"][1]["theme_jackpot_pool"][1].asInt64() : 0);
        tapJackpotPage();
        game.wait(0.45);
        EXPECT_EQ(footerWin(), jackpot);
        game.wait(1.1);
        EXPECT_EQ(footerWin(), jackpot) << "the next is on its way";
        game.wait(0.6);
        EXPECT_EQ(footerWin(), jackpot + bet);
        EXPECT_EQ(takePages(), Texts{"total $5"});
        game.playOut();
    }
}

TEST_F(DedidurTest, TotalsAreShortenedAboveABillion) {
    game.enter(kDedidur);
    for (const auto& [total, text] :
         {std::pair{Coins{1'000'000'000}, "total $1,000,000,000"}, {Coins{1'500'000'000}, "total $1.5B"}}) {
        spinInto(board("9 10 11 / 12 / 13 / 14"), Value::list(), total);
        EXPECT_EQ(takePages(), Texts{text});
        game.playOut();
    }
}

// In free spins the fireballs of reels 1 and 5 are greeted beside the giant's; the middle reels' others are not.
TEST_F(DedidurTest, FreeSpinsGreetTheOuterReelsAndTheGiant) {
    game.enter(kDedidur);
    game.force(tools::json(R"({"place": "3 s", "win": 0, "free_spins": 1})"));
    game.force(tools::json(R"({"board": ["9 10 7 7 7", "7 7 14 7 11", "7 7 7 7 7"]})"));
    game.spin();
    game.waitFor("btn_start");
    game.wait(2);
    game.tap("btn_start");
    game.waitUntil([] { return ctl().spinning; });
    game.waitUntil([] { return !ctl().spinning; });
    EXPECT_EQ(countOf("idle"), 3);
    game.playOut();
}

// Each winning symbol plays its own clip once in place of its picture; in free spins the giant plays one for the block.
TEST_F(DedidurTest, WinningSymbolsPlayTheirClipsAndTheGiantOne) {
    game.enter(kDedidur);
    game.force(tools::json(R"({"board": ["1 2 3 4 6", "5 5 5 5 5", "8 1 2 3 4"]})"));
    game.spin();
    game.waitUntil([] { return !ctl().spinning; });
    game.wait(0.5);
    const Value won = game.received("batch_spin")["list"][1]["win_pos_list"];
    ASSERT_FALSE(won.empty());
    std::set<std::pair<int, int>> cells;
    for (const Value& place : won)
        cells.insert({place[1].asInt(), place[2].asInt()});
    EXPECT_EQ(countOf("symbols") + countOf("0"), std::ssize(cells));
    for (const auto& [reel, row] : cells)
        EXPECT_FALSE(theme().retCell({reel, row})->sprite->isVisible()) << reel << "," << row;
    game.playOut();

    game.force(tools::json(R"({"place": "3 s", "win": 0, "free_spins": 1})"));
    game.force(tools::json(R"({"board": ["5 5 5 5 7", "5 5 5 5 7", "5 5 5 5 7"]})"));
    game.spin();
    game.waitFor("btn_start");
    game.wait(2);
    game.tap("btn_start");
    game.waitUntil([] { return ctl().spinning; });
    game.waitUntil([] { return !ctl().spinning; });
    game.wait(0.5);
    EXPECT_EQ(countOf("symbols"), 4) << "reel 1's three fives and the giant";
    EXPECT_FALSE(theme().retCell(GiantReel::kCentre)->sprite->isVisible());
    game.playOut();
}

// In free spins the opening board's fireballs on reels 1 and 5 are held beside the giant's. The giant's amount stands
// 45 above its middle, as on the reel, at three times the size of a plain one's, which stands 15 above.
TEST_F(DedidurTest, FreeSpinsHoldTheOuterFireballsOfTheOpeningBoardAndTheGiantsAmountStandsAsOnTheReel) {
    game.enter(kDedidur);
    game.force(tools::json(R"({"place": "3 s", "win": 0, "free_spins": 1})"));
    game.spin();
    game.waitFor("btn_start");
    game.wait(2);
    game.force("lose");
    game.patch("batch_spin", Value::map({{"item_list", board("9 / 7 / 7 14 7 / 7 / 7 7 10")},
                                         {"theme_respin", Value::list()},
                                         {"total_win", 700}}));
    game.tap("btn_start");
    game.waitUntil([] { return theme().respinLayer && theme().respinLayer->findDescendant("held"); }, 30);
    struct Amount {
        Vec2 place;
        double scale = 0;
    };
    std::map<std::pair<int, int>, Amount> amounts;
    for (const auto& child : theme().respinLayer->children()) {
        const Ref<Node> held = child;
        if (held->name() != "held") continue;
        const Ref<CashFace> face = held->findDescendant("cash").as<CashFace>();
        ASSERT_TRUE(face && face->label->isVisible());
        for (const CellPos pos : {CellPos{1, 1}, GiantReel::kCentre, CellPos{5, 3}})
            if ((held->position() - theme().getCellPos(pos)).length() < 0.5)
                amounts[{pos.col, pos.row}] = {pointIn(*held, *face, face->label->position()),
                                               face->scale() * face->label->scale()};
    }
    ASSERT_EQ(amounts.size(), 3) << "reel 1's, the giant's and reel 5's";
    const Amount plain = amounts.at({1, 1}), giant = amounts.at({3, 2});
    EXPECT_NEAR(plain.place.x, 0, 0.01);
    EXPECT_NEAR(plain.place.y, 15, 0.01);
    EXPECT_NEAR(giant.place.x, 0, 0.01);
    EXPECT_NEAR(giant.place.y, 45, 0.01);
    EXPECT_NEAR(giant.scale / plain.scale, 0.28125 / 0.09375, 1e-6);
    game.playOut();
}

// Killed in its second respin, the game comes back at entry with that respin played again at its count, and pays once.
TEST_F(DedidurTest, AGameKilledInARespinReplaysItAndPaysOnce) {
    game.enter(kDedidur);
    game.force(tools::json(R"({"place": ["1 26 reels 5", "5 9 reels 1"], "win": 0, "respin": {"series": [3]}})"));
    const Coins before = game.coins(), bet = ctl().getCurTotalBet();
    game.spin();
    game.waitUntil([] { return theme().isRespinning(); });
    game.waitUntil([] { return theme().respinCount == 1 && theme().spinLayer->spins[5]->running; }, 30);
    const Coins owed = theme().respinWinCoins;
    game.restart();
    game.open(kDedidur);
    game.waitUntil([] { return theme().isRespinning(); }, 20);
    const Texts respins = watchRespins();
    ASSERT_FALSE(respins.empty());
    EXPECT_EQ(respins.front().substr(0, 2), "1:");
    game.playOut();
    EXPECT_EQ(game.coins(), before - bet + owed);
    EXPECT_EQ(game.account().coins(), game.coins());
    EXPECT_EQ(game.sent("collect_respin_win").size(), 1);
}

// Free spins won by a spin that also ran a respin game end on plain symbols, not on that game's last board.
TEST_F(DedidurTest, FreeSpinsAfterARespinGameEndOnPlainSymbols) {
    game.enter(kDedidur);
    game.force(
        tools::json(R"({"place": ["3 s reels 1-3", "6 9 reels 4-5"], "win": 0, "free_spins": 1, "respin": true})"));
    game.spin();
    game.waitUntil([] { return theme().isRespinning(); }, 20);
    ASSERT_TRUE(game.received("batch_spin")["list"][1]["free_spins"]);
    game.playOut();
    for (int reel : range(1, 5))
        for (int row : range(1, 3)) {
            const Symbol key = theme().retCell({reel, row})->key;
            EXPECT_TRUE(key.isNumber() && key.number() >= 1 && key.number() <= 8) << reel << "," << row;
        }
}

// A total owed at entry in free spins joins the round's win on the footer, and the free spins go on.
TEST_F(DedidurTest, ATotalCollectedUnseenInFreeSpinsReachesTheFooter) {
    game.patch("enter_theme", Value::map({{"respin_all_win", 4321}, {"free_spins", 2}}));
    game.open(kDedidur);
    EXPECT_EQ(takePages(), Texts{"total $4,321"});
    game.wait(0.5);
    EXPECT_EQ(*ctl().freewin, 4321);
    EXPECT_EQ(footerWin(), 4321);
    EXPECT_EQ(game.sent("collect_respin_win").size(), 1);
}

TEST_F(DedidurTest, TheSkipButtonCutsTheFliesShortAndTheTotalStaysWhole) {
    game.enter(kDedidur);
    const Coins staked = spinInto(board("9 10 11 / 12 / 13 / 14"), Value::list(), 777);
    game.waitFor("btn_skip", 30);
    const Coins early = footerWin();
    game.tap("btn_skip");
    game.wait(1.5);
    EXPECT_FALSE(game.sees("btn_skip"));
    EXPECT_LT(early, 777);
    EXPECT_EQ(takePages(), Texts{"total $777"});
    EXPECT_EQ(footerWin(), 777);
    game.playOut();
    EXPECT_EQ(game.coins(), staked + 777);
    EXPECT_EQ(game.sent("collect_respin_win").size(), 1);
}

}
}
