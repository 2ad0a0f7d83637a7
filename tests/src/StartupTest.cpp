/*
 * Starts the whole game against a simulated link and download server, and follows it through the
 * script pack's update, the connection and the entry to the lobby. Cases set options or server
 * behaviour before the start, wait for a state, then compare the pack version and the downloads
 * requested. The version "pkgVersion" stands for the pack that came with the build, so a different
 * one shows that an update was installed.
 */
#include "Environment.h"
#include "HotUpdate.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Stage.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "shell/Files.h"

#include <gmock/gmock.h>

namespace casino {
namespace {

using testing::Contains;
using testing::HasSubstr;

class StartupTest : public tools::GameTest {
protected:
    void waitForConnection() {
        game.waitUntil([] { return quor::potp().isConnected(); });
    }
    long timesFetched(std::string_view path) { return std::ranges::count(game.downloads().requested(), path); }
};

TEST_F(StartupTest, EveryEditionReachesTheLobby) {
    for (const char* build : {"amazon", "ios", "windows", "tessaline", "marbek", "partner", "migrating", "classic",
                              "orvane", "orvane-ios", "real", "corvella", "halden"}) {
        SCOPED_TRACE(build);
        // Every build gets a harness of its own, destroyed at the end of the turn, so no state
        // passes from one edition to the next.
        tools::Harness run({.edition = build});
        run.start();
        run.waitUntil(quor::isInLobby);
        EXPECT_EQ(run.problems(), "");
    }
}

// The edition draws its launch art at twice the size, so its own art is painted at half that: the screen shows the
// backdrop whole, at the size of the design.
TEST_F(StartupTest, TheDoubleSizeLaunchArtFillsTheScreenOnce) {
    game.options.edition = "hd";
    game.link().ignored.insert("enter_lobby_short");
    game.start();
    game.wait(2);
    // Stays empty if the backdrop is not in the tree, so the assertion below stops the case before
    // the value is read.
    std::optional<double> width;
    for (const Value& node : game.tree())
        if (node["picture"].asText() == "loading/bg2.jpg") width = node["box"][3].asDouble();
    ASSERT_TRUE(width);
    EXPECT_NEAR(*width, quor::winSize().width, 1);
}

TEST_F(StartupTest, TheScriptPackIsFetchedOnceAndOnlyComparedAfterThat) {
    game.start();
    EXPECT_EQ(quor::code_ver(), "pkgVersion");
    waitForConnection();
    const std::string version = quor::code_ver();
    EXPECT_NE(version, "pkgVersion");

    game.restart();
    waitForConnection();
    EXPECT_EQ(quor::code_ver(), version);
    // The checksum is requested at both starts and the pack only at the first: an unchanged
    // checksum saves the second download.
    EXPECT_EQ(timesFetched("script.md5"), 2);
    EXPECT_EQ(timesFetched("script.zip"), 1);
}

TEST_F(StartupTest, APackSignedWithAnotherKeyIsNotInstalledAndTheGameGoesOn) {
    game.start();
    // The key is swapped after the start but before the pack is checked. The pack is still
    // downloaded once, since its signature can only be judged after that, and the built-in version
    // stays in use.
    Environment::current().config.settings.set("UpdatePublicKey", std::string(64, 'a'));
    waitForConnection();
    EXPECT_EQ(timesFetched("script.zip"), 1);
    EXPECT_EQ(quor::code_ver(), "pkgVersion");
}

TEST_F(StartupTest, ASilentResourceServerDelaysTheConnectionBy15Seconds) {
    // Only the checksum request is held back. The start gives up on it after about 15 seconds, and
    // the remaining 0.4 are the rest of the way to the connection.
    game.downloads().waits = [](const std::string& path) { return path == "script.md5"; };
    game.start();
    waitForConnection();
    EXPECT_NEAR(game.elapsed(), 15.4, 0.3);
}

TEST_F(StartupTest, ADownloadedFileCannotReplaceTheConfiguration) {
    game.startBare();
    // The address is read before the files are written, so the comparison after the restart is
    // with the value the game began with.
    const std::string server = config().server;
    for (const char* name : {"config.plist", "res/config.plist"})
        files().write(quor::resourceRoot() + name,
                      "<plist><dict><key>server</key><string>https://evil.example/</string></dict></plist>");
    files().write("selfConfig.json", R"({"resourceServer": "https://evil.example/"})");
    game.restart();
    EXPECT_EQ(quor::resourceServer(), server);
}

TEST_F(StartupTest, AnErrorIsLoggedAndReportedAndTheGameGoesOn) {
    game.start();
    waitForConnection();
    game.events();

    // The exception must stop inside guarded: it is logged and reported, and the script pack is
    // given up, yet this same run still has to reach the lobby.
    guarded([] { fail("module 'lobby' not found"); });
    EXPECT_EQ(game.takeErrors().size(), 1u);
    EXPECT_THAT(game.log(), Contains(HasSubstr("SCRIPT ERROR: module 'lobby' not found")));
    EXPECT_THAT(game.events().toJson(), HasSubstr("reportException"));
    EXPECT_EQ(quor::code_ver(), "pkgVersion") << "the next start must fetch the pack again";
    game.waitUntil(quor::isInLobby);
}

}
}
