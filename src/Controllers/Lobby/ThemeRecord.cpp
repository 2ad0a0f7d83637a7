/*
 * Turns the server's entries for machines and icon games into typed records. A compact list is
 * first given field names, so ThemeRecord::from reads both forms through the same path, and
 * missing or unusable values fall back to defaults or stay unset.
 */
#include "Controllers/Lobby/ThemeRecord.h"

namespace casino {
namespace {

constexpr int kMostStars = 3;

constexpr int kNotGiven = -1;
/// By `ThemeType`.
constexpr std::string_view kStateTexts[] = {"normal", "featured", "comming soon", "new", "maitenance", "opentoyou"};
constexpr std::string_view kCompactFields[] = {"theme_id",    "display_index",       "state",     "need_level",
                                               "super_stars", "jackpot_total_coins", "high_limit"};

Value withNames(const Value& compact) {
    Value named = Value::map();
    int slot = 0;
    // Slots count from 1, and a slot of -1 is left out so that the field's default applies. The
    // list 40, -1, 3, 12, ... gives theme_id 40, no display_index, state code 3 and need_level 12.
    for (std::string_view field : kCompactFields)
        if (const Value value = compact[++slot]; value != kNotGiven) named.set(field, value);

    // The code is replaced by its text because stateOf compares texts: 3 becomes "new". A code
    // outside 0 to 4 leaves the state out, which makes the machine normal.
    const int code = named.take("state").asInt(kNotGiven);
    if (code >= THEME_TYPE_NORMAL && code <= THEME_TYPE_MAITENANCE) named.set("state", kStateTexts[code]);
    return named;
}

/// A pool's growth a second: from nothing up to the largest amount, so that what it adds stays an amount.
std::optional<double> poolStep(const Value& value) {
    // A missing step is ordinary and passes without a warning; a negative, oversized or
    // non-numeric one is logged and dropped.
    if (value.isAbsent()) return std::nullopt;
    const std::optional<double> step = value.optDouble();
    if (step && *step >= 0 && *step < static_cast<double>(Value::kLargestAmount)) return step;
    logLine(LogLevel::Warning, fmt::format("bad reply: jackpot_step is {:.40}", value.toJson()));
    return std::nullopt;
}

ThemeType stateOf(const Value& text) {
    for (int state : range(THEME_TYPE_NORMAL, THEME_TYPE_OPENTOYOU))
        if (text == kStateTexts[state]) return static_cast<ThemeType>(state);
    return THEME_TYPE_NORMAL;
}

}

// With 20 places, the accepted display indices are 0 to 19. Stars are limited to 0 to 3, so 5 is
// stored as 3.
ThemeRecord ThemeRecord::from(const Value& entry, int places) {
    const Value fields = entry.isList() ? withNames(entry) : entry;
    return {.theme_id = fields["theme_id"].asInt(),
            .display_index = replyInt(fields["display_index"], 0, places - 1, "display_index"),
            .state = stateOf(fields["state"]),
            .need_level = fields["need_level"].asInt(1),
            .super_stars = std::clamp(fields["super_stars"].asInt(), 0, kMostStars),
            .jackpot_total_coins = replyCoins(fields["jackpot_total_coins"], "jackpot_total_coins"),
            .jackpot_step = poolStep(fields["jackpot_step"]),
            .left_time = fields["left_time"].asDouble(),
            .high_limit = static_cast<bool>(fields["high_limit"]),
            .super_jackpot = static_cast<bool>(fields["super_jackpot"]),
            .progressive = static_cast<bool>(fields["progressive"]),
            .special = static_cast<bool>(fields["special"])};
}

std::optional<IconGame> IconGame::from(const Value& entry) {
    IconGame game{.game_id = entry["game_id"],
                  .game_type = entry["game_type"].asText(),
                  .roll_result = entry["roll_result"].asInt()};
    const Value machines = entry["roll_list"];
    for (int slot : range(1, std::min(machines.size(), kSlots)))
        game.roll_list.push(machines[slot].asInt());
    // wonTheme() indexes the list with the result unchecked, so a roulette must pass this test
    // before it becomes an IconGame. Other game types aren't tested.
    if (game.isRoulette() && !game.roll_list.has(game.roll_result)) return std::nullopt;
    return game;
}

}
