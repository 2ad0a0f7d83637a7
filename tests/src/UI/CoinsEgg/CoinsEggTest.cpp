/*
 * Plays the egg machine against the test server and checks the pile, the ticket count and the
 * countdown. The node draws what the shared CoinsEggsControl holds; tests change that control
 * through taps, through pushed draw_egg states or by setting its fields.
 */
#include "Controllers/CoinsEgg/CoinsEggsControl.h"
#include "UI/CoinsEgg/CoinsEggNode.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

using tools::json;

class CoinsEggTest : public tools::GameTest {
protected:
    static CoinsEggsControl& eggs() { return CoinsEggsControl::getInstance(); }

    void open() {
        game.startBare({"res/coinsEgg"});
        const auto machine = create<CoinsEggNode>(eggs());
        machine->show();
        machine->addToScene();
    }
    void tap(std::string_view name) {
        game.tap(name);
        game.wait(1);
    }
};

TEST_F(CoinsEggTest, BoughtTicketsDrawTheAnnouncedEggsUntilThePileNeedsItsRefill) {
    open();
    tap("Button_1");
    tap("Button_1_Copy");
    tap("sandboxBuy");
    tap("Button_6");
    // Hands the purchase's answer to the control a second time; the count must still be 25.
    eggs().oncmd("iab_verify", game.received("iab_verify"));
    EXPECT_EQ(game.text("BitmapFontLabel_2"), "25");

    while (!game.sees("Button_4")) {
        // Worked out before the tap, because the draw changes the coins and may announce another
        // egg.
        const Coins expected = game.coins() + CoinsEggsControl::tier(eggs().next_egg).prize;
        game.tap("Button_1");
        game.waitFor("choudai");
        tap("other/Button_1");
        game.back();
        game.wait(4);
        ASSERT_EQ(game.coins(), expected);
        ASSERT_EQ(game.account().coins(), expected);
    }
    EXPECT_EQ(game.find("pile")->childCount(), 10);
    tap("Button_4");
    EXPECT_EQ(game.find("pile")->childCount(), 20);
    EXPECT_EQ(game.text("BitmapFontLabel_2"), "12");
}

TEST_F(CoinsEggTest, TheCountdownEndsInARefill) {
    open();
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as 1:02:05. Under an hour, spaces
    // stand in for the hours.
    Value state =
        json(R"({"next_time": 3725, "next_egg": 4, "eggs_count": [10, 7, 2, 1], "eggs_count2": [12, 7, 2, 1]})");
    game.push("draw_egg", state);
    EXPECT_EQ(game.text("BitmapFontLabel_1"), "1:02:05");
    game.push("draw_egg", state.set("next_time", 2));
    EXPECT_EQ(game.text("BitmapFontLabel_1"), "   00:02");
    game.wait(2.1);
    EXPECT_TRUE(game.sees("Button_1"));
    // The refilled pile comes from eggs_count2: 12 + 7 + 2 + 1 = 22, where eggs_count would give
    // 20.
    EXPECT_EQ(game.find("pile")->childCount(), 22);
}

TEST_F(CoinsEggTest, APileWithoutTheAnnouncedEggLetsThePlayerGoOn) {
    open();
    eggs().tickets = 1;
    eggs().next_egg = 5;
    game.tap("Button_1");
    EXPECT_TRUE(game.sees("eggCover"));
    game.waitUntil([&] { return !game.sees("eggCover"); });
    EXPECT_FALSE(game.sees("egg"));
}

// A damaged state, with a count of eggs or a tier out of range, is passed over: the pile stays as it was.
TEST_F(CoinsEggTest, ADamagedStateLeavesThePileAsItWas) {
    open();
    const int eggsBefore = game.find("pile")->childCount();
    const int next = eggs().next_egg;
    // The first state's counts are each within a 32-bit int, but their sum of 4,000,000,000 is
    // not. In the fourth, bad tickets alone make the whole state be passed over, though its eggs
    // are in order.
    for (const char* state :
         {R"({"next_egg": 4, "eggs_count": [1000000000, 1000000000, 1000000000, 1000000000]})",
          R"({"next_egg": 4, "eggs_count": [-1, 7, 2, 1]})", R"({"next_egg": 1000000001, "eggs_count": [10, 7, 2, 1]})",
          R"({"next_egg": 4, "tickets": 1e300, "eggs_count": [10, 7, 2, 1]})",
          R"({"next_egg": 4, "next_time": 5, "eggs_count": [1, 1, 1, 1],
                                  "eggs_count2": [2147483647, 0, 0, 0]})"}) {
        SCOPED_TRACE(state);
        game.push("draw_egg", json(state));
        game.wait(0.5);
        EXPECT_EQ(eggs().next_egg, next);
        EXPECT_EQ(game.find("pile")->childCount(), eggsBefore);
        // Outlasts the last state's countdown of 5 seconds, so that a refill from its eggs_count2
        // would show.
        game.wait(6);
        EXPECT_EQ(game.find("pile")->childCount(), eggsBefore);
    }
}

}
}
