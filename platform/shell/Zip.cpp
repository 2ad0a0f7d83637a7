/*
 * Reads zips under limits on their names, sizes and entry types, and writes zips whose bytes do
 * not depend on when or from which files they were made. ZipReader lists and checks the entries in
 * its constructor, comparing libzip's answers with a parse of its own; nextView then walks that
 * list, handing out stored files in place and unpacking the rest through libzip. In writing, each
 * item becomes a libzip source that is read only at zip_close, so the items must live until then.
 * Ownership moves to libzip by releasing a smart pointer, and only after the call has succeeded.
 */
#include "shell/Zip.h"

#include "shell/Files.h"
#include "shell/detail/Disk.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fmt/core.h>
#include <libdeflate.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace platform {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
// These limits are held against the sizes that the directory states, before anything is unpacked.
// Eight files of the full 64 MiB just fit into the total.
constexpr std::int64_t kMaxEntries = 20'000;
constexpr std::uint64_t kMaxFileSize = 64 * kMiB;
constexpr std::uint64_t kMaxTotalSize = 512 * kMiB;

/// 1 January 1980, the first day that a zip can name.
constexpr zip_uint16_t kFixedDosDate = (1 << 5) | 1;
/// The end record alone.
constexpr std::string_view kEmptyZip{"PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22};

// The record marks as littleEndian reads them: the bytes "PK\x05\x06" come out as 0x06054b50.
constexpr std::uint64_t kEndSignature = 0x06054b50;
constexpr std::uint64_t kCentralSignature = 0x02014b50;
constexpr std::uint64_t kLocalSignature = 0x04034b50;
// The fixed parts of the records; names, extra fields and comments of varying length follow them.
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kLongestComment = 0xffff;

// Goes from the last byte to the first, so 2C 01 gives 1 * 256 + 44 = 300. There is no range
// check: the caller must know that `width` bytes lie at `at`.
std::uint64_t littleEndian(std::string_view bytes, std::uint64_t at, int width) {
    std::uint64_t value = 0;
    for (int i = width; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

/// A file stored without compression, where its central and local headers put it.
struct StoredFile {
    // Points into the archive's bytes, and so lives no longer than they do.
    std::string_view name;
    std::uint64_t dataAt = 0;
    std::uint64_t size = 0;
    std::uint64_t crc = 0;
};

/// The stored files of the zip's central directory, in its order, and nothing for the others. All are nothing when
/// the directory is not that of a plain zip: such an archive is read through libzip alone.
std::vector<std::optional<StoredFile>> storedFiles(std::string_view zip) {
    if (zip.size() < kEndSize) return {};
    std::optional<std::uint64_t> end;
    // The end record comes last but may carry a comment, so the search starts at the back. A match
    // counts only when its comment reaches exactly to the end of the archive: with a 5-byte
    // comment the record lies 27 bytes before it.
    for (std::uint64_t at = zip.size() - kEndSize;; --at) {
        if (littleEndian(zip, at, 4) == kEndSignature && at + kEndSize + littleEndian(zip, at + 20, 2) == zip.size()) {
            end = at;
            break;
        }
        // The stop at 0 keeps the unsigned offset from wrapping. The other limit is the longest
        // comment that a 2-byte length can state.
        if (at == 0 || zip.size() - at >= kEndSize + kLongestComment) break;
    }
    if (!end) return {};
    const std::uint64_t count = littleEndian(zip, *end + 10, 2);
    const std::uint64_t directoryAt = littleEndian(zip, *end + 16, 4);
    // Two 4-byte fields cannot overflow a 64-bit sum, so the comparison below holds for whatever
    // they contain.
    const std::uint64_t directoryEnd = directoryAt + littleEndian(zip, *end + 12, 4);
    if (directoryEnd > *end) return {};

    std::vector<std::optional<StoredFile>> files;
    // Each round adds exactly one element, so a position in `files` is also the entry's index in
    // the directory, which listFiles relies on. One malformed record gives up the whole list.
    for (std::uint64_t at = directoryAt; files.size() < count;) {
        if (at + kCentralSize > directoryEnd || littleEndian(zip, at, 4) != kCentralSignature) return {};
        const std::uint64_t nameLength = littleEndian(zip, at + 28, 2);
        const std::uint64_t next =
            at + kCentralSize + nameLength + littleEndian(zip, at + 30, 2) + littleEndian(zip, at + 32, 2);
        if (next > directoryEnd) return {};
        const bool encrypted = (littleEndian(zip, at + 8, 2) & 1) != 0;
        const std::uint64_t size = littleEndian(zip, at + 24, 4);
        const std::uint64_t localAt = littleEndian(zip, at + 42, 4);
        std::optional<StoredFile> file;
        // The order matters: the local header's mark is read only once the header is known to lie
        // before the directory. Without compression or encryption, the packed size must equal the
        // real one.
        if (littleEndian(zip, at + 10, 2) == ZIP_CM_STORE && !encrypted && littleEndian(zip, at + 20, 4) == size &&
            localAt + kLocalSize <= directoryAt && littleEndian(zip, localAt, 4) == kLocalSignature) {
            // The local header has its own name and extra lengths, which may differ from the
            // central ones. A header at 0 with a 5-byte name and no extra field puts the data at
            // 35.
            const std::uint64_t dataAt =
                localAt + kLocalSize + littleEndian(zip, localAt + 26, 2) + littleEndian(zip, localAt + 28, 2);
            if (dataAt + size <= directoryAt)
                file =
                    StoredFile{zip.substr(at + kCentralSize, nameLength), dataAt, size, littleEndian(zip, at + 16, 4)};
        }
        // Pushed even when empty, to keep the positions in step with the directory.
        files.push_back(file);
        at = next;
    }
    return files;
}

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using File = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

// The 0 tells libzip not to free the bytes: they are borrowed and must outlive the source.
Source sourceOver(std::string_view bytes) {
    Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
    if (!source) throw std::bad_alloc();
    return source;
}

Archive openArchive(zip_source_t* source, int flags) {
    zip_error_t error;
    zip_error_init(&error);
    Archive archive(zip_open_from_source(source, flags, &error), zip_discard);
    // Copied before zip_error_fini, because the text may belong to the error object.
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    // On failure libzip has not taken the source, so the throw comes before the extra reference is
    // added. After success the caller and the archive each hold one, and either may go first.
    if (!archive) throw ZipError(reason);
    zip_source_keep(source); // the archive has taken over one reference
    return archive;
}

bool isPlainEntry(zip_t* archive, std::uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // An entry whose attributes cannot be read is refused.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    // Unix archivers keep the file mode in the upper 16 bits. A symbolic link with mode 0xA1FF
    // leaves the type 0xA000 and is refused; type 0 means that none was recorded.
    const auto type = (attributes >> 16) & S_IFMT;
    return type == 0 || type == S_IFREG || type == S_IFDIR;
}

/// Serves a span of a file to libzip, opened only while the archive is written. libzip's own file source would give
/// each entry its file's mode, and a zip's bytes would depend on how the file was made.
class SpanSource {
public:
    static Source create(const ZipFileSpan& span) {
        auto* state = new SpanSource(span);
        zip_source_t* source = zip_source_function_create(&SpanSource::command, state, nullptr);
        if (!source) {
            // libzip takes over the state only when the source is made; from then on
            // ZIP_SOURCE_FREE deletes it.
            delete state;
            throw std::bad_alloc();
        }
        return {source, zip_source_free};
    }

private:
    explicit SpanSource(ZipFileSpan span) : span_(std::move(span)) { zip_error_init(&error_); }
    ~SpanSource() {
        if (descriptor_ >= 0) ::close(descriptor_);
        zip_error_fini(&error_);
    }

    static zip_int64_t command(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        return static_cast<SpanSource*>(state)->run(data, length, command);
    }

    // Answers libzip's requests. -1 means failure, and libzip then fetches the details from error_
    // through ZIP_SOURCE_ERROR.
    zip_int64_t run(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            descriptor_ = ::open(span_.file.c_str(), O_RDONLY | O_CLOEXEC);
            // A source that is opened again starts at the beginning of its span.
            done_ = 0;
            return descriptor_ >= 0 ? 0 : failed(ZIP_ER_OPEN);
        case ZIP_SOURCE_READ:
            // Never reads past the span. With 8 of 10 bytes done, a request for 8 gives 2, and the
            // next gives 0, which libzip takes as the end.
            return read(static_cast<char*>(data), std::min<std::uint64_t>(length, span_.length - done_));
        case ZIP_SOURCE_CLOSE:
            ::close(descriptor_);
            // Keeps the destructor from closing the descriptor a second time.
            descriptor_ = -1;
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* info = static_cast<zip_stat_t*>(data);
            zip_stat_init(info);
            info->size = span_.length;
            info->comp_method = ZIP_CM_STORE;
            // Only these two fields are declared known. The method says that the source gives
            // plain bytes, which leaves any compression to libzip.
            info->valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, length);
        // Nothing may touch the object after this.
        case ZIP_SOURCE_FREE: delete this; return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default: return failed(ZIP_ER_OPNOTSUPP);
        }
    }

    // Repeats short reads until all of `wanted` is there. A file that ends before its span does is
    // an error, not a shorter entry.
    zip_int64_t read(char* into, std::uint64_t wanted) {
        for (std::uint64_t got = 0; got < wanted;) {
            const ssize_t count =
                ::pread(descriptor_, into + got, wanted - got, static_cast<off_t>(span_.offset + done_ + got));
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) return failed(ZIP_ER_READ);
            got += static_cast<std::uint64_t>(count);
        }
        // Moves on only after a complete read.
        done_ += wanted;
        return static_cast<zip_int64_t>(wanted);
    }

    zip_int64_t failed(int code) {
        zip_error_set(&error_, code, errno);
        return -1;
    }

    ZipFileSpan span_;
    zip_error_t error_;
    int descriptor_ = -1;
    std::uint64_t done_ = 0;
};

Source sourceOver(const ZipFileSpan& span) {
    return SpanSource::create(span);
}

// Borrows the entry's own string without copying it, hence the reference parameter.
Source sourceOver(const ZipEntry& entry) {
    return sourceOver(std::string_view(entry.bytes));
}

void addFile(zip_t* archive, const std::string& name, Source source) {
    const zip_int64_t added = zip_file_add(archive, name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    if (added < 0) throw ZipError(fmt::format("{}: {}", name, zip_strerror(archive)));
    // The archive owns the source now. When adding fails, the throw above leaves it with the smart
    // pointer, which frees it.
    static_cast<void>(source.release());

    const auto index = static_cast<zip_uint64_t>(added);
    // These formats are already compressed, so deflating them again would gain little, and stored
    // files can later be read in place.
    const bool packed = name.ends_with(".png") || name.ends_with(".jpg") || name.ends_with(".mp3");
    zip_set_file_compression(archive, index, packed ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    // A fixed date in place of the current time lets the same files give the same bytes.
    zip_file_set_dostime(archive, index, 0, kFixedDosDate, 0);
}

/// Adds the files and writes the archive out.
template <class Item>
void closeWith(Archive archive, const std::vector<Item>& files) {
    for (const Item& file : files)
        addFile(archive.get(), file.name, sourceOver(file));
    // The sources are read here. A failed close leaves the archive ours, and its pointer discards
    // it; a successful one has freed it, so the release below prevents a second free.
    if (zip_close(archive.get()) != 0) throw ZipError(zip_strerror(archive.get()));
    static_cast<void>(archive.release());
}

// Reads the finished zip out of the source it was written to. That source outlives zip_close only
// because openArchive added a reference.
std::string contentOf(zip_source_t* source) {
    zip_stat_t info;
    if (zip_source_stat(source, &info) != 0 || zip_source_open(source) != 0) throw ZipError("cannot read back the zip");
    std::string bytes(info.size, '\0');
    zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    return bytes;
}

}

ZipReader::ZipReader(SharedBytes archive) : archive_(std::move(archive)) {
    // libzip would take no bytes at all for a new, empty archive.
    if (archive_.empty()) throw ZipError("Not a zip archive");
    Archive opened = openArchive(sourceOver(archive_.view()).get(), ZIP_RDONLY);
    // Until the release below, `opened` stays the owner. If listFiles throws, this object's
    // destructor does not run, and `opened` discards the archive instead.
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

    const std::vector<std::optional<StoredFile>> stored = storedFiles(archive_.view());
    std::uint64_t total = 0;
    for (std::uint64_t index = 0; index < static_cast<std::uint64_t>(count); ++index) {
        zip_stat_t info;
        // Raw names are the bytes as the archive has them, so they can be compared with those from
        // storedFiles.
        if (zip_stat_index(zip_, index, ZIP_FL_ENC_RAW, &info) != 0) throw ZipError(zip_strerror(zip_));
        const std::string name = info.name;
        if (!isSafeName(name)) throw ZipError(fmt::format("\"{}\" leaves the folder", name));
        if (!isPlainEntry(zip_, index)) throw ZipError(fmt::format("\"{}\" is a link or a special file", name));
        // The sum cannot wrap unnoticed: a size large enough for that is over kMaxFileSize by
        // itself.
        total += info.size;
        if (info.size > kMaxFileSize || total > kMaxTotalSize) throw ZipError("too large when unpacked");
        // Folders are left out only now, so their names, types and sizes have passed the same
        // checks.
        if (name.ends_with('/')) continue;
        // The archive's index is kept because skipped folders shift the positions: after "a/" and
        // "a/b", files_[0] has index 1.
        files_.push_back({index, name, info.size});
        // What libzip would check as it reads: the same file, its size and its checksum.
        if (index < stored.size() && stored[index] && stored[index]->name == name && stored[index]->size == info.size &&
            (info.valid & ZIP_STAT_CRC) != 0 && stored[index]->crc == info.crc) {
            files_.back().storedAt = stored[index]->dataAt;
            files_.back().crc = info.crc;
        }
    }
}

std::optional<ZipEntry> ZipReader::next() {
    const auto file = nextView();
    if (!file) return std::nullopt;
    // Copies both parts, because the next call may overwrite the buffer behind the view.
    return ZipEntry{std::string(file->name), std::string(file->bytes)};
}

std::optional<ZipView> ZipReader::nextView() {
    if (nextFile_ == files_.size()) return std::nullopt;
    // The position moves on before the file is read, so a call after a ZipError goes on with the
    // following file.
    const Listed& listed = files_[nextFile_++];
    const auto damaged = [&] {
        return ZipError(fmt::format("\"{}\" does not match its size or checksum", listed.name));
    };
    if (listed.storedAt) {
        // Pictures and sounds are stored: tens of megabytes that need no copy, only their checksum.
        const std::string_view bytes = archive_.view().substr(*listed.storedAt, listed.size);
        if (libdeflate_crc32(0, bytes.data(), bytes.size()) != listed.crc) throw damaged();
        return ZipView{listed.name, bytes};
    }
    const File file(zip_fopen_index(zip_, listed.index, 0), zip_fclose);
    if (!file) throw ZipError(fmt::format("\"{}\": {}", listed.name, zip_strerror(zip_)));

    // The read past the end shows a false size, and makes libzip compare the checksum.
    if (buffer_.size() < listed.size) buffer_.resize(listed.size);
    char beyond = 0;
    if (zip_fread(file.get(), buffer_.data(), listed.size) != static_cast<zip_int64_t>(listed.size) ||
        zip_fread(file.get(), &beyond, 1) != 0)
        throw damaged();
    // The buffer only grows, so it is cut to this file's size: a 10-byte file read after one of
    // 1000 bytes has 990 old bytes behind it.
    return ZipView{listed.name, std::string_view(buffer_).substr(0, listed.size)};
}

std::string makeZip(const std::vector<ZipEntry>& entries) {
    // libzip writes nothing for an archive without entries; the format wants the bare end record.
    if (entries.empty()) return std::string(kEmptyZip);

    // An empty buffer for libzip to write into. It is held here until contentOf has read the
    // result.
    const Source output = sourceOver(std::string_view());
    Archive archive = openArchive(output.get(), ZIP_TRUNCATE);
    closeWith(std::move(archive), entries);
    return contentOf(output.get());
}

namespace {

template <class Item>
void writeZipOf(const std::string& path, const std::vector<Item>& files) {
    // An archive without entries would leave no file behind, so the bare end record is written
    // directly.
    if (files.empty()) return disk::replace(path, kEmptyZip, {});

    int failure = 0;
    Archive archive(zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &failure), zip_discard);
    if (!archive) throw ZipError(fmt::format("cannot write {}", path));
    closeWith(std::move(archive), files);
}

}

void writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    writeZipOf(path, entries);
}

void writeZipOfSpans(const std::string& path, const std::vector<ZipFileSpan>& files) {
    // With ZipFileSpan as the item, closeWith picks the sourceOver that opens each file only while
    // its entry is written.
    writeZipOf(path, files);
}

}
