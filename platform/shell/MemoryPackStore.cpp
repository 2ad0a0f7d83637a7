/*
 * Maps normalised paths below one folder to places in open files, so that files can be stored and
 * found without being written to that folder. Bytes enter through `keep`, which records a span of
 * a file that already holds them, or else appends them to the store's own file. Staged records
 * wait in a flat map until `merge` moves them, without touching their bytes, into the sorted
 * folder tables that look-ups use. One shared mutex guards those maps and the sources, and a
 * second guards cached listings of disk folders outside the store. Refusals come out as
 * std::system_error.
 */
#include "shell/MemoryPackStore.h"

#include "shell/Transport.h"
#include "shell/detail/Disk.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

/// Whether a path has no "." or ".." steps and no empty ones, but for final slashes.
bool isNormal(std::string_view path) {
    // Looks at what follows each slash: "/a//b" and "/a/./b" fail, but "/a/b/" passes, since its
    // empty step reaches the end (4 + 1 + 0 against a size of 5).
    for (auto slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', slash + 1)) {
        const std::string_view step = path.substr(slash + 1, path.find('/', slash + 1) - slash - 1);
        const bool last = slash + 1 + step.size() >= path.size();
        if ((step.empty() && !last) || step == "." || step == "..") return false;
    }
    return true;
}

/// The form of a path that the store keys by: normal, and without a final "/". Most paths are so already, and are
/// given back as they are; `scratch` holds any other.
std::string_view keyOf(std::string_view path, std::string& scratch) {
    // The result views either the caller's path or `scratch`, so both must outlive it.
    // "/a/x/../b/" becomes "/a/b/" in `scratch` and is returned as "/a/b"; a lone "/" keeps its
    // slash.
    if (!isNormal(path)) {
        scratch = fs::path(path).lexically_normal().string();
        path = scratch;
    }
    while (path.size() > 1 && path.ends_with('/'))
        path.remove_suffix(1);
    return path;
}

std::string keyOf(std::string_view path) {
    std::string scratch;
    return std::string(keyOf(path, scratch));
}

// A pack update catches this type of exception and ends with PackError::Storage.
[[noreturn]] void refuse(std::errc error, std::string_view path) {
    throw std::system_error(std::make_error_code(error), std::string(path));
}

// The slash test keeps neighbours apart: "/p/town/a" is within "/p/town", but "/p/townhall" is
// not. A folder counts as within itself, which `eraseWithin` relies on to drop the folder along
// with what is below it.
bool isWithin(std::string_view key, std::string_view folder) {
    return key.starts_with(folder) && (key.size() == folder.size() || key[folder.size()] == '/');
}

/// A key's folder and its own name.
std::pair<std::string_view, std::string_view> split(std::string_view key) {
    const auto slash = key.rfind('/');
    return {key.substr(0, slash), key.substr(slash + 1)};
}

}

std::vector<MemoryPackStore::Entry>::iterator MemoryPackStore::Folder::lowerBound(std::string_view wanted) {
    // Entries hold only an offset and a length into `names`, so the search compares through
    // `name`. It is a binary search and needs the entries sorted by name; `add` keeps them so by
    // inserting at the position found here.
    return std::ranges::lower_bound(entries, wanted, {}, [this](const Entry& entry) { return name(entry); });
}

// The pointer leads into the vector and is good only until an entry is inserted or erased, so use
// it under the lock or copy what it points to.
MemoryPackStore::Kept* MemoryPackStore::Folder::find(std::string_view wanted) {
    const auto entry = lowerBound(wanted);
    return entry != entries.end() && name(*entry) == wanted ? &entry->kept : nullptr;
}

/// A file that spans are read from, held open, so that it can still be read after a server has let it go; or the
/// store's own, which only grows.
class MemoryPackStore::Source {
public:
    explicit Source(const std::string& path) : Source(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    explicit Source(int fd) : fd_(fd) {
        // A file that cannot be opened, or is not a regular one, keeps a size of 0. `holds` then
        // turns down any span with bytes in it, and `keep` falls back to the store's own file.
        struct stat info {};
        if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode))
            size_ = static_cast<std::uint64_t>(info.st_size);
    }
    ~Source() {
        if (fd_ >= 0) ::close(fd_);
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    std::uint64_t size() const { return size_; }
    // Subtracting instead of adding the offset and length keeps huge values from wrapping round.
    // With a size of 100, a span of 20 at 90 fails because 20 exceeds 100 - 90.
    bool holds(const FileSpan& span) const { return span.offset <= size_ && span.length <= size_ - span.offset; }

    /// False when fewer bytes could be read.
    bool read(std::uint64_t offset, std::size_t length, std::string& bytes) const {
        bytes.resize(length);
        // One call may give fewer bytes than asked for, so it goes on from where the last one
        // stopped. Each call names its offset and leaves the descriptor's own position alone, so
        // several threads can read one source at once.
        for (std::size_t done = 0; done < length;) {
            const ssize_t count = ::pread(fd_, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) return false;
            done += static_cast<std::size_t>(count);
        }
        return true;
    }

    /// Where the bytes went.
    std::uint64_t append(std::string_view bytes) {
        // `size_` is also the place of the next write, so callers must hold the store's lock
        // exclusively. It moves on by what was really written: should a later write fail, the part
        // already written stays as a gap that no record points to.
        const std::uint64_t at = size_;
        while (!bytes.empty()) {
            const ssize_t count = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(size_));
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) throw std::system_error(errno, std::generic_category(), "the store's own file");
            bytes.remove_prefix(static_cast<std::size_t>(count));
            size_ += static_cast<std::uint64_t>(count);
        }
        return at;
    }

private:
    int fd_;
    std::uint64_t size_ = 0;
};

MemoryPackStore::MemoryPackStore(const std::string& folder, bool seesDisk)
    : folder_(disk::folderPath(folder)), seesDisk_(seesDisk) {
    const int own = ::memfd_create("packed files", MFD_CLOEXEC);
    if (own < 0) throw std::system_error(errno, std::generic_category(), "the store's own file");
    // This must be the first source pushed: `keep` appends to the front one and records its index
    // as 0, and `ownBytes` measures it.
    sources_.push_back(std::make_unique<Source>(own));
}

MemoryPackStore::~MemoryPackStore() = default;

/// The folder itself lies on disk.
bool MemoryPackStore::isInside(std::string_view path) const {
    return path.size() > folder_.size() && path.starts_with(folder_);
}

MemoryPackStore::Kept MemoryPackStore::keep(std::string_view bytes, const FileSpan* sameAs) {
    const auto length = static_cast<std::uint32_t>(bytes.size());
    // The span is used only if it covers just as many bytes as were passed in and its offset fits
    // the 48 bits of a record. Its contents are not compared; the caller vouches that they are the
    // same.
    if (sameAs && sameAs->length == bytes.size() && sameAs->offset <= kFurthestOffset)
        if (const auto source = sourceOf(*sameAs)) return {*source, length, sameAs->offset};
    // Taken only now because `sourceOf` locks the same mutex, which cannot be locked twice by one
    // thread. For the same reason `stage` and `replace` call `keep` before they lock.
    const std::unique_lock lock(mutex_);
    const std::uint64_t at = sources_.front()->append(bytes);
    if (at > kFurthestOffset) refuse(std::errc::file_too_large, "the store's own file");
    // An offset of 4294967312 (2^32 + 16) is stored as a high half of 1 and a low half of 16, and
    // `offset()` puts them together again.
    return {0, length, at};
}

std::optional<std::uint16_t> MemoryPackStore::sourceOf(const FileSpan& span) {
    {
        const std::shared_lock lock(mutex_);
        // A source's size is the one it had when opened. If the file at this path has since grown,
        // a span in the new part fails `holds`, and the file is opened again below.
        if (const auto known = sourceIndex_.find(span.file); known != sourceIndex_.end())
            if (sources_[known->second]->holds(span)) return known->second;
    }
    // Opened without the lock, so that readers need not wait for the disk. Two threads may both
    // open the same file; each then adds a source of its own, and both indices stay good.
    auto source = std::make_unique<Source>(span.file);
    if (!source->holds(span)) return std::nullopt;
    const std::unique_lock lock(mutex_);
    // Past that the bytes go to the store's own file.
    if (sources_.size() > kMostSources) return std::nullopt;
    // The check above lets the size be at most 65535 here, the largest index that sixteen bits
    // hold. Sources are never taken out of the vector, so an index stays valid for the life of the
    // store.
    const auto index = static_cast<std::uint16_t>(sources_.size());
    sources_.push_back(std::move(source));
    // Overwrites the index of an earlier opening of this path. Records made with the old index
    // still read from the old source, which stays open.
    sourceIndex_.insert_or_assign(span.file, index);
    return index;
}

const MemoryPackStore::Kept* MemoryPackStore::find(std::string_view key) const {
    const auto [folderKey, name] = split(key);
    const auto folder = folders_.find(folderKey);
    return folder == folders_.end() ? nullptr : const_cast<Folder&>(folder->second).find(name);
}

// As on disk, nothing can go below a file, nor where a folder is.
void MemoryPackStore::add(std::string_view key, Kept kept, bool overFiles, std::vector<std::string>* folders) {
    // A folder stands where the file should go. With `overFiles` the whole folder goes, with all
    // that is below it.
    if (folders_.contains(key)) {
        if (!overFiles) refuse(std::errc::is_a_directory, key);
        eraseWithin(key);
    }
    const auto [folderKey, name] = split(key);
    makeWay(folderKey, overFiles);
    // Used without a check because `makeWay` has just made sure of the folder; that holds only for
    // keys inside the store.
    Folder& folder = folders_.find(folderKey)->second;
    if (Kept* known = folder.find(name)) {
        *known = kept;
        return;
    }
    // These limits are those of the bit fields in Entry: 8 bits for the length of a name and 24
    // for its place. Past them the casts below would lead to the wrong name.
    if (name.size() > kLongestName) refuse(std::errc::filename_too_long, key);
    if (folder.names.size() + name.size() > kMostNames) refuse(std::errc::file_too_large, key);
    const Entry entry{kept, static_cast<std::uint32_t>(folder.names.size()), static_cast<std::uint32_t>(name.size())};
    folder.names += name;
    folder.entries.insert(folder.lowerBound(name), entry);
    if (folders && (folders->empty() || folders->back() != folderKey)) folders->emplace_back(folderKey);
}

bool MemoryPackStore::erase(std::string_view key) {
    const auto [folderKey, name] = split(key);
    const auto folder = folders_.find(folderKey);
    if (folder == folders_.end() || !folder->second.find(name)) return false;
    folder->second.entries.erase(folder->second.lowerBound(name));
    return true;
}

void MemoryPackStore::makeWay(std::string_view folder, bool overFiles) {
    if (folders_.contains(folder)) return;
    // Ends the recursion. With the store at "/d/packs/", making "/d/packs/a" first asks for
    // "/d/packs", whose 8 characters and one slash match the 9 of `folder_`, so it is added and
    // nothing above it is.
    if (folder.size() < folder_.size()) {
        // The store's own folder holds files too; nothing above it is kept.
        if (folder.size() + 1 == folder_.size()) folders_.emplace(folder, Folder());
        return;
    }
    if (find(folder) || (seesDisk_ && disk::isFile(std::string(folder)))) {
        // `overFiles` only covers files that the store holds itself; a file on disk in the way is
        // refused in either case.
        if (!overFiles || !find(folder)) refuse(std::errc::not_a_directory, folder);
        erase(folder);
    }
    makeWay(split(folder).first, overFiles);
    folders_.emplace(folder, Folder());
}

void MemoryPackStore::eraseWithin(std::string_view key) {
    std::erase_if(folders_, [&](const auto& folder) { return isWithin(folder.first, key); });
}

// The staging folder is the shell's alone, and its files are checked against what is in place when they move there.
void MemoryPackStore::stage(const std::string& path, std::string_view bytes, const FileSpan* sameAs) {
    if (!isInside(path)) {
        forgetListings();
        return disk::write(path, bytes);
    }
    const Kept kept = keep(bytes, sameAs);
    const std::unique_lock lock(mutex_);
    staged_.insert_or_assign(keyOf(path), kept);
}

void MemoryPackStore::replace(const std::string& path, std::string_view bytes, const FileSpan* sameAs) {
    if (!isInside(path)) {
        forgetListings();
        return disk::replace(path, bytes, {});
    }
    const std::string key = keyOf(path);
    // Only the disk is asked here. A folder that the store knows of is refused by `add`, under the
    // lock.
    if (seesDisk_ && disk::isFolder(key)) refuse(std::errc::is_a_directory, key);
    const Kept kept = keep(bytes, sameAs);
    const std::unique_lock lock(mutex_);
    add(key, kept, false);
}

void MemoryPackStore::merge(const std::string& staged, const std::string& target) {
    // With the final slash, files staged for "ab" are not taken for those of "a".
    const std::string from = keyOf(staged) + "/";
    const std::string to = keyOf(target);
    {
        const std::unique_lock lock(mutex_);
        if (find(to) || (seesDisk_ && disk::isFile(to))) refuse(std::errc::not_a_directory, to);
        makeWay(to, false);
        std::vector<std::string> changed;
        for (auto file = staged_.begin(); file != staged_.end();) {
            if (!file->first.starts_with(from)) {
                ++file;
                continue;
            }
            // Only the record moves; the bytes stay where `keep` put them. Readers wait for the
            // exclusive lock, so they see none of the new files before the loop is done.
            add(to + "/" + file->first.substr(from.size()), file->second, true, &changed);
            file = staged_.erase(file);
        }
        // What a vector grows by as it fills would be a third of the store.
        for (const std::string& key : changed) {
            // A folder noted earlier may be gone again, if a later file of the same pack took its
            // place. One may also be listed twice, since `add` compares only with the last;
            // trimming it again does no harm.
            if (const auto folder = folders_.find(key); folder != folders_.end()) {
                folder->second.entries.shrink_to_fit();
                folder->second.names.shrink_to_fit();
            }
        }
    }
    // A folder staged on disk goes the disk's way.
    if (seesDisk_ && disk::isFolder(staged)) disk::mergeFolder(staged, target, false);
}

void MemoryPackStore::remove(const std::string& path) {
    if (isInside(path)) {
        const std::string key = keyOf(path);
        const std::unique_lock lock(mutex_);
        // A key is either a file or a folder, so the folders need to be searched only when no file
        // was erased.
        if (!erase(key)) eraseWithin(key);
        std::erase_if(staged_, [&](const auto& file) { return isWithin(file.first, key); });
        if (!seesDisk_) return;
    } else {
        forgetListings();
    }
    fs::remove_all(path);
}

void MemoryPackStore::createFolder(const std::string& path) {
    if (!isInside(path) || seesDisk_) fs::create_directories(path);
    if (!isInside(path)) return forgetListings();
    const std::string key = keyOf(path);
    const std::unique_lock lock(mutex_);
    if (find(key)) refuse(std::errc::file_exists, key);
    makeWay(key, false);
}

bool MemoryPackStore::isFile(const std::string& path) const {
    if (isInside(path)) {
        std::string scratch;
        const std::shared_lock lock(mutex_);
        if (find(keyOf(path, scratch))) return true;
        if (!seesDisk_) return false;
        return disk::isFile(path);
    }
    return isOnDisk(path, false);
}

bool MemoryPackStore::isFolder(const std::string& path) const {
    if (isInside(path)) {
        std::string scratch;
        const std::string_view key = keyOf(path, scratch);
        const std::shared_lock lock(mutex_);
        if (folders_.contains(key)) return true;
        // Staged files have no folder table, so their folders are inferred from the paths, at the
        // cost of a walk over all staged files. The longer size is needed because a staged file is
        // not itself a folder.
        const bool staging = std::any_of(staged_.begin(), staged_.end(), [&](const auto& file) {
            return file.first.size() > key.size() && isWithin(file.first, key);
        });
        if (staging) return true;
        if (!seesDisk_) return false;
        return disk::isFolder(path);
    }
    return isOnDisk(path, true);
}

bool MemoryPackStore::isOnDisk(const std::string& path, bool folder) const {
    std::string_view plain = path;
    while (folder && plain.size() > 1 && plain.ends_with('/'))
        plain.remove_suffix(1);
    const auto slash = plain.rfind('/');
    // A name with steps to follow is asked of the disk itself.
    if (!plain.starts_with('/') || !isNormal(plain) || slash == std::string_view::npos || slash + 1 == plain.size())
        return folder ? disk::isFolder(path) : disk::isFile(path);
    // Held until the answer is found, since `forgetListings` may otherwise clear the listing while
    // it is being read.
    const std::unique_lock lock(listingMutex_);
    const Listing& within = listing(plain.substr(0, slash + 1));
    const std::string_view name = plain.substr(slash + 1);
    return folder ? within.folders.contains(name) : within.files.contains(name);
}

const MemoryPackStore::Listing& MemoryPackStore::listing(std::string_view folder) const {
    if (const auto known = listings_.find(folder); known != listings_.end()) return known->second;
    Listing listed;
    const std::string path(folder);
    if (DIR* opened = ::opendir(path.c_str())) {
        while (const dirent* entry = ::readdir(opened)) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            bool isFolder = entry->d_type == DT_DIR;
            bool isFile = entry->d_type == DT_REG;
            // Links are taken for what they lead to, as a look at the path would.
            if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                isFolder = disk::isFolder(path + std::string(name));
                isFile = disk::isFile(path + std::string(name));
            }
            if (isFolder) listed.folders.emplace(name);
            if (isFile) listed.files.emplace(name);
        }
        ::closedir(opened);
    }
    // A folder that cannot be opened is remembered as an empty one, so files put there later are
    // not found until the listings are forgotten.
    return listings_.emplace(path, std::move(listed)).first->second;
}

void MemoryPackStore::forgetListings() {
    const std::unique_lock lock(listingMutex_);
    listings_.clear();
}

void MemoryPackStore::changedElsewhere(std::string_view path) {
    // What lies inside the store is never in the listings, so changes there leave them alone. An
    // empty path clears them all.
    if (path.empty() || !isInside(path)) forgetListings();
}

std::optional<std::string> MemoryPackStore::readKept(const std::string& path, std::size_t limit, bool& held) const {
    held = false;
    if (!isInside(path)) return std::nullopt;
    const Source* source = nullptr;
    Kept kept;
    {
        std::string scratch;
        const std::shared_lock lock(mutex_);
        const Kept* found = find(keyOf(path, scratch));
        if (!found) {
            // Without `seesDisk_` the store's word is final: a missing file counts as held with
            // nothing to give, which keeps `read` and `readStart` from asking the disk.
            held = !seesDisk_;
            return std::nullopt;
        }
        held = true;
        kept = *found;
        // The record is copied, but the source can be used after the lock is released: sources are
        // not removed while the store lives, and growth of the vector moves only the pointers to
        // them.
        source = sources_[kept.source].get();
    }
    std::string bytes;
    if (!source->read(kept.offset(), std::min<std::size_t>(kept.length, limit), bytes)) return std::nullopt;
    return bytes;
}

std::optional<std::string> MemoryPackStore::read(const std::string& path) const {
    bool held = false;
    auto bytes = readKept(path, std::string::npos, held);
    return held ? bytes : disk::read(path);
}

std::string MemoryPackStore::readStart(const std::string& path, std::size_t limit) const {
    bool held = false;
    auto bytes = readKept(path, limit, held);
    return held ? bytes.value_or("") : disk::readStart(path, limit);
}

std::uint64_t MemoryPackStore::ownBytes() const {
    const std::shared_lock lock(mutex_);
    return sources_.front()->size();
}

}
