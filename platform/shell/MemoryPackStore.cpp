#include "shell/MemoryPackStore.h"

#include "shell/Transport.h"
#include "shell/detail/Disk.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

/// Whether a path has no "." or ".." steps and no empty ones, but for final slashes.
bool isNormal(std::string_view path) {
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

[[noreturn]] void refuse(std::errc error, std::string_view path) {
    throw std::system_error(std::make_error_code(error), std::string(path));
}

bool isWithin(std::string_view key, std::string_view folder) {
    return key.starts_with(folder) && (key.size() == folder.size() || key[folder.size()] == '/');
}

/// Removes what lies at or below `key`. Only whole folders go this way, seldom, so a look at every entry is no burden.
template <class Keyed>
void eraseWithin(Keyed& keyed, std::string_view key) {
    std::erase_if(keyed, [&](const auto& entry) {
        if constexpr (requires { entry.first; })
            return isWithin(entry.first, key);
        else
            return isWithin(entry, key);
    });
}

}

/// A file that spans are read from; held open, so that it can still be read after a server has let it go.
class MemoryPackStore::Source {
public:
    explicit Source(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat info {};
        if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode))
            size_ = static_cast<std::uint64_t>(info.st_size);
    }
    ~Source() {
        if (fd_ >= 0) ::close(fd_);
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    bool holds(const FileSpan& span) const { return span.offset <= size_ && span.length <= size_ - span.offset; }

    /// False when fewer bytes could be read.
    bool read(std::uint64_t offset, std::size_t length, std::string& bytes) const {
        bytes.resize(length);
        for (std::size_t done = 0; done < length;) {
            const ssize_t count = ::pread(fd_, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) return false;
            done += static_cast<std::size_t>(count);
        }
        return true;
    }

private:
    int fd_;
    std::uint64_t size_ = 0;
};

MemoryPackStore::MemoryPackStore(const std::string& folder, bool seesDisk)
    : folder_(disk::folderPath(folder)), seesDisk_(seesDisk) {}

MemoryPackStore::~MemoryPackStore() = default;

/// The folder itself lies on disk.
bool MemoryPackStore::isInside(std::string_view path) const {
    return path.size() > folder_.size() && path.starts_with(folder_);
}

MemoryPackStore::Kept MemoryPackStore::kept(std::string_view bytes, const FileSpan* sameAs) {
    Kept kept;
    if (sameAs && sameAs->length == bytes.size()) kept.source = open(*sameAs);
    if (kept.source) {
        kept.offset = sameAs->offset;
        kept.length = sameAs->length;
    } else {
        kept.bytes = bytes;
        kept.length = bytes.size();
    }
    return kept;
}

// A pack's files are checked against what is in place when they are moved there.
void MemoryPackStore::stage(const std::string& path, std::string_view bytes, const FileSpan* sameAs) {
    if (!isInside(path)) return disk::write(path, bytes);
    Kept file = kept(bytes, sameAs);
    const std::unique_lock lock(mutex_);
    staged_.insert_or_assign(keyOf(path), std::move(file));
}

void MemoryPackStore::replace(const std::string& path, std::string_view bytes, const FileSpan* sameAs) {
    if (!isInside(path)) return disk::replace(path, bytes, {});
    std::string key = keyOf(path);
    Kept file = kept(bytes, sameAs);
    const std::unique_lock lock(mutex_);
    if (folders_.contains(key) || (seesDisk_ && disk::isFolder(key))) refuse(std::errc::is_a_directory, key);
    makeWay(key, false);
    files_.insert_or_assign(std::move(key), std::move(file));
}

// As on disk, nothing can go below a file. The folders above the first one there are there too.
void MemoryPackStore::makeWay(std::string_view key, bool overFiles) {
    std::size_t from = folder_.size();
    for (auto slash = key.rfind('/'); slash != std::string_view::npos && slash >= folder_.size();
         slash = key.rfind('/', slash - 1)) {
        const std::string_view folder = key.substr(0, slash);
        if (folders_.contains(folder)) {
            from = slash + 1;
            break;
        }
        const auto file = files_.find(folder);
        if (file == files_.end() && !(seesDisk_ && disk::isFile(std::string(folder)))) continue;
        if (!overFiles || file == files_.end()) refuse(std::errc::not_a_directory, folder);
        files_.erase(file);
    }
    for (auto slash = key.find('/', from); slash != std::string_view::npos; slash = key.find('/', slash + 1))
        folders_.emplace(key.substr(0, slash));
}

std::shared_ptr<const MemoryPackStore::Source> MemoryPackStore::open(const FileSpan& span) {
    {
        const std::shared_lock lock(mutex_);
        if (const auto known = sources_.find(span.file); known != sources_.end())
            if (auto source = known->second.lock(); source && source->holds(span)) return source;
    }
    auto source = std::make_shared<const Source>(span.file);
    if (!source->holds(span)) return nullptr;
    const std::unique_lock lock(mutex_);
    std::erase_if(sources_, [](const auto& each) { return each.second.expired(); });
    sources_.insert_or_assign(span.file, source);
    return source;
}

// As on disk, a staged file takes the place of a folder or a file in its way.
void MemoryPackStore::merge(const std::string& staged, const std::string& target) {
    const std::string from = keyOf(staged) + "/";
    const std::string to = keyOf(target);
    {
        const std::unique_lock lock(mutex_);
        if (files_.contains(to) || (seesDisk_ && disk::isFile(to))) refuse(std::errc::not_a_directory, to);
        makeWay(to + "/", false);
        for (auto file = staged_.begin(); file != staged_.end();) {
            if (!file->first.starts_with(from)) {
                ++file;
                continue;
            }
            std::string key = to + "/" + file->first.substr(from.size());
            if (folders_.contains(key)) {
                eraseWithin(files_, key);
                eraseWithin(folders_, key);
            }
            makeWay(key, true);
            files_.insert_or_assign(std::move(key), std::move(file->second));
            file = staged_.erase(file);
        }
    }
    // A folder staged on disk goes the disk's way.
    if (seesDisk_ && disk::isFolder(staged)) disk::mergeFolder(staged, target, false);
}

void MemoryPackStore::remove(const std::string& path) {
    if (isInside(path)) {
        const std::string key = keyOf(path);
        const std::unique_lock lock(mutex_);
        if (files_.erase(key) == 0 && folders_.contains(key)) eraseWithin(files_, key);
        eraseWithin(folders_, key);
        eraseWithin(staged_, key);
        if (!seesDisk_) return;
    }
    fs::remove_all(path);
}

void MemoryPackStore::createFolder(const std::string& path) {
    if (!isInside(path) || seesDisk_) fs::create_directories(path);
    if (!isInside(path)) return;
    const std::string key = keyOf(path);
    const std::unique_lock lock(mutex_);
    if (files_.contains(key)) refuse(std::errc::file_exists, key);
    makeWay(key + "/", false);
}

bool MemoryPackStore::isFile(const std::string& path) const {
    if (isInside(path)) {
        std::string scratch;
        const std::shared_lock lock(mutex_);
        if (files_.contains(keyOf(path, scratch))) return true;
        if (!seesDisk_) return false;
    }
    return disk::isFile(path);
}

bool MemoryPackStore::isFolder(const std::string& path) const {
    if (isInside(path)) {
        std::string scratch;
        const std::string_view key = keyOf(path, scratch);
        const std::shared_lock lock(mutex_);
        if (folders_.contains(key)) return true;
        const bool staging = std::any_of(staged_.begin(), staged_.end(), [&](const auto& file) {
            return file.first.size() > key.size() && isWithin(file.first, key);
        });
        if (staging) return true;
        if (!seesDisk_) return false;
    }
    return disk::isFolder(path);
}

std::optional<std::string> MemoryPackStore::readKept(const std::string& path, std::size_t limit, bool& held) const {
    held = false;
    if (!isInside(path)) return std::nullopt;
    std::shared_ptr<const Source> source;
    std::uint64_t offset = 0;
    std::size_t length = 0;
    {
        std::string scratch;
        const std::shared_lock lock(mutex_);
        const auto file = files_.find(keyOf(path, scratch));
        if (file == files_.end()) {
            held = !seesDisk_;
            return std::nullopt;
        }
        held = true;
        const Kept& kept = file->second;
        if (!kept.source) return kept.bytes.substr(0, limit);
        source = kept.source;
        offset = kept.offset;
        length = static_cast<std::size_t>(std::min<std::uint64_t>(kept.length, limit));
    }
    std::string bytes;
    if (!source->read(offset, length, bytes)) return std::nullopt;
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

std::size_t MemoryPackStore::heldBytes() const {
    const std::shared_lock lock(mutex_);
    std::size_t held = 0;
    for (const auto& [path, kept] : files_)
        held += kept.bytes.size();
    for (const auto& [path, kept] : staged_)
        held += kept.bytes.size();
    return held;
}

}
