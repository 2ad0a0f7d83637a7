#pragma once

#include "engine/text/Typeface.h"

#include <map>

namespace platform {

struct Font;

/// Keeps every font that has been used, for as long as the engine lives; only their pixels come and go.
class FontCache {
public:
    /// The system font stands in for one that is missing or damaged. Throws when there is no system font.
    Typeface& typeface(const Font& font);
    void releasePixels();

private:
    /// Null for a damaged font.
    Typeface* load(const std::string& fullPath, const Font& font);
    Typeface& systemTypeface();

    std::map<std::string, std::unique_ptr<Typeface>> byFullPath_;
    Typeface* system_ = nullptr;
};

}
