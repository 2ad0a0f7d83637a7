#include "DamagedPlay.h"

#include <fmt/core.h>

#include <algorithm>

namespace casino {
namespace {

using platform::Value;

/// A number that becomes a count, a step, an index or an amount is read within its range: one out of it is passed over
/// with a log line, nothing more is paid than the server paid, and the machine comes back to its spin button.
class DamagedThemeReplies : public DamagedPlay {};

constexpr int kVazerIzovire = 30038, kGoldWolf = 30022, kDoduzUdOrova = 40025, kVadavavoZezid = 30012,
              kCinderella = 10083, kZidErovaz = 9069, kZavuVaziZeza = 40002, kVivuvuZozaruv = 86, kZuridevEdo777 = 92,
              kKitty = 10022, kVaviRedavuzivi = 40016;

TEST_F(DamagedThemeReplies, CountsAndFlagsThatPickAStateStayWithinTheirRange) {
    for (const Damage& damage : {
             Damage{kVazerIzovire, "free_spins", R"({"trigger_freespin": 1000000001})"},
             Damage{kVazerIzovire, "free_spins", R"({"trigger_freespin": -1000000000})"},
             Damage{kVazerIzovire, "free_spins", R"({"trigger_freespin": 1000000001})", true, "enter_theme"},
             Damage{kVazerIzovire, "free_spins", R"({"win_double": 1000000000, "win_retrigger": 1000000000})"},
             Damage{kVazerIzovire, "free_spins", R"({"win_double": 1, "win_retrigger": 7})", true, "enter_theme"},
         })
        playDamaged(damage);
}

// A reel, a row or a multiple that lies off the board, or a product past the largest amount, is passed over.
TEST_F(DamagedThemeReplies, PlacesAndMultiplesOffTheBoardAreNotPlayed) {
    for (const Damage& damage : {
             Damage{kGoldWolf, "wild_multipliers", R"({"wild_multiples": [1e17, 1e17]})"},
             Damage{kGoldWolf, "wild_multipliers", R"({"wild_multiples": [-3, 0]})"},
             Damage{kGoldWolf, "wild_multipliers", R"({"wild_multiples": [2, 5]})", false},
             Damage{kDoduzUdOrova, "multiplier_wilds",
                    R"({"wild_multiples": [[0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0, 7],
                        [0, 0, 0, 5]]})"},
             Damage{kVadavavoZezid, "copy_two_reels",
                    R"({"theme_feature_data": {"key": 5, "col_list": [1000000000, 3]}})"},
             Damage{kVadavavoZezid, "copy_two_reels", R"({"theme_feature_data": {"key": 5, "col_list": [4, 2]}})"},
             Damage{kVadavavoZezid, "copy_two_reels", R"({"theme_feature_data": {"key": 5, "col_list": [3, 5]}})",
                    false},
             Damage{kZidErovaz, "turkey_cash", R"({"turkey_list": [7, 1000000000, -1, 0.5, 3]})"},
             Damage{kZidErovaz, "turkey_cash", R"({"theme_data": {"turkey_list": [2, 6, 3, 3, 3]}})", true,
                    "enter_theme"},
             Damage{kVaviRedavuzivi, "jackpot",
                    R"({"theme_jackpot_pool": 9e16, "theme_jackpot_multiplier": {"items": [1000000000]}})"},
             Damage{kVaviRedavuzivi, "jackpot", R"({"theme_jackpot_pool": 1e17})"},
             Damage{kZavuVaziZeza, "bonus",
                    R"({"bonus_game": {"multiples": [1e17], "left_multiples": [1, 2, 3, 4], "multiple": 1e17,
                        "items": [5, 10, 5, 20, 5], "left_items": [10, 20, 50], "bonus_value": 20}})"},
         })
        playDamaged(damage);
}

// A win of a feature that a damaged reply puts out of range is not shown as won.
TEST_F(DamagedThemeReplies, AmountsOutOfRangeAreNotShownAsWon) {
    for (const Damage& damage : {
             Damage{kVivuvuZozaruv, "wild_open", R"({"theme_feature_data": 1e17})"},
             Damage{kVivuvuZozaruv, "wild_open", R"({"theme_feature_data": -1000000})"},
             Damage{kZuridevEdo777, "board_symbol", R"({"origin_win": 1e17})"},
             Damage{kZuridevEdo777, "board_symbol", R"({"origin_win": -1e17})"},
             Damage{kKitty, R"({"place": "3 b reels 2-4", "win": 0,
                                "bonus": {"count": 1, "items": [1e17], "left_items": [5], "pays": 0}})",
                    "{}"},
         })
        playDamaged(damage);
}

// A slipper's coins out of range count as none: the bonus reports the rest times the multiplier.
TEST_F(DamagedThemeReplies, ASlippersDamagedCoinsCountAsNone) {
    game.enter(kCinderella);
    game.force(tools::json(R"({"win": 0, "place": "3 b line",
                               "bonus": {"count": 3, "items": [-1e17, "multiple", 200, 300], "pays": 1000}})"));
    game.spin();
    game.waitFor("button");
    game.wait(3.5);
    game.tap("button");
    game.wait(0.5);
    for (int slipper = 1; slipper <= 4; ++slipper) {
        game.tap(fmt::format("di/click_{}", slipper));
        game.wait(1.1);
    }
    const Value reports = game.sent("collect_bonus_game_coins");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[1]["bonus_game_coins"], 1000);
    EXPECT_TRUE(std::any_of(game.log().begin(), game.log().end(),
                            [](const std::string& line) { return line.find("bad reply") != std::string::npos; }));
    game.playOut();
    EXPECT_TRUE(game.atRest());
}

}
}
