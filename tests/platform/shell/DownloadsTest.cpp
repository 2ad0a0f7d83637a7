/*
 * Fetches packs and single files from a web whose pages the tests set, and checks what ends up in
 * the cache and which version is stored. An update asks for the version, fetches the zip if that
 * changed, unpacks into a staging folder over several frames if need be, and then merges into the
 * target. The parameterised tests run on the disk and on a MemoryPackStore, while two plain tests
 * address that store directly. Nothing moves unless frames are run, so a test can stop, restart or
 * change the server halfway.
 */
#include "ShellFixture.h"
#include "shell/FileDownloader.h"
#include "shell/Files.h"
#include "shell/MemoryPackStore.h"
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

// An Outcome without an error means success.
constexpr Outcome kSuccess;
const std::string kVersionUrl = "http://res/pack.md5";
const std::string kZipUrl = "http://res/pack.zip";

/// Overwrites a little-endian field of the last entry in a zip's directory.
std::string patched(std::string zip, std::size_t offset, std::uint32_t value) {
    // Searches from the back for the signature of a directory entry, so the entry to be patched
    // must be the zip's last.
    const std::size_t entry = zip.rfind("PK\x01\x02");
    // Writes four bytes, lowest first: 2 becomes 02 00 00 00.
    for (std::size_t i = 0; i < 4; ++i)
        zip[entry + offset + i] = static_cast<char>(value >> (8 * i));
    return zip;
}

/// Where the shell keeps its packs: on disk, as the client does, or in memory over spans of the server's files, as a
/// world in one process does. Both must behave alike.
enum class Store { Disk, Memory };

class DownloadsTest : public ShellFixture, public testing::WithParamInterface<Store> {
protected:
    // The base has already started a shell without the memory store, so the store is put into the
    // options and the shell started again. The true lets the store see the disk below its folder
    // too, which tests need that write files into the profile directly.
    DownloadsTest() {
        if (GetParam() != Store::Memory) return;
        memory.emplace(profile.path(), true);
        options.packStore = &*memory;
        web.keeps = &served;
        restart();
    }
    // The shell points to the store in this class, and members here are destroyed before those of
    // the base. Without this reset the shell would outlive its store.
    ~DownloadsTest() override { shell.reset(); }

    /// Whether a pack's files are still being staged. The disk's staging folder stays, empty, after an install.
    bool isStaging() {
        const std::string staging = profile.path() + "staging";
        if (std::filesystem::exists(staging) && !std::filesystem::is_empty(staging)) return true;
        return memory && memory->isFolder(staging);
    }

    // The version ends in a newline, as a text file does; the stored version comes back without
    // it.
    void publish(const std::string& version, const std::string& zip) {
        web.pages[kVersionUrl] = version + "\n";
        web.pages[kZipUrl] = zip;
    }

    void start() {
        shell->packs().update(request, {call([this] { outcomes.push_back(kSuccess); }),
                                        call([this](PackError error) { outcomes.push_back(error); }),
                                        call([this](int percent) { progress.push_back(percent); })});
    }

    // Runs one update to its end and insists on exactly one outcome. Progress is not cleared and
    // adds up over several updates in a test. at() throws if no outcome came, rather than reading
    // past the end.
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
        // Even a refused download must not call back from within the call itself, only in a later
        // frame.
        EXPECT_THAT(results, IsEmpty());
        runFrames(3);
        EXPECT_EQ(results.size(), 1u);
        return results.at(0);
    }

    TempFolder served;
    std::optional<MemoryPackStore> memory;
    // Tests change single fields of this request, and the change holds for every later update in
    // the same test.
    PackRequest request{.packUrl = kZipUrl, .versionUrl = kVersionUrl, .folder = profile.path() + "cache/pack/"};
    std::vector<Outcome> outcomes;
    std::vector<int> progress;
};

TEST_P(DownloadsTest, APackIsFetchedOnlyWhenItsVersionChanges) {
    web.setLatency(4);
    publish("v1", makeZip({{"a.txt", "one"}, {"art/b.png", "two"}, {"empty", ""}}));
    EXPECT_EQ(cached("pack/art/b.png"), std::nullopt);
    EXPECT_EQ(update(), kSuccess);
    // A latency of 4 gives four reports, a quarter apart.
    EXPECT_THAT(progress, ElementsAre(25, 50, 75, 100));
    EXPECT_EQ(cached("pack/art/b.png"), "two");
    // An empty file must exist; a missing one would give nullopt instead.
    EXPECT_EQ(cached("pack/empty"), "");

    restart();
    web.asked.clear();
    EXPECT_EQ(storedVersion(), "v1");
    EXPECT_EQ(update(), PackError::NoNewVersion);
    // An unchanged version costs one small request, and the zip is not asked for.
    EXPECT_THAT(web.asked, ElementsAre(kVersionUrl));

    // With its version forgotten, the same v1 counts as new.
    shell->packs().deleteVersion(kVersionUrl);
    EXPECT_EQ(update(), kSuccess);
}

TEST_P(DownloadsTest, APackJoinsTheFilesThatShareItsFolder) {
    options.durableWrites = true;
    restart();
    // Both files are written straight to the disk, below the store, whichever store is in use. The
    // pack must replace the one it shares and leave the other.
    profile.write("cache/pack/a.txt", "old");
    profile.write("cache/pack/art/other.png", "of another pack");
    publish("v2", makeZip({{"a.txt", "new"}, {"art/b.png", "two"}}));
    EXPECT_EQ(update(), kSuccess);
    EXPECT_EQ(cached("pack/a.txt"), "new");
    EXPECT_EQ(cached("pack/art/other.png"), "of another pack");
    EXPECT_FALSE(isStaging());
}

TEST_P(DownloadsTest, ABadZipIsRefusedWhole) {
    constexpr std::size_t kChecksum = 16, kSize = 24, kAttributes = 38;
    publish("v1", makeZip({{"a.txt", "old"}}));
    ASSERT_EQ(update(), kSuccess);

    // The bad entry always comes last, where patched() finds it. The good a.txt before it would
    // show "new" if anything were installed before the fault was noticed.
    const auto with = [](const std::string& name) { return makeZip({{"a.txt", "new"}, {name, "some content"}}); };
    // The target is cache/pack/, so "../escaped" would land at cache/escaped, and so would
    // "x/../../escaped", which first steps down. The link case sets Unix mode 0120777, a symbolic
    // link, in the upper half of the attributes. The understated size claims 2 bytes for content
    // of 12.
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
        // As each refusal leaves v1 stored, v2 stays new and every round really fetches and
        // unpacks its zip.
        publish("v2", zip);
        EXPECT_EQ(update(), PackError::BadArchive) << name;
        EXPECT_EQ(cached("pack/a.txt"), "old") << name;
        EXPECT_EQ(cached("escaped"), std::nullopt) << name;
        EXPECT_EQ(storedVersion(), "v1") << name;
    }
}

TEST_P(DownloadsTest, AKillWhileUnpackingLeavesTheEarlierPack) {
    publish("v1", makeZip({{"0.png", "old"}}));
    ASSERT_EQ(update(), kSuccess);
    std::vector<ZipEntry> many;
    // So many files cannot be unpacked in the few frames run below, which leaves the update
    // halfway.
    for (int i = 0; i < 600; ++i)
        many.push_back({std::to_string(i) + ".png", "new"});
    publish("v2", makeZip(many));

    start();
    runFrames(3);
    ASSERT_TRUE(isStaging());
    restart();
    // 0.png is in both packs, so a merge begun too early would show here.
    EXPECT_EQ(cached("pack/0.png"), "old");
    EXPECT_EQ(storedVersion(), "v1");

    // Neither the unfinished staging nor its version may stand in the way of a second try.
    EXPECT_EQ(update(), kSuccess);
    EXPECT_EQ(cached("pack/599.png"), "new");
}

// The server replaces its files whole, and may let the old ones go, while a client still unpacks what it was given.
TEST_P(DownloadsTest, APackReplacedOnTheServerWhileItIsUnpackedArrivesAsItWasFetched) {
    // Each file's text names its pack and its number, so a mix of the two packs or a wrong
    // position shows.
    const auto pack = [](const std::string& text) {
        std::vector<ZipEntry> many;
        for (int i = 0; i < 600; ++i)
            many.push_back({std::to_string(i) + ".png", text + std::to_string(i)});
        return makeZip(many);
    };
    publish("v1", pack("first "));
    start();
    runFrames(3);
    ASSERT_TRUE(isStaging());
    publish("v2", pack("second "));
    // Only the memory store has the web keep files in this folder; on the disk run it is empty and
    // the loop does nothing.
    for (const auto& file : std::filesystem::directory_iterator(served.path()))
        std::filesystem::remove(file.path());
    while (shell->packs().isBusy())
        runFrames();
    EXPECT_THAT(outcomes, ElementsAre(kSuccess));
    // The version stored is that of the zip that was fetched, not the one now on the server;
    // otherwise the next update would miss v2.
    EXPECT_EQ(storedVersion(), "v1");
    for (const int i : {0, 300, 599})
        EXPECT_EQ(cached("pack/" + std::to_string(i) + ".png"), "first " + std::to_string(i)) << i;

    EXPECT_EQ(update(), kSuccess);
    EXPECT_EQ(storedVersion(), "v2");
    EXPECT_EQ(cached("pack/599.png"), "second 599");
}

// Three packs of 3 MB each arrive in one frame; a frame unpacks 4 MB.
TEST_P(DownloadsTest, PacksThatArriveTogetherShareAFrameOnlyInAWindow) {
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
            // The second round finds the packs installed by the first, so their versions are
            // dropped to have them fetched again.
            shell->packs().deleteVersion("http://res/" + name + ".md5");
            shell->packs().update({.packUrl = "http://res/" + name + ".zip",
                                   .versionUrl = "http://res/" + name + ".md5",
                                   .folder = profile.path() + "cache/" + name},
                                  {.onSuccess = call([&installed, name] { installed.push_back(name); })});
        }
        std::vector<std::size_t> afterEachFrame;
        while (shell->packs().isBusy()) {
            runFrames();
            // Frames before the first install are left out, so the list does not depend on how
            // long the download takes.
            if (!installed.empty()) afterEachFrame.push_back(installed.size());
        }
        EXPECT_THAT(installed, ElementsAre("a", "b", "c")) << shares;
        // Sharing one budget, 4 MB finish a and start b, 8 MB finish b and start c, and the third
        // frame completes all 9 MB. Without sharing each pack has 4 MB for its own 3 MB, so all
        // three finish in the same frame.
        const std::vector<std::size_t> expected =
            shares ? std::vector<std::size_t>{1, 2, 3} : std::vector<std::size_t>{3};
        EXPECT_EQ(afterEachFrame, expected) << shares;
        EXPECT_EQ(cached("c/3"), megabyte);
    }
}

TEST_P(DownloadsTest, NetworkAndDiskTroubleStoreNoVersion) {
    EXPECT_EQ(update(), PackError::Network);
    // An empty version text counts as a failed request, even with a good zip beside it.
    publish("", makeZip({{"a", "x"}}));
    EXPECT_EQ(update(), PackError::Network);

    publish("v1", makeZip({{"a", "x"}}));
    web.silent = true;
    const double asked = runtime.clock().elapsed();
    EXPECT_EQ(update(), PackError::Network);
    // A server that never answers is given up after 15 seconds on the runtime's clock.
    EXPECT_NEAR(runtime.clock().elapsed() - asked, 15, 0.1);

    web.silent = false;
    // The pack's folder cannot be made where a file has its name.
    profile.write("cache/pack", "a file in the way");
    EXPECT_EQ(update(), PackError::Storage);
    // The app's own folder is refused as a target.
    request.folder = app.path();
    EXPECT_EQ(update(), PackError::Storage);
    EXPECT_EQ(storedVersion(), "");
}

TEST_P(DownloadsTest, ASignedPackIsUsedOnlyWhenItVerifiesWithItsVersion) {
    const SigningKeys keys = generateSigningKeys();
    const std::string zip = makeZip({{"data.json", "{}"}});
    publish("v1", zip);
    // With this name in the address the zip must still be fetched from kZipUrl, where its
    // signature lies too.
    request.packUrl = "http://res/DYNAMICALLY_REPLACED_FILE_NAME.zip";
    request.publicKey = keys.publicKey;
    EXPECT_EQ(update(), PackError::BadSignature);
    // In turn: a signature for other bytes, one by another key, one for the zip without its
    // version, one that is no signature, and an empty one.
    for (const std::string& signature : {sign(signedPackBytes("v1", zip + "x"), keys.secretKey),
                                         sign(signedPackBytes("v1", zip), generateSigningKeys().secretKey),
                                         sign(zip, keys.secretKey), std::string("z"), std::string()}) {
        web.pages[kZipUrl + ".sig"] = signature;
        EXPECT_EQ(update(), PackError::BadSignature);
    }

    web.pages[kZipUrl + ".sig"] = sign(signedPackBytes("v1", zip), keys.secretKey) + "\n";
    // An empty key is not the same as no key: it refuses the pack instead of skipping the check.
    request.publicKey = "";
    EXPECT_EQ(update(), PackError::BadSignature);
    // After all the refusals nothing has been installed.
    EXPECT_EQ(cached("pack/data.json"), std::nullopt);
    request.publicKey = keys.publicKey;
    EXPECT_EQ(update(), kSuccess);
    EXPECT_EQ(cached("pack/data.json"), "{}");

    // The same signed zip under a newer version text is refused.
    publish("v2", zip);
    EXPECT_EQ(update(), PackError::BadSignature);
    EXPECT_EQ(storedVersion(), "v1");
}

TEST_P(DownloadsTest, FilesStoredAsTheyAreAreReadBackFromTheServersFilesAndRemovedWithTheirFolder) {
    if (!memory) GTEST_SKIP() << "the disk holds every file itself";
    // The picture is kept in the zip as it is, while the layout, one character 5,000 times over,
    // is packed; the store treats the two differently.
    std::string picture = "\x89PNG\r\n\x1a\n";
    picture.resize(200'000, 'p');
    const std::string layout(5'000, '{');
    publish("v1", makeZip({{"art/big.png", picture}, {"ui.json", layout}}));
    web.pages["http://res/icon"] = "an icon";
    ASSERT_EQ(update(), kSuccess);
    ASSERT_TRUE(download("http://res/icon", "icons/a.png"));
    // Only what the zip holds packed is written out; the rest lies where the server keeps it.
    EXPECT_EQ(memory->ownBytes(), layout.size());

    // The server may let its files go: the store still reads them.
    for (const auto& file : std::filesystem::directory_iterator(served.path()))
        std::filesystem::remove(file.path());
    EXPECT_EQ(cached("pack/art/big.png"), picture);
    // Reading just the start must work for a file that is nowhere in the profile on disk; the
    // first 8 bytes are the PNG signature.
    EXPECT_EQ(readFileStart(profile.path() + "cache/pack/art/big.png", 8), picture.substr(0, 8));
    EXPECT_EQ(cached("pack/ui.json"), layout);
    EXPECT_EQ(cached("icons/a.png"), "an icon");
    EXPECT_TRUE(files().findFolder(profile.path() + "cache/pack/art").ends_with("/cache/pack/art/"));
    EXPECT_EQ(std::filesystem::exists(profile.path() + "cache/pack"), false) << "nothing goes to disk";

    EXPECT_TRUE(files().remove(profile.path() + "cache/pack"));
    EXPECT_EQ(cached("pack/art/big.png"), std::nullopt);
    // A folder that is not there is answered with an empty path, one that is there with a path
    // ending in a slash.
    EXPECT_EQ(files().findFolder(profile.path() + "cache/pack"), "");
    EXPECT_EQ(cached("icons/a.png"), "an icon");
}

// A world's own profile starts empty, so the store answers for all below it without asking the disk.
TEST(MemoryPackStore, BlindToTheDiskItStillRefusesWhatTheDiskWould) {
    const TempFolder folder;
    folder.write("on-disk/a.txt", "a");
    // With false the store does not look at the disk below its folder, so a.txt does not exist for
    // it.
    MemoryPackStore store(folder.path(), false);
    const std::string root = folder.path();
    EXPECT_FALSE(store.isFile(root + "on-disk/a.txt"));
    EXPECT_EQ(store.read(root + "on-disk/a.txt"), std::nullopt);

    store.createFolder(root + "cache/logos");
    EXPECT_TRUE(store.isFolder(root + "cache/logos/"));
    // The folder exists in the store alone.
    EXPECT_FALSE(std::filesystem::exists(root + "cache"));
    store.stage(root + "staging/p/art/b.png", "two", nullptr);
    // Merging moves the files, from staging/p/art/b.png to cache/pack/art/b.png, and leaves no
    // staged folder behind.
    store.merge(root + "staging/p/", root + "cache/pack/");
    EXPECT_EQ(store.read(root + "cache/pack/art/b.png"), "two");
    EXPECT_EQ(store.readStart(root + "cache/pack/art/b.png", 2), "tw");
    EXPECT_FALSE(store.isFolder(root + "staging/p"));

    store.replace(root + "cache/file", "in the way", nullptr);
    // As on a disk, a file cannot hold another file, a folder cannot be overwritten by a file, and
    // a pack cannot be merged into a file.
    EXPECT_THROW(store.replace(root + "cache/file/below", "x", nullptr), std::system_error);
    EXPECT_THROW(store.replace(root + "cache/pack", "x", nullptr), std::system_error);
    store.stage(root + "staging/q/x", "x", nullptr);
    EXPECT_THROW(store.merge(root + "staging/q/", root + "cache/file/"), std::system_error);
    // No file system takes a name longer than 255 bytes.
    const std::string longest(255, 'n');
    // A name of 255 bytes is taken, and one byte more throws.
    store.replace(root + "cache/" + longest, "long", nullptr);
    EXPECT_EQ(store.read(root + "cache/" + longest), "long");
    EXPECT_THROW(store.replace(root + "cache/" + longest + "n", "x", nullptr), std::system_error);

    // A file may lie in the store's own folder, beside the folders.
    store.replace(root + "selfConfig.json", "{}", nullptr);
    EXPECT_EQ(store.read(root + "selfConfig.json"), "{}");

    // Removing a folder takes what was merged below it as well as the empty folders created there.
    store.remove(root + "cache");
    EXPECT_FALSE(store.isFolder(root + "cache/logos"));
    EXPECT_FALSE(store.isFile(root + "cache/pack/art/b.png"));
    EXPECT_TRUE(std::filesystem::exists(root + "on-disk/a.txt")) << "outside what was removed";
}

// Outside its folder lie the app's own files, which the store lists a folder at a time: what is written there through
// the store is seen at once, and what changed behind it once it is told.
TEST(MemoryPackStore, OutsideItsFolderItSeesTheDiskAsItWasWhenLastToldOfAChange) {
    const TempFolder app;
    const TempFolder profile;
    app.write("res/a.png", "a");
    app.write("res/art/b.png", "b");
    MemoryPackStore store(profile.path(), false);
    const std::string root = app.path();
    // The first question about a folder has it listed, and later answers come from that listing.
    EXPECT_TRUE(store.isFile(root + "res/a.png"));
    EXPECT_FALSE(store.isFolder(root + "res/a.png"));
    EXPECT_TRUE(store.isFolder(root + "res/art"));
    EXPECT_TRUE(store.isFolder(root + "res/art/"));
    EXPECT_FALSE(store.isFile(root + "res/art"));
    EXPECT_FALSE(store.isFile(root + "res/c.png"));
    EXPECT_FALSE(store.isFile(root + "absent/c.png"));
    EXPECT_TRUE(store.isFile(root + "res/art/../a.png")) << "a path with steps is asked of the disk";

    // Written behind the store, which has already answered that c.png is absent.
    app.write("res/c.png", "c");
    std::filesystem::create_symlink(root + "res/art", root + "res/linked");
    store.changedElsewhere(profile.path() + "cache/x");
    EXPECT_FALSE(store.isFile(root + "res/c.png")) << "a change inside the store's folder leaves the listings";
    store.changedElsewhere(root + "res/c.png");
    EXPECT_TRUE(store.isFile(root + "res/c.png"));
    EXPECT_TRUE(store.isFolder(root + "res/linked")) << "a link is taken for what it leads to";

    // What goes through the store needs no changedElsewhere.
    store.replace(root + "res/d.png", "d", nullptr);
    EXPECT_TRUE(store.isFile(root + "res/d.png"));
    store.remove(root + "res/art");
    EXPECT_FALSE(store.isFolder(root + "res/art"));
    EXPECT_FALSE(store.isFile(root + "res/art/b.png"));

    // Files tells the store of a change made behind both.
    Files files(root, profile.path(), store);
    files.addSearchPath("res");
    // This miss is remembered until clearCache, which also has the store list the folder again.
    EXPECT_FALSE(files.exists("e.png"));
    app.write("res/e.png", "e");
    files.clearCache();
    EXPECT_TRUE(files.exists("e.png"));
}

TEST_P(DownloadsTest, AFailureHandlerMayAskForThePackAgain) {
    // Nothing is published at first, so this update fails and its handler starts the next one. The
    // failed update must therefore be finished with before the handler runs, or the new one would
    // find the manager busy.
    shell->packs().update(request, {.onError = call([this] {
                                        // A zip without entries is still a valid archive, unlike
                                        // an empty file.
                                        publish("v1", makeZip({}));
                                        start();
                                    })});
    runFrames(5);
    EXPECT_THAT(outcomes, ElementsAre(kSuccess));
}

TEST_P(DownloadsTest, OnlyWholeFilesAppearAndOnlyInsideTheFolder) {
    web.pages = {{"http://res/icon", "picture"}, {"http://res/blank", ""}};
    EXPECT_TRUE(download("http://res/icon", "icons/a.png"));
    // A failed or blank download must leave the file that is already there.
    EXPECT_FALSE(download("http://res/missing", "icons/a.png"));
    EXPECT_FALSE(download("http://res/blank", "icons/a.png"));
    EXPECT_EQ(cached("icons/a.png"), "picture");

    // Cleared so that the last check sees only requests for the refused names. Such names are
    // turned down before anything is asked of the server.
    web.asked.clear();
    for (const char* name : {"../profile.db", "a/../../x", "/tmp/x", ""})
        EXPECT_FALSE(download("http://res/icon", name));
    EXPECT_THAT(web.asked, IsEmpty());
}

// Runs every TEST_P above once for each store and ends the test's name with Disk or Memory, so a
// failure tells which store it was.
INSTANTIATE_TEST_SUITE_P(Stores, DownloadsTest, testing::Values(Store::Disk, Store::Memory),
                         [](const auto& info) { return info.param == Store::Disk ? "Disk" : "Memory"; });

}
}
