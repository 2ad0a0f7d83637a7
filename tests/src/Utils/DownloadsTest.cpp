/*
 * Runs a whole app against a fake web server and checks what is asked for, what lands on disk and
 * who is told. A test puts pages on the server, makes its requests and then calls wait, which runs
 * the frames in which downloads and timers go on. Callbacks write to `calls` and the server keeps
 * its requests in web.asked, so both order and number can be compared. The options are read when
 * the app is built, so a test that changes them has to call restart. After each test the collected
 * diagnostics must hold no errors.
 */
#include "App.h"
#include "AppOptions.h"
#include "Config.h"
#include "Utils/DownloadManager.h"
#include "Utils/HttpRequest.h"
#include "Utils/Packs.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/TextureCache.h"
#include "platform/shell/ShellFixture.h"
#include "shell/Files.h"
#include "shell/Zip.h"

#include <filesystem>

namespace casino {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

const std::string kServer = "http://res/";

/// An app on an empty scene, with a resource server that holds only what the test puts there.
class DownloadsTest : public testing::Test, public Object {
protected:
    DownloadsTest() {
        options.runtime.diagnostics = &diagnostics;
        options.shell = {.profileFolder = profile.path(),
                         .appFolder = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path(),
                         .durableWrites = false,
                         .httpTransport = &web};
        options.configOverrides = Value::map({{"server", kServer}});
        restart();
    }
    ~DownloadsTest() override { EXPECT_THAT(diagnostics.errors, IsEmpty()); }

    void restart() {
        app.reset();
        // The profile folder outlives the app, so files written there before a restart are found
        // by the new one.
        app.emplace(options);
        engine().runScene(create<SceneNode>());
    }

    void wait(double seconds = 0.1) {
        for (int frame = 0; frame < seconds * Clock::kFramesPerSecond; ++frame)
            app->frame();
    }

    // A pack is two pages, a version text and the archive. The version is the same for every pack,
    // so a second publish under one path does not look like an update.
    void publish(const std::string& path, const std::vector<ZipEntry>& files) {
        web.pages[kServer + path + ".md5"] = "v1";
        web.pages[kServer + path + ".zip"] = makeZip(files);
    }

    auto note(std::string what) {
        return call([this, what] { calls.push_back(what); });
    }

    // A name alone means that the request has ended, whether the file came or not; "present" is
    // added when the callback is told that the file was there already.
    HttpRequest::Done noteFile() {
        return call(
            [this](const std::string& name, bool present) { calls.push_back(name + (present ? " present" : "")); });
    }

    HttpRequest& http() { return HttpRequest::getInstance(); }

    // Members are destroyed in reverse order, so the app goes before the options, the server, the
    // folder and the diagnostics it was given. Keep `app` below them.
    CollectedDiagnostics diagnostics;
    TempFolder profile;
    FakeWebServer web;
    AppOptions options;
    std::optional<App> app;
    std::vector<std::string> calls;
};

// The lobby's tile and the background queue may ask for one machine at once: neither may be left waiting.
TEST_F(DownloadsTest, ASecondRequestForAPackJoinsTheFirstAndBothHearTheEnd) {
    publish("res/blast", {{"board.txt", "x"}});
    // Progress may be reported many times, so reports in a row are noted as one.
    quor::downloadZip("blast", "res/blast", note("first"), call([this](int) {
                          if (calls.empty() || calls.back() != "first progress") calls.push_back("first progress");
                      }));
    quor::downloadZip("blast", "res/blast", note("second"));
    wait();
    EXPECT_THAT(calls, ElementsAre("first progress", "first", "second"));
    calls.clear();
    // One version and one archive for two requests: the second did not go to the server by itself.
    EXPECT_THAT(web.asked, SizeIs(2));
    EXPECT_TRUE(files().exists("blast/board.txt"));
    EXPECT_TRUE(quor::isDownloadSuc("res/blast"));

    quor::downloadZip("blast", "res/blast", note("unchanged"));
    quor::downloadZip("none", "res/none", note("done"), {}, note("missing"));
    // The target folder leads out of the resource folder, so the request is turned down before the
    // others hear from the server.
    quor::downloadZip("../protected", "res/blast", note("done"), {}, note("refused"));
    wait();
    // "unchanged" ends as done because the version on the server equals the stored one.
    EXPECT_THAT(calls, ElementsAre("refused", "unchanged", "missing"));
    EXPECT_FALSE(quor::isDownloadSuc("res/none"));
}

TEST_F(DownloadsTest, RemovingARemappedThemeForgetsTheVersionItWasFetchedUnder) {
    const std::string path = "theme_resource/theme43";
    // Only the name with _sp is on the server, so the download below can succeed only if the path
    // is remapped.
    publish(path + "_sp", {{"reel.txt", "x"}});
    quor::downloadZip(path + "/", path);
    wait();
    ASSERT_TRUE(quor::isDownloadSuc(path));
    ASSERT_TRUE(files().exists("theme43/reel.txt"));

    quor::removeTheme(43);
    // If the version were kept, the pack would still count as downloaded with its files gone.
    EXPECT_FALSE(quor::isDownloadSuc(path));
    EXPECT_FALSE(files().exists("theme43/reel.txt"));
}

TEST_F(DownloadsTest, ADeveloperGetsListedFilesFromTheTestFolder) {
    // The list names the pack with its .zip ending, while downloadZip is given the path without
    // it.
    profile.write("selfConfig.json", R"({"TEST_FILE_ARR": ["res/blast.zip", "a.png"]})");
    options.shell.debugMode = true;
    restart();
    // Both files exist only under test/, so finding them on disk proves where they were fetched
    // from.
    publish("test/res/blast", {{"board.txt", "x"}});
    web.pages[kServer + "test/a.png"] = "x";
    quor::downloadZip("blast", "res/blast");
    http().downloadFile("a.png");
    wait();
    EXPECT_TRUE(quor::isDownloadSuc("res/blast"));
    EXPECT_TRUE(files().exists("a.png"));
}

TEST_F(DownloadsTest, AFolderVersionIsItsFirstRunOfDigitsAndHyphens) {
    EXPECT_EQ(quor::getResVerion("pack"), "");
    // The last part of a date counts with two digits: a third is cut off, and a single one is left
    // out together with its hyphen. A shorter run such as 1-2 is kept whole.
    const std::pair<const char*, const char*> cases[] = {{"20181206\n", "20181206"},
                                                         {"v2018-03-05 new 7", "2018-03-05"},
                                                         {"2018-03-051", "2018-03-05"},
                                                         {"2018-03-5", "2018-03"},
                                                         {"1-2", "1-2"},
                                                         {"none", ""}};
    for (const auto& [content, version] : cases) {
        // Each case overwrites the same file, so the version has to be read anew at every call.
        files().write(quor::resourceRoot() + "pack/version", content);
        EXPECT_EQ(quor::getResVerion("pack"), version);
    }
}

TEST_F(DownloadsTest, PreloadedSheetsGiveTheirFramesUntilUnloaded) {
    const std::string picture = Image(4, 4).toPng();
    publish("res/fx", {{"coins.png", picture},
                       {"coins.plist", "<plist><dict><key>frames</key><dict><key>coin</key><string>0 0 2 2</string>"
                                       "</dict></dict></plist>"},
                       {"01.png", picture},
                       {"02.png", picture}});
    quor::downloadZip("fx", "res/fx");
    wait();
    const std::size_t before = engine().textures().size();
    quor::preLoadResAsync({{"%02d.png", 2}}, {"coins"}, "fx/");
    wait();
    EXPECT_TRUE(engine().textures().hasFrame("coin"));
    // Three textures are the sheet's picture, 01.png and 02.png. The frame "coin" is a part of the
    // sheet and adds none.
    EXPECT_EQ(engine().textures().size(), before + 3);
    quor::unloadRes({{"%02d.png", 2}}, {"coins"}, "fx/");
    EXPECT_EQ(engine().textures().size(), before);
}

TEST_F(DownloadsTest, ThePayLineLightIsFetchedWhenMissing) {
    publish("res/roundLight/round_light_2_3", {{"1.png", "x"}});
    // The check itself starts the download; nothing else in the test asks for the folder.
    EXPECT_FALSE(quor::checkRoundLightRes(2, 3));
    wait();
    EXPECT_EQ(quor::checkRoundLightRes(2, 3).value().pattern, "roundLight/round_light_2_3/%d.png");
}

TEST_F(DownloadsTest, AWaitForAFileAsksAgainEachPeriodAndEndsWithItsNode) {
    const auto node = engine().runningScene()->add<Node>();
    const auto removed = engine().runningScene()->add<Node>();
    quor::checkResAndApply(*node, 0.2, 3, "icon.png", note("applied"));
    quor::checkResAndApply(*removed, 1, 30, "icon.png", note("never"));
    removed->removeFromParent();
    wait(5);
    // With a period of 3 s, two requests fit into the first five seconds. The third finds the
    // file, and no further one follows in the rest of the ten seconds.
    EXPECT_THAT(web.asked, SizeIs(2));
    web.pages[kServer + "icon.png"] = "x";
    wait(10);
    EXPECT_THAT(web.asked, SizeIs(3));
    EXPECT_THAT(calls, ElementsAre("applied"));
}

TEST_F(DownloadsTest, AWaitForAConditionEndsWithItsGroup) {
    bool ready = false;
    for (const char* group : {"kept", "cleared"})
        quor::checkConditionAndApply(group, 1, call([&] { return ready; }), note(group));
    wait(2.5);
    // Both waits look at the same flag, so clearing the group before it is set is all that
    // separates them.
    TimerCallFunc::getInstance().clearGroup("cleared");
    EXPECT_THAT(calls, IsEmpty());
    ready = true;
    wait(3);
    EXPECT_THAT(calls, ElementsAre("kept"));
}

TEST_F(DownloadsTest, AFileIsFetchedOnceUnlessForced) {
    const std::string address = "https://pictures.example.com/1?size=50";
    const std::string name = HttpRequest::savedName(address);
    web.pages[address] = "x";
    http().downloadFile(address, noteFile());
    // A file already on its way is not fetched twice, and this callback is not called at all. A
    // pack behaves differently: there the later caller joins the first.
    http().downloadFile(address, note("dropped"));
    wait();
    // The file is on disk by now, so the answer comes inside the call, without a wait.
    http().downloadFile(address, noteFile());
    EXPECT_THAT(calls, ElementsAre(name, name + " present"));
    EXPECT_THAT(web.asked, SizeIs(1));

    web.pages[address] = "newer";
    http().downloadFile(address, {}, true);
    wait();
    EXPECT_EQ(files().read(name), "newer");
}

TEST_F(DownloadsTest, AFailedOrUnsafeFileNeverPassesAsPresent) {
    for (const char* name : {"gone.png", "gone.png", "../profile.db", "/etc/passwd"}) {
        http().downloadFile(name, noteFile());
        wait();
    }
    EXPECT_THAT(calls, ElementsAre("gone.png", "gone.png", "../profile.db", "/etc/passwd"));
    // Both requests for gone.png reach the server, as a failure is not remembered. The two paths
    // that lead out of the folder are reported without being sent.
    EXPECT_THAT(web.asked, SizeIs(2));
}

TEST_F(DownloadsTest, ATimeOutEndsOnlyItsOwnRequest) {
    http().downloadFile_2("a.png", note("failed early"));
    wait(10);
    web.setLatency(20 * Clock::kFramesPerSecond);
    http().downloadFile_2("a.png", note("timed out"));
    // Now 14 s into the second request and 24 s after the first. A timer left over from the first,
    // which had the same name, could have ended the second by now.
    wait(14);
    EXPECT_THAT(calls, ElementsAre("failed early"));
    wait(10);
    EXPECT_THAT(calls, ElementsAre("failed early", "timed out"));
}

TEST_F(DownloadsTest, TheQueueStartsOneTaskAMinuteAndEachNameOnce) {
    auto& queue = DownloadManager::getInstance();
    wait(119);
    queue.addTask("pack", "res/pack", DownloadManager::Kind::Pack);
    wait(2);
    // The pack queued at 119 s has not been asked for at 121 s; its request has gone out by 180 s.
    EXPECT_THAT(web.asked, IsEmpty());

    queue.addTask("a.png", "", DownloadManager::Kind::File);
    queue.addTask("pack", "res/pack", DownloadManager::Kind::Pack);
    wait(59);
    EXPECT_THAT(web.asked, ElementsAre(kServer + "res/pack.md5"));
    // More than three further minutes pass, yet neither the pack nor the file is asked for again,
    // though the server has neither.
    wait(200);
    queue.addTask("b.png", "", DownloadManager::Kind::File);
    EXPECT_THAT(web.asked, ElementsAre(kServer + "res/pack.md5", kServer + "a.png"));
    wait(60);
    EXPECT_THAT(web.asked, SizeIs(3));
}

}
}
