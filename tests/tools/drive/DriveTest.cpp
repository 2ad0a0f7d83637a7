/*
 * Drives a running game through text commands and checks the JSON line that answers each. One test
 * feeds a whole stream through drive(), which has to survive bad input; the others send single
 * lines through driveLine() and look at the scene, files and stored values they affect.
 */
#include "drive/Drive.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Nodes.h"
#include "harness/GameTest.h"
#include "shell/Files.h"
#include "shell/Preferences.h"
#include "shell/TempFolder.h"

#include <sstream>

namespace tools {
namespace {

using namespace platform;

class Drive : public GameTest {
protected:
    void SetUp() override { game.startBare(); }
    Value answer(const std::string& line) { return json(driveLine(game, line)); }
};

TEST_F(Drive, AnswersEachLineWithOneLineAndGoesOnAfterABadOne) {
    const std::string bad[] = {"fly",    "wait",     "wait soon",     "wait -1",      "tap nothing", "press 1",
                               "push {", "push [1]", "patch login 5", "enter 999999", "spin",        "type words"};
    std::stringstream in, out;
    // Four lines go in for each bad one but only two answers come out: blank lines and remarks get
    // none, and the carriage return doesn't spoil the wait.
    for (const std::string& line : bad)
        in << line << "\n\n# a remark\nwait 0.1\r\n";
    drive(game, in, out);

    for (const std::string& line : bad) {
        std::string refusal, next;
        std::getline(std::getline(out, refusal), next);
        EXPECT_EQ(json(refusal)["ok"], false) << line;
        EXPECT_TRUE(json(refusal)["error"].isText());
        EXPECT_EQ(next, R"({"ok":true})");
    }
}

TEST_F(Drive, ShowsAndTouchesTheScreen) {
    int taps = 0;
    const auto box =
        engine().runningScene()->add<ColorLayer>({.position = {10, 20}, .name = "3"}, Color{}, Size{30, 40});
    box->addTapListener(box->call([&] { ++taps; }));
    const TempFolder folder;
    for (const std::string line : {"tap 3", "tap 25 40", "press 25 40", "move 26 41", "release", "back"})
        EXPECT_TRUE(answer(line)["ok"]) << line;
    // By name, by a point inside the box, and by press, move and release; going back adds none.
    EXPECT_EQ(taps, 3);

    const Value nodes = answer("tree")["nodes"];
    // Lists count from 1, so this is the last node, the box just added.
    EXPECT_EQ(nodes[nodes.size()]["path"], "3");
    EXPECT_EQ(nodes[nodes.size()]["box"], json("[10, 20, 30, 40]"));
    EXPECT_TRUE(answer("shot " + folder.path() + "a shot.png")["ok"]);
    EXPECT_EQ(ImageHeader::read(*files().read(folder.path() + "a shot.png"))->width, 1280);
}

TEST_F(Drive, ReportsTheStateAndTheStoredValues) {
    preferences().setString("word", "kept");
    EXPECT_EQ(answer("pref word")["value"], "kept");
    // A missing key is no error: it answers ok with null.
    EXPECT_EQ(driveLine(game, "db none"), R"({"ok":true,"value":null})");

    // The push reaches the client alone, so its coins change while the server's account keeps its
    // 1,000,000,000.
    answer(R"(push ["add_coins", {"coins": 2000000000}])");
    const Value state = answer("state");
    EXPECT_EQ(state["coins"], 2'000'000'000);
    EXPECT_EQ(state["server_coins"], 1'000'000'000);
    EXPECT_EQ(state["errors"], Value::list());
}

}
}
