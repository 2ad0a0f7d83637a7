/*
 * Checks the jackpot pools: the value shown for each theme, how it grows between messages from the
 * server, and where it appears. Most tests set a pool with setCoins, move the clock or push a
 * message, and read the shown value back. A third argument of 0 to setCoins makes a pool show
 * exactly the value given, which the tests on wins and damaged messages rely on. The last tests
 * enter a real machine and look at the bet dialog and the tip beside the reels.
 */
#include "Controllers/Slot/JackpotControl.h"

#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/Stage.h"
#include "engine/Label.h"
#include "harness/GameTest.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

using tools::json;

constexpr int kTheme = 10001;

class JackpotControlTest : public tools::GameTest {
protected:
    void SetUp() override { game.startBare(); }

    static JackpotControl& pools() { return JackpotControl::getInstance(); }
    // The theme's pool must have been set before, as value() is asked for without a check.
    static Coins shown(int theme = kTheme) { return pools().shownCoins(theme).value(); }
    // Averages over 1000 seconds of skipped time, so rounding in a single second hardly counts.
    // The skip also leaves the pool 1000 seconds further on.
    Coins growthPerSecond(int theme = kTheme) {
        const Coins before = shown(theme);
        game.skip(1000);
        return roundCoins(static_cast<double>(shown(theme) - before) / 1000);
    }
};

TEST_F(JackpotControlTest, ANewPoolStartsBehindButNeverBelowZero) {
    // A new pool starts 1200 seconds of growth behind its value. For theme 1 that is 100,000,000 -
    // 1200 * 77,777 = 6,667,600. For theme 3 the distance is larger than the 5000 in the pool, so
    // it starts at 0.
    const struct {
        int theme;
        Coins value, start, step;
    } cases[] = {{1, 100'000'000, 6'667'600, 77'777},
                 {2, 50'000'000, 40'666'760, 7777},
                 {3, 5000, 0, 7777},
                 {3001, 1'000'000, 67'600, 777}};
    for (const auto& [theme, value, start, step] : cases) {
        pools().setCoins(theme, value);
        EXPECT_EQ(shown(theme), start) << theme;
        EXPECT_EQ(growthPerSecond(theme), step) << theme;
    }
}

TEST_F(JackpotControlTest, ASlowPoolCatchesUpAndAFastOneOnlySlowsDown) {
    pools().setCoins(kTheme, 9'000'000, 500);
    game.skip(20);
    pools().syncCoins(kTheme, 9'000'500, false);
    // The shown value is brought level with the synced one.
    EXPECT_EQ(shown(), 9'000'500);
    EXPECT_EQ(growthPerSecond(), 23);

    pools().setCoins(2, 100'000'000);
    const Coins start = shown(2);
    game.push("jackpot_sync", json(R"({"2": 200000000})"));
    // A far higher value from the server must not make the shown one jump.
    EXPECT_LT(shown(2), start + 10'000);
    game.push("jackpot_sync", json(R"({"2": 1})"));
    // A far lower one must not pull it back either; the pool only grows more slowly.
    EXPECT_GE(shown(2), start);
    // Half of the 77,777 a second that a new pool of 100,000,000 gains in the test above, cut to
    // whole coins.
    EXPECT_EQ(growthPerSecond(2), 38'888);
}

TEST_F(JackpotControlTest, ALabelKeepsItsTextUntilThePoolHasAValue) {
    const Ref<Label> label = quor::scene()->add<Label>("waiting");
    pools().addUI(kTheme, label);
    game.step();
    EXPECT_EQ(label->text(), "waiting");
    pools().setCoins(kTheme, 1'234'567, 0);
    game.step();
    EXPECT_EQ(label->text(), "1,234,567");
    // The label leaves the scene while still registered with the pool, and the wait lets updates
    // run without it.
    label->removeFromParent();
    game.wait(0.1);
}

TEST_F(JackpotControlTest, OnlyAMachineWithAPoolAsksForIt) {
    // With no pool given, even 501 seconds in the machine send nothing.
    pools().onEnterTheme(kTheme, {});
    game.wait(501);
    EXPECT_TRUE(game.sent("jackpot_sync").empty());
    pools().onEnterTheme(kTheme, 5'000'000);
    game.wait(501);
    pools().onExitTheme();
    game.step();
    // With a pool, the stay and the exit together send two requests: the first names the theme,
    // the second has an empty body.
    EXPECT_EQ(game.sent("jackpot_sync"), json(R"([{"theme_id": 10001}, {}])"));
}

TEST_F(JackpotControlTest, AWinRestartsThePoolAndIsAnnouncedUnlessThatIsOff) {
    pools().setCoins(kTheme, 900'000'000, 0);
    game.push("jackpot_win_info",
              json(R"({"theme_id": 10001, "jackpot_init_pool": -1, "user_name": "Ann", "jackpot_coins": -1})"));
    game.wait(1);
    // A win of -1 coins is announced with the value the pool showed, here 900,000,000.
    EXPECT_EQ(game.text("panel/coins"), "900,000,000");
    game.wait(3.4);
    EXPECT_FALSE(game.showsText("Ann"));

    preferences().setInt("announcement", 0);
    game.push("jackpot_win_info", json(R"({"theme_id": 10001, "user_name": "Ann", "jackpot_coins": 5})"));
    game.wait(1);
    EXPECT_FALSE(game.showsText("Ann"));
    // The message names no starting value, and the pool stands at 50,000,000. The restart happens
    // although the announcement is switched off.
    EXPECT_EQ(shown(), 50'000'000);
}

TEST_F(JackpotControlTest, ADamagedPoolInTheNewsLeavesThePoolAsItWas) {
    // A start of -1 is accepted in the test above, but -5, a text or a number far out of range
    // must change nothing.
    for (const char* news :
         {R"({"jackpot_sync": {"10001": -100000000000000000}})", R"({"jackpot_sync": {"10001": 1e300}})",
          R"({"jackpot_win_info": {"theme_id": 10001, "jackpot_init_pool": -5, "jackpot_coins": -1}})",
          R"({"jackpot_win_info": {"theme_id": 10001, "jackpot_init_pool": "x", "jackpot_coins": -1}})"}) {
        // Set anew for each case, so that one failure does not carry over into the next.
        pools().setCoins(kTheme, 900'000'000, 0);
        for (const auto& [command, body] : json(news).entries())
            game.push(command, body);
        game.wait(1);
        EXPECT_EQ(shown(), 900'000'000) << news;
    }
}

// The pool that a machine sends as it is entered is coins: a damaged one leaves the pool as it was.
TEST_F(JackpotControlTest, ADamagedPoolOnEnteringAMachineLeavesThePoolAsItWas) {
    // These are pieces of JSON pasted into the reply, so the last arrives as a text. 1e19 is
    // beyond a signed 64-bit integer.
    for (const char* pool : {"1e19", "-5", "\"x\""}) {
        SCOPED_TRACE(pool);
        pools().setCoins(kTheme, 900'000'000, 0);
        // The reply is patched before the machine is opened, as the pool comes with the entry.
        game.patch("enter_theme", json(fmt::format(R"({{"jackpot_bet": [2000, 5000, 500], "jackpot_total_coins": {},
                                                      "bet_per_line": [100, 1000, 2000, 5000]}})",
                                                   pool)));
        game.open(kTheme);
        game.wait(3);
        EXPECT_EQ(shown(), 900'000'000);
        game.leave();
    }
}

TEST_F(JackpotControlTest, TheBetDialogOffersTheLevelsThatAreUnlocked) {
    game.patch("enter_theme", json(R"({"jackpot_bet": [2000, 5000, 500], "jackpot_total_coins": 250000000,
                                       "bet_per_line": [100, 1000, 2000, 5000]})"));
    game.open(kTheme);
    game.waitFor("Button_1");
    game.wait(1);
    // Twice the 250,000,000 sent as the total.
    EXPECT_EQ(game.text("ziti2"), "500,000,000");
    EXPECT_EQ(game.text("bet_1"), "30,000");
    EXPECT_EQ(game.text("unlock_4"), "500");
    // This level is still locked, so the tap must choose nothing: the dialog is still there for
    // Button_3, which sets the bet to 5000.
    game.tap(game.centerOf("Button_4"));
    game.tap("Button_3");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("Button_1"));
    EXPECT_TRUE(game.sees("jackpotTip"));
    EXPECT_EQ(Scene::current().as<PlayScene>()->ctl->getCurBet(), Bet::of(5000));
}

// On a tablet the column right of the reels lies under the side bar, so the tip stands in the left-hand one: on the
// screen, clear of the reels and of the bar.
class JackpotTipOnATabletTest : public tools::GameTest {};

TEST_F(JackpotTipOnATabletTest, TheTipStandsLeftOfTheReels) {
    // Edition, frame size and tablet mode are set before the start, because the layout depends on
    // them.
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.startBare({"res/padBar"});
    game.patch("enter_theme", json(R"({"jackpot_bet": [2000, 5000, 500], "jackpot_total_coins": 250000000,
                                       "bet_per_line": [100, 1000, 2000, 5000]})"));
    game.open(kTheme);
    game.waitFor("Button_1");
    game.wait(1);
    game.tap(game.centerOf("Button_4"));
    game.tap("Button_3");
    game.wait(0.5);
    const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
    // The spin layer's origin in world coordinates is the left edge of the reels.
    const double reelsLeft = theme.spinLayer->toWorld({}).x, bar = game.find("padBar")->worldBox().x;
    for (const char* part : {"jackpot1", "duihua1"}) {
        SCOPED_TRACE(part);
        const Ref<Node> found = game.find(part);
        ASSERT_TRUE(found);
        // A node without a width of its own is measured by its first child.
        const Rect box = (found->width() > 0 ? found : found->children().front())->worldBox();
        EXPECT_GE(box.x, 0);
        // The tip must end before whichever comes first from the left, the reels or the bar.
        EXPECT_LE(box.right(), std::min(reelsLeft, bar));
    }
}

}
}
