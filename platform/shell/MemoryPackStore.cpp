#include "shell/MemoryPackStore.h"

#include "shell/Transport.h"
#include "shell/detail/Disk.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

/// The form of a path that the store keys by: normal, and without a final "/".
std::string keyOf(std::string_view path) {
    std::string key(path);
    const bool plain = key.find("//") == std::string::npos && key.find("/./") == std::string::npos &&
                       key.find("/../") == std::string::npos && !key.ends_with("/.") && !key.ends_with("/..");
    if (!plain) key = fs::path(key).lexically_normal().string();
    while (key.size() > 1 && key.ends_with('/'))
        key.pop_back();
    return key;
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
            const ssize_t count =
                ::pread(fd_, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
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

MemoryPackStore::MemoryPackStore(const std::string& folder) : folder_(disk::folderPath(folder)) {}

MemoryPackStore::~MemoryPackStore() = default;

bool MemoryPackStore::isInside(std::string_view path) const {
    return path.starts_with(folder_);
}

void MemoryPackStore::stage(const std::string& path, std::string_view bytes, const FileSpan* sameAs) {
    keep(path, bytes, sameAs);
}

void MemoryPackStore::replace(const std::string& path, std::string_view bytes, const FileSpan* sameAs) {
    keep(path, bytes, sameAs);
}

void MemoryPackStore::keep(const std::string& path, std::string_view bytes, const FileSpan* sameAs) {
    if (!isInside(path)) return disk::replace(path, bytes, {});
    Kept kept;
    if (sameAs && sameAs->length == bytes.size()) kept.source = open(*sameAs);
    if (kept.source) {
        kept.offset = sameAs->offset;
        kept.length = sameAs->length;
    } else {
        kept.bytes = bytes;
        kept.length = bytes.size();
    }
    const std::unique_lock lock(mutex_);
    files_.insert_or_assign(keyOf(path), std::move(kept));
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

void MemoryPackStore::merge(const std::string& staged, const std::string& target) {
    const std::string from = keyOf(staged) + "/";
    const std::string to = keyOf(target) + "/";
    {
        const std::unique_lock lock(mutex_);
        auto file = files_.lower_bound(from);
        while (file != files_.end() && file->first.starts_with(from)) {
            std::string moved = to + file->first.substr(from.size());
            files_.insert_or_assign(std::move(moved), std::move(file->second));
            file = files_.erase(file);
        }
    }
    // A folder staged on disk goes the disk's way.
    if (disk::isFolder(staged)) disk::mergeFolder(staged, target, false);
}

void MemoryPackStore::remove(const std::string& path) {
    const std::string key = keyOf(path);
    {
        const std::unique_lock lock(mutex_);
        files_.erase(key);
        const std::string below = key + "/";
        auto file = files_.lower_bound(below);
        while (file != files_.end() && file->first.starts_with(below))
            file = files_.erase(file);
    }
    fs::remove_all(path);
}

bool MemoryPackStore::isFile(const std::string& path) const {
    if (isInside(path)) {
        const std::shared_lock lock(mutex_);
        if (files_.contains(keyOf(path))) return true;
    }
    return disk::isFile(path);
}

bool MemoryPackStore::isFolder(const std::string& path) const {
    if (isInside(path)) {
        const std::string below = keyOf(path) + "/";
        const std::shared_lock lock(mutex_);
        if (const auto file = files_.lower_bound(below); file != files_.end() && file->first.starts_with(below))
            return true;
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
        const std::shared_lock lock(mutex_);
        const auto file = files_.find(keyOf(path));
        if (file == files_.end()) return std::nullopt;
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
    return held;
}

}
