#include "shell/TempFolder.h"

#include "shell/detail/Disk.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kPrefix = "casino-";
constexpr std::string_view kLockSuffix = ".lock";
/// A lock younger than this may belong to a folder whose owner has yet to take it.
constexpr auto kLockGrace = std::chrono::seconds(30);

/// Unpacking a pack into memory is several times quicker than onto a disk, but a container often has little room there.
fs::path scratchRoot() {
    constexpr const char* kMemoryFolder = "/dev/shm";
    constexpr std::uintmax_t kEnoughRoom = std::uintmax_t{4} << 30;
    std::error_code error;
    const fs::space_info space = fs::space(kMemoryFolder, error);
    const bool usable = !error && space.available >= kEnoughRoom && ::access(kMemoryFolder, W_OK) == 0;
    return usable && !std::getenv("TMPDIR") ? kMemoryFolder : fs::temp_directory_path();
}

/// True when no living process holds the lock, which is then ours until the descriptor closes.
bool isAbandoned(const fs::path& lock) {
    std::error_code error;
    const auto written = fs::last_write_time(lock, error);
    if (error || fs::file_time_type::clock::now() - written < kLockGrace) return false;
    const int descriptor = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool free = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    ::close(descriptor);
    return free;
}

}

TempFolder::TempFolder() : TempFolder(scratchRoot()) {}

TempFolder::TempFolder(const std::string& parent) : path_(fs::path(parent) / "casino-XXXXXX") {
    sweep(parent);
    if (!::mkdtemp(path_.data())) throw std::system_error(errno, std::generic_category(), path_);
    lockPath_ = path_ + std::string(kLockSuffix);
    lock_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ >= 0) ::flock(lock_, LOCK_EX);
    path_ = disk::folderPath(path_);
}

TempFolder::~TempFolder() {
    disk::discard(path_);
    if (lock_ < 0) return;
    ::unlink(lockPath_.c_str());
    ::close(lock_);
}

void TempFolder::write(std::string_view name, std::string_view bytes) const {
    disk::write(path_ + std::string(name), bytes);
}

int TempFolder::sweep(const std::string& parent) {
    int swept = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kPrefix) || !name.ends_with(kLockSuffix)) continue;
        if (!isAbandoned(entry.path())) continue;
        fs::path folder = entry.path();
        folder.replace_extension();
        disk::discard(folder.string());
        fs::remove(entry.path(), error);
        ++swept;
    }
    return swept;
}

}
