/*
 * Turns respin keys into their worth, and builds the amounts, particles and resource paths that
 * the machine's classes share; it keeps no state.
 */
#include "Themes_free/RivozoVuRa/RivozoVuRa.h"

#include "Utils/NumberText.h"

namespace casino::rivozo_vu_ra {
namespace {

constexpr int kFirstValueKey = 9, kFirstJackpotKey = 24, kLastKey = 26;
constexpr std::array<int, kFirstJackpotKey - kFirstValueKey> kValueMultiples{1,  2,  3,  4,  5,  10, 15, 20,
                                                                             25, 30, 40, 50, 60, 80, 100};
constexpr Coins kShortFrom = 1'000'000'000;

}

// Key 9 is worth 1, key 14 is 10 and key 23 is 100. Keys above 26 give nothing, like those below
// 9.
std::optional<RespinWorth> respinSymbolValue(int key) {
    if (key < kFirstValueKey || key > kLastKey) return std::nullopt;
    if (key < kFirstJackpotKey) return RespinWorth{.multiple = kValueMultiples[key - kFirstValueKey]};
    // "j1" is the mini, "j3" the major.
    const int digit = key - kFirstJackpotKey + 1;
    // Digits count up while tiers count down: key 24 has digit 1 and tier 4, key 26 has digit 3
    // and tier 2. Tier 1, the grand, has no key.
    return RespinWorth{.tier = static_cast<JackpotTier>(kTiers + 1 - digit)};
}

Ref<Particles> addThemeParticle(NodeArg parent, std::string_view file, Vec2 position, int z, double scale) {
    return parent->add<Particles>({.position = position, .scale = scale, .z = z}, file);
}

std::string formatBonusCoins(Coins coins) {
    // Exactly a billion is still written in full.
    return coins > kShortFrom ? FONTS::format(coins) : FONTS::formatFull(coins);
}

std::string themeResPath(std::string_view name, std::string_view kind) {
    // The kind names both the folder and the file, so the path ends in spine/name/spine, without
    // an ending.
    if (kind == "spine") return fmt::format("theme_resource/theme{}/{}/{}/{}", kThemeId, kind, name, kind);
    if (kind == "lizi") return fmt::format("theme_resource/theme{}/{}/{}.plist", kThemeId, kind, name);
    return fmt::format("theme_resource/theme{}/{}.{}", kThemeId, name, kind);
}

}
