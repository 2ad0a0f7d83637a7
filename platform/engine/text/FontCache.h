#pragma once

#include "engine/text/Typeface.h"

#include <map>
#include <vector>

namespace platform {

class Atlas;
class Label;
struct Font;

/// Shares loaded fonts between labels.
class FontCache {
public:
    /// The system font stands in for one that is missing or damaged. Throws when there is no system font.
    Typeface& typeface(const Font& font);
    /// Drops the fonts that no label uses.
    void releaseUnused();

    /// A label in the running scene, whose glyphs are to be ready before the frames that draw them.
    void watch(Label& label);
    /// Before a frame is drawn: makes and uploads the glyphs that the watched labels will draw, at the sizes that
    /// their place in the world gives them with this many pixels to a design unit.
    void prepareGlyphs(Atlas& atlas, Vec2 pixelScale);

private:
    /// Null for a damaged font.
    Typeface* load(const std::string& fullPath, const Font& font);
    Typeface& systemTypeface();
    void forgetLeftLabels();

    std::map<std::string, Owned<Typeface>> byFullPath_;
    Owned<Typeface> system_;
    static constexpr std::size_t kFewLabels = 64;

    std::vector<Ref<Label>> labels_;
    std::size_t labelsKept_ = kFewLabels;
    /// Changes when glyphs that labels have prepared may have gone.
    std::int64_t round_ = 0;
    std::int64_t atlasRevision_ = -1;
};

}
