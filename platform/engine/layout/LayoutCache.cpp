#include "engine/layout/LayoutCache.h"

#include "core/Runtime.h"
#include "engine/layout/LayoutData.h"
#include "shell/Files.h"

namespace platform {

namespace {

/// Enough for the lobby and one machine. Nodes keep their own hold, so starting afresh harms nothing.
constexpr std::size_t kMaxEntries = 128;

}

Owned<LayoutData> LayoutCache::load(std::string_view path) {
    // A new pack may have replaced any file.
    if (std::exchange(filesRevision_, files().revision()) != files().revision()) entries_.clear();
    if (const auto entry = entries_.find(path); entry != entries_.end()) return Owned<LayoutData>(entry->second.get());

    const auto bytes = files().read(path);
    if (!bytes) reportMissing(path);
    Owned<LayoutData> data = bytes ? readLayout(*bytes, path) : nullptr;
    if (!data) return nullptr;
    if (entries_.size() >= kMaxEntries) entries_.clear();
    entries_.emplace(path, Owned<LayoutData>(data.get()));
    return data;
}

}
