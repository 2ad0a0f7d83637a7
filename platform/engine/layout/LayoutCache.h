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
    std::map<std::string, Owned<LayoutData>, std::less<>> entries_;
    int filesRevision_ = 0;
};

}
