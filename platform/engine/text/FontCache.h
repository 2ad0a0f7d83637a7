#pragma once

#include "engine/text/Typeface.h"

#include <map>

namespace platform {

struct Font;

/// Shares loaded fonts between labels.
class FontCache {
public:
    /// The system font stands in for one that is missing or damaged. Throws when there is no system font.
    Typeface& typeface(const Font& font);
    /// Drops the fonts that no label uses.
    void releaseUnused();

private:
    /// Null for a damaged font.
    Typeface* load(const std::string& fullPath, const Font& font);
    Typeface& systemTypeface();

    std::map<std::string, Owned<Typeface>> byFullPath_;
    Owned<Typeface> system_;
};

}
