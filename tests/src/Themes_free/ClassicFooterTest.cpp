#include "Model/Numbers.h"
#include "harness/GameTest.h"
#include "server/Account.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace casino {
namespace {

/// A machine whose bonus plays an embedded classic game, and how its start page is left.
struct ClassicMachine {
    int themeId;
    const char* startButton;
    double beforeStart, afterStart;
};

void PrintTo(const ClassicMachine& machine, std::ostream* out) {
    *out << machine.themeId;
}

class ClassicFooterPlay : public tools::GameTest, public testing::WithParamInterface<ClassicMachine> {};

// The classic footer's pay-table button takes no touch while the game plays: nothing opens over it, and it pays the
// record's total once.
TEST_P(ClassicFooterPlay, ThePayTableButtonOpensNothingDuringTheGame) {
    const ClassicMachine& machine = GetParam();
    game.enter(machine.themeId);
    game.force("classic");
    game.spin();
    game.waitFor(machine.startButton, 60);
    const Coins total = game.db(fmt::format("bonus_game_data{}", machine.themeId))["bonus_value"].asInt();
    game.wait(machine.beforeStart);
    game.tap(machine.startButton);
    game.wait(machine.afterStart);
    ASSERT_TRUE(game.sees("classicFooter/paytable"));
    game.tap("classicFooter/paytable");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("left2"));
    EXPECT_FALSE(game.showsPicture("paytable/01.png"));
    const Coins during = game.coins();
    game.playOut();
    EXPECT_TRUE(game.atRest());
    EXPECT_EQ(game.coins(), during + total);
    EXPECT_EQ(game.coins(), game.account().coins());
}

INSTANTIATE_TEST_SUITE_P(Machines, ClassicFooterPlay,
                         testing::Values(ClassicMachine{40055, "start_btn", 1.7, 1},
                                         ClassicMachine{40051, "Button_5", 1.5, 1.5}));

}
}
