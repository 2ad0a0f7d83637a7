#include "src/Themes_free/PlainMachineRig.h"

#include "Model/Theme/ReelCell.h"
#include "Themes_free/PickedWild/PickedWildFamily.h"

namespace casino {
namespace {

using namespace machines;

class PickedWildMachines : public PlainMachineRig {
protected:
    void pick(int bar) { dynamic_cast<PickedWildFamily&>(*theme).pointWildIndex = bar; }

    std::vector<int> parts(int reel) const {
        std::vector<int> seen;
        for (int place : range(1, theme->row))
            seen.push_back(theme->retCell({reel, place})->wPos.value_or(0));
        return seen;
    }
};

TEST_F(PickedWildMachines, ThePickTravelsWithEveryFreeSpinRequest) {
    open(Vuvur);
    const auto sent = [this] {
        Value request = Value::map();
        theme->dealSpinSendData(request);
        return request["symbol_to_wild"];
    };
    EXPECT_FALSE(sent());
    ctl->freewin = 0;
    EXPECT_FALSE(sent());
    pick(2);
    EXPECT_EQ(sent().asInt(), 2);
    ctl->freewin.reset();
    EXPECT_FALSE(sent());
}

TEST_F(PickedWildMachines, ABarsPartsAreReadFromItsNeighbours) {
    open(Vuvur);
    take("7 / 1 1 5 7 / 5 2 2 2 / 4 0 0 6");
    EXPECT_THAT(parts(2), testing::ElementsAre(2, 3, 0, 0));
    EXPECT_THAT(parts(3), testing::ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(parts(4), testing::ElementsAre(0, 1, 3, 0));

    // One phase for the whole reel.
    take("7 / 1 1 1 1");
    EXPECT_THAT(parts(2), testing::AnyOf(testing::ElementsAre(3, 1, 2, 3), testing::ElementsAre(2, 3, 1, 2),
                                         testing::ElementsAre(1, 2, 3, 1)));
}

TEST_F(PickedWildMachines, ABarThatEndsBelowTheWindowRollsInWhole) {
    open(Vuvur);
    // From a queue of plain symbols, of which one rolls in first; "." is any plain symbol.
    for (const auto& [result, entered] :
         {std::pair{"1 5 6 7", ". 1 1 1 5 6 7"}, {"1 1 6 7", ". 1 1 1 6 7"}, {"4 5 6 2", ". 4 5 6 2 2 2"}}) {
        SCOPED_TRACE(result);
        ctl->caches[2] = reelOf("5 5 5");
        expectEntered(land(2, reelOf(result)), entered);
    }
}

// The picked bar is drawn in its wild form in free spins only, hung at each machine's own heights.
TEST_F(PickedWildMachines, TheTwinsHangTheirBarsDifferently) {
    struct Case {
        Machine machine;
        double plainTop;
        double wildTop;
        int plainEndZ;
    };
    for (const auto& [machine, plainTop, wildTop, endZ] :
         {Case{Vuvur, 0.8044, 0.775, 8}, {Zororoviru, 0.81853, 0.6941, 8}, {Roruror, 0.7823, 0.7823, 10}}) {
        SCOPED_TRACE(int(machine));
        open(machine);
        pick(1);
        take("7 / 1 1 5 7");
        EXPECT_EQ(theme->retCell({2, 2})->key, 1);
        EXPECT_NEAR(theme->retCell({2, 2})->anthor, plainTop, 1e-6);
        EXPECT_EQ(theme->retCell({2, 2})->zOrder(), endZ);
        EXPECT_EQ(theme->retCell({2, 1})->zOrder(), 1);

        ctl->freewin = 0;
        take("7 / 1 1 5 7");
        EXPECT_EQ(theme->retCell({2, 2})->key, "1_w");
        EXPECT_NEAR(theme->retCell({2, 2})->anthor, wildTop, 1e-6);
        ctl->freewin.reset();
    }
}

// Only a big wild is kept out of the spare cells on top of the first screen.
TEST_F(PickedWildMachines, TheTwinsDifferInTheirJackpotSymbolAndTheSizeOfTheirWild) {
    struct Case {
        Machine machine;
        bool rollsJackpot;
        bool wildOnTop;
    };
    for (const auto& [machine, rollsJackpot, wildOnTop] :
         {Case{Vuvur, true, false}, {Zororoviru, true, false}, {Roruror, false, true}}) {
        SCOPED_TRACE(int(machine));
        open(machine);
        EXPECT_EQ(theme->keys.contains("a"), rollsJackpot);
        EXPECT_TRUE(dressed("s", {.col = 4}).key.isNumber());
        EXPECT_EQ(dressed("w", {.col = 2, .index = 5, .initial = true}).key == "w", wildOnTop);
        EXPECT_EQ(dressed("w", {.col = 2, .index = 2, .initial = true}).key, "w");
    }
}

using tools::GameTest;

// The pick lives on the machine alone: a player who comes back to free spins that are left picks again, and each
// free spin that follows carries the new pick.
TEST_F(GameTest, PickedWildMachinesAskForTheirPickAgainAfterARestart) {
    game.enter(machines::Vuvur);
    game.force("free_spins");
    game.spin();
    game.waitFor("nv1");
    game.restart();
    game.sent("batch_spin");
    game.enter(machines::Vuvur); // taps through the pick
    game.playOut();
    const Value requests = game.sent("batch_spin");
    ASSERT_GE(requests.size(), 8);
    for (const Value& request : requests)
        EXPECT_TRUE(request["symbol_to_wild"]);
}

}
}
