/*
 * Turns the machine's raw counts, steps, fractions and amounts into what its displays need: a
 * stage, a page, an x position, a resource path or a label. The functions keep no state and don't
 * call one another.
 */
#include "Themes_free/Vovavod/Vovavod.h"

#include "Utils/NumberText.h"

#include <array>
#include <cmath>

namespace casino::vovavod {
namespace {

constexpr std::array<int, 4> kCoinThresholds{4, 7, 13, 15};
constexpr std::array<int, 22> kMilestones{4,  9,  12, 18, 22, 27, 30, 37, 41, 46, 49,
                                          55, 59, 62, 69, 73, 78, 82, 87, 90, 93, 99};
constexpr Coins kShortFrom = 1'000'000'000;
constexpr Coins kSectorShortFrom = 999;
constexpr double kFillWidth = 926, kFillEmpty = -410;

}

// The first threshold above the count wins, so reaching one moves on: 3 coins give stage 1 with
// threshold 4, 4 coins give stage 2 with threshold 7. From 15 on, the last stage keeps threshold
// 15.
CoinStage getValueByCount(int count) {
    for (int index = 0; index < std::ssize(kCoinThresholds); ++index)
        if (count < kCoinThresholds[index]) return {.stage = index + 1, .threshold = kCoinThresholds[index]};
    return {.stage = kLastCoinStage, .threshold = kCoinThresholds.back()};
}

std::string getVovavodPath(std::string_view name, std::string_view kind) {
    if (kind == "spine") return fmt::format("theme_resource/theme{}/{}/{}/{}", kThemeId, kind, name, kind);
    if (kind == "lizi") return fmt::format("theme_resource/theme{}/{}/{}.plist", kThemeId, kind, name);
    return fmt::format("theme_resource/theme{}/{}.{}", kThemeId, name, kind);
}

std::string formatVovavodCoins(Coins coins) {
    return coins > kShortFrom ? FONTS::format(coins) : FONTS::formatFull(coins);
}

// Rounds up: steps 1 to 5 give page 1, and step 6 gives (6 + 4) / 5 = 2. Step 0 would give 0 and
// is lifted to 1.
int pageOfStep(int step) {
    return std::max(1, (step + kStagesPerPage - 1) / kStagesPerPage);
}

bool isMilestone(int stage) {
    return std::ranges::find(kMilestones, stage) != kMilestones.end();
}

double fillX(double fraction) {
    return kFillWidth * std::clamp(fraction, 0.0, 1.0) + kFillEmpty;
}

// The clamp keeps the index inside the table: 0 is read as buff 1, and 9 as buff 3.
int buffVariant(int buff) {
    static constexpr std::array<int, 3> kVariants{1, 3, 2};
    return kVariants[std::clamp(buff, 1, 3) - 1];
}

std::string sectorText(Coins amount) {
    return amount > kSectorShortFrom ? FONTS::format3(amount) : FONTS::formatFull(amount);
}

std::optional<std::string> threeWheelLabel(int itemType, Coins amount) {
    const std::string digits = quor::threeDigitStr(amount);
    switch (itemType) {
    case 1:
    case 4: return std::nullopt;
    case 5: return digits + "Z";
    case 6: return digits + "J";
    case 7: return digits + "F";
    default: return digits;
    }
}

}
