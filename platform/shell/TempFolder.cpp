#include "shell/TempFolder.h"

#include "shell/detail/Disk.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

/// Unpacking a pack into memory is several times quicker than onto a disk, but a container often has little room there.
fs::path scratchRoot() {
    constexpr const char* kMemoryFolder = "/dev/shm";
    constexpr std::uintmax_t kEnoughRoom = std::uintmax_t{4} << 30;
    std::error_code error;
    const fs::space_info space = fs::space(kMemoryFolder, error);
    const bool usable = !error && space.available >= kEnoughRoom && ::access(kMemoryFolder, W_OK) == 0;
    return usable && !std::getenv("TMPDIR") ? kMemoryFolder : fs::temp_directory_path();
}

}

TempFolder::TempFolder() : TempFolder(scratchRoot()) {}

TempFolder::TempFolder(const std::string& parent) : path_(fs::path(parent) / "casino-XXXXXX") {
    if (!::mkdtemp(path_.data())) throw std::system_error(errno, std::generic_category(), path_);
    path_ = disk::folderPath(path_);
}

TempFolder::~TempFolder() {
    disk::discard(path_);
}

void TempFolder::write(std::string_view name, std::string_view bytes) const {
    disk::write(path_ + std::string(name), bytes);
}

}
