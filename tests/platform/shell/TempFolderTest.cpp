#include "shell/TempFolder.h"
#include "shell/detail/Disk.h"

#include <chrono>
#include <filesystem>
#include <gmock/gmock.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

void age(const fs::path& path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST(TempFolder, ANewFolderSweepsAwayOnlyWhatEndedProcessesLeft) {
    const TempFolder parent(testing::TempDir());
    const std::string root = parent.path();

    // What a killed process leaves: its folder and the lock that nobody holds.
    disk::write(root + "casino-dead01/profile.db", "rows");
    disk::write(root + "casino-dead01.lock", "");
    age(root + "casino-dead01.lock");
    // A lock just made may be one whose owner has yet to take it.
    disk::write(root + "casino-young1/profile.db", "rows");
    disk::write(root + "casino-young1.lock", "");
    // Folders without a lock are not ours to judge.
    disk::write(root + "casino-other1/profile.db", "rows");

    const TempFolder living(root);
    const fs::path livingLock = living.path().substr(0, living.path().size() - 1) + ".lock";
    age(livingLock);

    EXPECT_FALSE(fs::exists(root + "casino-dead01"));
    EXPECT_FALSE(fs::exists(root + "casino-dead01.lock"));
    EXPECT_EQ(TempFolder::sweep(root), 0) << "a living folder's lock is held, however old";
    EXPECT_TRUE(fs::exists(living.path()));
    EXPECT_TRUE(fs::exists(root + "casino-young1/profile.db"));
    EXPECT_TRUE(fs::exists(root + "casino-other1/profile.db"));
}

TEST(TempFolder, TakesItsLockAwayWithIt) {
    const TempFolder parent(testing::TempDir());
    std::string path;
    {
        const TempFolder folder(parent.path());
        path = folder.path();
        folder.write("a/b.txt", "text");
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::is_empty(parent.path()));
}

}
}
