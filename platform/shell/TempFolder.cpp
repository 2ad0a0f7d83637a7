#include "shell/TempFolder.h"

#include "shell/detail/Disk.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

TempFolder::TempFolder() : path_(std::filesystem::temp_directory_path() / "casino-XXXXXX") {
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
