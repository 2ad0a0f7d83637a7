#include "Themes_free/ZoziVeru2/ThemeThePhoenix.h"
#include "Model/User.h"
#include "Utils/NumberText.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "server/Account.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using namespace the_phoenix;

TEST(ThePhoenixRules, TheEggLevelFollowsTheCounter) {
    for (const auto& [collected, level] : std::vector<std::pair<int, int>>{
             {0, 0}, {7, 0}, {8, 1}, {16, 1}, {17, 2}, {26, 2}, {27, 3}, {38, 3}, {39, 4}, {400, 4}})
        EXPECT_EQ(eggLevel(collected), level) << collected;
}

TEST(ThePhoenixRules, TheLadderIsTheFirstWhateverTheEconomy) {
    EXPECT_EQ(jackpotMinBet(1, false), 5'000);
    EXPECT_NE(jackpotMinBet(1, true), 5'000);
}

class ThePhoenixEgg : public PlainMachineRig {
protected:
    /// A result whose least bet for the egg is `least`, followed by a bet change.
    void unlockFrom(Coins least) {
        take("1 2 3 4", fmt::format(R"({{"win_lines": [], "min_tb": {}}})", least));
        theme->dealAboutBetChange();
    }
    Ref<Node> egg(std::string_view part) {
        return dynamic_cast<const ThemeThePhoenix&>(*theme).jackpotEgg()->eggNode()->child(part);
    }
};

// Below the server's least bet the egg turns grey and names the ladder's amount; at it, the egg is gold again.
TEST_F(ThePhoenixEgg, TheEggTurnsGreyBelowTheLeastBet) {
    open(kThemeId);
    const auto& machine = dynamic_cast<const ThemeThePhoenix&>(*theme);
    unlockFrom(1);
    EXPECT_EQ(machine.jackpotEgg()->isGold, true);
    EXPECT_TRUE(egg("egg_gold")->isVisible());
    EXPECT_FALSE(egg("MIN_TO_UNLOCK")->isVisible());

    unlockFrom(1'000'000'000'000);
    EXPECT_EQ(machine.jackpotEgg()->isGold, false);
    EXPECT_FALSE(egg("egg_gold")->isVisible());
    EXPECT_TRUE(egg("egg_gray")->isVisible());
    EXPECT_TRUE(egg("MIN_TO_UNLOCK")->isVisible());
    const Coins ladder = jackpotMinBet(User::getInstance().level, false);
    EXPECT_EQ(egg("label").as<Label>()->text(), "$" + FONTS::format(ladder, NumberStyle::Full));

    unlockFrom(1);
    EXPECT_EQ(machine.jackpotEgg()->isGold, true);
    EXPECT_FALSE(egg("egg_gray")->isVisible());
}

using ThePhoenixPlay = tools::GameTest;

void pick(tools::Harness& game, int egg) {
    game.tap(fmt::format("egg_{}/jindan", egg));
    game.wait(1.3);
}

// Six arrows reach the top, where the game waits for a seventh pick; the grand dialog hides the major's picture.
TEST_F(ThePhoenixPlay, TheTopLevelWaitsForTheCollectSign) {
    game.enter(kThemeId);
    game.force("grand_bonus");
    game.spin();
    game.waitFor("egg_1/jindan");
    game.wait(0.5);
    for (int egg = 1; egg <= 6; ++egg)
        pick(game, egg);
    EXPECT_TRUE(game.sees("beijing7"));
    EXPECT_TRUE(game.sees("egg_7/jindan"));
    game.wait(3);
    EXPECT_TRUE(game.sees("egg_7/jindan")) << "the top level ended the game by itself";

    pick(game, 7);
    EXPECT_TRUE(game.sees("egg_7/collect"));
    game.waitFor("node_collect_jackpot/collect_btn", 15);
    EXPECT_TRUE(game.sees("node_collect_jackpot/grand"));
    EXPECT_FALSE(game.sees("node_collect_jackpot/major"));
    EXPECT_FALSE(game.sees("node_collect"));
    game.playOut();
    EXPECT_FALSE(game.sees("egg_1"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

// After a kill, each opened egg shows its own key; the next pick is the collect sign, whichever egg it is.
TEST_F(ThePhoenixPlay, TheLevelPickResumesWithItsOpenedEggs) {
    game.enter(kThemeId);
    game.force("bonus");
    game.spin();
    game.waitFor("egg_1/jindan");
    game.wait(0.5);
    pick(game, 4);
    pick(game, 9);

    game.resumeSaved(kThemeId);
    game.waitFor("egg_1/jindan");
    game.wait(1);
    EXPECT_TRUE(game.sees("egg_4/jian"));
    EXPECT_TRUE(game.sees("egg_9/jian"));
    EXPECT_FALSE(game.sees("egg_4/jindan"));
    EXPECT_TRUE(game.sees("beijing3"));

    pick(game, 1);
    EXPECT_TRUE(game.sees("egg_1/collect"));
    game.waitFor("node_collect/collect_btn", 15);
    EXPECT_FALSE(game.sees("node_collect_jackpot"));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A game saved before its first pick opens as a fresh one, with every egg closed.
TEST_F(ThePhoenixPlay, AResumeWithoutPicksStartsFresh) {
    game.enter(kThemeId);
    game.force("bonus");
    game.spin();
    game.waitFor("egg_1/jindan");

    game.resumeSaved(kThemeId);
    game.waitFor("egg_1/jindan");
    game.wait(1);
    EXPECT_TRUE(game.sees("beijing1"));
    for (int egg = 1; egg <= 10; ++egg)
        EXPECT_TRUE(game.sees(fmt::format("egg_{}/jindan", egg))) << egg;
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
