#include "engine/layout/LayoutCache.h"

#include "core/Runtime.h"
#include "engine/layout/LayoutData.h"
#include "shell/Files.h"

#include <functional>
#include <unordered_map>

namespace platform {

namespace {

/// Enough for the lobby and one machine. Nodes keep their own hold, so starting afresh harms nothing.
constexpr std::size_t kMaxEntries = 128;

/// A parsed file, known by its bytes.
struct Parsed {
    std::size_t size = 0;
    std::size_t hash = 0;
    Owned<LayoutData> data;
};

/// What this thread has parsed, whichever engine asked: an engine started again (a world restarting its client)
/// finds its files parsed already. A file counts as the same only while its bytes are, so a changed file is read
/// again. Per thread, since holds are not shared between threads.
std::unordered_map<std::string, Parsed, std::hash<std::string>>& parsedFiles() {
    thread_local std::unordered_map<std::string, Parsed, std::hash<std::string>> parsed;
    return parsed;
}

Owned<LayoutData> parse(std::string_view bytes, std::string_view path) {
    const std::size_t hash = std::hash<std::string_view>{}(bytes);
    auto& parsed = parsedFiles();
    const std::string key(path);
    if (const auto entry = parsed.find(key);
        entry != parsed.end() && entry->second.size == bytes.size() && entry->second.hash == hash)
        return Owned<LayoutData>(entry->second.data.get());

    Owned<LayoutData> data = readLayout(bytes, path);
    if (!data) return nullptr;
    if (parsed.size() >= kMaxEntries) parsed.clear();
    parsed.insert_or_assign(key, Parsed{bytes.size(), hash, Owned<LayoutData>(data.get())});
    return data;
}

}

Owned<LayoutData> LayoutCache::load(std::string_view path) {
    // A new pack may have replaced any file. What earlier engines left goes too, so that one engine never keeps
    // more alive than its own entries.
    if (std::exchange(filesRevision_, files().revision()) != files().revision() && !entries_.empty()) {
        entries_.clear();
        parsedFiles().clear();
    }
    if (const auto entry = entries_.find(path); entry != entries_.end()) return Owned<LayoutData>(entry->second.get());

    const auto bytes = files().read(path);
    if (!bytes) reportMissing(path);
    Owned<LayoutData> data = bytes ? parse(*bytes, path) : nullptr;
    if (!data) return nullptr;
    if (entries_.size() >= kMaxEntries) {
        entries_.clear();
        parsedFiles().clear();
    }
    entries_.emplace(path, Owned<LayoutData>(data.get()));
    return data;
}

}
