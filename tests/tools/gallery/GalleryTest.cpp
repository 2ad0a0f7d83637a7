#include "gallery/Gallery.h"

#include "Edition.h"
#include "core/Error.h"
#include "engine/Engine.h"
#include "engine/Nodes.h"
#include "gallery/Run.h"
#include "shell/TempFolder.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <filesystem>

namespace tools {
namespace {

using namespace platform;

const GalleryEntry sound{"probe/sound", {}, [](Studio& game) { game.snap("before"); }};
const GalleryEntry lacking{"probe/lacking", {}, [](Studio&) { engine().runningScene()->add<Sprite>("planted.png"); }};
const GalleryEntry broken{"probe/broken", {}, [](Studio& game) { game.tap("nothing"); }};
const GalleryEntry family{"probe-edition/family", {}, [](Studio&) {
                              if (casino::edition().GAME_ID != 3) platform::fail("not in the third family");
                          }};
const GalleryEntry filled{"probe-calls/filled", {}, [](Studio&) {
                              engine().runningScene()->add<ColorLayer>(Color{200, 0, 0, 255});
                          }};

TEST(Gallery, PicturesEveryEntryAndCountsThoseThatFail) {
    const TempFolder folder;
    EXPECT_EQ(makeGallery(folder.path(), "probe/", 2), 2);
    for (const char* file : {"probe/sound", "probe/sound-before", "probe/lacking", "probe/broken-failed", "probe"})
        EXPECT_TRUE(std::filesystem::exists(folder.path() + file + ".png")) << file;
}

TEST(Gallery, GivesTheMostDrawCallsOfAnEntryWhenAsked) {
    const TempFolder folder;
    testing::internal::CaptureStdout();
    const int failures = makeGallery(folder.path(), "probe-calls/", 1, Device::AsWritten, true);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(failures, 0);
    EXPECT_THAT(printed, testing::ContainsRegex("ok +[1-9][0-9]* probe-calls/filled\n"));
}

// Every entry that names no edition of its own can be played in another family's edition.
TEST(Gallery, RunsTheEntriesInTheEditionAsked) {
    const TempFolder folder;
    EXPECT_EQ(makeGallery(folder.path(), "probe-edition/", 1), 1);
    EXPECT_EQ(makeGallery(folder.path(), "probe-edition/", 1, Device::AsWritten, false, false, "real"), 0);
}

// The gallery plays as a veteran, whose album is full; the album's screens show one that is being filled, with cards
// still to find and a wild stamp to spend on one of them.
TEST(Gallery, PicturesTheAlbumsScreensOfAnAlbumBeingFilled) {
    const TempFolder folder;
    EXPECT_EQ(makeGallery(folder.path(), "stamps/", 2), 0);
}

// Its features' wins reach the machine's weekly goal, whose pop-up opens at the next tap on spin in place of the spin:
// each episode must still be played by its own spin and pictured under its own name.
TEST(Gallery, FilmsEachEpisodeOfAMachineUnderItsOwnName) {
    constexpr int kMachine = 30043;
    const TempFolder folder;
    ASSERT_EQ(makeGallery(folder.path(), fmt::format("machines/{}", kMachine), 1), 0);
    const std::string sheet = folder.path() + fmt::format("machine-{}/", kMachine);
    for (const char* first : {"01-win-1", "bonus-1", "bonus_jackpot-1", "free_spins-1", "more_spins-1", "wilds-1"})
        EXPECT_TRUE(std::filesystem::exists(sheet + first + ".png")) << first;
}

}
}
