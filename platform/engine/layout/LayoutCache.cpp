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
    auto bytes = files().read(path);
    if (!bytes) {
        reportMissing(path);
        return nullptr;
    }
    auto entry = entries_.find(path);
    if (entry == entries_.end() || entry->second.bytes != *bytes) {
        Owned<LayoutData> data = readLayout(*bytes, path);
        if (!data) return nullptr;
        if (entries_.size() >= kMaxEntries) entries_.clear();
        entry = entries_.insert_or_assign(std::string(path), Entry{std::move(*bytes), std::move(data)}).first;
    }
    return Owned<LayoutData>(entry->second.data.get());
}

}
