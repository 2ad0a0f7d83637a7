#include "gallery/Gallery.h"

#include "engine/Engine.h"
#include "engine/Nodes.h"
#include "gallery/Run.h"
#include "shell/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tools {
namespace {

using namespace platform;

const GalleryEntry sound{"probe/sound", {}, [](Studio& game) { game.snap("before"); }};
const GalleryEntry lacking{"probe/lacking", {}, [](Studio&) { engine().runningScene()->add<Sprite>("planted.png"); }};
const GalleryEntry broken{"probe/broken", {}, [](Studio& game) { game.tap("nothing"); }};

TEST(Gallery, PicturesEveryEntryAndCountsThoseThatFail) {
    const TempFolder folder;
    EXPECT_EQ(makeGallery(folder.path(), "probe/", 2), 2);
    for (const char* file : {"probe/sound", "probe/sound-before", "probe/lacking", "probe/broken-failed", "probe"})
        EXPECT_TRUE(std::filesystem::exists(folder.path() + file + ".png")) << file;
}

}
}
