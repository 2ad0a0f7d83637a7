/*
 * Checks machine 9064 from two sides. The game tests patch the server's entry answer to set the
 * seconds left on the ice jackpot, enter, then compare the on-screen timer with the commands that
 * a spin sends. The rule tests skip the server, hand a result with ice levels straight to the
 * controller and time its show step. Reading the sent commands also empties them, so a test reads
 * once to discard old traffic before the spin that it judges.
 */
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kFrozen = 9064;

// The duration is fixed at 28800 s, eight hours, which is what a restarted countdown runs from;
// just the time left varies. Doubled braces are literal ones for fmt, so the single {} takes
// secondsLeft.
Value entryData(int secondsLeft) {
    return tools::json(fmt::format(R"({{"theme_data": {{"ice_jackpot_pool": 5000000, "ice_jackpot_time_remain": {},
        "ice_jackpot_base_multiple": 20, "ice_jackpot_duration": 28800}}}})",
                                   secondsLeft));
}

class FrozenGame : public tools::GameTest {
protected:
    /// The commands sent since the last look, in order.
    std::vector<std::string> commandsSent() {
        // A frame counts from 1: the command's name is at 1 and its payload at 2.
        std::vector<std::string> commands;
        for (const Value& frame : game.sent())
            commands.push_back(frame[1].asText());
        return commands;
    }

    static int count(const std::vector<std::string>& commands, std::string_view command) {
        return static_cast<int>(std::ranges::count(commands, command));
    }
};

TEST_F(FrozenGame, AnExpiredCountdownAsksForARestartBeforeTheSpin) {
    game.patch("enter_theme", entryData(0));
    game.enter(kFrozen);
    EXPECT_EQ(game.text("timer"), "00:00:00");
    // Drops what the entry sent, so that the next look holds the spin's commands alone.
    commandsSent();
    game.spin();
    const auto commands = commandsSent();
    const auto restart = std::ranges::find(commands, "theme_jp_cmd");
    ASSERT_NE(restart, commands.end());
    EXPECT_LT(restart, std::ranges::find(commands, "batch_spin"));
    EXPECT_EQ(game.received("theme_jp_cmd")["theme_id"], kFrozen);
    game.wait(1);
    // One second off the restarted 28800 s: 28799 s is 07:59:59.
    EXPECT_EQ(game.text("timer"), "07:59:59");
    game.playOut();

    // Answered: the next spins ask nothing more.
    game.wait(20);
    commandsSent();
    game.spin();
    EXPECT_EQ(count(commandsSent(), "theme_jp_cmd"), 0);
}

// The entry tip lies on the jackpot panel that it explains, clear of the reels, and goes after 5 s and its fade.
TEST_F(FrozenGame, TheEntryTipLiesOnThePanelAndGoes) {
    game.patch("enter_theme", entryData(30));
    game.enter(kFrozen);
    std::optional<Rect> panel, tip;
    // The panel is taken as the first child with a picture that is not the tip; children without a
    // picture are passed over.
    for (const Ref<Node>& child : game.find("xiao")->children()) {
        const std::string picture = child->describe().picture;
        if (picture.ends_with("jackpot/tips.png"))
            tip = child->worldBox();
        else if (!picture.empty() && !panel)
            panel = child->worldBox();
    }
    ASSERT_TRUE(panel && tip);
    // One unit of slack on each side absorbs rounding in the world boxes.
    EXPECT_GE(tip->x, panel->x - 1);
    EXPECT_LE(tip->right(), panel->right() + 1);
    EXPECT_GE(tip->y, panel->y - 1);
    EXPECT_LE(tip->top(), panel->top() + 1);
    game.wait(6);
    EXPECT_FALSE(game.showsPicture("jackpot/tips.png"));
}

TEST_F(FrozenGame, ARestartDropsTheQueuedResultsAndAsksForTheFirstAgain) {
    // Three results a batch: the first spin plays one, and two stay queued for the restart to
    // drop.
    game.options.batchSize = 3;
    game.patch("enter_theme", entryData(30));
    game.enter(kFrozen);
    game.spin();
    game.playOut();
    const Value firstBatch = game.received("batch_spin")["list"];
    ASSERT_GE(firstBatch.size(), 2) << "results are left in the queue";
    // Outlasts the 30 s countdown set at entry.
    game.wait(31);
    EXPECT_EQ(game.text("timer"), "00:00:00");

    game.sent();
    game.spin();
    std::vector<std::string> commands;
    // Stays empty if the spin plays a queued result instead of asking the server, which the
    // assertion below catches.
    Value request;
    for (const Value& frame : game.sent()) {
        commands.push_back(frame[1].asText());
        if (commands.back() == "batch_spin") request = frame[2];
    }
    ASSERT_TRUE(request) << "the queued result must not be played";
    EXPECT_LT(std::ranges::find(commands, "theme_jp_cmd"), std::ranges::find(commands, "batch_spin"));
    // The list counts from 1: result 1 was played, so 2 is the earliest one dropped.
    EXPECT_EQ(request["require_index"], firstBatch[2]["spin_index"]) << "the first dropped result";
    game.playOut();
}

TEST_F(FrozenGame, ALostRestartIsAskedForAgainAfterAWhile) {
    game.patch("enter_theme", entryData(0));
    game.enter(kFrozen);
    // An answer for another machine, which the controller passes over: the restart is as good as lost.
    game.reply("theme_jp_cmd", Value::map({{"theme_id", 1}}));
    game.spin();
    game.playOut();
    EXPECT_EQ(game.sent("theme_jp_cmd").size(), 1);

    game.spin();
    game.playOut();
    EXPECT_EQ(game.sent("theme_jp_cmd").size(), 0) << "not before the time-out";
    game.wait(16);
    game.spin();
    game.playOut();
    EXPECT_EQ(game.sent("theme_jp_cmd").size(), 1);
    // Compares the hours alone, since the spins and waits have already taken time off the eight
    // hours.
    EXPECT_EQ(game.text("timer").substr(0, 3), "07:") << "the countdown is not restarted again";
}

class FrozenRules : public PlainMachineRig {
protected:
    void SetUp() override {
        PlainMachineRig::SetUp();
        open(kFrozen);
    }

    /// Lowers levels as the server would, and gives the time until the step hands on.
    double show(std::string_view winning, const std::string& levels) {
        take("1 / 2", fmt::format(R"({{"win_lines": [], "win_pos_list": {}, "ice_state": {}}})", winning, levels));
        // Without a footer here, the win is left uncredited.
        ctl->rets.erase("item_list");
        return runStep("theme_deal_show");
    }

    // Varies the first cell of the first reel, the one that [[1, 1]] names as winning, and keeps
    // the other nineteen at 3.
    static std::string levelsWith(int level) {
        return fmt::format("[[{}, 3, 3, 3], [3, 3, 3, 3], [3, 3, 3, 3], [3, 3, 3, 3], [3, 3, 3, 3]]", level);
    }
};

TEST_F(FrozenRules, TheShowLastsByWhatTheWinBreaks) {
    struct Case {
        const char* winning;
        std::string levels;
        double length;
    };
    // The cases share one machine and run in order: the cell goes to 1, back up to 3, where
    // nothing breaks, then to 1 again without a win.
    for (const auto& [winning, levels, length] : {Case{"[[1, 1]]", levelsWith(1), 2.0},
                                                  {"[[1, 1]]", levelsWith(3), 0.8},
                                                  // Without winning cells the step goes on at once, whatever breaks.
                                                  {"[]", levelsWith(1), 0.01}}) {
        SCOPED_TRACE(fmt::format("{} {}", winning, levels));
        EXPECT_NEAR(show(winning, levels), length, 0.04);
    }
}

TEST_F(FrozenRules, ABreakFromIceLastsOneSecondMore) {
    // Brings the cell to level 2 first; this show's length is ignored. The next one takes it from
    // 2 to 1 and lasts 1.8 s, against 0.8 s for a win that breaks nothing.
    show("[[1, 1]]", levelsWith(2));
    EXPECT_NEAR(show("[[1, 1]]", levelsWith(1)), 1.8, 0.04);
}

}
}
