/*
 * Checks a pick game played level by level, where a positive value adds points, -1 collects the
 * others and 0 ends the game. The first tests call the rules directly: points, scaling and the
 * formula text. The rest play machines on screen, measuring where a tip stands and following a
 * game through a kill and resume. Points scaled before the kill must come back unchanged, so the
 * saved record has to show that it was already scaled.
 */
#include "Themes_free/features/LevelPick.h"
#include "UI/Screen.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "harness/GameTest.h"
#include "server/Account.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using tools::json;

TEST(LevelPickRules, AValueBringsItsPoints) {
    // Collecting all adds up the positive values only: 3 + 8 + 2 + 4 = 17, with the -1 and the 0
    // left out. With no list to collect from it gives 0.
    const Value others = json("[3, 0, 8, -1, 2, 4]");
    const struct {
        int value;
        LevelValue kind;
        Coins points;
    } cases[] = {{5, LevelValue::Points, 5}, {-1, LevelValue::CollectAll, 17}, {0, LevelValue::End, 0}};
    for (const auto& [value, kind, points] : cases) {
        EXPECT_EQ(levelValueOf(value), kind) << value;
        EXPECT_EQ(levelPickPoints(value, others), points) << value;
    }
    EXPECT_EQ(levelPickPoints(-1, Value()), 0);
}

TEST(LevelPickRules, OnlyAFreshRecordIsScaled) {
    // Scaling multiplies the points but leaves 0 and -1 alone, as they are markers. The lists
    // inside a Value are counted from 1, so left_items[1] is the first level.
    Value fresh = json(R"({"items": [3, -1, 0], "left_items": [[2, 0, 1, 0, 3, 4], [1, -1, 0, 2, 2, 2]]})");
    scaleLevelPoints(fresh, 5);
    EXPECT_EQ(fresh["items"], json("[15, -1, 0]"));
    EXPECT_EQ(fresh["left_items"][1], json("[10, 0, 5, 0, 15, 20]"));
    EXPECT_EQ(fresh["left_items"][2], json("[5, -1, 0, 10, 10, 10]"));

    // The clicked_items entry marks a record that has been played and therefore scaled; a second
    // call must change nothing.
    Value saved = json(R"({"items": [15, -1, 0], "left_items": [[10, 0]], "clicked_items": [15]})");
    scaleLevelPoints(saved, 5);
    EXPECT_EQ(saved["items"], json("[15, -1, 0]"));
    EXPECT_EQ(saved["left_items"][1], json("[10, 0]"));
}

// The bet is formatted here with its separators, while the win arrives as finished text.
TEST(LevelPickRules, TheFormulaHasTwoOrders) {
    EXPECT_EQ(levelPickFormula(LevelFormula::BetTimesPoints, 1'000, 25, "25,000"), "1,000 X 25 = 25,000");
    EXPECT_EQ(levelPickFormula(LevelFormula::WinEqualsBet, 1'000, 40, "40,000"), "40,000 = 1,000 X 40");
    EXPECT_EQ(levelPickFormula(LevelFormula::WinEqualsBet, 500, 0, "0"), "0 = 500 X 0");
}

using LevelPickPlay = tools::GameTest;

// Walks the tree below the node and adds the world box of each matching sprite to what found
// already holds. A hidden node is skipped with all its children; opacity is not looked at.
void visiblePictures(const Node& node, const std::function<bool(const Sprite&)>& wanted, std::vector<Rect>& found) {
    for (const Ref<Node>& child : node.children()) {
        if (!child->isVisible()) continue;
        if (const auto* sprite = dynamic_cast<const Sprite*>(child.get()); sprite && wanted(*sprite))
            found.push_back(sprite->worldBox());
        visiblePictures(*child, wanted, found);
    }
}

// The pot's and the basin's entry tips stand between the figure and the right-hand tier label: on a phone and on a
// tablet they cover no tier label and keep a little room from the right-hand one.
class LevelPickTipPlace : public tools::GameTest, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(LevelPickTipPlace, TheEntryTipKeepsClearOfTheTierLabels) {
    constexpr double kRoom = 5;
    const auto [machine, tablet] = GetParam();
    const bool pot = machine == 30032;
    if (tablet) {
        game.options.edition = "orvane-ios";
        game.options.frameSize = {1024, 768};
        game.options.tablet = true;
    }
    game.enter(machine);
    game.wait(1);
    const std::string_view tipPicture = pot ? "tips/tips0.png" : "tips/bg_tips.png";
    std::vector<Rect> tips, labels;
    visiblePictures(
        *quor::scene(), [&](const Sprite& sprite) { return sprite.picture().name().ends_with(tipPicture); }, tips);
    // The two machines mark their labels differently: the pot's are known by their picture, the
    // basin's by the name of the node.
    visiblePictures(
        *quor::scene(),
        [&](const Sprite& sprite) {
            return pot ? sprite.picture().name().find("theme_frame/any") != std::string::npos
                       : sprite.name().starts_with("sp_");
        },
        labels);
    // These counts must stop the test: with an empty list front() would be invalid, and with no
    // labels the overlap check would pass without checking anything.
    ASSERT_EQ(tips.size(), 1);
    ASSERT_EQ(labels.size(), 5);
    const Rect& tip = tips.front();
    for (const Rect& label : labels)
        EXPECT_FALSE(tip.intersects(label));
    // The empty braces keep the default comparison, applied to each label's x, so this is the
    // label furthest to the right.
    const Rect right = *std::ranges::max_element(labels, {}, &Rect::x);
    EXPECT_GE(right.x - tip.right(), kRoom);
}

INSTANTIATE_TEST_SUITE_P(PotAndBasin, LevelPickTipPlace,
                         testing::Combine(testing::Values(30032, 30038), testing::Bool()));

// The chili machine's record is 5, chili, cactus: a kill after two picks resumes at level 3 with 22 points and both
// displays lit, and the cactus then ends the game at 22 times the bet.
TEST_F(LevelPickPlay, TheChiliPickResumesAtItsLevelAfterAKill) {
    constexpr int kChili = 40024;
    game.enter(kChili);
    game.force("bonus");
    game.spin();
    game.waitFor("btn_start");
    game.wait(1.7);
    game.tap("btn_start");
    game.wait(2.5);
    game.tap("item3");
    game.wait(0.5);
    EXPECT_TRUE(game.sees("item3/label"));
    game.wait(1.5);
    game.tap("item6");
    game.wait(3);
    // The first pick gave 5, so the chili at level 2 collected 17.
    EXPECT_EQ(game.text("gameLabel"), "22");

    game.resumeSaved(kChili);
    game.waitFor("item1/lv3");
    game.wait(1);
    EXPECT_EQ(game.text("gameLabel"), "22");
    // The displays fill from display4 downwards: it holds the first pick and display3 the chili.
    // The light on display2 belongs to level 3, now open, and display1 is still dark.
    EXPECT_EQ(game.text("display4/label"), "5");
    EXPECT_TRUE(game.sees("display3/chili"));
    EXPECT_TRUE(game.sees("display3/light"));
    EXPECT_TRUE(game.sees("display2/light"));
    EXPECT_FALSE(game.sees("display1/light"));

    game.tap("item1");
    game.wait(0.5);
    EXPECT_TRUE(game.sees("item1/cactus"));
    game.waitFor("collect_btn");
    game.wait(2);
    // The bet is left out of the expected text, so the check holds for whatever bet the machine
    // opened with.
    EXPECT_NE(game.text("formula").find(" X 22 = "), std::string::npos) << game.text("formula");
    game.playOut();
    EXPECT_FALSE(game.sees("item1"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}

namespace casino {
namespace {

// The pot's pick counts the server's points five times: 3 is 15, and the coin at level 2 takes 1 + 2 + 4 + 1 times
// five. Its collected values stay bright, the rest dim; a kill then resumes at level 3 without a second scaling.
TEST_F(LevelPickPlay, ThePotPickScalesAFreshRecordOnce) {
    constexpr int kPot = 30032;
    game.enter(kPot);
    game.force("bonus");
    game.spin();
    game.waitFor("btn_start", 40);
    game.wait(1.8);
    game.tap("btn_start");
    game.wait(2.5);
    EXPECT_TRUE(game.sees("item1/lv1")) << game.describeScreen();
    game.tap("item1");
    game.wait(3.6);
    EXPECT_EQ(game.text("gameLabel"), "15");
    EXPECT_TRUE(game.sees("item1/lv2"));
    game.tap("item5");
    game.wait(2);
    // 15 from level 1 plus 8 times five makes 55.
    EXPECT_EQ(game.text("gameLabel"), "55");
    EXPECT_TRUE(game.sees("item5/chili"));
    EXPECT_EQ(game.find("item1")->color(), (Color{255, 255, 255}));
    EXPECT_EQ(game.find("item2")->color(), (Color{100, 100, 150}));
    // A value that was left over is shown scaled as well, 1 as 5.
    EXPECT_EQ(game.text("item1/label"), "5");
    game.wait(1);

    game.resumeSaved(kPot);
    game.waitFor("item1/lv3");
    game.wait(1);
    // The total is restored as it stood, not multiplied again.
    EXPECT_EQ(game.text("gameLabel"), "55");
    game.tap("item2");
    game.wait(3);
    EXPECT_TRUE(game.sees("item2/cactus"));
    // The resumed levels keep their first scaling too; a second one would have turned this 15 into
    // 75.
    EXPECT_EQ(game.text("item1/label"), "15");
    game.waitFor("collect_btn");
    game.wait(2);
    EXPECT_NE(game.text("formula").find(" X 55"), std::string::npos) << game.text("formula");
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
