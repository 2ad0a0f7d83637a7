#pragma once

#include "shell/Files.h"
#include "shell/PackStore.h"

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>

namespace platform {

/// Keeps the files below one folder in memory, so that a world in one process unpacks and finds its packs without
/// writing them out and reading them back. A file whose bytes a server of that process keeps in a file of its own is
/// held as a span of that file, which stays open: it is read only where it is read back, and takes no memory. Paths
/// outside the folder go to the disk. It may serve one shell after another.
class MemoryPackStore final : public PackStore {
public:
    /// With `seesDisk` the files on disk below the folder show through where the store has none, as a test may put
    /// them there. Without it the folder is taken to hold nothing on disk that the look-ups want, which spares a look
    /// at the disk for every name that the store lacks.
    MemoryPackStore(const std::string& folder, bool seesDisk);
    ~MemoryPackStore() override;

    void stage(const std::string& path, std::string_view bytes, const FileSpan* sameAs) override;
    void replace(const std::string& path, std::string_view bytes, const FileSpan* sameAs) override;
    void merge(const std::string& staged, const std::string& target) override;
    void remove(const std::string& path) override;
    void createFolder(const std::string& path) override;
    bool isFile(const std::string& path) const override;
    bool isFolder(const std::string& path) const override;
    std::optional<std::string> read(const std::string& path) const override;
    std::string readStart(const std::string& path, std::size_t limit) const override;

    /// The bytes held in memory, those of spans aside.
    std::size_t heldBytes() const;

private:
    class Source;
    struct Kept {
        /// Null when the bytes are held here.
        std::shared_ptr<const Source> source;
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
        std::string bytes;
    };
    using FileMap = std::unordered_map<std::string, Kept, NameHash, std::equal_to<>>;

    bool isInside(std::string_view path) const;
    /// The bytes, or a span of the same in a file that can be opened.
    Kept kept(std::string_view bytes, const FileSpan* sameAs);
    std::shared_ptr<const Source> open(const FileSpan& span);
    /// `held` tells whether the file is held here; nothing then means that it cannot be read.
    std::optional<std::string> readKept(const std::string& path, std::size_t limit, bool& held) const;
    /// Makes the folders on the way to `key`, with the lock held. A file in the way is refused with
    /// std::system_error, or with `overFiles` replaced.
    void makeWay(std::string_view key, bool overFiles);

    const std::string folder_;
    const bool seesDisk_;
    mutable std::shared_mutex mutex_;
    FileMap files_;
    /// Every folder that holds a file or was made, and those above it, as on disk: removing a file leaves its folder.
    std::unordered_set<std::string, NameHash, std::equal_to<>> folders_;
    /// The files of packs being unpacked, which no look-up finds.
    FileMap staged_;
    /// The files that spans lie in, by path, while a span needs them.
    std::unordered_map<std::string, std::weak_ptr<const Source>> sources_;
};

}
