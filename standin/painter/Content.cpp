#include "painter/Content.h"

#include "painter/Advice.h"
#include "painter/Build.h"
#include "painter/Studio.h"
#include "painter/recipe/Library.h"
#include "painter/recipe/Words.h"
#include "shell/Files.h"
#include "shell/TempFolder.h"
#include "shell/Zip.h"
#include "shell/detail/Disk.h"

#include <filesystem>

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

/// A machine's pack runs to tens of megabytes, so its zip is streamed to a file and read back once the files are gone,
/// rather than built in memory beside them. Without a folder to write in, it is built in memory.
std::string zipThroughFile(std::vector<platform::ZipEntry> entries, const std::string& parent) {
    std::optional<platform::TempFolder> scratch;
    try {
        fs::create_directories(parent);
        scratch.emplace(parent);
    } catch (const std::exception&) {
        return platform::makeZip(entries);
    }
    const std::string file = scratch->path() + "pack.zip";
    platform::writeZip(file, entries);
    entries = {};
    auto zip = disk::read(file);
    if (!zip) throw std::system_error(std::make_error_code(std::errc::io_error), file);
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
          studio(options.cacheFolder) {}

    Library library;
    Studio studio;
};

Content::Content(ContentOptions options) : parts_(std::make_unique<Parts>(options)) {}

Content::~Content() = default;

std::vector<int> Content::machineIds() const {
    return parts_->library.machineIds();
}

platform::Value Content::machine(int id) const {
    return parts_->library.machine(id);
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
    const auto pack = parts_->library.pack(serverPath);
    if (!pack) return std::nullopt;
    std::vector<platform::ZipEntry> entries;
    for (auto& [path, bytes] : parts_->studio.paint(pack->entries, false))
        entries.push_back({path, std::move(bytes)});
    return zipThroughFile(std::move(entries), parts_->studio.folder());
}

std::optional<std::string> Content::packVersion(std::string_view serverPath) const {
    const auto pack = parts_->library.pack(serverPath);
    if (!pack) return std::nullopt;
    // Every login asks for versions, and most of those packs are not fetched again.
    const std::string name = Studio::hash(pack->entries) + ".md5";
    if (auto known = disk::read(parts_->studio.folder() + name); known && !known->empty()) return known;
    const std::string version = md5(*packZip(serverPath));
    parts_->studio.keep(name, version);
    return version;
}

std::optional<std::string> Content::file(std::string_view path) const {
    if (path.empty()) return std::nullopt;
    // A font's page and the like have no entry of their own, but share the name of the file that they come with.
    auto entries = parts_->library.near(path).entries;
    const std::string stem = withEnding(std::string(path), "");
    std::erase_if(entries, [&](const Entry& entry) {
        return std::none_of(entry.paths.begin(), entry.paths.end(),
                            [&](const std::string& own) { return withEnding(entry.folder + own, "") == stem; });
    });
    Painted files = parts_->studio.paint(entries, true);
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

std::string Content::bundledFolder() const {
    std::string identity = Studio::hash(parts_->library.bundled().entries);
    for (const auto& [path, bytes] : packagedFiles())
        identity.append(path).append(bytes);
    std::string folder = parts_->studio.folder() + "app-" + md5(identity) + "/res/";
    if (!disk::isFile(folder + ".painted")) paintBundled(folder);
    return folder;
}

std::string Content::appFolder() const {
    return fs::path(bundledFolder()).parent_path().parent_path().string() + "/";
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
