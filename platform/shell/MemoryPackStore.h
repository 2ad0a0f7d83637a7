#pragma once

#include "shell/PackStore.h"

#include <cstdint>
#include <map>
#include <memory>
#include <shared_mutex>

namespace platform {

/// Keeps the files below one folder in memory, over what the disk holds there, so that a world in one process
/// unpacks and finds its packs without writing them out and reading them back. A file whose bytes a server of that
/// process keeps in a file of its own is held as a span of that file, which stays open: it is only read where it is
/// read back, and holds no memory. Paths outside the folder go to the disk. It may serve one shell after another.
class MemoryPackStore final : public PackStore {
public:
    explicit MemoryPackStore(const std::string& folder);
    ~MemoryPackStore() override;

    void stage(const std::string& path, std::string_view bytes, const FileSpan* sameAs) override;
    void replace(const std::string& path, std::string_view bytes, const FileSpan* sameAs) override;
    void merge(const std::string& staged, const std::string& target) override;
    void remove(const std::string& path) override;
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

    bool isInside(std::string_view path) const;
    void keep(const std::string& path, std::string_view bytes, const FileSpan* sameAs);
    std::shared_ptr<const Source> open(const FileSpan& span);
    /// `held` tells whether the file is held here; nothing then means that it cannot be read.
    std::optional<std::string> readKept(const std::string& path, std::size_t limit, bool& held) const;

    std::string folder_;
    mutable std::shared_mutex mutex_;
    std::map<std::string, Kept, std::less<>> files_;
    /// The files that spans lie in, by path, while a span needs them.
    std::map<std::string, std::weak_ptr<const Source>, std::less<>> sources_;
};

}
