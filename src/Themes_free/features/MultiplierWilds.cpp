/*
 * Adds three wild keys to the machine's scan, then plays a clip on each wild that a win display
 * draws. The drawn wilds raise a shared maximum, which a delayed call turns into one sound and
 * clears.
 */
#include "Themes_free/features/MultiplierWilds.h"

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/CellEffect.h"

#include <fmt/core.h>

namespace casino {

namespace {

struct Wild {
    std::string_view key;
    int multiple;
    std::string_view sound;
};

constexpr Wild kWilds[] = {{"w", 2, "w1"}, {"v", 5, "w2"}, {"u", 10, "w3"}};
/// By then the display has drawn its first step.
constexpr double kSoundDelay = 0.01;

}

MultiplierWilds::MultiplierWilds(Theme& owner) : ThemeFeature(owner) {
    for (const Wild& wild : kWilds)
        theme.scanRules.wilds.insert(wild.key);
    theme.lineWildsSound = false;
}

const SymbolSet& MultiplierWilds::keys() const {
    return theme.scanRules.wilds;
}

void MultiplierWilds::beforeDrawAnimate() {
    lineMaxWild = 0;
    // The delay lets runWildAction see the first step's wilds before the maximum is read: "w" and
    // "u" together leave 10, so "w3" plays.
    theme.after(kSoundDelay, [this] { playWildMusic(); });
}

void MultiplierWilds::setItemList(const SymbolMatrix& kept, bool) {
    theme.rescan(kept);
}

void MultiplierWilds::runWildAction(CellPos pos, const WinShow&) {
    for (const Wild& wild : kWilds) {
        if (theme.retCell(pos)->key != wild.key) continue;
        lineMaxWild = std::max(lineMaxWild, wild.multiple);
        // Only the braces are filled here, so a multiple of 5 gives "wild_5/%d.png".
        playCellEffect(theme, pos,
                       {.pattern = fmt::format("wild_{}/%d.png", wild.multiple), .pause = 3, .below = Copy::BigRun});
    }
}

void MultiplierWilds::playWildMusic() {
    // A maximum of 0 matches no entry, so a display that opens without wilds stays silent.
    for (const Wild& wild : kWilds)
        if (wild.multiple == lineMaxWild) theme.playMusic(wild.sound, true);
    lineMaxWild = 0;
}

}
