#pragma once

#include "shell/SharedBytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace platform {

struct ZipEntry {
    std::string name;
    std::string bytes;
};

/// A file of a zip whose bytes lie in a span of a file on disk.
struct ZipFileSpan {
    std::string name;
    std::string file;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

/// A file of a zip as ZipReader holds it: valid until the reader's next call.
struct ZipView {
    std::string_view name;
    std::string_view bytes;
};

class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the files of a zip from outside. Throws ZipError for whatever makes the archive unfit: the constructor for
/// names that leave the folder, links and absurd sizes, and next() for damaged content.
class ZipReader {
public:
    /// The archive is read in place, and held until the reader goes.
    explicit ZipReader(SharedBytes archive);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    /// The next file; folders are passed over.
    std::optional<ZipEntry> next();
    /// The same without a copy of its own: each file is read into one buffer, which spares a fresh allocation for
    /// every file of a pack of tens of megabytes.
    std::optional<ZipView> nextView();
    /// The whole archive, which views of files stored as they are point into.
    std::string_view archive() const { return archive_.view(); }

private:
    struct Listed {
        std::uint64_t index;
        std::string name;
        std::uint64_t size;
        /// Where the bytes of a file stored without compression begin in the archive, when its headers agree on
        /// that: such a file is checked and handed out in place.
        std::optional<std::uint64_t> storedAt = {};
        std::uint32_t crc = 0;
    };

    void listFiles();

    SharedBytes archive_;
    zip* zip_ = nullptr;
    std::vector<Listed> files_;
    std::size_t nextFile_ = 0;
    /// As large as the largest file read so far.
    std::string buffer_;
};

/// A zip of these files. The same files give the same bytes; pictures and sounds are stored without compression.
std::string makeZip(const std::vector<ZipEntry>& entries);
/// The same zip, written to a file: the archive is streamed out and never held in memory beside the files.
void writeZip(const std::string& path, const std::vector<ZipEntry>& entries);
/// The same zip of files that lie on disk, each read only as the archive is written, so that they are never all in
/// memory at once.
void writeZipOfSpans(const std::string& path, const std::vector<ZipFileSpan>& files);

}
