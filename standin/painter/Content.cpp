#include "painter/Content.h"

#include "painter/Advice.h"
#include "painter/Build.h"
#include "painter/Memo.h"
#include "painter/Studio.h"
#include "painter/recipe/Library.h"
#include "painter/recipe/Words.h"
#include "shell/Files.h"
#include "shell/TempFolder.h"
#include "shell/Zip.h"
#include "shell/detail/Disk.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fmt/core.h>
#include <functional>
#include <set>
#include <thread>
#include <tuple>
#include <type_traits>

namespace standin {
namespace {

namespace fs = std::filesystem;
namespace disk = platform::disk;
using namespace paint;

std::string projectPath(std::string_view path) {
    return std::string(build::kProjectFolder).append("/").append(path);
}

/// The files below a folder, by their paths from it.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code absent;
    for (const auto& file : fs::recursive_directory_iterator(folder, absent))
        if (file.is_regular_file()) paths.push_back(file.path().string().substr(folder.size()));
    return paths;
}

Painted packagedFiles() {
    const std::string folder = projectPath("res/");
    Painted files;
    for (const auto& path : filesIn(folder))
        files[path] = disk::read(folder + path).value_or("");
    return files;
}

/// Where the machines' own packs lie.
constexpr std::string_view kMachinePacks = "theme_resource/";

/// Runs work(0) to work(count - 1), `threads` at a time.
void onThreads(unsigned threads, std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next = 0;
    auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::jthread> helpers;
    for (unsigned i = 1; i < threads && i < count; ++i)
        helpers.emplace_back(worker);
    worker();
}

/// Whether the bytes end as a zip does, with its directory just before that end: a zip kept whole.
bool endsAsZip(std::string_view zip) {
    constexpr std::size_t kEndSize = 22;
    if (zip.size() < kEndSize || !zip.substr(zip.size() - kEndSize).starts_with("PK\x05\x06")) return false;
    auto number = [&](std::size_t at) {
        std::uint64_t value = 0;
        for (std::size_t i = 4; i-- > 0;)
            value = value * 256 + static_cast<unsigned char>(zip[zip.size() - kEndSize + at + i]);
        return value;
    };
    return number(12) + number(16) == zip.size() - kEndSize;
}

/// The zips kept for serving take at most this much together; those served least lately go first. A tour of every
/// machine and screen serves about 2.5 GB of them, so a second tour, and every start beside it, zips nothing again;
/// 256 MB held only a lobby's packs and a few machines'.
constexpr std::uintmax_t kKeptZipBytes = std::uintmax_t{4} << 30;
/// What the kept zips leave free on their disk, which others share: beyond that they give way, oldest first.
constexpr std::uintmax_t kFreeDiskBytes = std::uintmax_t{8} << 30;

/// Discards the zips in `folder` that were served least lately, until they take no more than kKeptZipBytes and leave
/// kFreeDiskBytes free. Others may trim beside it: a zip that one of them removed counts as gone, so that together they
/// discard no more than one would.
void trimKeptZips(const std::string& folder) {
    std::error_code ignored;
    std::vector<std::tuple<fs::file_time_type, std::uintmax_t, fs::path>> zips;
    std::uintmax_t total = 0;
    for (const auto& file : fs::directory_iterator(folder, ignored)) {
        const auto size = file.file_size(ignored);
        if (ignored) continue;
        zips.emplace_back(file.last_write_time(ignored), size, file.path());
        total += size;
    }
    const auto disk = fs::space(folder, ignored);
    std::uintmax_t limit = kKeptZipBytes;
    if (!ignored)
        limit = std::min(limit, total + disk.available > kFreeDiskBytes ? total + disk.available - kFreeDiskBytes : 0);
    std::ranges::sort(zips);
    for (const auto& [served, size, path] : zips) {
        if (total <= limit) break;
        std::error_code failed;
        fs::remove(path, failed);
        if (!failed) total -= size;
    }
}

/// A machine's pack runs to tens of megabytes, so its zip is streamed to a file and read back once the files are gone,
/// rather than built in memory beside them. With a `kept` path the file stays there for the next one who asks.
/// Without a folder to write in, it is built in memory.
template <class File>
platform::SharedBytes zipThroughFile(std::vector<File> entries, const std::string& parent, const std::string& kept) {
    std::optional<platform::TempFolder> scratch;
    try {
        fs::create_directories(parent);
        scratch.emplace(parent);
    } catch (const std::exception&) {
        if constexpr (std::is_same_v<File, platform::ZipEntry>) return platform::makeZip(entries);
        throw;
    }
    const std::string file = scratch->path() + "pack.zip";
    if constexpr (std::is_same_v<File, platform::ZipEntry>)
        platform::writeZip(file, entries);
    else
        platform::writeZipOfSpans(file, entries);
    entries = {};
    // The mapping outlasts the scratch folder and the file's move.
    auto zip = disk::map(file, disk::Reading::Whole);
    if (!zip) throw std::system_error(std::make_error_code(std::errc::io_error), file);
    if (kept.empty()) return std::move(*zip);
    std::error_code unkept;
    fs::create_directories(fs::path(kept).parent_path(), unkept);
    fs::rename(file, kept, unkept);
    trimKeptZips(fs::path(kept).parent_path());
    return std::move(*zip);
}

}

std::string projectRecipeFolder() {
    return projectPath("standin/content");
}

struct Content::Parts {
    explicit Parts(const ContentOptions& options)
        : library(options.recipeFolders.empty() ? std::vector{projectRecipeFolder()} : options.recipeFolders,
                  options.sets),
          studio(options.cacheFolder), memo(studio.folder() + "memo/", library.identity()) {
        // Files are kept by their content, so that edits of one recipe leave the others' in place; those that no set
        // of recipes has made for a while go with the old memos.
        if (memo.isNew()) Memo::clearOld(studio.folder() + "files/", [](const std::string&) { return true; });
    }

    /// The hash of a pack's entries, which names what is kept of it; empty for an unknown pack.
    std::string packHash(std::string_view serverPath) const {
        const std::string question = fmt::format("pack {}", serverPath);
        if (auto known = memo.recall(question); known && (known->empty() || known->size() == kHashSize)) return *known;
        const auto pack = library.pack(serverPath);
        std::string hash = pack ? Studio::hash(pack->entries) : "";
        memo.keep(question, hash);
        return hash;
    }

    /// A file painted from the recipes that describe it.
    std::optional<std::string> paintedFile(std::string_view path) const;
    /// A pack's zip; with `keep` it is kept to be served again.
    /// `keptIn`, when given, learns the file in the cache that holds the zip, or is emptied.
    std::optional<platform::SharedBytes> zipped(std::string_view serverPath, bool keep,
                                                std::string* keptIn = nullptr) const;

    static constexpr std::size_t kHashSize = 32;

    Library library;
    Studio studio;
    Memo memo;
};

Content::Content(ContentOptions options) : parts_(std::make_unique<Parts>(options)) {}

Content::~Content() = default;

std::vector<int> Content::machineIds() const {
    return parts_->library.machineIds();
}

platform::Value Content::machine(int id) const {
    const std::string question = fmt::format("machine {}", id);
    if (const auto known = parts_->memo.recall(question))
        if (auto recipe = platform::Value::fromJson(*known)) return std::move(*recipe);
    platform::Value recipe = parts_->library.machine(id);
    parts_->memo.keep(question, recipe.toJson());
    return recipe;
}

platform::Value Content::machineListing() const {
    if (const auto known = parts_->memo.recall("listing"))
        if (auto listing = platform::Value::fromJson(*known)) return std::move(*listing);
    platform::Value listing = platform::Value::map();
    for (const int id : machineIds()) {
        const platform::Value play = machine(id)["play"];
        platform::Value entry = platform::Value::map();
        for (const char* key : {"level", "tile", "vip", "jackpot"})
            entry.set(key, play[key]);
        listing.set(std::to_string(id), entry);
    }
    parts_->memo.keep("listing", listing.toJson());
    return listing;
}

std::vector<std::string> Content::packPaths() const {
    return parts_->library.packPaths();
}

std::optional<std::string> Content::packFolder(std::string_view serverPath) const {
    return parts_->library.packFolder(serverPath);
}

bool Content::unpack(std::string_view serverPath, const std::string& root) const {
    const auto pack = parts_->library.pack(serverPath);
    if (!pack) return false;
    const std::string folder = disk::folderPath(root);
    for (const auto& [path, bytes] : parts_->studio.paint(pack->entries, true))
        disk::write(folder + path, bytes);
    return true;
}

std::optional<std::string> Content::packZip(std::string_view serverPath) const {
    auto zip = parts_->zipped(serverPath, true);
    return zip ? std::optional(std::string(zip->view())) : std::nullopt;
}

std::optional<Content::Kept> Content::keptPackZip(std::string_view serverPath) const {
    Kept kept;
    auto zip = parts_->zipped(serverPath, true, &kept.file);
    if (!zip) return std::nullopt;
    kept.bytes = std::move(*zip);
    return kept;
}

std::optional<std::string> Content::packVersion(std::string_view serverPath) const {
    const std::string hash = parts_->packHash(serverPath);
    if (hash.empty()) return std::nullopt;
    // Every login asks for versions, and most of those packs are not fetched again, so their zips are not kept.
    const std::string name = hash + ".md5";
    if (auto known = disk::read(parts_->studio.folder() + name); known && known->size() == Parts::kHashSize)
        return known;
    const std::string version = md5(parts_->zipped(serverPath, false).value());
    parts_->studio.keep(name, version);
    return version;
}

std::optional<platform::SharedBytes> Content::Parts::zipped(std::string_view serverPath, bool keep,
                                                            std::string* keptIn) const {
    if (keptIn) keptIn->clear();
    const std::string hash = packHash(serverPath);
    if (hash.empty()) return std::nullopt;
    // A pack that is served is zipped once, and served from the kept zip after that.
    const std::string kept = studio.folder() + "zips/" + hash + ".zip";
    if (auto zip = disk::map(kept, disk::Reading::Whole); zip && endsAsZip(*zip)) {
        std::error_code unmarked;
        fs::last_write_time(kept, fs::file_time_type::clock::now(), unmarked);
        if (keptIn) *keptIn = kept;
        return zip;
    }
    const auto pack = library.pack(serverPath);
    if (!pack) return std::nullopt;
    const std::string keptAs = keep ? studio.folder() + "zips/" + Studio::hash(pack->entries) + ".zip" : "";
    platform::SharedBytes zip;
    // Painted files already kept go into the zip one at a time: a machine's pack is tens of megabytes.
    if (const auto files = studio.keptFiles(pack->entries, false)) {
        std::vector<platform::ZipFileSpan> spans;
        for (const auto& [path, file] : *files)
            spans.push_back({path, file.record, file.span.offset, file.span.length});
        zip = zipThroughFile(std::move(spans), studio.folder(), keptAs);
    } else {
        std::vector<platform::ZipEntry> entries;
        for (auto& [path, bytes] : studio.paint(pack->entries, false))
            entries.push_back({path, std::move(bytes)});
        zip = zipThroughFile(std::move(entries), studio.folder(), keptAs);
    }
    // Keeping it may have failed, or made room for others by dropping it at once.
    if (keptIn && !keptAs.empty() && disk::isFile(keptAs)) *keptIn = keptAs;
    return zip;
}

std::optional<std::string> Content::file(std::string_view path) const {
    auto kept = keptFile(path);
    return kept ? std::optional(std::string(kept->bytes.view())) : std::nullopt;
}

std::optional<Content::Kept> Content::keptFile(std::string_view path) const {
    if (path.empty()) return std::nullopt;
    // What is asked for is kept by its bytes' hash and length; the memo says which, or nothing for no such file.
    const std::string question = fmt::format("file {}", path);
    if (const auto known = parts_->memo.recall(question)) {
        if (known->empty()) return std::nullopt;
        const auto space = known->find(' ');
        std::string file = parts_->studio.folder() + "files/" + known->substr(0, space);
        // A client in this process reads a downloaded file from the cache's own, where it is read at all.
        auto bytes = disk::map(file, disk::Reading::Sparse);
        if (bytes && space != std::string::npos && std::to_string(bytes->size()) == known->substr(space + 1))
            return Kept{std::move(*bytes), std::move(file)};
    }
    auto bytes = parts_->paintedFile(path);
    if (!bytes) {
        parts_->memo.keep(question, "");
        return std::nullopt;
    }
    const std::string name = md5(*bytes);
    parts_->studio.keep("files/" + name, *bytes);
    parts_->memo.keep(question, fmt::format("{} {}", name, bytes->size()));
    std::string file = parts_->studio.folder() + "files/" + name;
    return Kept{std::move(*bytes), disk::isFile(file) ? std::move(file) : std::string()};
}

std::optional<std::string> Content::Parts::paintedFile(std::string_view path) const {
    // A font's page and the like have no entry of their own, but share the name of the file that they come with.
    auto entries = library.near(path).entries;
    const std::string stem = withEnding(std::string(path), "");
    std::erase_if(entries, [&](const Entry& entry) {
        return std::none_of(entry.paths.begin(), entry.paths.end(),
                            [&](const std::string& own) { return withEnding(entry.folder + own, "") == stem; });
    });
    Painted files = studio.paint(entries, true);
    const auto found = files.find(std::string(path));
    if (found == files.end()) return std::nullopt;
    return std::move(found->second);
}

std::vector<std::string> Content::paintBundled(const std::string& folder) const {
    Painted files = packagedFiles();
    Bundle bundle = parts_->library.bundled();
    files.merge(parts_->studio.paint(bundle.entries, true, &bundle.faults));
    const std::string root = disk::folderPath(folder);
    // Only what an earlier run left is removed, so that pointing this at the wrong folder loses nothing.
    const std::string listPath = root + ".painted";
    for (const auto& path : split(disk::read(listPath).value_or(""), '\n'))
        if (platform::isSafeName(path) && !files.contains(path)) disk::discard(root + path);
    std::string list;
    for (const auto& [path, bytes] : files) {
        if (disk::read(root + path) != bytes) disk::replace(root + path, bytes, {});
        list.append(path).push_back('\n');
    }
    disk::replace(listPath, list, {});
    return bundle.faults;
}

void Content::paintAll(unsigned threads) const {
    std::vector<Entry> entries;
    std::set<std::string> fingerprints;
    auto add = [&](std::vector<Entry>& more) {
        for (Entry& entry : more)
            if (fingerprints.insert(entry.fingerprint()).second) entries.push_back(std::move(entry));
    };
    std::vector<std::string> packs = packPaths();
    for (const auto& path : packs) {
        try {
            if (auto pack = parts_->library.pack(path)) add(pack->entries);
        } catch (const RecipeError&) {
            // Its pack is left out.
        }
    }
    // The bundled art comes with the app, and the build paints it. What lies in neither, such as the machines' tiles
    // in the lobby, is served a file at a time: every start asks for those.
    for (const Entry& entry : parts_->library.bundled().entries)
        fingerprints.insert(entry.fingerprint());
    const std::size_t inPacks = entries.size();
    Bundle all = parts_->library.near("");
    add(all.entries);
    std::vector<std::string> servedAlone;
    for (std::size_t i = inPacks; i < entries.size(); ++i)
        for (const std::string& path : entries[i].paths)
            servedAlone.push_back(entries[i].folder + path);

    onThreads(threads, entries.size(), [&](std::size_t i) {
        try {
            if (!parts_->studio.isKept(entries[i])) parts_->studio.paint(entries[i]);
        } catch (const RecipeError&) {
            // So is the file.
        }
    });
    // Every login asks for those files and for the versions of the packs that are not a machine's: each start on a new
    // cache would work them out again, as many of them at once as there are tests. A machine's pack is asked for by
    // whoever enters it first.
    std::erase_if(packs, [](const std::string& path) { return path.starts_with(kMachinePacks); });
    onThreads(threads, packs.size() + servedAlone.size(), [&](std::size_t i) {
        try {
            if (i < packs.size())
                static_cast<void>(packVersion(packs[i]));
            else
                static_cast<void>(keptFile(servedAlone[i - packs.size()]));
        } catch (const RecipeError&) {
            // Whoever asks for it later learns the fault.
        }
    });
    static_cast<void>(bundledFolder());
}

std::string Content::bundledFolder() const {
    std::string identity = parts_->memo.recall("bundled").value_or("");
    if (identity.size() != Parts::kHashSize) {
        identity = Studio::hash(parts_->library.bundled().entries);
        parts_->memo.keep("bundled", identity);
    }
    for (const auto& [path, bytes] : packagedFiles())
        identity.append(path).append(bytes);
    std::string folder = parts_->studio.folder() + "app-" + md5(identity) + "/res/";
    if (!disk::isFile(folder + ".painted")) paintBundled(folder);
    return folder;
}

std::string Content::appFolder() const {
    return fs::path(bundledFolder()).parent_path().parent_path().string() + "/";
}

std::vector<std::string> Content::textsOf(std::string_view path, std::string_view child) const {
    std::vector<std::string> texts;
    const std::function<void(const paint::Item&, bool)> gather = [&](const paint::Item& item, bool inside) {
        for (const paint::Item& line : item.children) {
            const paint::Line parsed(line);
            const bool within = inside || parsed.name == child;
            if (within)
                for (const std::string& text : parsed.texts)
                    texts.push_back(text);
            gather(line, within);
        }
    };
    for (const paint::Entry& entry : parts_->library.near(path).entries)
        if (std::ranges::any_of(entry.paths, [&](const std::string& own) { return entry.folder + own == path; }))
            gather(entry.item, child.empty());
    return texts;
}

std::string Content::adviceForFile(std::string_view path) const {
    try {
        // A faulty line is the likeliest reason for a file that is described and yet missing.
        static_cast<void>(file(path));
    } catch (const RecipeError& error) {
        return std::string(error.what()) + '\n';
    }
    return paint::adviceForFile(parts_->library, path);
}

std::string Content::adviceForChild(std::string_view layoutPath, std::string_view child) const {
    return paint::adviceForChild(parts_->library, layoutPath, child);
}

}
