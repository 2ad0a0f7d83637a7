/*
 * Places a lightning clip on the footer, at a position looked up by cell and mirrored for reels
 * that have no entry of their own.
 */
#include "Themes_free/features/CollectBolt.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Footer.h"

namespace casino {

namespace {

constexpr double kMirrorX = 644.5;
constexpr int kBoltZ = 100;

}

Ref<Clip> strikeBolt(Theme& theme, std::string_view clip, const CollectBolts& bolts, CellPos pos,
                     std::string_view sound) {
    // With five reels, reel 5 reads the entry of reel 6 - 5 = 1, and reel 4 that of reel 2.
    const bool mirrored = !bolts.has(pos.col);
    const CollectBolt& bolt = bolts[mirrored ? theme.col + 1 - pos.col : pos.col][pos.row];
    const double side = mirrored ? -1 : 1;
    // Mirroring works in art units, so it comes before the scaling: x 600 becomes 689.
    const Vec2 place = onScreen(Vec2{kMirrorX + side * (bolt.x - kMirrorX), bolt.y} * kArtScale);

    Footer& footer = *theme.ctl->footer;
    auto lightning = addThemeClip(theme, footer, clip, {.position = pointIn(footer, theme, place), .z = kBoltZ});
    lightning->setScale(side * bolt.scale * kArtScale, bolt.scale * kArtScale);
    lightning->setRotation(side * bolt.rotation);
    theme.playMusic(fmt::format("{}{}", sound, rng().between(1, 2)));
    return lightning;
}

}
