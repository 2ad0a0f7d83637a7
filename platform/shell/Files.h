#pragma once

#include "core/Value.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

struct FileSpan;
class PackStore;

/// Lets a map with text keys be searched without making a string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

/// Finds files by name along a search path, and changes files inside the profile.
///
/// Look-ups are cached, misses too. Changes made through this class keep the cache true; after any other change call
/// forget() with what changed, or clearCache(). An absolute name is taken as it is; a relative name with a ".." step is
/// never found.
class Files {
public:
    /// Files in the profile are kept in `store`, which must outlive this.
    Files(const std::string& appFolder, const std::string& profileFolder, PackStore& store);

    /// Both are absolute and end with "/".
    const std::string& appFolder() const { return appFolder_; }
    const std::string& writablePath() const { return writablePath_; }

    /// A relative folder lies under the app folder. Adding a folder again moves it only when `atFront` is set.
    void addSearchPath(std::string_view folder, bool atFront = false);
    /// Front to back; each is absolute and ends with "/".
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    /// Whether a regular file of that name is found.
    bool exists(std::string_view name) const;
    /// Empty when the file is not found.
    std::string fullPath(std::string_view name) const;
    /// The search path that holds the file; empty when none does.
    std::string rootOf(std::string_view name) const;
    /// The full path, ending with "/", of the first folder of that name; empty when there is none.
    std::string findFolder(std::string_view name) const;

    std::optional<std::string> read(std::string_view name) const;
    /// Absent when the file is missing, and, with a log line, when it is damaged.
    Value readPropertyList(std::string_view name) const;

    // These take a path under the writable path, absolute or relative to it, and refuse any other.
    // A failure is logged and answered with false.

    /// Makes the folders on the way. The file appears whole or not at all. `sameAs` may hold the same bytes.
    bool write(std::string_view path, std::string_view bytes, const FileSpan* sameAs = nullptr);
    bool createFolder(std::string_view path);
    /// Removes a file, or a folder with its contents. Removing what is not there succeeds.
    bool remove(std::string_view path);
    /// The absolute form of such a path; empty when it lies outside the profile or is the profile itself.
    std::string insideProfile(std::string_view path) const;

    /// The folder of the downloaded script pack, ending with "/"; made when missing.
    std::string createDownloadDir();

    void clearCache();
    /// Forgets only the names that a change of this file or folder, given by its absolute path, may have made untrue.
    void forget(std::string_view changedPath);
    /// Changes whenever a name may have come to mean another file.
    int revision() const { return revision_; }
    /// Changes whenever a file may have changed: more seldom than the revision, which search paths change too.
    int changes() const { return changes_; }

    PackStore& store() const { return store_; }

private:
    void forgetLookups() {
        found_.clear();
        spelt_.clear();
        folders_.clear();
        ++revision_;
    }
    const std::string* findRoot(std::string_view name) const;
    /// Whether each of searchPaths_ has that relative folder.
    const std::vector<bool>& foldersOf(std::string_view folder) const;
    /// `root` followed by `name`, in a buffer that is reused, so that a look-up makes no string.
    const std::string& joined(std::string_view root, std::string_view name) const;

    std::string appFolder_;
    std::string writablePath_;
    PackStore& store_;
    int revision_ = 0;
    int changes_ = 0;
    std::vector<std::string> searchPaths_;
    // Both are ordered, so that a change reaches the names below it as one range.
    /// Name to its entry of searchPaths_, or to null for a miss.
    mutable std::map<std::string, const std::string*, std::less<>> found_;
    /// The names in found_ spelt another way than plainly, which any change forgets.
    mutable std::vector<std::string> spelt_;
    /// For each relative folder that a look-up asked about, whether each of searchPaths_ has it.
    mutable std::map<std::string, std::vector<bool>, std::less<>> folders_;
    mutable std::string joined_;
};

/// The current shell's files.
Files& files();

/// Whether a name stays below the folder it is joined to: not empty or absolute, and without ".." steps, backslashes
/// or control characters.
bool isSafeName(std::string_view name);

/// `name` in the folder of `file`.
std::string siblingName(std::string_view file, std::string_view name);

/// At most the first `limit` bytes of the file at that absolute path, without `Files`, so on any thread; empty when
/// it cannot be read. It looks in the current shell's store.
std::string readFileStart(const std::string& path, std::size_t limit);

/// A stable file name for any text.
std::string hashName(std::string_view text);

}
