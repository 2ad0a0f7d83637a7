#pragma once

#include "core/Object.h"

#include <map>
#include <string>
#include <string_view>

namespace platform {

struct LayoutData;

/// Spares the parsing of layouts and clips that are loaded again and again.
class LayoutCache {
public:
    /// None when the file is missing, which is reported, or damaged.
    Owned<LayoutData> load(std::string_view path);

private:
    struct Entry {
        /// Compared at each load, because a new pack may replace the file.
        std::string bytes;
        Owned<LayoutData> data;
    };

    std::map<std::string, Entry, std::less<>> entries_;
};

}
