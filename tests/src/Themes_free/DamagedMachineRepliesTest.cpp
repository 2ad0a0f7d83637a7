#include "DamagedPlay.h"

#include <fmt/core.h>

namespace casino {
namespace {

/// A number that becomes a column, a row, a picture, a multiple or an amount is read within its range: one out of it is
/// passed over with a log line, nothing more is paid than the server paid, and the machine comes back to its spin
/// button.
class DamagedMachineReplies : public DamagedPlay {};

constexpr int kGreatBolt = 30017, kNewYear = 10050, kZoziVeru = 40010, kCrazyMoney = 30043, kZevarOrod = 20047,
              kFuFuII = 50002, kClassicSlots = 40060, kDavarOroz = 40055, kJackpotIceFire = 40039,
              kRazOzoVuVuvOzizi = 30026, kVaviRedavuzivi = 40016, kDurEvezuzuza = 93, kDerirEzerore = 40013,
              kGreeceTwo = 10001, kDavodOvovora = 40051, kFlower = 40015, kFrozen = 9064, kDazevurOdid = 40045,
              kVeruvUrezo = 40042, kRiveduduVevuDevu = 40072, kRereZeviv = 10072, kRivozoVuRa = 40058,
              kRavoReDazuv = 40001;

TEST_F(DamagedMachineReplies, TheDogsStrikeOnlyColumnsAndRowsOfTheBoard) {
    for (const Damage& damage : {
             Damage{kGreatBolt, "dog_strike", R"({"theme_feature_data": [[1000000000, 1, [1, 2]]]})"},
             Damage{kGreatBolt, "dog_strike", R"({"theme_feature_data": [[-1, 1, [1]], [2, 1, [1]]]})"},
             Damage{kGreatBolt, "dog_strike", R"({"theme_feature_data": [[2, 2147483647, [1]]]})"},
             Damage{kGreatBolt, "dog_strike", R"({"theme_feature_data": [[3, 1, [1000000000, -1000000000, 2]]]})"},
             Damage{kGreatBolt, "dog_strike", R"({"theme_feature_data": [[3, 1, [1]], [3, 2, [2]]]})", false},
             Damage{kGreatBolt, "bonus", R"({"theme_bonus_game": {"bet": 1e17, "cnt": 4000, "mul": 20, "pool": 5}})"},
             Damage{kGreatBolt, "bonus", R"({"theme_bonus_game": {"bet": 5, "cnt": 80, "mul": 2, "pool": -1e17}})"},
         })
        playDamaged(damage);
}

TEST_F(DamagedMachineReplies, CellsAndWheelStopsOffTheBoardAreNotPlayed) {
    for (const Damage& damage : {
             Damage{kZoziVeru, "surprise", R"({"wizard_surprise": [[1000000000, 0], [2, -1]]})"},
             Damage{kDurEvezuzuza, "gift", R"({"fly_wild_list": [[1000000000, 1], [2, -1000000000]]})"},
             Damage{kDerirEzerore, "win", R"({"win_pos_list": [[1000000000, 1], [1, 1]]})"},
             Damage{kCrazyMoney, "bonus",
                    R"({"bonus_game": {"game_type": 1, "items": [1000000000], "bonus_value": 5}})"},
             Damage{kNewYear, "respin", R"({"theme_tiger_king_win_items": [[[1000000000, 1, 0], [1, -1, 0]], []]})"},
         })
        playDamaged(damage);
}

// A meter's stages count up from where the one before ends; a stage with a damaged count is passed over, and without
// stages there is no meter. A map's step that names no stop leaves the map where it stood.
TEST_F(DamagedMachineReplies, AMetersStagesAndStepsAreCountedWithinRange) {
    for (const Damage& damage : {
             Damage{kGreeceTwo, "bonus", R"({"theme_jackpot_items": [[4, 3], [3, 4], [2, -1000]]})", true,
                    "enter_theme"},
             Damage{kGreeceTwo, "bonus", R"({"theme_jackpot_items": [[4, 1e12], [3, 1000000000], [2, 1000000000]]})",
                    true, "enter_theme"},
             Damage{kGreeceTwo, "bonus", R"({"theme_jackpot_items": [[4, 0]]})", true, "enter_theme"},
             Damage{kDavodOvovora, "free_spins", R"({"theme_data": {"rank": 1000, "cur_progress": 1, "goal": 10}})",
                    true, "enter_theme"},
             Damage{kDavodOvovora, "ladder", R"({"theme_data": {"rank": -5, "cur_progress": 10, "goal": 10}})"},
         })
        playDamaged(damage);
}

// Amounts that a machine works out from a reply's numbers stay within the largest amount: a jackpot that grows by a
// share of the bet each spin, an envelope's halves of the bet.
TEST_F(DamagedMachineReplies, AmountsWorkedOutOfRepliesAreBounded) {
    for (const Damage& damage : {
             Damage{kZevarOrod, "lose",
                    R"({"theme_data": {"jackpot_pool_list": [1, 1, 1, 1, 1, 1, 1, 1, 1, 1],
                        "jackpot_add_mul_list": [1e17, 1e17, 1e17, 1e17, 1e17, 1e17, 1e17, 1e17, 1e17, 1e17]}})",
                    false, "enter_theme", true},
             Damage{kFuFuII, "envelopes",
                    R"({"bonus_game": {"game_type": 2, "items": [{"type": 1, "value": 1e16}], "left_items": [],
                        "init_pick": 1, "init_mul": 1, "bet": 1e16, "bonus_value": 5}})",
                    false},
         })
        playDamaged(damage);
}

TEST_F(DamagedMachineReplies, AmountsOutOfRangeAreNotPaid) {
    for (const Damage& damage : {
             Damage{kZoziVeru, "coins", R"({"wizard_coins": -1000})"},
             Damage{kZoziVeru, "coins", R"({"wizard_coins": 1e17})"},
             Damage{kCrazyMoney, "bonus", R"({"bonus_game": {"game_type": 1, "items": [3], "bonus_value": -1e17}})"},
             Damage{kClassicSlots, "big_jackpot", R"({"theme_jackpot_coins": 1e17})"},
             Damage{kClassicSlots, "jackpot", R"({"theme_jackpot_coins": -1e17})"},
             Damage{kClassicSlots, "jackpot", R"({"theme_jackpot_pool": [1, -1e17, 1e17]})"},
             Damage{kDavarOroz, "jackpot", R"({"theme_jackpot_coins": 1e17})"},
             Damage{kDavarOroz, "small_jackpot", R"({"theme_jackpot_coins": -1})"},
             Damage{kJackpotIceFire, "fire_jackpot", R"({"theme_jackpot_coins_fire": 1e17})"},
             Damage{kJackpotIceFire, "few_jackpots", R"({"theme_jackpot_coins_fire": -1e17})"},
             Damage{kRazOzoVuVuvOzizi, "bonus_prize", R"({"theme_bonus_game": 1e17})"},
             Damage{kVaviRedavuzivi, "jackpot", R"({"theme_jackpot_coins": 1e17})"},
             Damage{kFuFuII, "cash_respin", R"({"respin_all_win": 1e17})"},
             Damage{kDavarOroz, "classic", R"({"bonus_game": {"price_list": [[], [1e17], [], [6, -1e17], []]}})"},
             Damage{kFlower, "bonus_coins", R"({"bonus_game": {"coins_list": [1e17, -1e17, 1e17, -1, 1e17, 1e17]}})"},
             Damage{kRereZeviv, "bonus", R"({"bonus_game": {"values": [1e17, -1e17, 1e17, 1e17, 1e17, 1e17]}})"},
             Damage{kRiveduduVevuDevu, "box_pick", R"({"bonus_game": {"items": [1e17, -1e17, 1e12]}})"},
             Damage{kRavoReDazuv, "bonus", R"({"bonus_game": {"win": -1e17}})"},
         })
        playDamaged(damage);
}

// The cash board's lesser jackpots are 100, 50 and 20 times its bet: a damaged bet shows them as nothing, and a
// damaged pool adds nothing to the grand.
TEST_F(DamagedMachineReplies, ACashBoardsDamagedBetShowsItsJackpotsAsNothing) {
    for (const char* bet : {"1e17", "-1e17"}) {
        game.patch("enter_theme", tools::json(R"({"theme_jackpot_pool": -1e17})"));
        game.patch("batch_spin", tools::json(fmt::format(R"({{"bonus_game": {{"bet": {}}}}})", bet)));
        game.enter(kRivozoVuRa);
        game.force("cash_board");
        game.spin();
        game.waitFor("btn_start", 30);
        for (const char* tier : {"topBar/major", "topBar/minor", "topBar/mini"})
            EXPECT_EQ(game.text(tier), "0.00") << bet << " " << tier;
        EXPECT_EQ(game.text("topBar/grand").find('-'), std::string::npos) << game.text("topBar/grand");
        game.leave();
    }
}

// The wheel's prizes are shown and flown to the balance only as amounts.
TEST_F(DamagedMachineReplies, AWheelsPrizeOutOfRangeIsNotShown) {
    const auto logged = static_cast<std::ptrdiff_t>(game.log().size());
    game.enter(kJackpotIceFire);
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_fire", 40);
    game.wait(1);
    game.patch("theme_fs_cmd", tools::json(R"({"bonus_item_list": [5, 6], "bonus_win_list": [1e17]})"));
    game.tap("btn_fire");
    game.waitFor("spin_main", 20);
    game.wait(1);
    game.tap("spin_main");
    game.wait(15);
    game.playOut(300);
    EXPECT_TRUE(game.atRest());
    EXPECT_LE(game.coins(), game.account().coins());
    EXPECT_TRUE(std::any_of(game.log().begin() + logged, game.log().end(), [](const std::string& line) {
        return line.find("bad reply: wheel prize") != std::string::npos;
    }));
}

// A jackpot's pool that a reply carries is shown only as an amount: one out of range shows as nothing.
TEST_F(DamagedMachineReplies, PoolsOutOfRangeShowAsNothing) {
    for (const Damage& damage : {
             Damage{kJackpotIceFire, "few_jackpots",
                    R"({"theme_jackpot_pool": [-1e17, 1e17, 1, 1, 1, 1, 1, 1, 1, 1]})"},
             Damage{kFlower, "spread", R"({"theme_jackpot_pool": [-1e17, 1e17, 3, 4]})"},
             Damage{kFrozen, "ice_break", R"({"ice_jackpot_pool": -1e17})"},
             Damage{kDazevurOdid, "lanterns", R"({"theme_jackpot_pool": -1e17})"},
             Damage{kDazevurOdid, "lantern_pick", R"({"bonus_game": {"theme_jackpot_pool": -1e17}})"},
             Damage{kVeruvUrezo, "daisies", R"({"theme_jackpot_pool": 1e17})"},
             Damage{kRiveduduVevuDevu, "coins", R"({"theme_data": {"theme_jackpot_pool": -1e17}})"},
         })
        playDamaged(damage);
}

// A bet that a reply carries is multiplied by the lines or a multiple only once it is read as an amount.
TEST_F(DamagedMachineReplies, BetsAreReadAsAmountsBeforeTheyAreMultiplied) {
    for (const Damage& damage : {
             Damage{kDavarOroz, "classic", R"({"bonus_game": {"bet": -1e17}})"},
             Damage{kDavarOroz, "classic", R"({"bonus_game": {"bet": 1e17}})"},
             Damage{kDurEvezuzuza, "gift", R"({"theme_data": {"collect_total_bet": -1e17}})", true, "enter_theme"},
         })
        playDamaged(damage);
}

}
}
