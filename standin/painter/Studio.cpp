/*
 * Paints entries through a cache on disk. The hash of an entry's fingerprint names one record that
 * holds all files of that entry; a missing or damaged record leads to painting the entry and
 * writing the record anew. For a list of entries the records are read first, a few threads paint
 * what is lacking, and `choose` merges the results so that each path gets one file. `keptFiles`
 * goes through `choose` too, but hands out places in records instead of bytes.
 */
#include "painter/Studio.h"

#include "painter/Build.h"
#include "painter/Content.h"
#include "shell/detail/Disk.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/core.h>
#include <thread>

namespace standin::paint {
namespace {

namespace fs = std::filesystem;
namespace disk = platform::disk;

// Includes the calling thread, which paints as well.
constexpr unsigned kMostThreads = 4;
constexpr auto kKeptFor = std::chrono::days(7);

// A variable XDG_CACHE_HOME that is set but empty counts as unset. Without HOME either, the
// system's temporary folder serves.
std::string usualCacheFolder() {
    const char *cache = std::getenv("XDG_CACHE_HOME"), *home = std::getenv("HOME");
    if (cache && *cache) return std::string(cache) + "/casino/art";
    return home ? std::string(home) + "/.cache/casino/art" : (fs::temp_directory_path() / "casino-art").string();
}

/// Marks this painter's folder as in use, and clears away those of painters that nobody has run for a while.
void tidyUp(const fs::path& all, const fs::path& own) {
    std::error_code ignored;
    const auto now = fs::file_time_type::clock::now();
    // Renewed before the scan, so that this painter's own folder does not look old to the loop
    // below.
    fs::last_write_time(own, now, ignored);
    for (const auto& other : fs::directory_iterator(all, ignored))
        if (const auto used = other.last_write_time(ignored); !ignored && now - used > kKeptFor)
            disk::discard(other.path());
}

/// Each file is its path, a line feed, and either "LENGTH\nBYTES" or "=PATH\n" of an earlier file with the same bytes.
std::string pack(const Painted& files) {
    // Two files "a" and "b" that both hold "xy" become "a\n2\nxyb\n=a\n" and a closing line feed.
    // The views in `earlier` point into `files`, which stays unchanged meanwhile.
    std::string bytes;
    std::map<std::string_view, std::string_view> earlier;
    for (const auto& [path, content] : files) {
        const auto [twin, isNew] = earlier.emplace(content, path);
        bytes += isNew ? fmt::format("{}\n{}\n{}", path, content.size(), content)
                       : fmt::format("{}\n={}\n", path, twin->second);
    }
    return bytes + "\n";
}

/// Where each file's bytes lie in a record, by its path; nothing for a damaged record.
std::optional<std::map<std::string, Span>> spansOf(std::string_view record) {
    std::string_view bytes = record;
    auto takeLine = [&] {
        std::string line(bytes.substr(0, bytes.find('\n')));
        bytes.remove_prefix(std::min(bytes.size(), line.size() + 1));
        return line;
    };
    std::map<std::string, Span> files;
    while (bytes.size() > 1) {
        // The two lines are taken in this order, as each declarator is complete before the next
        // one starts.
        const std::string path = takeLine(), how = takeLine();
        if (how.starts_with('=') && files.contains(how.substr(1))) {
            files[path] = files[how.substr(1)];
            continue;
        }
        std::size_t length = 0;
        // The length is compared with what is left before it is skipped, as removing more than
        // that from a view is undefined. A "=" line that names an unknown path fails here too,
        // since it is not a number.
        if (std::from_chars(how.data(), how.data() + how.size(), length).ec != std::errc{} || length > bytes.size())
            return std::nullopt;
        // Counted from the start of the record, not of the remaining bytes: in "a\n2\nxy" the file
        // "a" lies at offset 4 with length 2.
        files[path] = {static_cast<std::size_t>(bytes.data() - record.data()), length};
        bytes.remove_prefix(length);
    }
    // The closing line feed must be all that remains. An empty record is therefore damaged, while
    // a lone line feed is a valid record without files.
    if (bytes != "\n") return std::nullopt;
    return files;
}

std::optional<Painted> unpack(std::string_view bytes) {
    const auto spans = spansOf(bytes);
    if (!spans) return std::nullopt;
    Painted files;
    for (const auto& [path, span] : *spans)
        files.emplace(path, bytes.substr(span.offset, span.length));
    return files;
}

/// Which entry's file a pack holds under each path: one that a recipe describes wins over one that merely comes with
/// another, and both win over a marker. `each(i, visit)` calls `visit(path, file)` for the files of entry i.
template <class File, class EachFile>
std::map<std::string, File> choose(const std::vector<Entry>& entries, bool underFolders, EachFile each) {
    std::map<std::string, File> all;
    // Three passes, from the strongest claim to the weakest. As try_emplace keeps what is there,
    // the first pass to reach a path decides it, and within a pass the earlier entry does.
    for (const int rank : {0, 1, 2})
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& entry = entries[i];
            each(i, [&](const std::string& path, File& file) {
                const bool described = std::find(entry.paths.begin(), entry.paths.end(), path) != entry.paths.end();
                // A file is moved only in the pass of its own rank, and not even then if its path
                // is taken. The other passes look at its path alone, so visiting it three times
                // does no harm.
                if (rank == (entry.isJust("marker") ? 2 : described ? 0 : 1))
                    all.try_emplace(underFolders ? entry.folder + path : path, std::move(file));
            });
        }
    return all;
}

}

Studio::Studio(const std::string& cacheFolder) {
    const std::string all = disk::folderPath(cacheFolder.empty() ? usualCacheFolder() : cacheFolder);
    folder_ = all + build::kPainterHash + '/';
    // Only the usual cache is tidied; a folder that the caller names keeps whatever else lies in
    // it.
    if (cacheFolder.empty()) tidyUp(all, folder_);
}

void Studio::keep(const std::string& name, std::string_view bytes) const {
    try {
        disk::replace(folder_ + name, bytes, {});
    } catch (const std::system_error&) {
        // Without a cache the art is only slower to come by.
    }
}

// Depends on the order of the entries and on their folders, whereas a record's name comes from the
// fingerprint alone.
std::string Studio::hash(const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& entry : entries)
        text.append(entry.folder).append(entry.fingerprint());
    return md5(text);
}

std::optional<Painted> Studio::kept(const Entry& entry) const {
    const auto record = disk::read(folder_ + md5(entry.fingerprint()));
    return record ? unpack(*record) : std::nullopt;
}

// Looks only for the record, so a damaged one counts as kept here although `kept` gives nothing
// for it.
bool Studio::isKept(const Entry& entry) const {
    std::error_code ignored;
    return fs::exists(folder_ + md5(entry.fingerprint()), ignored);
}

// A record that `kept` rejects as damaged is replaced by the fresh one. If the write fails, the
// painted files are returned all the same.
Painted Studio::paint(const Entry& entry) const {
    if (auto files = kept(entry)) return std::move(*files);
    Painted files = paintEntry(entry);
    keep(md5(entry.fingerprint()), pack(files));
    return files;
}

Painted Studio::paint(const std::vector<Entry>& entries, bool underFolders, std::vector<std::string>* faults) const {
    // What is kept is read here: only painting is worth threads, and each thread's allocator holds on to what it
    // has used, which for a pack's files is tens of megabytes.
    std::vector<Painted> results(entries.size());
    std::vector<std::size_t> unpainted;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (auto files = kept(entries[i]))
            results[i] = std::move(*files);
        else
            unpainted.push_back(i);
    }
    std::vector<std::exception_ptr> failures(entries.size());
    std::atomic<std::size_t> next = 0;
    // Each thread draws the next number from the shared counter, so no entry is painted by two of
    // them. Every slot of `results` and `failures` has one writer, and the vectors do not grow, so
    // they need no lock.
    auto work = [&] {
        for (std::size_t n = next++; n < unpainted.size(); n = next++) {
            const std::size_t i = unpainted[n];
            try {
                results[i] = paint(entries[i]);
            } catch (...) {
                // Kept for the calling thread, because an exception that leaves a thread's
                // function ends the process.
                failures[i] = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        // Three unpainted entries on eight cores start two helpers, the caller being the third
        // painter. When the number of cores is unknown it is reported as 0, and the caller paints
        // alone.
        for (unsigned i = 1; i < std::min(kMostThreads, std::thread::hardware_concurrency()) && i < unpainted.size();
             ++i)
            helpers.emplace_back(work);
        // The helpers join at the end of this block, before the failures and results are read.
        work();
    }
    // Goes by the order of the entries, not by which thread failed first. Only a RecipeError can
    // be noted in `faults`; other exceptions leave from here in either case.
    for (const auto& failure : failures) {
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const RecipeError& error) {
            if (!faults) throw;
            faults->emplace_back(error.what());
        }
    }

    return choose<std::string>(entries, underFolders, [&](std::size_t i, const auto& visit) {
        for (auto& [path, bytes] : results[i])
            visit(path, bytes);
    });
}

std::optional<std::map<std::string, KeptFile>> Studio::keptFiles(const std::vector<Entry>& entries,
                                                                 bool underFolders) const {
    std::vector<std::map<std::string, KeptFile>> records(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string record = folder_ + md5(entries[i].fingerprint());
        const auto bytes = disk::read(record);
        const auto spans = bytes ? spansOf(*bytes) : std::nullopt;
        // One missing or damaged record is enough to give up, and the caller can then turn to
        // `paint`.
        if (!spans) return std::nullopt;
        for (const auto& [path, span] : *spans)
            records[i].emplace(path, KeptFile{record, span});
    }
    return choose<KeptFile>(entries, underFolders, [&](std::size_t i, const auto& visit) {
        for (auto& [path, file] : records[i])
            visit(path, file);
    });
}

}
