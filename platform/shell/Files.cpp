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

/// Erases the entries whose names are `path` or lie below it, and says how many went.
template <class Map>
std::size_t eraseWithin(Map& map, std::string_view path) {
    std::size_t erased = 0;
    for (auto entry = map.lower_bound(path); entry != map.end() && entry->first.starts_with(path);) {
        if (isWithin(entry->first, path)) {
            entry = map.erase(entry);
            ++erased;
        } else {
            ++entry;
        }
    }
    return erased;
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
    // Only the meaning of names has changed, not the files.
    forgetLookups();
}

void Files::clearCache() {
    ++changes_;
    store_.changedElsewhere({});
    forgetLookups();
}

const std::string* Files::findRoot(std::string_view name) const {
    if (const auto known = found_.find(name); known != found_.end()) return known->second;

    const std::string* root = nullptr;
    const bool plain = isPlain(name);
    if (isAbsolute(name)) {
        if (store_.isFile(joined({}, name))) root = &kNoRoot;
    } else if (isSafeName(name)) {
        // The folders kept are named plainly, so that a change finds them.
        const std::string normal = plain ? std::string() : fs::path(name).lexically_normal().string();
        const std::string_view asked = plain ? name : std::string_view(normal);
        // The first folder spares a look for every name below it where a root lacks it; the name's own folder does
        // the same where a root has the first but not the rest, as most roots have for a machine's nested art.
        const auto first = asked.find('/');
        const auto last = asked.rfind('/');
        const auto* firstFolder = first == std::string_view::npos ? nullptr : &foldersOf(asked.substr(0, first));
        const auto* ownFolder = last == first ? nullptr : &foldersOf(asked.substr(0, last));
        for (std::size_t at = 0; at < searchPaths_.size() && !root; ++at) {
            if ((firstFolder && !(*firstFolder)[at]) || (ownFolder && !(*ownFolder)[at])) continue;
            if (store_.isFile(joined(searchPaths_[at], asked))) root = &searchPaths_[at];
        }
    }
    // Starting afresh changes no name's meaning, so the revision stays.
    if (found_.size() >= kMostKeptNames) {
        found_.clear();
        spelt_.clear();
        folders_.clear();
    }
    found_.emplace(name, root);
    if (!plain) spelt_.emplace_back(name);
    return root;
}

const std::string& Files::joined(std::string_view root, std::string_view name) const {
    joined_.assign(root);
    joined_.append(name);
    return joined_;
}

void Files::forget(std::string_view changedPath) {
    while (changedPath.size() > 1 && changedPath.ends_with('/'))
        changedPath.remove_suffix(1);
    ++changes_;
    store_.changedElsewhere(changedPath);
    if (!isAbsolute(changedPath) || !isPlain(changedPath)) return clearCache();
    // The names that reach the change through each search path.
    std::vector<std::string_view> below;
    for (const std::string& root : searchPaths_) {
        if (isWithin(std::string_view(root).substr(0, root.size() - 1), changedPath)) return clearCache();
        if (changedPath.starts_with(root)) below.push_back(changedPath.substr(root.size()));
    }
    std::size_t forgotten = eraseWithin(found_, changedPath);
    for (const std::string_view path : below) {
        forgotten += eraseWithin(found_, path);
        // A file written makes the folders on its way; a folder removed takes those below it.
        eraseWithin(folders_, path);
        for (auto cut = path.rfind('/'); cut != std::string_view::npos; cut = path.rfind('/', cut - 1)) {
            if (const auto folder = folders_.find(path.substr(0, cut)); folder != folders_.end())
                folders_.erase(folder);
            if (cut == 0) break;
        }
    }
    for (const std::string& name : spelt_)
        forgotten += found_.erase(name);
    spelt_.clear();
    if (forgotten > 0) ++revision_;
}

// A folder is asked of every search path at once, so that one look answers for all of them.
const std::vector<bool>& Files::foldersOf(std::string_view folder) const {
    auto known = folders_.find(folder);
    if (known == folders_.end()) {
        std::vector<bool> there;
        there.reserve(searchPaths_.size());
        for (const std::string& path : searchPaths_)
            there.push_back(store_.isFolder(joined(path, folder)));
        known = folders_.emplace(folder, std::move(there)).first;
    }
    return known->second;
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
