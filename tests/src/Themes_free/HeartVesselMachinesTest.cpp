/*
 * Tests two machines that collect hearts in free spins, in four vessels of three hearts each. A
 * full vessel puts a wild bar on a reel, from reel 5 down to reel 2. Hearts arrive either one by
 * one in a spin's reply, with a show that HeartVessels::kStep plays, or all at once as a number in
 * the entry reply, without one. The helpers turn the panel and the bars into short strings, so
 * that each state can be compared at a glance. The last test covers the other thing the step does,
 * turning cells wild.
 */
#include "src/Themes_free/PlainMachineRig.h"

#include "Themes_free/features/HeartVessels.h"
#include "engine/Sprite.h"

namespace casino {
namespace {

constexpr int kVolcano = 10082, kRoses = 20060;

class HeartVesselMachines : public PlainMachineRig {
protected:
    void enterFreeSpins() {
        // The round's win is set first, so that the theme already finds itself in free spins as it
        // enters them.
        ctl->freewin = 0;
        theme->enterFreeSpin();
    }

    void leaveFreeSpins() {
        // Runs while freewin still holds its value; only then is the round's win taken away.
        theme->hideFreeSpinNode();
        ctl->freewin.reset();
    }

    // Hangs there outside free spins too, only hidden, so hearts can be set and read before the
    // round is shown.
    Ref<Node> panel() const { return theme->shakyNode->child(HeartVessels::kPanel); }

    /// The hearts as shown, "+" lit and "-" dark, a vessel at a time: "+++ +-- --- ---".
    std::string hearts() const {
        std::string shown;
        for (int vessel : range(1, HeartVessels::kVessels)) {
            if (vessel > 1) shown += ' ';
            // Hearts are numbered on through the vessels: the 7th is collect_3/heart_1, which
            // reads as "+++ +++ +-- ---".
            for (int place : range(1, HeartVessels::kPerVessel))
                shown += panel()->child(fmt::format("collect_{}/heart_{}", vessel, place))->isVisible() ? '+' : '-';
        }
        return shown;
    }

    /// The reels that a bar stands on, as "54".
    std::string bars() const {
        std::string reels;
        // Goes from the last reel to the first, the order in which bars arrive. A reel is added
        // once for each bar found on it, so a second bar would show up as "55".
        for (int reel = theme->col; reel >= 1; --reel)
            for (const auto& child : theme->spinLayer->child(HeartVessels::kBarLayer)->children()) {
                // Only the resting bar's picture counts, and only its x is compared, so a bar
                // still on its way down its reel is seen as well.
                const auto sprite = Ref<Node>(child).as<Sprite>();
                if (sprite && sprite->describe().picture == theme->getPic("i_w_b.png") &&
                    std::abs(sprite->x() - theme->getCellPos({reel, 1}).x) < 1)
                    reels += std::to_string(reel);
            }
        return reels;
    }

    // Sends a heart count as an entry in the middle of a round would, with free spins left to
    // play.
    void enterWithHearts(int count) {
        Value reply = tools::json(fmt::format(R"({{"free_spins": 4, "freespin_heart_status": {}}})", count));
        theme->adjustTheme(reply);
    }

    // The list names hearts by number, not how many there are: "6" is the sixth heart alone.
    static std::string heartList(std::string_view list) {
        return fmt::format(R"({{"win_lines": [], "freespin_collect_heart": [{}]}})", list);
    }
};

TEST_F(HeartVesselMachines, TheStepWaitsForEachTwinsShowOfTheHearts) {
    struct Case {
        std::string_view hearts;
        double volcano, roses;
    };
    // The volcano's cupid shoots 1.333 s and then 2 s apart, the roses' every 4/3 s; both wait 1 s more for the last
    // heart, and 2 s more when it fills a vessel.
    for (const auto& [list, volcano, roses] :
         {Case{"1", 1.343 + 1, 1.343 + 1}, {"2, 3", 3.343 + 3, 2.677 + 3}, {"3, 4", 3.343 + 1, 2.677 + 1}}) {
        // Every time starts with 0.01 s. For hearts 2 and 3 the roses take 0.01 + 2 * 4/3 = 2.677
        // s, then 1 s and 2 s more because heart 3 completes a vessel. For 3 and 4 the extra 2 s
        // fall away, as the last heart completes none.
        for (const auto& [id, seconds] : {std::pair{kVolcano, volcano}, {kRoses, roses}}) {
            SCOPED_TRACE(fmt::format("{} [{}]", id, list));
            open(id);
            enterFreeSpins();
            take("1 s 2 2 / 3 3 3 3", heartList(list));
            EXPECT_NEAR(runStep(HeartVessels::kStep), seconds, 0.03);
        }
    }
}

TEST_F(HeartVesselMachines, HeartsWithoutTheCupidOrOutsideFreeSpinsAreLeftAlone) {
    for (const int id : {kVolcano, kRoses}) {
        SCOPED_TRACE(id);
        open(id);
        take("s 1 2 2", heartList("1, 2"));
        // Only the step's own 0.01 s passes. The cupid is on the board here, but there are no free
        // spins; further down it is the other way round.
        EXPECT_NEAR(runStep(HeartVessels::kStep), 0.01, 0.03);
        enterFreeSpins();
        take("1 1 2 2 / s 3 3 3", heartList("1, 2"));
        EXPECT_NEAR(runStep(HeartVessels::kStep), 0.01, 0.03);
        EXPECT_EQ(hearts(), "--- --- --- ---");
    }
}

TEST_F(HeartVesselMachines, FullVesselsDropBarsOnReelsFiveToTwoOnlyOnce) {
    struct Case {
        int count;
        std::string_view hearts, bars;
    };
    for (const int id : {kVolcano, kRoses}) {
        open(id);
        enterFreeSpins();
        // The cases build on each other, as the machine isn't opened again between them. 13 must
        // come after 9 to show that it leaves those hearts alone, and each larger count must add
        // bars without doubling the earlier ones.
        for (const auto& [count, shown, reels] : {Case{2, "++- --- --- ---", ""},
                                                  {3, "+++ --- --- ---", "5"},
                                                  {7, "+++ +++ +-- ---", "54"},
                                                  {9, "+++ +++ +++ ---", "543"},
                                                  {13, "+++ +++ +++ ---", "543"},
                                                  {12, "+++ +++ +++ +++", "5432"}}) {
            SCOPED_TRACE(fmt::format("{} with {}", id, count));
            // Set at once, as an entry would; counts above 12 change nothing.
            Value reply = tools::json(fmt::format(R"({{"free_spins": 3, "freespin_heart_status": {}}})", count));
            theme->adjustTheme(reply);
            game.wait(0.2);
            EXPECT_EQ(hearts(), shown);
            EXPECT_EQ(bars(), reels);
        }
    }
}

TEST_F(HeartVesselMachines, AnEntryInsideTheRoundPutsBackHeartsAndBarsWithoutAShow) {
    for (const int id : {kVolcano, kRoses}) {
        SCOPED_TRACE(id);
        open(id);
        enterWithHearts(7);
        game.wait(0.2);
        EXPECT_EQ(hearts(), "+++ +++ +-- ---");
        EXPECT_EQ(bars(), "54");
        // Hearts and bars are in place before the round is entered, yet the panel waits for
        // enterFreeSpin.
        EXPECT_FALSE(panel()->isVisible());
        enterFreeSpins();
        EXPECT_TRUE(panel()->isVisible());
    }
}

TEST_F(HeartVesselMachines, TheRoundsEndClearsTheBarsEvenOneOnItsWay) {
    for (const int id : {kVolcano, kRoses}) {
        SCOPED_TRACE(id);
        open(id);
        enterFreeSpins();
        // Five hearts leave the second vessel one short, so the sixth heart below sends a bar to
        // reel 4.
        enterWithHearts(5);
        take("1 s 2 2 / 3 3 3 3", heartList("6"));
        // Gives the heart step something to hand on to. It is started directly because the test
        // has to step in halfway, before it is done.
        theme->defineStep("self_jackpot_item", [](Value&) {});
        ctl->rets.set("self_jackpot_item", true);
        theme->findStep(HeartVessels::kStep)(ctl->rets);
        // The heart is hit, and its vessel's bar is on its way, as the round ends.
        game.waitUntil([&] { return hearts() == "+++ +++ --- ---"; });
        leaveFreeSpins();
        // Long enough for a bar that was not called off to arrive and be seen.
        game.wait(3);
        EXPECT_EQ(hearts(), "--- --- --- ---");
        EXPECT_EQ(bars(), "");
        EXPECT_FALSE(panel()->isVisible());
    }
}

TEST_F(HeartVesselMachines, UnderABarAWildRollsByAsAPlainSymbol) {
    for (const int id : {kVolcano, kRoses}) {
        SCOPED_TRACE(id);
        open(id);
        enterFreeSpins();
        enterWithHearts(3);
        game.wait(0.2);
        // Three hearts put a bar on reel 5 only. There even a wild of the result becomes a number,
        // while on reel 4 it stays a wild.
        EXPECT_TRUE(dressed("w", {.col = 5, .index = 1, .free = true}).key.isNumber());
        EXPECT_EQ(dressed("w", {.col = 4, .index = 1, .free = true}).key, "w");
    }
}

TEST_F(HeartVesselMachines, InFreeSpinsABarredReelWinsWithItsBarAndAnOpenOneWithout) {
    struct Case {
        int id;
        /// The volcano's bar plays in the line steps too.
        bool barInLineSteps;
    };
    // A playing bar is told from a resting one by its picture, which then comes from the
    // "wild_bar/" folder.
    const auto barPlays = [this] {
        for (const auto& child : theme->spinLayer->child(HeartVessels::kBarLayer)->children())
            if (const auto bar = Ref<Node>(child).as<Sprite>();
                bar && bar->describe().picture.find("wild_bar/") != std::string::npos)
                return true;
        return false;
    };
    for (const auto& [id, barInLineSteps] : {Case{kVolcano, true}, {kRoses, false}}) {
        SCOPED_TRACE(id);
        open(id);
        enterFreeSpins();
        enterWithHearts(3);
        game.wait(0.2);
        take("1 1 2 2 / w 3 3 3 / 3 3 3 3 / 4 4 4 4 / 5 5 5 5");
        // The winner is on reel 5, the barred one. In the line steps only the volcano's bar plays;
        // in the lasting stage checked next both do.
        theme->getItemAnimate(5, {5, 1}, {.stage = WinStage::Skip});
        game.wait(0.1);
        EXPECT_EQ(barPlays(), barInLineSteps);
        theme->getItemAnimate(5, {5, 1}, {.stage = WinStage::Forever});
        game.wait(0.1);
        EXPECT_TRUE(barPlays());
        // A wild on an open reel plays nothing in free spins.
        theme->runWildAction({2, 1}, {.stage = WinStage::Forever});
        EXPECT_TRUE(effectPictures().empty());
    }
}

TEST_F(HeartVesselMachines, TheTwinsTurnCellsWildTheirOwnWay) {
    struct Case {
        int id;
        /// What the matrix holds afterwards.
        Symbol key;
        // A negative value means that the time depends on the layout and has to be worked out once
        // the machine is open.
        double seconds;
    };
    // One cell: the eruption's 6.3 + 1.167 s; the roses' dimming, the shot's climb to row 4 and 1 s.
    const auto climb = [this] { return (theme->getCellScenePos({2, 4}).y + 200) / 200; };
    for (const auto& [id, key, seconds] : {Case{kVolcano, 3, 7.467}, {kRoses, "w", -1}}) {
        SCOPED_TRACE(id);
        open(id);
        take("1 1 2 2 / 3 3 3 3", R"({"win_lines": [], "symbol_update_to_wild": [[2, 4]]})");
        // The shot climbs at 200 units a second from 200 below the scene's edge: a cell at height
        // 400 takes 3 s, which makes 4.31 s in all.
        const double expected = seconds > 0 ? seconds : 0.01 + 0.3 + climb() + 1;
        EXPECT_NEAR(runStep(HeartVessels::kStep), expected, 0.05);
        // The volcano changes the picture only and keeps the 3 in the matrix, whereas the roses
        // write "w" there. On screen both cells look the same.
        EXPECT_EQ(theme->retSymbol({2, 4}), key);
        EXPECT_EQ(theme->retCell({2, 4})->sprite->describe().picture, theme->getPic("i_w.png"));
    }
}

}
}
