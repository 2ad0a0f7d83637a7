#include "shell/Files.h"

#include "shell/PackStore.h"
#include "shell/PropertyList.h"
#include "shell/Shell.h"
#include "shell/detail/Crypto.h"
#include "shell/detail/Disk.h"
#include "shell/detail/Log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kScriptFolder = "VXDownload/";
constexpr std::size_t kHashedNameBytes = 16;
/// The look-ups kept: a few screens' worth. Every machine visited adds its own names, so without a bound the cache
/// would grow for as long as the app runs.
constexpr std::size_t kMostKeptNames = 8192;

/// What findRoot gives for an absolute name.
const std::string kNoRoot;

bool isAbsolute(std::string_view name) {
    return name.starts_with('/') && name.find('\0') == std::string_view::npos;
}

/// Whether `name` is `path` or lies below it.
bool isWithin(std::string_view name, std::string_view path) {
    return name.starts_with(path) && (name.size() == path.size() || name[path.size()] == '/');
}

/// Whether a name has one spelling only, so that comparing its text says where it lies.
bool isPlain(std::string_view name) {
    return name.find("//") == std::string_view::npos && name.find("/./") == std::string_view::npos &&
           !name.starts_with("./") && !name.ends_with("/.") && name != ".";
}

/// Runs a change on the absolute form of `path`, and turns a refusal or a failure into a log line.
template <class Change>
bool changeProfile(Files& files, std::string_view verb, std::string_view path, Change change) {
    const std::string absolute = files.insideProfile(path);
    if (absolute.empty()) {
        logError("refused to {} \"{}\": it is outside the profile", verb, path);
        return false;
    }
    try {
        change(absolute);
        return true;
    } catch (const std::system_error& error) {
        logError("cannot {} \"{}\": {}", verb, path, error.code().message());
        return false;
    }
}

}

Files::Files(const std::string& appFolder, const std::string& profileFolder, PackStore& store)
    : appFolder_(disk::folderPath(appFolder)), writablePath_(disk::folderPath(profileFolder)), store_(store) {}

void Files::addSearchPath(std::string_view folder, bool atFront) {
    const std::string path = disk::folderPath((fs::path(appFolder_) / folder).string());
    if (atFront) {
        std::erase(searchPaths_, path);
        searchPaths_.insert(searchPaths_.begin(), path);
    } else if (std::ranges::find(searchPaths_, path) == searchPaths_.end()) {
        searchPaths_.push_back(path);
    }
    clearCache();
}

const std::string* Files::findRoot(std::string_view name) const {
    if (const auto known = found_.find(name); known != found_.end()) return known->second;

    std::string key(name);
    const std::string* root = nullptr;
    if (isAbsolute(name)) {
        if (store_.isFile(key)) root = &kNoRoot;
    } else if (isSafeName(name)) {
        // The folders that mayHold() keeps are named plainly, so that a change finds them.
        const std::string plain = isPlain(key) ? key : fs::path(key).lexically_normal().string();
        const auto match = std::ranges::find_if(
            searchPaths_, [&](const auto& path) { return mayHold(path, plain) && store_.isFile(path + plain); });
        if (match != searchPaths_.end()) root = &*match;
    }
    // Starting afresh changes no name's meaning, so the revision stays.
    if (found_.size() >= kMostKeptNames) {
        found_.clear();
        folders_.clear();
    }
    found_.emplace(std::move(key), root);
    return root;
}

void Files::forget(std::string_view changedPath) {
    while (changedPath.size() > 1 && changedPath.ends_with('/'))
        changedPath.remove_suffix(1);
    if (!isAbsolute(changedPath) || !isPlain(changedPath)) return clearCache();
    // The names that reach the change through each search path.
    std::vector<std::string_view> below;
    for (const std::string& root : searchPaths_) {
        if (isWithin(std::string_view(root).substr(0, root.size() - 1), changedPath)) return clearCache();
        if (changedPath.starts_with(root)) below.push_back(changedPath.substr(root.size()));
    }
    // A file written makes the folders on its way.
    std::erase_if(folders_, [&](const auto& folder) {
        return isWithin(folder.first, changedPath) || isWithin(changedPath, folder.first);
    });
    const auto isTouched = [&](const auto& entry) {
        const std::string& name = entry.first;
        if (!isPlain(name)) return true;
        if (isAbsolute(name)) return isWithin(name, changedPath);
        return std::ranges::any_of(below, [&](std::string_view path) { return isWithin(name, path); });
    };
    if (std::erase_if(found_, isTouched) > 0) ++revision_;
}

// The first folder spares a look for every name below it where a root lacks it; the name's own folder does the same
// where a root has the first but not the rest, as most roots have for a machine's nested art.
bool Files::mayHold(const std::string& root, std::string_view name) const {
    const auto first = name.find('/');
    if (first == std::string_view::npos) return true;
    const auto isThere = [&](std::string_view folderName) {
        std::string folder = root + std::string(folderName);
        if (const auto known = folders_.find(folder); known != folders_.end()) return known->second;
        const bool there = store_.isFolder(folder);
        folders_.emplace(std::move(folder), there);
        return there;
    };
    if (!isThere(name.substr(0, first))) return false;
    const auto last = name.rfind('/');
    return last == first || isThere(name.substr(0, last));
}

bool Files::exists(std::string_view name) const {
    return findRoot(name) != nullptr;
}

std::string Files::fullPath(std::string_view name) const {
    const std::string* root = findRoot(name);
    return root ? *root + std::string(name) : std::string();
}

std::string Files::rootOf(std::string_view name) const {
    const std::string* root = findRoot(name);
    return root ? *root : std::string();
}

std::string Files::findFolder(std::string_view name) const {
    if (isAbsolute(name)) return store_.isFolder(std::string(name)) ? disk::folderPath(name) : std::string();
    if (!isSafeName(name)) return {};
    for (const std::string& root : searchPaths_) {
        if (const std::string path = root + std::string(name); store_.isFolder(path)) return disk::folderPath(path);
    }
    return {};
}

std::optional<std::string> Files::read(std::string_view name) const {
    const std::string path = fullPath(name);
    return path.empty() ? std::nullopt : store_.read(path);
}

Value Files::readPropertyList(std::string_view name) const {
    const auto xml = read(name);
    if (!xml) return {};
    auto list = parsePropertyList(*xml);
    if (!list) logError("\"{}\" is not a sound property list", name);
    return list.value_or(Value());
}

std::string Files::insideProfile(std::string_view path) const {
    if (path.starts_with(writablePath_)) path.remove_prefix(writablePath_.size());
    if (!isSafeName(path)) return {};
    std::string absolute = fs::path(writablePath_ + std::string(path)).lexically_normal();
    return absolute == writablePath_ ? std::string() : absolute;
}

bool Files::write(std::string_view path, std::string_view bytes, const FileSpan* sameAs) {
    return changeProfile(*this, "write", path, [&](const std::string& file) {
        forget(file);
        store_.replace(file, bytes, sameAs);
    });
}

bool Files::createFolder(std::string_view path) {
    return changeProfile(*this, "create", path, [this](const std::string& folder) { store_.createFolder(folder); });
}

bool Files::remove(std::string_view path) {
    return changeProfile(*this, "remove", path, [&](const std::string& target) {
        forget(target);
        store_.remove(target);
    });
}

std::string Files::createDownloadDir() {
    createFolder(kScriptFolder);
    return writablePath_ + std::string(kScriptFolder);
}

Files& files() {
    return Shell::current().files();
}

bool isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (std::ranges::any_of(name, [](unsigned char c) { return c < ' ' || c == '\\'; })) return false;
    return name != ".." && !name.starts_with("../") && !name.ends_with("/..") &&
           name.find("/../") == std::string_view::npos;
}

std::string siblingName(std::string_view file, std::string_view name) {
    return std::string(file.substr(0, file.rfind('/') + 1)).append(name);
}

std::string readFileStart(const std::string& path, std::size_t limit) {
    return Shell::exists() ? Shell::current().files().store().readStart(path, limit) : disk::readStart(path, limit);
}

std::string hashName(std::string_view text) {
    return crypto::toHex(crypto::digest(text, kHashedNameBytes));
}

}
