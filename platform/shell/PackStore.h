#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct FileSpan;

/// Where the files of packs and downloads are kept, and where the file look-ups find them again. Paths are absolute.
/// The shell's own store is the disk; a world in one process may keep them elsewhere (MemoryPackStore), so long as the
/// same bytes come back. Reads may come from any thread, changes from the shell's only.
class PackStore {
public:
    virtual ~PackStore() = default;

    /// A file of a pack being unpacked, in the staging folder: what a failure leaves goes with that folder.
    /// `sameAs`, when given, holds the same bytes and may be read in their place. Both make the folders on the way.
    virtual void stage(const std::string& path, std::string_view bytes, const FileSpan* sameAs) = 0;
    /// Puts a file in place whole, or leaves the one that was there.
    virtual void replace(const std::string& path, std::string_view bytes, const FileSpan* sameAs) = 0;
    /// Moves the files of `staged` into `target` in one step, keeping those of `target` that `staged` lacks. What is
    /// left at `staged` afterwards is rubbish.
    virtual void merge(const std::string& staged, const std::string& target) = 0;
    /// A file, or a folder with its contents. Removing what is not there succeeds.
    virtual void remove(const std::string& path) = 0;
    /// Makes the folder and those on the way.
    virtual void createFolder(const std::string& path) = 0;

    virtual bool isFile(const std::string& path) const = 0;
    virtual bool isFolder(const std::string& path) const = 0;
    /// Nothing when the file cannot be read.
    virtual std::optional<std::string> read(const std::string& path) const = 0;
    /// At most the first `limit` bytes; empty when the file cannot be read.
    virtual std::string readStart(const std::string& path, std::size_t limit) const = 0;
    /// Something may have changed at `path`, or anywhere when it is empty, other than through the store.
    virtual void changedElsewhere(std::string_view path) { static_cast<void>(path); }
};

/// Everything on disk, as the client keeps its profile.
class DiskPackStore final : public PackStore {
public:
    /// With `durable` each change waits for the disk.
    explicit DiskPackStore(bool durable) : durable_(durable) {}

    void stage(const std::string& path, std::string_view bytes, const FileSpan* sameAs) override;
    void replace(const std::string& path, std::string_view bytes, const FileSpan* sameAs) override;
    void merge(const std::string& staged, const std::string& target) override;
    void remove(const std::string& path) override;
    void createFolder(const std::string& path) override;
    bool isFile(const std::string& path) const override;
    bool isFolder(const std::string& path) const override;
    std::optional<std::string> read(const std::string& path) const override;
    std::string readStart(const std::string& path, std::size_t limit) const override;

private:
    bool durable_;
};

}
