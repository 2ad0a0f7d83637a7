#include "ShellFixture.h"
#include "shell/FileDownloader.h"
#include "shell/Files.h"
#include "shell/PackManager.h"
#include "shell/Signature.h"
#include "shell/Zip.h"

#include <algorithm>
#include <filesystem>

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Outcome = std::optional<PackError>;

constexpr Outcome kSuccess;
const std::string kVersionUrl = "http://res/pack.md5";
const std::string kZipUrl = "http://res/pack.zip";

/// Overwrites a little-endian field of the last entry in a zip's directory.
std::string patched(std::string zip, std::size_t offset, std::uint32_t value) {
    const std::size_t entry = zip.rfind("PK\x01\x02");
    for (std::size_t i = 0; i < 4; ++i)
        zip[entry + offset + i] = static_cast<char>(value >> (8 * i));
    return zip;
}

class DownloadsTest : public ShellFixture {
protected:
    void publish(const std::string& version, const std::string& zip) {
        web.pages[kVersionUrl] = version + "\n";
        web.pages[kZipUrl] = zip;
    }

    void start() {
        shell->packs().update(request, {call([this] { outcomes.push_back(kSuccess); }),
                                        call([this](PackError error) { outcomes.push_back(error); }),
                                        call([this](int percent) { progress.push_back(percent); })});
    }

    Outcome update() {
        outcomes.clear();
        start();
        while (shell->packs().isBusy())
            runFrames();
        EXPECT_EQ(outcomes.size(), 1u);
        return outcomes.at(0);
    }

    std::optional<std::string> cached(const std::string& name) {
        return files().read(profile.path() + "cache/" + name);
    }
    std::string storedVersion() { return shell->packs().storedVersion(kVersionUrl); }

    bool download(const std::string& url, const std::string& name) {
        std::vector<bool> results;
        shell->downloader().download(url, profile.path() + "cache/", name,
                                     call([&](bool saved) { results.push_back(saved); }));
        EXPECT_THAT(results, IsEmpty());
        runFrames(3);
        EXPECT_EQ(results.size(), 1u);
        return results.at(0);
    }

    PackRequest request{.packUrl = kZipUrl, .versionUrl = kVersionUrl, .folder = profile.path() + "cache/pack/"};
    std::vector<Outcome> outcomes;
    std::vector<int> progress;
};

TEST_F(DownloadsTest, APackIsFetchedOnlyWhenItsVersionChanges) {
    web.setLatency(4);
    publish("v1", makeZip({{"a.txt", "one"}, {"art/b.png", "two"}, {"empty", ""}}));
    EXPECT_EQ(cached("pack/art/b.png"), std::nullopt);
    EXPECT_EQ(update(), kSuccess);
    EXPECT_THAT(progress, ElementsAre(25, 50, 75, 100));
    EXPECT_EQ(cached("pack/art/b.png"), "two");
    EXPECT_EQ(cached("pack/empty"), "");

    restart();
    web.asked.clear();
    EXPECT_EQ(storedVersion(), "v1");
    EXPECT_EQ(update(), PackError::NoNewVersion);
    EXPECT_THAT(web.asked, ElementsAre(kVersionUrl));

    shell->packs().deleteVersion(kVersionUrl);
    EXPECT_EQ(update(), kSuccess);
}

TEST_F(DownloadsTest, APackJoinsTheFilesThatShareItsFolder) {
    options.durableWrites = true;
    restart();
    profile.write("cache/pack/a.txt", "old");
    profile.write("cache/pack/art/other.png", "of another pack");
    publish("v2", makeZip({{"a.txt", "new"}, {"art/b.png", "two"}}));
    EXPECT_EQ(update(), kSuccess);
    EXPECT_EQ(cached("pack/a.txt"), "new");
    EXPECT_EQ(cached("pack/art/other.png"), "of another pack");
    EXPECT_TRUE(std::filesystem::is_empty(profile.path() + "staging"));
}

TEST_F(DownloadsTest, ABadZipIsRefusedWhole) {
    constexpr std::size_t kChecksum = 16, kSize = 24, kAttributes = 38;
    publish("v1", makeZip({{"a.txt", "old"}}));
    ASSERT_EQ(update(), kSuccess);

    const auto with = [](const std::string& name) { return makeZip({{"a.txt", "new"}, {name, "some content"}}); };
    const std::map<std::string, std::string> cases{{"climbs", with("../escaped")},
                                                   {"climbs later", with("x/../../escaped")},
                                                   {"absolute", with(profile.path() + "cache/escaped")},
                                                   {"backslash", with("..\\escaped")},
                                                   {"link", patched(with("b"), kAttributes, 0120777u << 16)},
                                                   {"checksum", patched(with("b"), kChecksum, 1)},
                                                   {"absurd size", patched(with("b"), kSize, 2'000'000'000)},
                                                   {"understated size", patched(with("b"), kSize, 2)},
                                                   {"cut", with("b").substr(0, 60)},
                                                   {"empty", ""}};
    for (const auto& [name, zip] : cases) {
        publish("v2", zip);
        EXPECT_EQ(update(), PackError::BadArchive) << name;
        EXPECT_EQ(cached("pack/a.txt"), "old") << name;
        EXPECT_EQ(cached("escaped"), std::nullopt) << name;
        EXPECT_EQ(storedVersion(), "v1") << name;
    }
}

TEST_F(DownloadsTest, AKillWhileUnpackingLeavesTheEarlierPack) {
    publish("v1", makeZip({{"0.png", "old"}}));
    ASSERT_EQ(update(), kSuccess);
    std::vector<ZipEntry> many;
    for (int i = 0; i < 600; ++i)
        many.push_back({std::to_string(i) + ".png", "new"});
    publish("v2", makeZip(many));

    start();
    runFrames(3);
    ASSERT_FALSE(std::filesystem::is_empty(profile.path() + "staging"));
    restart();
    EXPECT_EQ(cached("pack/0.png"), "old");
    EXPECT_EQ(storedVersion(), "v1");

    EXPECT_EQ(update(), kSuccess);
    EXPECT_EQ(cached("pack/599.png"), "new");
}

// Three packs of 3 MB each arrive in one frame; a frame unpacks 4 MB.
TEST_F(DownloadsTest, PacksThatArriveTogetherShareAFrameOnlyInAWindow) {
    const std::string megabyte(1 << 20, 'x');
    const std::vector<std::string> names{"a", "b", "c"};
    for (const std::string& name : names) {
        web.pages["http://res/" + name + ".md5"] = "v1";
        web.pages["http://res/" + name + ".zip"] = makeZip({{"1", megabyte}, {"2", megabyte}, {"3", megabyte}});
    }
    for (const bool shares : {false, true}) {
        options.sharesUnpacking = shares;
        restart();
        std::vector<std::string> installed;
        for (const std::string& name : names) {
            shell->packs().deleteVersion("http://res/" + name + ".md5");
            shell->packs().update({.packUrl = "http://res/" + name + ".zip",
                                   .versionUrl = "http://res/" + name + ".md5",
                                   .folder = profile.path() + "cache/" + name},
                                  {.onSuccess = call([&installed, name] { installed.push_back(name); })});
        }
        std::vector<std::size_t> afterEachFrame;
        while (shell->packs().isBusy()) {
            runFrames();
            if (!installed.empty()) afterEachFrame.push_back(installed.size());
        }
        EXPECT_THAT(installed, ElementsAre("a", "b", "c")) << shares;
        const std::vector<std::size_t> expected =
            shares ? std::vector<std::size_t>{1, 2, 3} : std::vector<std::size_t>{3};
        EXPECT_EQ(afterEachFrame, expected) << shares;
        EXPECT_EQ(cached("c/3"), megabyte);
    }
}

TEST_F(DownloadsTest, NetworkAndDiskTroubleStoreNoVersion) {
    EXPECT_EQ(update(), PackError::Network);
    publish("", makeZip({{"a", "x"}}));
    EXPECT_EQ(update(), PackError::Network);

    publish("v1", makeZip({{"a", "x"}}));
    web.silent = true;
    const double asked = runtime.clock().elapsed();
    EXPECT_EQ(update(), PackError::Network);
    EXPECT_NEAR(runtime.clock().elapsed() - asked, 15, 0.1);

    web.silent = false;
    profile.write("cache/pack", "a file in the way");
    EXPECT_EQ(update(), PackError::Storage);
    request.folder = app.path();
    EXPECT_EQ(update(), PackError::Storage);
    EXPECT_EQ(storedVersion(), "");
}

TEST_F(DownloadsTest, ASignedPackIsUsedOnlyWhenItVerifiesWithItsVersion) {
    const SigningKeys keys = generateSigningKeys();
    const std::string zip = makeZip({{"data.json", "{}"}});
    publish("v1", zip);
    request.packUrl = "http://res/DYNAMICALLY_REPLACED_FILE_NAME.zip";
    request.publicKey = keys.publicKey;
    EXPECT_EQ(update(), PackError::BadSignature);
    for (const std::string& signature : {sign(signedPackBytes("v1", zip + "x"), keys.secretKey),
                                         sign(signedPackBytes("v1", zip), generateSigningKeys().secretKey),
                                         sign(zip, keys.secretKey), std::string("z"), std::string()}) {
        web.pages[kZipUrl + ".sig"] = signature;
        EXPECT_EQ(update(), PackError::BadSignature);
    }

    web.pages[kZipUrl + ".sig"] = sign(signedPackBytes("v1", zip), keys.secretKey) + "\n";
    request.publicKey = "";
    EXPECT_EQ(update(), PackError::BadSignature);
    EXPECT_EQ(cached("pack/data.json"), std::nullopt);
    request.publicKey = keys.publicKey;
    EXPECT_EQ(update(), kSuccess);
    EXPECT_EQ(cached("pack/data.json"), "{}");

    // The same signed zip under a newer version text is refused.
    publish("v2", zip);
    EXPECT_EQ(update(), PackError::BadSignature);
    EXPECT_EQ(storedVersion(), "v1");
}

TEST_F(DownloadsTest, AFailureHandlerMayAskForThePackAgain) {
    shell->packs().update(request, {.onError = call([this] {
                                        publish("v1", makeZip({}));
                                        start();
                                    })});
    runFrames(5);
    EXPECT_THAT(outcomes, ElementsAre(kSuccess));
}

TEST_F(DownloadsTest, OnlyWholeFilesAppearAndOnlyInsideTheFolder) {
    web.pages = {{"http://res/icon", "picture"}, {"http://res/blank", ""}};
    EXPECT_TRUE(download("http://res/icon", "icons/a.png"));
    EXPECT_FALSE(download("http://res/missing", "icons/a.png"));
    EXPECT_FALSE(download("http://res/blank", "icons/a.png"));
    EXPECT_EQ(cached("icons/a.png"), "picture");

    web.asked.clear();
    for (const char* name : {"../profile.db", "a/../../x", "/tmp/x", ""})
        EXPECT_FALSE(download("http://res/icon", name));
    EXPECT_THAT(web.asked, IsEmpty());
}

}
}
