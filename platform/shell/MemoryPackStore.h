#pragma once

#include "shell/Files.h"
#include "shell/PackStore.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

/// Keeps the files below one folder outside the disk, so that a world in one process unpacks and finds its packs
/// without writing them out and reading them back. A file whose bytes a server of that process keeps in a file of its
/// own is held as a span of that file, which stays open: it is read only where it is read back. The few others (those
/// that a zip holds packed) go to a file of the store's own that is in no folder and is never mapped. So a tour of
/// every machine, tens of thousands of files, costs the process some megabytes of names. Paths outside the folder go
/// to the disk. It may serve one shell after another.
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

    void changedElsewhere(std::string_view path) override;

    /// The bytes written to the store's own file, rather than held as spans of a server's files.
    std::uint64_t ownBytes() const;

private:
    class Source;
    /// Where a file's bytes lie. Split into halves of four bytes, so that an entry takes sixteen.
    struct Kept {
        std::uint32_t length = 0;
        std::uint32_t offsetLow = 0;
        std::uint16_t offsetHigh = 0;
        std::uint16_t source = 0;

        Kept() = default;
        Kept(std::uint16_t from, std::uint32_t size, std::uint64_t at)
            : length(size), offsetLow(static_cast<std::uint32_t>(at)), offsetHigh(static_cast<std::uint16_t>(at >> 32)),
              source(from) {}
        std::uint64_t offset() const { return std::uint64_t{offsetHigh} << 32 | offsetLow; }
    };
    /// A tour of every machine leaves tens of thousands of files, so each takes as little room as it can.
    struct Entry {
        Kept kept;
        std::uint32_t nameAt : 24 = 0;
        /// No file system takes a longer name.
        std::uint32_t nameLength : 8 = 0;
    };
    static_assert(sizeof(Entry) == 16);
    static constexpr std::size_t kLongestName = 255;
    static constexpr std::size_t kMostNames = (1u << 24) - 1;
    static constexpr std::uint64_t kFurthestOffset = (std::uint64_t{1} << 48) - 1;
    static constexpr std::size_t kMostSources = UINT16_MAX;
    struct Folder {
        /// By name, in order.
        std::vector<Entry> entries;
        /// The names of its files, one after another. A name removed stays until the folder goes.
        std::string names;

        std::string_view name(const Entry& entry) const { return {names.data() + entry.nameAt, entry.nameLength}; }
        std::vector<Entry>::iterator lowerBound(std::string_view name);
        Kept* find(std::string_view name);
    };

    /// A folder on disk outside the store as it was when first looked into: the app's own files, which a world
    /// asks after by the thousand and which do not change while it runs.
    struct Listing {
        std::unordered_set<std::string, NameHash, std::equal_to<>> files;
        std::unordered_set<std::string, NameHash, std::equal_to<>> folders;
    };
    /// Whether the disk holds a file (or a folder) at a path outside the store.
    bool isOnDisk(const std::string& path, bool folder) const;
    const Listing& listing(std::string_view folder) const;
    void forgetListings();

    bool isInside(std::string_view path) const;
    Kept keep(std::string_view bytes, const FileSpan* sameAs);
    std::optional<std::uint16_t> sourceOf(const FileSpan& span);
    /// `held` tells whether the file is held here; nothing then means that it cannot be read.
    std::optional<std::string> readKept(const std::string& path, std::size_t limit, bool& held) const;

    // These expect the lock to be held.

    const Kept* find(std::string_view key) const;
    /// `folders` gathers the folders changed, to be trimmed of their spare room at the end.
    /// Puts a file in place. A file on the way to it is refused with std::system_error, or with `overFiles` replaced,
    /// as a staged pack replaces whatever is in its way.
    void add(std::string_view key, Kept kept, bool overFiles, std::vector<std::string>* folders = nullptr);
    bool erase(std::string_view key);
    /// Makes the folder and those on the way to it.
    void makeWay(std::string_view folder, bool overFiles);
    void eraseWithin(std::string_view key);

    const std::string folder_;
    const bool seesDisk_;
    mutable std::shared_mutex mutex_;
    /// Every folder that holds a file or was made, and those above it, as on disk: removing a file leaves its folder.
    std::unordered_map<std::string, Folder, NameHash, std::equal_to<>> folders_;
    /// The files of packs being unpacked, which no look-up finds.
    std::unordered_map<std::string, Kept, NameHash, std::equal_to<>> staged_;
    /// The first is the store's own.
    std::vector<std::unique_ptr<Source>> sources_;
    std::unordered_map<std::string, std::uint16_t, NameHash, std::equal_to<>> sourceIndex_;
    mutable std::mutex listingMutex_;
    mutable std::unordered_map<std::string, Listing, NameHash, std::equal_to<>> listings_;
};

}
