#pragma once

#include "Model/Numbers.h"
#include "Prelude.h"

namespace casino {

/// The first five are in the order of their codes on the wire.
enum ThemeType {
    THEME_TYPE_NORMAL,
    /// Open at any level to a player who has played.
    THEME_TYPE_FEATURED,
    THEME_TYPE_SOON,
    /// Open like a featured one.
    THEME_TYPE_NEW,
    THEME_TYPE_MAITENANCE,
    /// Open to this player until its time runs out.
    THEME_TYPE_OPENTOYOU,
};

/// What the server says about one machine of the lobby or the VIP room.
struct ThemeRecord {
    /// Reads either form of an entry: the map, or the compact list of seven values. A `display_index` of `places`
    /// or more is a bad reply, and left unset.
    static ThemeRecord from(const Value& entry, int places = Value::kLargestInt);

    int theme_id = 0;
    /// The place in the ordinary list, from 0.
    std::optional<int> display_index;
    ThemeType state = THEME_TYPE_NORMAL;
    int need_level = 1;
    int super_stars = 0;
    std::optional<Coins> jackpot_total_coins;
    /// The pool's growth a second.
    std::optional<double> jackpot_step;
    /// How long an open-to-you machine stays open, in seconds from the arrival of the catalogue.
    double left_time = 0;
    bool high_limit = false;
    bool super_jackpot = false;
    bool progressive = false;
    bool special = false;
    /// Whether it may be played; decided whenever a tile of it is built.
    bool enable = false;
};

inline constexpr std::string_view OPENTOYOU_GAME_TYPE = "opentoyougame";

/// A game that the server offers in place of a tile: a roulette whose outcome it has already chosen.
struct IconGame {
    static constexpr int kSlots = 8;

    /// Nothing for a roulette whose result is none of its machines.
    static std::optional<IconGame> from(const Value& entry);

    bool isRoulette() const { return game_type == OPENTOYOU_GAME_TYPE; }
    int wonTheme() const { return roll_list[roll_result]; }

    Value game_id;
    std::string game_type;
    List<int> roll_list;
    int roll_result = 0;
};

}
