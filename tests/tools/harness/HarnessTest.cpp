/*
 * Starts a bare client or a whole lobby world, drives it by taps, waits and commands, and checks
 * what the client, the server's account, the wire and the problem lists then hold. Tests on the
 * fixture use its `game`, whose options are set before the start call. Tests of what outlives a
 * world build Harness objects one after another, each stopped before its problems are read. The
 * last tests start no game: they check worker processes and command-line parsing.
 */
#include "Controllers/Events/EventControl.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "Model/User.h"
#include "Utils/Socket.h"
#include "engine/Engine.h"
#include "engine/Nodes.h"
#include "harness/Client.h"
#include "harness/CommandLine.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "harness/Tapper.h"
#include "harness/Workers.h"
#include "shell/Files.h"
#include "shell/Preferences.h"
#include "shell/TempFolder.h"

#include <gmock/gmock.h>

namespace tools {
namespace {

using namespace casino;
using testing::HasSubstr;

// `taps` gathers the path of each control hit, with a space after it, so one string comparison
// checks which controls were hit, how often and in what order.
class HarnessTest : public GameTest {
protected:
    /// A square that notes its taps.
    Ref<Node> addControl(Ref<Node> parent, const char* name, Vec2 corner) {
        const Ref<Node> node = parent->add<Node>({.position = corner, .name = name});
        node->setSize({50, 50});
        node->addTapListener(node->call([this, node] { taps += node->path() + " "; }));
        return node;
    }

    // Waits only 0.1 seconds for the answer. With a longer latency on the link, this returns the
    // answer received earlier, which the test of delayed answers relies on.
    Value answerTo(const char* command) {
        quor::potp().send(command, Value::map());
        game.wait(0.1);
        return game.received(command);
    }

    std::string taps;
};

// A bare name finds the scene's own "ok", although the one inside the panel was added first. A
// path may skip levels: "panel/ok" reaches panel/row/ok.
TEST_F(HarnessTest, TapsGoByNameOrPathThroughTheRealTouchPath) {
    game.startBare();
    const Ref<Node> scene = engine().runningScene();
    const Ref<Node> panel = scene->add<Node>({.name = "panel"});
    addControl(panel->add<Node>({.name = "row"}), "ok", {100, 100});
    addControl(scene, "ok", {200, 100});
    addControl(scene, "ok", {900, 100});
    addControl(scene, "hidden", {300, 100})->setVisible(false);

    game.tap("ok");
    game.tap("panel/ok");
    EXPECT_EQ(taps, "ok panel/row/ok ");
    EXPECT_THROW(game.tap("hidden"), Error);

    // Added last, the layer lies over the controls and takes the touch. The tap goes out without
    // an error, yet no control notes it.
    scene->add<Layer>()->addTouchListener();
    game.tap("ok");
    EXPECT_EQ(taps, "ok panel/row/ok ") << "a cover swallows the tap";
}

// A wait for an answer that never came ends the connection, and the new login may take the player to the lobby while
// the way out is covered.
TEST_F(HarnessTest, LeavingEndsWhenTheGameHasLeftTheMachineByItself) {
    game.toLobby();
    game.enter(client::builtMachines().front());
    const Ref<Node> scene = engine().runningScene();
    // With its button hidden, the usual way out is closed. The timer has to be set before leave(),
    // which must notice during its own wait that the lobby has opened.
    client::leaveButton()->setVisible(false);
    scene->after(3, [] { client::openLobby(); });
    game.leave();
    EXPECT_TRUE(client::isInLobby());
}

TEST_F(HarnessTest, TheTapperPrefersClosingAndLeavesTheFurnitureAlone) {
    game.startBare();
    const Ref<Node> scene = engine().runningScene();
    addControl(scene, "meter", {0, 0});
    // What stands on the scene at this moment counts as furniture, so the meter must be there
    // already and the two buttons must come later.
    game.tapper().noteFurniture();
    addControl(scene, "btn_close", {100, 100});
    addControl(scene, "buy", {200, 100});

    // The condition does the tapping itself each time it is asked, and ends the wait after ten
    // seconds of game time.
    game.waitUntil([&] {
        if (const auto point = game.tapper().next(game.elapsed())) game.tap(*point);
        return game.elapsed() > 10;
    });
    // The close button stays after a tap, so the tapper has to give it up: three tries, then it
    // turns to "buy". What follows in the ten seconds is left open.
    EXPECT_THAT(taps, testing::StartsWith("btn_close btn_close btn_close buy "));
    EXPECT_THAT(taps, testing::Not(HasSubstr("meter")));
}

TEST_F(HarnessTest, ABareGameHasItsPlayerAndItsPacks) {
    const TempFolder recipes;
    recipes.write("pack.yaml", "pack: probe\nfiles:\n  panel.png: panel 40x40\n");
    game.options.recipeFolders = {recipes.path()};
    game.account().setCoins(1234);
    // The balance is set on the server's account before this, and the client must show it once
    // started. The pack named probe is installed as res/probe, and its files are found under
    // probe/.
    game.startBare({"res/probe"});
    EXPECT_EQ(User::getInstance().coins, 1234);
    EXPECT_TRUE(files().exists("probe/panel.png"));
    EXPECT_THROW(game.install("res/none"), Error);
}

// A throw-away profile keeps what it fetches in memory: the client must still find it after a restart, and a world
// after it must find none of it.
TEST(HarnessWorlds, AWorldsDownloadsOutliveItsRestartsAndNoOtherWorldSeesThem) {
    const TempFolder recipes;
    recipes.write("pack.yaml", "pack: probe\nfiles:\n  panel.png: panel 40x40\n");
    std::string shown;
    {
        Harness first({.recipeFolders = {recipes.path()}});
        first.startBare({"res/probe"});
        ASSERT_TRUE(files().exists("probe/panel.png"));
        // Kept outside the block, as the first world is gone by the time the second one's file is
        // compared with it.
        shown = files().read("probe/panel.png").value_or("");
        // These eight bytes are the PNG signature: the recipe's one line has become a real picture
        // file.
        EXPECT_EQ(readFileStart(files().fullPath("probe/panel.png"), 8), "\x89PNG\r\n\x1a\n");
        EXPECT_TRUE(files().fullPath("probe/panel.png").starts_with(files().writablePath()));
        first.restart();
        EXPECT_EQ(files().read("probe/panel.png"), shown);
        first.stop();
        EXPECT_TRUE(first.problems().empty()) << first.problems();
    }
    Harness second({.recipeFolders = {recipes.path()}});
    second.startBare();
    // The second world has the same recipes but has not installed the pack, so a file found here
    // could only come from the first world. Installed afresh, the recipe must give the same bytes
    // again.
    EXPECT_FALSE(files().exists("probe/panel.png"));
    second.install("res/probe");
    EXPECT_EQ(files().read("probe/panel.png"), shown);
    second.stop();
    EXPECT_TRUE(second.problems().empty()) << second.problems();
}

// A kept profile's accounts began their sales and missions on its clock. A later world that started it over at the
// date would have their countdowns go back by the time played; it goes on from the profile's clock instead, whether
// it names the date again or names none.
TEST(HarnessWorlds, AKeptProfilesCountdownsGoOnInItsNextWorld) {
    constexpr int kSale = 5;
    const std::string unnamed = GameOptions().date;
    constexpr const char* kDecember = "2018-12-20 12:00:00";
    const auto countdowns = [] {
        return std::pair{EventControl::getInstance().getLeftTime(kSale).value_or(0),
                         static_cast<double>(DailyMissionControl::getInstance().getDayMissionLeftTime())};
    };
    const std::pair<std::string, std::string> kDates[] = {
        {unnamed, unnamed}, {kDecember, kDecember}, {kDecember, unnamed}};
    for (const auto& [firstDate, secondDate] : kDates) {
        SCOPED_TRACE(firstDate + " then " + secondDate);
        const TempFolder profile;
        std::pair<double, double> before;
        {
            Harness first({.date = firstDate, .events = {kSale}, .profile = profile.path()});
            first.toLobby();
            // Ten minutes of play make the difference visible: a second world set back to the date
            // would show countdowns about 600 seconds longer, and the upper bounds below would
            // fail.
            first.wait(600);
            before = countdowns();
            // A countdown that is not running reads as 0, and 0 before and after would pass every
            // comparison below.
            ASSERT_GT(before.first, 0);
            ASSERT_GT(before.second, 0);
            first.stop();
            EXPECT_TRUE(first.problems().empty()) << first.problems();
        }
        Harness second({.date = secondDate, .events = {kSale}, .profile = profile.path()});
        second.toLobby();
        const auto after = countdowns();
        // What the second world took to reach its lobby, and a little real time between the two.
        const double since = second.elapsed() + 5;
        // The countdown may only have gone down, and by no more than the time since. With 5000
        // seconds left before and 20 since, anything from 4980 to 5000 passes.
        EXPECT_LE(after.first, before.first);
        EXPECT_GE(after.first, before.first - since);
        EXPECT_LE(after.second, before.second);
        EXPECT_GE(after.second, before.second - since);
        second.stop();
        EXPECT_TRUE(second.problems().empty()) << second.problems();
    }
}

TEST_F(HarnessTest, AnswersAreReplacedPatchedAndDelayedOnce) {
    game.startBare();
    game.reply("unknown", json(R"({"made": "up"})"));
    // A patch is laid over the server's own answer: `extra` is added, and the value false takes
    // `theme_info` out.
    game.patch("enter_lobby_short", json(R"({"extra": 1, "theme_info": false})"));
    EXPECT_EQ(answerTo("unknown"), json(R"({"made": "up"})"));
    EXPECT_EQ(answerTo("enter_lobby_short")["extra"], 1);
    EXPECT_FALSE(game.received("enter_lobby_short").has("theme_info"));

    game.link().latency = 1;
    EXPECT_EQ(answerTo("enter_lobby_short")["extra"], 1) << "still the first answer";
    // With the 0.1 seconds already waited this makes 1.1, past the latency of 1. The second answer
    // has arrived, and it lacks `extra` because the patch served only once.
    game.wait(1);
    EXPECT_FALSE(game.received("enter_lobby_short")["extra"]);
    EXPECT_EQ(game.sent("enter_lobby_short").size(), 2);
    // One "unknown" and two lobby requests. Asking by name left them in the record, while asking
    // for all of them empties it, so the next call finds none.
    EXPECT_EQ(game.sent().size(), 3);
    EXPECT_EQ(game.sent().size(), 0);
}

// A long run lets go of the wire's record as it goes; what comes after is read as before.
TEST_F(HarnessTest, FramesForgottenLeaveTheLaterOnesReadable) {
    game.startBare();
    answerTo("enter_lobby_short");
    const std::size_t sentBefore = game.link().sent().size();
    // From a count of 0, going on and starting over would look the same.
    ASSERT_GT(sentBefore, 0);
    game.link().forgetFrames();
    EXPECT_FALSE(game.received("enter_lobby_short")) << "forgotten";
    EXPECT_EQ(game.link().sent().size(), sentBefore) << "the count goes on";

    EXPECT_TRUE(answerTo("enter_lobby_short"));
    EXPECT_EQ(game.link().sent().size(), sentBefore + 1);
    // Places count from 0 over all frames ever sent. If 4 were sent before, the next is the fifth
    // and stands at place 4, though the first four are forgotten.
    EXPECT_EQ(game.link().sent().command(sentBefore), "enter_lobby_short");
    EXPECT_EQ(game.sent("enter_lobby_short").size(), 1);
    EXPECT_EQ(game.sent().size(), 1);
}

TEST_F(HarnessTest, ARestartKeepsTheProfileTheAccountAndTheClock) {
    game.startBare();
    preferences().setInt("kept", 7);
    const auto user = User::getInstance().user_id;
    // An hour ahead, so that a clock set back by the restart would miss the narrow margins below
    // by far.
    game.skip(3600);
    const double before = Runtime::current().clock().now();
    game.restart();
    EXPECT_EQ(game.pref("kept"), 7);
    EXPECT_EQ(User::getInstance().user_id, user);
    EXPECT_NEAR(Runtime::current().clock().now(), before, 1);
    EXPECT_NEAR(static_cast<double>(game.server().now()), before, 2);
}

TEST_F(HarnessTest, ErrorsAndMissingFilesAreCollected) {
    game.startBare();
    const Ref<Node> scene = engine().runningScene();
    scene->add<Sprite>("nowhere/lost.png");
    scene->after(0.1, [scene] { scene->child("absent"); });
    game.wait(0.2);
    EXPECT_THAT(game.problems(), HasSubstr("missing: nowhere/lost.png"));
    EXPECT_THAT(game.problems(), HasSubstr("missing child \"absent\""));
    game.takeErrors();
    game.takeMissing();
}

TEST(Workers, ACrashEndsOnlyItsOwnJob) {
    // The second job ends its whole process at once, so the jobs must run outside the test's own.
    // It is reported with an empty value, and the third job still gets its turn.
    std::map<int, Value> results;
    const auto job = [](int index) { return index == 2 ? (_exit(3), Value()) : Value(index * 10); };
    runInWorkers(3, 2, job, [&](int index, const Value& result) { results[index] = result; });
    EXPECT_EQ(results, (std::map<int, Value>{{1, 10}, {2, {}}, {3, 30}}));
}

TEST(CommandLineTest, ASeedIsDecimalAlsoWithLeadingZeros) {
    const auto seed = [](const std::string& text) {
        GameOptions options;
        CLI::App cli;
        addGameOptions(cli, options);
        // CLI11 takes a vector of arguments in reverse order, so the value stands before its
        // option.
        cli.parse(std::vector<std::string>{text, "--seed"});
        return options.seed;
    };
    EXPECT_EQ(seed("796563748"), 796563748U);
    // Read as octal, this would be 8.
    EXPECT_EQ(seed("010"), 10U);
    EXPECT_EQ(seed("0796563748"), 796563748U);
    EXPECT_EQ(seed("18446744073709551615"), UINT64_MAX);
    // The last one is one more than the largest 64-bit number, and must be refused rather than
    // wrap round to 0.
    for (const char* wrong : {"", "x", "-1", "12x", "0x10", "18446744073709551616"})
        EXPECT_THROW(seed(wrong), CLI::ValidationError) << wrong;
}

TEST(CommandLineTest, ATabletGetsAFourByThreeScreenUnlessTheWindowIsNamed) {
    const auto screen = [](std::vector<std::string> words) {
        GameOptions options;
        CLI::App cli;
        addGameOptions(cli, options);
        std::ranges::reverse(words);
        cli.parse(words);
        return std::pair{options.tablet, options.frameSize};
    };
    EXPECT_EQ(screen({}), std::pair(false, platform::Size{1280, 720}));
    EXPECT_EQ(screen({"--tablet"}), std::pair(true, platform::Size{1024, 768}));
    // The named window wins whether it comes before or after the tablet option.
    EXPECT_EQ(screen({"--window", "800x600", "--tablet"}), std::pair(true, platform::Size{800, 600}));
    EXPECT_EQ(screen({"--tablet", "--window", "2048x1536"}), std::pair(true, platform::Size{2048, 1536}));
}

}
}
