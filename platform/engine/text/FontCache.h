#pragma once

#include "engine/text/Typeface.h"

#include <map>
#include <memory>
#include <vector>

namespace platform {

class Atlas;
class DecodeQueue;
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
    FontCache();
    ~FontCache();

    /// Before a frame is drawn: makes and uploads the glyphs that the watched labels will draw, at the sizes that
    /// their place in the world gives them with this many pixels to a design unit. In a frame of play they are
    /// rendered on a thread of their own, and uploaded in the first frame after they have come.
    void prepareGlyphs(Atlas& atlas, Vec2 pixelScale);
    /// After the frame is drawn.
    void endFrame();

private:
    /// Null for a damaged font.
    Typeface* load(const std::string& fullPath, const Font& font);
    Typeface& systemTypeface();
    void forgetLeftLabels();

    /// Outlives the fonts, whose glyphs it may still be rendering.
    std::unique_ptr<DecodeQueue> worker_;
    std::map<std::string, Owned<Typeface>> byFullPath_;
    Owned<Typeface> system_;
    static constexpr std::size_t kFewLabels = 64;

    std::vector<Ref<Label>> labels_;
    std::size_t labelsKept_ = kFewLabels;
    /// Changes when glyphs that labels have prepared may have gone.
    std::int64_t round_ = 0;
    std::int64_t atlasRevision_ = -1;
    /// Frames of play drawn.
    std::int64_t liveFrames_ = 0;
};

}
