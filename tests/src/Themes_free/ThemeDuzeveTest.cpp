/*
 * Plays machine 10021 through the real scene, with 10055 beside it where the layout is shared. A
 * test first shapes the server's answers by forcing, patching or replying, then enters, taps and
 * waits, and last checks what the screen shows and which commands went out. The shaping has to
 * come before the entry or the spin that uses it. The tests cover the choice of free spins, the
 * pick game, the jackpot's countdown and amounts, and where plates and meters stand.
 */
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/PlayScene.h"
#include "engine/Engine.h"
#include "harness/GameTest.h"
#include "harness/Link.h"

#include <algorithm>

namespace casino {
namespace {

constexpr int kDuzeve = 10021;

class DuzeveTest : public tools::GameTest {
protected:
    // Fetched from the current scene at each call, so the play scene must be up.
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }

    void spinInto(const Value& fields) {
        // A losing spin is forced first and the fields are laid over it, so that no win of its own
        // mixes with what the test examines.
        game.force("lose");
        game.patch("batch_spin", fields);
        game.spin();
    }

    /// A pick game of the given keys over amounts 5, 20 and 2 million.
    void openPick(const Value& keys) {
        game.enter(kDuzeve);
        // The amounts come as major, grand, minor: the second, 20 million, is the one under
        // "grandCol". The keys are the reveals in the order of the picks.
        const Value record = Value::map(
            {{"jackpot_game_value", Value::list({5'000'000, 20'000'000, 2'000'000})}, {"jackpot_game_item", keys}});
        spinInto(Value::map({{"jackpot_game", record}}));
        game.waitFor("btn_16");
    }

    bool tileShown(int tile) { return game.sees(fmt::format("btn_{}", tile)); }
};

TEST_F(DuzeveTest, TheOptionScreenTakesOneChoiceOnceArmedAndSetsItsOwnCount) {
    game.enter(kDuzeve);
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_5");
    game.tap("btn_5");
    EXPECT_TRUE(game.sent("theme_fs_cmd").empty()) << "not during the entry";

    game.wait(0.5);
    game.tap("btn_5");
    game.tap("btn_1");
    const Value sent = game.sent("theme_fs_cmd");
    ASSERT_EQ(sent.size(), 1) << "a second tap sends nothing";
    // The choice itself is sent, 5, while the count it stands for is 3 free spins; the two must
    // not be mixed up.
    EXPECT_EQ(sent[1], Value::map({{"theme_id", kDuzeve}, {"value", 5}}));
    EXPECT_EQ(ctl().rets["free_spins"], 3);
    game.waitUntil([] { return ctl().freespin > 0; });
    EXPECT_EQ(ctl().freespin, 3);
}

TEST_F(DuzeveTest, ThePickRevealsTheServersKeysInTurnAndClosesOnTheThirdOfOne) {
    openPick(Value::list({"mi", "g", "mi", "ma", "mi"}));
    EXPECT_EQ(game.text("grandCol"), "$20M");
    EXPECT_EQ(game.text("majorCol"), "$5M");
    EXPECT_EQ(game.text("minorCol"), "$2M");
    EXPECT_FALSE(ctl().footer->isVisible());

    // The tiles are arbitrary, since the keys follow the order of the taps: 9 shows "mi", 3 "g",
    // 14 "mi" and 7 "ma". The tap on tile 1 after each comes while the reveal still runs and is
    // ignored; 2.6 s later picks are open again.
    for (int tile : {9, 3, 14, 7}) {
        game.tap(fmt::format("btn_{}", tile));
        EXPECT_FALSE(tileShown(tile));
        game.tap("btn_1");
        EXPECT_TRUE(tileShown(1)) << "no tile answers between picks";
        game.wait(2.6);
    }
    // Tile 1 now answers as the fifth pick and shows the third "mi", which ends the game.
    game.tap("btn_1");
    game.wait(5.1);
    EXPECT_TRUE(ctl().footer->isVisible()) << "back before the exit frames";
    game.wait(0.3);
    EXPECT_FALSE(game.sees("btn_16"));
    EXPECT_EQ(game.sent("theme_jp_cmd").size(), 1) << "the game starts a new period";
}

TEST_F(DuzeveTest, AListThatRunsOutClosesTheGameWithoutAWinner) {
    openPick(Value::list({"g"}));
    game.tap("btn_2");
    game.wait(2.6);
    // The one key is used up, so this pick finds none and the screen closes within 0.4 s, without
    // the five seconds that a winner takes.
    game.tap("btn_5");
    game.wait(0.4);
    EXPECT_FALSE(game.sees("btn_16"));
}

TEST_F(DuzeveTest, TheCountDownAsksOnceForANewPeriodAndTheReplyRestartsIt) {
    game.patch("enter_theme", tools::json(R"({"theme_jackpot_other_data": {"jackpot_game_left_time": 2,
        "jackpot_game_base": [50000, 200000, 20000]}})"));
    game.reply("theme_jp_cmd", tools::json(R"({"theme_id": 10021, "jackpot_game_left_time": 3600,
        "jackpot_game_base": [50000, 200000, 20000]})"));
    game.enter(kDuzeve);
    game.wait(0.6);
    // Of the 2 s, 0.6 have passed, so the clock shows 1. Three seconds later it has run out, asked
    // once and taken the reply's 3600 s, less the few seconds since.
    EXPECT_EQ(game.text("timer"), "00:00:01");
    game.wait(3);
    EXPECT_EQ(game.sent("theme_jp_cmd").size(), 1);
    EXPECT_TRUE(game.text("timer").starts_with("00:59:5")) << game.text("timer");
}

TEST_F(DuzeveTest, AnUnansweredRequestIsSentAgainAfterItsTimeOut) {
    game.patch("enter_theme", tools::json(R"({"theme_jackpot_other_data": {"jackpot_game_left_time": 1}})"));
    game.enter(kDuzeve);
    // The link swallows the request, so no reply ever ends the wait.
    game.link().ignored.insert("theme_jp_cmd");
    game.wait(2);
    EXPECT_EQ(game.text("timer"), "00:00:00");
    // Reading what was sent also clears it, so each check covers just the time since the one
    // before. The request goes out in the first 2 s, is not repeated in the next 5, and comes
    // again within the following 15.
    EXPECT_NE(game.sent().toJson().find("theme_jp_cmd"), std::string::npos);
    game.wait(5);
    EXPECT_EQ(game.sent().toJson().find("theme_jp_cmd"), std::string::npos) << "one request while it may come";
    game.wait(15);
    EXPECT_NE(game.sent().toJson().find("theme_jp_cmd"), std::string::npos) << "the lost request is asked again";
}

TEST_F(DuzeveTest, TheAmountsFollowTheBetUntilAResultAndThenStayTheServers) {
    game.patch("enter_theme", tools::json(R"({"theme_jackpot_other_data": {"jackpot_game_left_time": 3600,
        "jackpot_game_base": [50000, 200000, 20000]}})"));
    game.enter(kDuzeve);
    game.wait(2);
    // The base amounts are multiplied for the bet at entry: 50,000 becomes 5 million, a factor of
    // 100.
    for (const char* text : {"$5.00M", "$20,000,000", "$2.00M"})
        EXPECT_TRUE(game.showsText(text)) << text;

    game.tap("jiaBet");
    game.wait(0.1);
    EXPECT_FALSE(game.showsText("$20,000,000")) << "a bet change before the first result moves the amounts";

    // The pool of a result is shown as it stands, unmultiplied, and a zero reads "$0". The bet
    // button is tapped once the game is at rest.
    spinInto(tools::json(R"({"theme_jackpot_pool": [0, 2500000, 750]})"));
    game.waitUntil([this] { return game.atRest(); });
    game.wait(2);
    game.tap("jianBet");
    game.wait(0.1);
    for (const char* text : {"$0", "$2,500,000", "$750.00"})
        EXPECT_TRUE(game.showsText(text)) << text;
}

// A tablet's taller screen raises the reels to its middle, and the jackpot plates with them: they stand at the top of
// the window, as on a phone, not over its second row. Both machines of the family.
TEST_F(DuzeveTest, OnATabletThePlatesRiseWithTheReels) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    for (const int machine : {kDuzeve, 10055}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        const Theme& theme = *ctl().theme;
        // Taking the difference of two world points brings the tablet's scaling into the row's
        // height.
        const double row = theme.spinLayer->toWorld({0, theme.getColHeight()}).y - theme.spinLayer->toWorld({}).y;
        const double windowTop = theme.spinLayer->toWorld({0, theme.getHeight()}).y;
        // A plate's centre has to lie above the middle of the top row.
        for (int plate : {1, 2, 3})
            EXPECT_GT(game.find(fmt::format("jackpotPanel/plateValue_{}", plate))->worldBox().center().y,
                      windowTop - row / 2)
                << plate;
        game.leave();
    }
}

// The wolves' meter stands 27 lower than the dragons' one: its art rises above its origin, so that on a phone and on a
// tablet the whole meter, its count at the foot among it, stands above the footer.
TEST_F(DuzeveTest, TheMetersStandWholeAboveTheFooter) {
    // The meter's rim may meet the footer's edge.
    constexpr double kFooterHeight = 75, kRim = 3;
    for (const bool tablet : {false, true}) {
        if (tablet) {
            // The phone pass runs first on the default options. The game is stopped before they
            // change, so that the next entry starts as a tablet.
            game.stop();
            game.options.edition = "orvane-ios";
            game.options.frameSize = {1024, 768};
            game.options.tablet = true;
        }
        for (const int machine : {kDuzeve, 10055}) {
            SCOPED_TRACE(fmt::format("{} on a {}", machine, tablet ? "tablet" : "phone"));
            game.enter(machine);
            const Ref<Node> meter = game.find("shangceng"), count = game.find("itemNum");
            ASSERT_TRUE(meter && count);
            // The meter may reach 3 into the footer, down to 72, but its count may not go below
            // 75.
            EXPECT_GE(meter->worldBox().y, kFooterHeight - kRim);
            EXPECT_GE(count->worldBox().y, kFooterHeight);
            game.leave();
        }
    }
}

// The meter's tip at entry stands partly over the stars left of the reels, and shows whole above them.
TEST_F(DuzeveTest, TheMetersTipAtEntryIsDrawnOverTheStars) {
    for (const int machine : {kDuzeve, 10055}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        // The nodes come in the order in which they are drawn, so a later place in the list means
        // on top.
        const std::vector<platform::VisibleNode> drawn = platform::engine().visibleNodes();
        const auto tip = std::ranges::find_if(drawn, [](const platform::VisibleNode& node) {
            return node.info.text && node.info.text->starts_with("Fill the meter within 24");
        });
        ASSERT_NE(tip, drawn.end());
        int stars = 0;
        for (auto node = drawn.begin(); node != drawn.end(); ++node) {
            // Stars that do not touch the tip prove nothing about the order and are passed over.
            if (node->path.find("star_back") == std::string::npos || !node->box.intersects(tip->box)) continue;
            ++stars;
            EXPECT_LT(node, tip) << node->path;
        }
        // Without one star under the tip, the loop would have compared nothing and the test would
        // pass emptily.
        EXPECT_GT(stars, 0);
        game.leave();
    }
}

}
}
