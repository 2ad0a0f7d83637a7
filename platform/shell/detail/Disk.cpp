/*
 * Reads, maps and writes whole files, and merges folders so that the new content appears under its
 * name by a rename. Descriptor closes every file opened here, on errors too. replace() and
 * mergeFolder() both prepare the new content beside the old, sync it if asked, rename it into
 * place and then sync the parent folder, in that order, so that a durable name does not point to
 * content that is not yet on the disk.
 */
#include "shell/detail/Disk.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform::disk {
namespace {

// Reads errno, so call it straight after the failed call, before anything else can change it.
[[noreturn]] void throwErrno(const std::string& path) {
    throw std::system_error(errno, std::generic_category(), path);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// Tries to open first and makes the folders only when one is missing, so the usual case costs one
// call. The mode counts only for a new file, as an existing one keeps its permissions. A symbolic
// link at `path` itself is refused. On failure the result is negative and errno says why.
int openForWriting(const std::string& path, bool ownerOnly) {
    const auto open = [&] {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, ownerOnly ? 0600 : 0644);
    };
    const int fd = open();
    if (fd >= 0 || errno != ENOENT) return fd;
    fs::create_directories(fs::path(path).parent_path());
    return open();
}

// `sync` decides how far this reaches: fsync covers the folder's own entries, syncfs the whole
// file system that it lies on.
void syncFolder(const fs::path& path, int (*sync)(int)) {
    const Descriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder || sync(folder.get()) != 0) throwErrno(path);
}

/// Gives `to` every file of `from` that it lacks.
void inheritFiles(const fs::path& from, const fs::path& to) {
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path twin = to / entry.path().filename();
        if (entry.is_directory() && !entry.is_symlink()) {
            // A file in `to` wins over a folder of the same name in `from`, whose content is then
            // left out.
            if (isFile(twin)) continue;
            fs::create_directory(twin);
            inheritFiles(entry.path(), twin);
        } else if (::link(entry.path().c_str(), twin.c_str()) != 0 && errno != EEXIST) {
            // Reached when a hard link cannot be made, as on a file system that has none. A name
            // already taken does not get here, so the file in `to` stays.
            fs::copy_file(entry.path(), twin, fs::copy_options::skip_existing);
        }
    }
}

void swapFolders(const fs::path& staged, const fs::path& target) {
    // Both paths must exist for an exchange. No moment passes in which `target` is missing.
    if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) return;
    if (errno != EINVAL && errno != ENOSYS) throwErrno(target);

    // This file system cannot exchange in one step.
    const fs::path aside = staged.string() + ".old";
    // In this slower way nothing stands at `target` between the two renames. If the second fails,
    // the old folder is put back before the error is thrown.
    fs::rename(target, aside);
    if (std::rename(staged.c_str(), target.c_str()) != 0) {
        // Saved at once, since the rename below may change errno.
        const std::error_code error(errno, std::generic_category());
        fs::rename(aside, target);
        throw std::system_error(error, target);
    }
    // Leaves the old files at `staged`, just as the exchange does.
    fs::rename(aside, staged);
}

// "packs/a/" becomes "packs/a". With the slash, adding ".old" would name something inside the
// folder, and parent_path() would give the folder itself.
fs::path withoutFinalSlash(const std::string& path) {
    return path.ends_with('/') ? fs::path(path).parent_path() : fs::path(path);
}

}

std::string folderPath(std::string_view path) {
    // Joining an empty name adds the final slash: from /home, "a/../b" becomes "/home/b/", and an
    // empty path becomes "/home/".
    return (fs::absolute(path.empty() ? "." : path) / "").lexically_normal().string();
}

bool isFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {

/// Read a piece at a time and appended: a string made at its full size would first be filled with zeros, which for a
/// pack's zip of tens of megabytes costs more than the read. False when the file ends or fails before `size`.
bool readInto(std::string& bytes, int file, std::size_t size) {
    constexpr std::size_t kPiece = 256 * 1024;
    bytes.reserve(size);
    const std::unique_ptr<char[]> piece(new char[std::min(size, kPiece)]);
    while (bytes.size() < size) {
        const ssize_t count = ::read(file, piece.get(), std::min(size - bytes.size(), kPiece));
        // A signal broke in before anything was read, so this is no failure.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes.append(piece.get(), static_cast<std::size_t>(count));
    }
    return true;
}

}

std::optional<std::string> read(const std::string& path) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!file || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string bytes;
    // A file that shrinks after its size was taken gives nothing rather than a part; of one that
    // grows, only the first st_size bytes are read.
    if (!readInto(bytes, file.get(), static_cast<std::size_t>(info.st_size))) return std::nullopt;
    return bytes;
}

std::optional<SharedBytes> map(const std::string& path, Reading reading) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!file || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    const auto size = static_cast<std::size_t>(info.st_size);
    // mmap refuses a length of zero, so an empty file gets an empty view, which is not the same as
    // the nothing of a failure.
    if (size == 0) return SharedBytes();
    const int populate = reading == Reading::Whole ? MAP_POPULATE : 0;
    void* start = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | populate, file.get(), 0);
    if (start == MAP_FAILED) return std::nullopt;
    // The mapping outlives the descriptor, which closes on return. It is undone when the last
    // shared owner goes, and munmap needs the size again.
    std::shared_ptr<const void> owner(start, [size](const void* at) { ::munmap(const_cast<void*>(at), size); });
    return SharedBytes(std::move(owner), {static_cast<const char*>(start), size});
}

std::string readStart(const std::string& path, std::size_t limit) {
    // A picture's header is read for every picture that a screen names: one look at the size would cost as much as
    // the read itself, so a short start is read up to the end without it.
    constexpr std::size_t kShortStart = 64 * 1024;
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) return {};
    std::size_t size = limit;
    if (limit > kShortStart) {
        struct stat info {};
        if (::fstat(file.get(), &info) != 0) return {};
        // readInto() reserves all that it is asked for, so a limit of 1 MB on a file of 300 bytes
        // is cut to 300.
        size = std::min(static_cast<std::size_t>(info.st_size), limit);
    }
    std::string bytes;
    // The result is ignored because a file shorter than `size` is no failure here.
    readInto(bytes, file.get(), size);
    return bytes;
}

void write(const std::string& path, std::string_view bytes, WriteMode mode) {
    const Descriptor file(openForWriting(path, mode.ownerOnly));
    if (!file) throwErrno(path);
    // One call may take only a part of the bytes, so the rest is offered again.
    while (!bytes.empty()) {
        const ssize_t count = ::write(file.get(), bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) throwErrno(path);
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    if (mode.durable && ::fsync(file.get()) != 0) throwErrno(path);
}

void replace(const std::string& path, std::string_view bytes, WriteMode mode) {
    const fs::path folder = fs::path(path).parent_path();
    // In the same folder, since a rename cannot cross file systems, and named after the thread, so
    // that two threads writing there do not share a temporary file.
    const std::string temporary = folder / (".partial-" + std::to_string(::gettid()));
    try {
        write(temporary, bytes, mode);
        if (std::rename(temporary.c_str(), path.c_str()) != 0) throwErrno(path);
    } catch (const std::system_error&) {
        ::unlink(temporary.c_str());
        // The old file is untouched, as only a successful rename replaces it.
        throw;
    }
    // The bytes were synced by write(), but the new name lasts through a power cut only once the
    // folder is synced too.
    if (mode.durable) syncFolder(folder, ::fsync);
}

void mergeFolder(const std::string& staged, const std::string& target, bool durable) {
    const fs::path from = withoutFinalSlash(staged);
    const fs::path to = withoutFinalSlash(target);
    fs::create_directories(from);
    fs::create_directories(to);
    // Fills up the staged folder from the target before the swap, so what goes live is complete.
    // With a and b in the target and a newer b and c in `staged`, the result holds a, the newer b
    // and c.
    inheritFiles(to, from);
    // One wait for the whole pack is far quicker than one for each of its files.
    if (durable) syncFolder(from, ::syncfs);
    swapFolders(from, to);
    if (durable) syncFolder(to.parent_path(), ::fsync);
}

void discard(const std::string& path) noexcept {
    // With an error code given, a failure to remove is passed over; a path that does not exist is
    // no error at all.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

}
