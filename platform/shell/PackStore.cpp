/*
 * Hands each pack operation to the disk helpers or to std::filesystem. Staged files are written
 * without the durable flag, while replace() and merge() pass it on, since those two put files in
 * their final place.
 */
#include "shell/PackStore.h"

#include "shell/detail/Disk.h"

#include <filesystem>

namespace platform {

void DiskPackStore::stage(const std::string& path, std::string_view bytes, const FileSpan* /*sameAs*/) {
    disk::write(path, bytes);
}

void DiskPackStore::replace(const std::string& path, std::string_view bytes, const FileSpan* /*sameAs*/) {
    disk::replace(path, bytes, {.durable = durable_});
}

void DiskPackStore::merge(const std::string& staged, const std::string& target) {
    disk::mergeFolder(staged, target, durable_);
}

// A missing path makes remove_all return zero instead of throwing, which gives the success that
// callers expect; a real failure throws.
void DiskPackStore::remove(const std::string& path) {
    std::filesystem::remove_all(path);
}

void DiskPackStore::createFolder(const std::string& path) {
    std::filesystem::create_directories(path);
}

bool DiskPackStore::isFile(const std::string& path) const {
    return disk::isFile(path);
}

bool DiskPackStore::isFolder(const std::string& path) const {
    return disk::isFolder(path);
}

std::optional<std::string> DiskPackStore::read(const std::string& path) const {
    return disk::read(path);
}

std::string DiskPackStore::readStart(const std::string& path, std::size_t limit) const {
    return disk::readStart(path, limit);
}

}
