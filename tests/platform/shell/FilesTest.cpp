/*
 * Checks how a relative name is resolved over two search folders on a real disk, and that answers
 * kept from earlier look-ups follow changes in those folders. In most look-up tests the app's res
 * folder holds packaged files and the profile's cache folder is placed in front, so one name can
 * move between the two. Changes made through files() must show at once, while those made with
 * profile.write go round it and are sure to show only after files().forget. Separate tests cover
 * reading a file's first bytes, refused and failed writes, and the property list reader and
 * writer.
 */
#include "shell/Files.h"
#include "ShellFixture.h"
#include "shell/PropertyList.h"

#include <filesystem>
#include <fmt/core.h>

namespace platform {
namespace {

using testing::HasSubstr;
using FilesTest = ShellFixture;

TEST_F(FilesTest, TheFrontmostFolderWinsAndTheCacheFollowsEveryChange) {
    app.write("res/a/logo.png", "packaged");
    // This miss is asked before any search path exists, so it must not survive the addSearchPath
    // calls.
    EXPECT_FALSE(files().exists("a/logo.png"));
    files().addSearchPath("res");
    // The second argument puts the folder ahead of those already listed. It is not on disk yet, so
    // the look-up falls through to res.
    files().addSearchPath(profile.path() + "cache", true);
    EXPECT_EQ(files().rootOf("a/logo.png"), app.path() + "res/");
    // A folder does not count for exists; findFolder finds it and returns it with a trailing
    // slash.
    EXPECT_FALSE(files().exists("a"));
    EXPECT_EQ(files().findFolder("a"), app.path() + "res/a/");

    ASSERT_TRUE(files().write("cache/a/logo.png", "downloaded"));
    EXPECT_EQ(files().read("a/logo.png"), "downloaded");
    // The same folder spelt with a slash neither adds a third entry nor takes the front place.
    files().addSearchPath("res/");
    EXPECT_EQ(files().fullPath("a/logo.png"), profile.path() + "cache/a/logo.png");
    EXPECT_EQ(files().searchPaths().size(), 2u);

    // Removing a folder takes its files along, so the name falls back to the packaged copy.
    ASSERT_TRUE(files().remove(profile.path() + "cache/a/"));
    EXPECT_EQ(files().read("a/logo.png"), "packaged");
}

TEST_F(FilesTest, AChangeForgetsOnlyTheNamesThatItReaches) {
    app.write("res/a/logo.png", "packaged");
    files().addSearchPath("res");
    files().addSearchPath(profile.path() + "cache", true);
    EXPECT_TRUE(files().exists("a/logo.png"));
    EXPECT_FALSE(files().exists("b/tile.png"));
    // Taken after one hit and one miss, so an equal value later means that neither answer was
    // disturbed.
    const int revision = files().revision();

    // A save outside the search paths changes no name.
    ASSERT_TRUE(files().write("saves/game.json", "{}"));
    ASSERT_TRUE(files().remove("saves"));
    EXPECT_EQ(files().revision(), revision);

    // The name was a known miss; the write has to overturn it and move the revision.
    ASSERT_TRUE(files().write(profile.path() + "cache/b/tile.png", "downloaded"));
    EXPECT_EQ(files().read("b/tile.png"), "downloaded");
    EXPECT_NE(files().revision(), revision);

    // Changes made beside this class: a file, a folder, a whole search path.
    profile.write("cache/a/logo.png", "unpacked");
    // The unpacked file is already in front on disk, but forgetting b/ does not reach a/logo.png,
    // so the old answer is still expected.
    files().forget(profile.path() + "cache/b/");
    EXPECT_EQ(files().read("a/logo.png"), "packaged");
    files().forget(profile.path() + "cache/a/");
    EXPECT_EQ(files().read("a/logo.png"), "unpacked");
    std::filesystem::remove_all(profile.path() + "cache");
    // Forgetting the search path itself, here without a slash, reaches the names below it in both
    // a/ and b/.
    files().forget(profile.path() + "cache");
    EXPECT_EQ(files().read("a/logo.png"), "packaged");
    EXPECT_FALSE(files().exists("b/tile.png"));
}

// A name spelt another way lies where its text does not say, so any change forgets it.
TEST_F(FilesTest, ANameSpeltAnotherWayFollowsEveryChange) {
    app.write("res/a/logo.png", "packaged");
    files().addSearchPath("res");
    files().addSearchPath(profile.path() + "cache", true);
    // All four lead to one file, but only the last matches the text of the path that is forgotten
    // below.
    const std::vector<std::string> spellings = {"a//logo.png", "./a/logo.png", "a/./logo.png", "a/logo.png"};
    for (const std::string& name : spellings)
        EXPECT_EQ(files().read(name), "packaged") << name;
    profile.write("cache/a/logo.png", "unpacked");
    files().forget(profile.path() + "cache/a/logo.png");
    for (const std::string& name : spellings)
        EXPECT_EQ(files().read(name), "unpacked") << name;
    const std::string absolute = profile.path() + "cache/a/./logo.png";
    EXPECT_EQ(files().read(absolute), "unpacked");
    profile.write("cache/a/logo.png", "again");
    // The forgotten path is unrelated, yet it must refresh the absolute name because that one
    // contains "/./".
    files().forget(profile.path() + "cache/b");
    EXPECT_EQ(files().read(absolute), "again");
}

TEST_F(FilesTest, ANestedNameIsFoundWhereverAndWheneverItsOwnFolderAppears) {
    app.write("res/theme/a/wild/1.png", "packaged");
    files().addSearchPath("res");
    files().addSearchPath(profile.path() + "cache", true);
    // The front folder holds the name's first folder, but not its own.
    ASSERT_TRUE(files().write("cache/theme/b/2.png", "downloaded"));
    // This hit and the miss after it are both answered while cache/theme/a does not exist. The
    // next write creates that folder and wild inside it, and must reach the hit.
    EXPECT_EQ(files().read("theme/a/wild/1.png"), "packaged");
    EXPECT_FALSE(files().exists("theme/a/wild/2.png"));

    ASSERT_TRUE(files().write("cache/theme/a/wild/1.png", "downloaded"));
    EXPECT_EQ(files().read("theme/a/wild/1.png"), "downloaded");
    profile.write("cache/theme/a/wild/2.png", "unpacked");
    // The forgotten folder lies one level above the file's own, so forgetting has to reach deeper
    // names too.
    files().forget(profile.path() + "cache/theme/a/");
    EXPECT_EQ(files().read("theme/a/wild/2.png"), "unpacked");

    // Only 1.png has a packaged copy to fall back to; 2.png becomes a miss again.
    ASSERT_TRUE(files().remove("cache/theme/a"));
    EXPECT_EQ(files().read("theme/a/wild/1.png"), "packaged");
    EXPECT_FALSE(files().exists("theme/a/wild/2.png"));
}

// Names that start alike but lie in other folders keep their answers through a change of one of them.
TEST_F(FilesTest, AChangeReachesTheNamesBelowItAndNotThoseThatOnlyStartAlike) {
    // The text a/b begins both a/bc and a/b.png, and the folder c/b begins c/bc, so comparing bare
    // prefixes would forget too much.
    for (const char* name : {"res/a/b", "res/a/bc", "res/a/b.png", "res/c/b/1.png", "res/c/bc/1.png"})
        app.write(name, "packaged");
    files().addSearchPath("res");
    files().addSearchPath(profile.path() + "cache", true);
    const std::vector<std::string> names = {"a/b", "a/bc", "a/b.png", "c/b/1.png", "c/bc/1.png"};
    for (const std::string& name : names)
        EXPECT_EQ(files().read(name), "packaged") << name;
    const std::string absolute = profile.path() + "cache/c/bc/1.png";
    EXPECT_FALSE(files().exists(absolute));

    // Made beside this class, so each is seen only once its own name is forgotten.
    for (const std::string& name : names)
        profile.write("cache/" + name, "unpacked");
    // Without a slash this names the file a/b; the next call, with one, names a folder and covers
    // c/b/1.png.
    files().forget(profile.path() + "cache/a/b");
    files().forget(profile.path() + "cache/c/b/");
    const std::vector<std::string> after = {"unpacked", "packaged", "packaged", "unpacked", "packaged"};
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(files().read(names[i]), after[i]) << names[i];
    // The file is on disk by now, but c/bc was not forgotten, so the earlier miss still stands.
    EXPECT_FALSE(files().exists(absolute));

    // Written, forgotten and looked up again; then its folder removed with its files, and made again.
    EXPECT_FALSE(files().exists("c/b/2.png"));
    ASSERT_TRUE(files().write("cache/c/b/2.png", "downloaded"));
    EXPECT_EQ(files().read("c/b/2.png"), "downloaded");
    // This also deletes the unpacked 1.png, which is why c/b/1.png reads as packaged again below.
    ASSERT_TRUE(files().remove("cache/c/b"));
    EXPECT_FALSE(files().exists("c/b/2.png"));
    EXPECT_EQ(files().read("c/b/1.png"), "packaged");
    ASSERT_TRUE(files().write("cache/c/b/2.png", "again"));
    EXPECT_EQ(files().read("c/b/2.png"), "again");

    // The whole first folder goes, with every name below it and the absolute name too.
    files().forget(profile.path() + "cache/c/bc");
    EXPECT_TRUE(files().exists(absolute));
    ASSERT_TRUE(files().remove("cache/c"));
    EXPECT_FALSE(files().exists(absolute));
    for (const std::string& name : {"c/b/1.png", "c/bc/1.png"})
        EXPECT_EQ(files().read(name), "packaged") << name;
    EXPECT_FALSE(files().exists("c/b/2.png"));
    // An unpacked cache/a/bc has been on disk since the loop above, so reading the packaged text
    // proves that the old answer was kept.
    EXPECT_EQ(files().read("a/bc"), "packaged") << "outside every change";
}

TEST_F(FilesTest, TheStartOfAFileIsReadWithoutFiles) {
    profile.write("short", "PNG");
    profile.write("long", std::string(100'000, 'x') + "end");
    EXPECT_EQ(readFileStart(profile.path() + "short", 1024), "PNG");
    EXPECT_EQ(readFileStart(profile.path() + "long", 1024), std::string(1024, 'x'));
    // The limit of 1,048,576 bytes exceeds the file's 100,003, so the whole file comes back,
    // ending included.
    EXPECT_EQ(readFileStart(profile.path() + "long", 1 << 20), std::string(100'000, 'x') + "end");
    EXPECT_EQ(readFileStart(profile.path() + "absent", 1024), "");
    // Like a missing file, a folder gives an empty string instead of an error.
    EXPECT_EQ(readFileStart(profile.path(), 1024), "") << "a folder";
}

TEST_F(FilesTest, AnAppThatLooksUpManyNamesKeepsItsAnswersRight) {
    app.write("res/a/logo.png", "packaged");
    files().addSearchPath("res");
    files().addSearchPath(profile.path() + "cache", true);
    EXPECT_TRUE(files().exists("a/logo.png"));
    const int revision = files().revision();

    // Far more names than the look-ups keep, as a long run through every machine asks for.
    for (int name = 0; name < 20'000; ++name)
        EXPECT_FALSE(files().exists(fmt::format("a/{}.png", name))) << name;
    // Misses may push older answers out, but that alone must not move the revision.
    EXPECT_EQ(files().revision(), revision) << "no name came to mean another file";
    EXPECT_EQ(files().read("a/logo.png"), "packaged");
    // The write must reach this name whether or not its answer was still kept after 20,000 others.
    ASSERT_TRUE(files().write("cache/a/logo.png", "downloaded"));
    EXPECT_EQ(files().read("a/logo.png"), "downloaded");
}

TEST_F(FilesTest, NothingOutsideTheProfileIsChanged) {
    app.write("keep", "x");
    profile.write("mine", "x");
    // If app.path() is "/tmp/x1/", parent_path() drops the trailing slash and filename() gives
    // "x1", so the result is "../x1/keep". From a profile in the same parent folder that leads to
    // the app's file.
    const std::string sideways = "../" + std::filesystem::path(app.path()).parent_path().filename().string() + "/keep";
    // The first four paths lead out of the profile: absolute, climbing, absolute through the
    // profile, and climbing after a detour. The others name the profile folder itself, which must
    // be neither overwritten nor removed.
    for (const std::string& path : {app.path() + "keep", sideways, profile.path() + sideways, "a/../" + sideways,
                                    profile.path(), std::string("."), std::string("./"), std::string()}) {
        EXPECT_FALSE(files().write(path, "y")) << path;
        EXPECT_FALSE(files().remove(path)) << path;
    }
    EXPECT_EQ(files().read(app.path() + "keep"), "x");
    EXPECT_EQ(files().read(profile.path() + "mine"), "x");

    // Even with the profile as a search path, a name that climbs out of it is not found.
    files().addSearchPath(profile.path());
    EXPECT_FALSE(files().exists(sideways));
}

TEST_F(FilesTest, AFailedWriteIsReported) {
    // A plain file stands where the write needs a folder, so the write fails and the log quotes
    // the path as given.
    profile.write("taken", "a file");
    EXPECT_FALSE(files().write("taken/name", "x"));
    EXPECT_THAT(diagnostics.log, HasSubstr("cannot write \"taken/name\""));
}

TEST(PropertyList, ReadsWhatItWrites) {
    // Each entry is easily lost in text: markup characters, a version that looks like a number, a
    // lone space, an integer one above 2^53 that a double cannot hold, a fraction with no exact
    // binary form, and an empty string deep inside.
    const Value value = Value::map({{"package", "a <b> & c"},
                                    {"version", "1.20"},
                                    {"blank", " "},
                                    {"big", std::int64_t{9007199254740993}},
                                    {"ratio", 0.1},
                                    {"flags", Value::list({true, false, Value::map({{"deep", ""}})})}});
    EXPECT_EQ(parsePropertyList(toPropertyList(value)), value);
}

TEST(PropertyList, RefusesDamage) {
    // Well formed but 5,000 levels deep, so it has to be refused for its depth alone.
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep = "<array>" + deep + "</array>";
    // The list covers no value at all, an unclosed dict, a key without a value, a value in a key's
    // place, a bad number and an unknown element. c_str() keeps the braced list to one type.
    for (const std::string body : {"", "<dict>", "<dict><key>a</key></dict>", "<dict><true/><true/></dict>",
                                   "<integer>x</integer>", "<array><other/></array>", deep.c_str()})
        EXPECT_EQ(parsePropertyList("<plist>" + body + "</plist>"), std::nullopt) << body.substr(0, 40);
}

}
}
