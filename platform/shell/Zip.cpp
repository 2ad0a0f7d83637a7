#include "shell/Zip.h"

#include "shell/Files.h"
#include "shell/detail/Disk.h"

#include <fmt/core.h>
#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace platform {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::int64_t kMaxEntries = 20'000;
constexpr std::uint64_t kMaxFileSize = 64 * kMiB;
constexpr std::uint64_t kMaxTotalSize = 512 * kMiB;

/// 1 January 1980, the first day that a zip can name.
constexpr zip_uint16_t kFixedDosDate = (1 << 5) | 1;
/// The end record alone.
constexpr std::string_view kEmptyZip{"PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22};

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using File = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

Source sourceOver(std::string_view bytes) {
    Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
    if (!source) throw std::bad_alloc();
    return source;
}

Archive openArchive(zip_source_t* source, int flags) {
    zip_error_t error;
    zip_error_init(&error);
    Archive archive(zip_open_from_source(source, flags, &error), zip_discard);
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!archive) throw ZipError(reason);
    zip_source_keep(source); // the archive has taken over one reference
    return archive;
}

bool isPlainEntry(zip_t* archive, std::uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    const auto type = (attributes >> 16) & S_IFMT;
    return type == 0 || type == S_IFREG || type == S_IFDIR;
}

void addFile(zip_t* archive, const ZipEntry& entry) {
    Source source = sourceOver(entry.bytes);
    const zip_int64_t added = zip_file_add(archive, entry.name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    if (added < 0) throw ZipError(fmt::format("{}: {}", entry.name, zip_strerror(archive)));
    static_cast<void>(source.release());

    const auto index = static_cast<zip_uint64_t>(added);
    const bool packed = entry.name.ends_with(".png") || entry.name.ends_with(".jpg") || entry.name.ends_with(".mp3");
    zip_set_file_compression(archive, index, packed ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    zip_file_set_dostime(archive, index, 0, kFixedDosDate, 0);
}

/// Adds the files and writes the archive out.
void closeWith(Archive archive, const std::vector<ZipEntry>& entries) {
    for (const ZipEntry& entry : entries)
        addFile(archive.get(), entry);
    if (zip_close(archive.get()) != 0) throw ZipError(zip_strerror(archive.get()));
    static_cast<void>(archive.release());
}

std::string contentOf(zip_source_t* source) {
    zip_stat_t info;
    if (zip_source_stat(source, &info) != 0 || zip_source_open(source) != 0) throw ZipError("cannot read back the zip");
    std::string bytes(info.size, '\0');
    zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    return bytes;
}

}

ZipReader::ZipReader(std::string archive) : archive_(std::move(archive)) {
    // libzip would take no bytes at all for a new, empty archive.
    if (archive_.empty()) throw ZipError("Not a zip archive");
    Archive opened = openArchive(sourceOver(archive_).get(), ZIP_RDONLY);
    zip_ = opened.get();
    listFiles();
    zip_ = opened.release();
}

ZipReader::~ZipReader() {
    zip_discard(zip_);
}

void ZipReader::listFiles() {
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    if (count > kMaxEntries) throw ZipError("too many entries");

    std::uint64_t total = 0;
    for (std::uint64_t index = 0; index < static_cast<std::uint64_t>(count); ++index) {
        zip_stat_t info;
        if (zip_stat_index(zip_, index, ZIP_FL_ENC_RAW, &info) != 0) throw ZipError(zip_strerror(zip_));
        const std::string name = info.name;
        if (!isSafeName(name)) throw ZipError(fmt::format("\"{}\" leaves the folder", name));
        if (!isPlainEntry(zip_, index)) throw ZipError(fmt::format("\"{}\" is a link or a special file", name));
        total += info.size;
        if (info.size > kMaxFileSize || total > kMaxTotalSize) throw ZipError("too large when unpacked");
        if (!name.ends_with('/')) files_.push_back({index, name, info.size});
    }
}

std::optional<ZipEntry> ZipReader::next() {
    if (nextFile_ == files_.size()) return std::nullopt;
    const Listed& listed = files_[nextFile_++];
    const File file(zip_fopen_index(zip_, listed.index, 0), zip_fclose);
    if (!file) throw ZipError(fmt::format("\"{}\": {}", listed.name, zip_strerror(zip_)));

    // The read past the end shows a false size, and makes libzip compare the checksum.
    std::string bytes(listed.size, '\0');
    char beyond = 0;
    if (zip_fread(file.get(), bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size()) ||
        zip_fread(file.get(), &beyond, 1) != 0)
        throw ZipError(fmt::format("\"{}\" does not match its size or checksum", listed.name));
    return ZipEntry{listed.name, std::move(bytes)};
}

std::string makeZip(const std::vector<ZipEntry>& entries) {
    // libzip writes nothing for an archive without entries; the format wants the bare end record.
    if (entries.empty()) return std::string(kEmptyZip);

    const Source output = sourceOver({});
    Archive archive = openArchive(output.get(), ZIP_TRUNCATE);
    closeWith(std::move(archive), entries);
    return contentOf(output.get());
}

void writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    if (entries.empty()) return disk::replace(path, kEmptyZip, {});

    int failure = 0;
    Archive archive(zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &failure), zip_discard);
    if (!archive) throw ZipError(fmt::format("cannot write {}", path));
    closeWith(std::move(archive), entries);
}

}
