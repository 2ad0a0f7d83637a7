#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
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

class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the files of a zip from outside. Throws ZipError for whatever makes the archive unfit: the constructor for
/// names that leave the folder, links and absurd sizes, and next() for damaged content.
class ZipReader {
public:
    explicit ZipReader(std::string archive);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    /// The next file; folders are passed over.
    std::optional<ZipEntry> next();

private:
    struct Listed {
        std::uint64_t index;
        std::string name;
        std::uint64_t size;
    };

    void listFiles();

    std::string archive_;
    zip* zip_ = nullptr;
    std::vector<Listed> files_;
    std::size_t nextFile_ = 0;
};

/// A zip of these files. The same files give the same bytes; pictures and sounds are stored without compression.
std::string makeZip(const std::vector<ZipEntry>& entries);
/// The same zip, written to a file: the archive is streamed out and never held in memory beside the files.
void writeZip(const std::string& path, const std::vector<ZipEntry>& entries);
/// The same zip of files that lie on disk, each read only as the archive is written, so that they are never all in
/// memory at once.
void writeZipOfSpans(const std::string& path, const std::vector<ZipFileSpan>& files);

}
