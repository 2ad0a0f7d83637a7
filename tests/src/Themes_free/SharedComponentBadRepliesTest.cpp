#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/FieldPick.h"
#include "Themes_free/features/JackpotBoxPick.h"
#include "Themes_free/features/LevelPick.h"
#include "Themes_free/features/RevealPick.h"
#include "Themes_free/features/StepPick.h"
#include "Utils/NumberText.h"
#include "engine/Label.h"
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using tools::json;

constexpr int kRedEzedor = 9056, kGorilla = 40072, kZidedav = 40021, kDuZovo = 30018, kCrazyMoney = 30043,
              kZoziVeru = 40010, kPot = 30032, kClassicDavod = 40051, kLuckyZevevuz = 10087, kRivozoVuRa = 40058,
              kDoduzUdOrova2 = 30033, kOlympus = 30016;

// The bar's fill and its timeline's frame follow the share of the target collected, which a damaged count or target
// must not carry past a full bar or below an empty one.
TEST(SharedComponentNumbers, TheJackpotBarFillsFromNothingToFullWhateverTheCounts) {
    const struct {
        JackpotCollection collection;
        double percent;
    } cases[] = {{{.max = 40, .now = 10}, 25},
                 {{.max = 1, .now = 1'000'000'000}, 100},
                 {{.max = 40, .now = -1'000'000'000}, 0},
                 {{.max = -1'000'000'000, .now = 5}, 0},
                 {{.max = 0, .now = 5}, 0}};
    for (const auto& [collection, percent] : cases)
        EXPECT_DOUBLE_EQ(collection.percent(), percent) << collection.max << " " << collection.now;
}

// A reveal pick's prize, bet and win are coins, and its outcomes coins, steps or picks: a damaged one pays and adds
// nothing, and no count of picks goes past the largest number a reply may carry.
TEST(SharedComponentNumbers, ARevealPickTakesNothingFromADamagedRecord) {
    RevealPickRecord record(json(R"({"bonus_value": 1e19, "bet": -5, "cur_win": "x", "picks_left": 1000000000,
        "items": [{"type": 3, "value": 2147483647}, {"type": 1, "value": 1e19}, {"type": 1, "value": -7}]})"));
    EXPECT_EQ(record.prize(), 0);
    EXPECT_EQ(record.bet(), 0);
    EXPECT_EQ(record.curWin(), 0);
    for (int target : {1, 2, 3})
        record.reveal(target, record.nextPicked().value());
    EXPECT_EQ(record.picksLeft(), Value::kLargestInt);
    EXPECT_EQ(record.curWin(), 0);
}

// However long a damaged list of pulls, the field's total stays within the largest amount.
TEST(SharedComponentNumbers, AFieldsTotalStaysWithinTheLargestAmount) {
    List<FieldPull> pulls;
    for (int pull = 0; pull < 200; ++pull)
        pulls.push({.pickNum = Value::kLargestAmount, .col = 1});
    EXPECT_EQ(fieldTotal(pulls), Value::kLargestAmount);
}

/// Damaged numbers in the replies of the shared components: each takes a bad reply's way (nothing shown as won or
/// paid, a log line) and the game goes on.
class SharedComponentBadReplies : public tools::GameTest {
protected:
    bool logsBadReply() {
        return std::ranges::any_of(game.log(),
                                   [](const std::string& line) { return line.find("bad reply") != std::string::npos; });
    }

    /// A spin after the damage settles, and the balance is the server's.
    void spinsOn() {
        game.force("lose");
        game.spin();
        game.waitUntil([&] { return game.atRest(); }, 60);
        EXPECT_EQ(game.coins(), game.account().coins());
    }

    /// Plays an episode with damaged fields in its spin's result: the game comes back to rest, pays no more than the
    /// server did, and logs the damaged number as `what`.
    void playsDamaged(int machine, const char* episode, const std::string& fields, std::string_view what) {
        SCOPED_TRACE(fields);
        const auto logged = static_cast<std::ptrdiff_t>(game.log().size());
        game.enter(machine);
        game.patch("batch_spin", json(fields));
        game.force(episode);
        game.spin();
        const Coins paid = game.account().coins();
        game.playOut(120);
        EXPECT_TRUE(game.atRest());
        EXPECT_LE(game.coins(), paid);
        EXPECT_TRUE(std::any_of(game.log().begin() + logged, game.log().end(),
                                [what](const std::string& line) { return line.find(what) != std::string::npos; }));
        game.leave();
    }
};

// A machine of several jackpot pools gets them all in one list, which its own bars read: that is a sound reply.
TEST_F(SharedComponentBadReplies, AListOfAMachinesOwnPoolsIsNoBadReply) {
    game.enter(kCrazyMoney);
    game.wait(1.5);
    for (int spin = 0; spin < 2; ++spin)
        spinsOn();
    EXPECT_FALSE(logsBadReply());
}

// The three plates' bases are factors of the bet in ten-thousandths, and the pools are coins: a damaged one shows
// $0 on every plate, as a missing base does.
TEST_F(SharedComponentBadReplies, TheThreeJackpotPlatesShowNothingForADamagedBaseOrPool) {
    const char* const entries[] = {
        R"({"theme_jackpot_other_data": {"jackpot_game_left_time": 3600, "jackpot_game_base": [1e19, 1e19, 1e19]}})",
        R"({"theme_jackpot_other_data": {"jackpot_game_left_time": 3600, "jackpot_game_base": [50000, -1e300, 20000]}})",
        R"({"theme_jackpot_other_data": {"jackpot_game_left_time": 3600, "jackpot_game_base": [50000, "x", 20000]}})",
        R"({"theme_jackpot_pool": [1e19, -5, 9223372036854775807],
            "theme_jackpot_other_data": {"jackpot_game_left_time": 3600, "jackpot_game_have_tb": true}})",
    };
    for (const char* entry : entries) {
        SCOPED_TRACE(entry);
        game.patch("enter_theme", json(entry));
        game.enter(kRedEzedor);
        game.wait(1.5);
        for (int plate : {1, 2, 3})
            EXPECT_EQ(game.text(fmt::format("plateValue_{}", plate)), "$0") << plate;
        EXPECT_TRUE(logsBadReply());
        spinsOn();
        game.leave();
    }
}

// A held cell is counted from 0 on the wire: one far off the board holds nothing, and the others are held as ever.
TEST_F(SharedComponentBadReplies, AHeldWildOffTheBoardHoldsNothing) {
    game.enter(kGorilla);
    game.force(json(R"({"board": ["3 . . . . .", "s1 s2 s2 . . .", ". . . . . .", ". . . . . ."],
                        "free_spins": 2, "win": 0})"));
    game.patch("batch_spin", json(R"({"hold_wild_list": [[1000000000, 1], [1, 2], [2, 2147483647], [0, 6]]})"));
    game.spin();
    game.waitFor("btn_start", 30);
    game.wait(2);
    game.tap("btn_start");
    game.wait(3);
    int held = 0;
    for (const Ref<Node>& child : game.find("theme").as<Theme>()->spinLayer->child("hold_layer")->children())
        if (child->tag() != Node::kNoTag) ++held;
    EXPECT_EQ(held, 1);
    EXPECT_TRUE(logsBadReply());
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The jar pools are coins: a damaged pool shows as an empty one does, the bet's share alone.
TEST_F(SharedComponentBadReplies, AJarShowsADamagedPoolAsAnEmptyOne) {
    const auto shown = [this](const char* pools) {
        game.patch("enter_theme", json(fmt::format(R"({{"theme_data": {{"jackpot_add_pool_list": {}}}}})", pools)));
        game.enter(kDuZovo);
        std::vector<std::string> texts;
        for (const char* name : {"grand", "major", "minor", "mini"})
            texts.push_back(game.text(fmt::format("jackpot_{}/coins", name)));
        game.leave();
        return texts;
    };
    const auto empty = shown(R"({"grand": 0, "major": 0, "minor": 0, "mini": 0})");
    EXPECT_EQ(shown(R"({"grand": 1e19, "major": -5, "minor": "x", "mini": 1e300})"), empty);
    EXPECT_TRUE(logsBadReply());
}

// A step pick's coins and bet are amounts and its saved picks boxes of the board: a damaged one pays none of it, the
// product of the sum, the bet and the multiplier stays within the largest amount, and the game comes to its end.
TEST_F(SharedComponentBadReplies, AStepPickPaysNothingOfADamagedBetOrValue) {
    EXPECT_EQ(stepValueAt(json("[1e19, -1e300, 150]"), 1), -1);
    EXPECT_EQ(stepValueOf(stepValueAt(json("[1e19, -1e300, 150]"), 2)), StepValue::Picks);
    EXPECT_EQ(stepValueAt(json("[1e19, -1e300, 150]"), 3), 150);
    EXPECT_EQ(stepPickSum(Value::kLargestAmount - 1, Value::kLargestAmount - 1, 9),
              fmt::format("{}X{}X9={}", FONTS::format(Value::kLargestAmount - 1, NumberStyle::Full),
                          Value::kLargestAmount - 1, FONTS::format(Value::kLargestAmount, NumberStyle::Full)));
    playsDamaged(kZoziVeru, "bonus",
                 R"({"bonus_game": {"items": [20, -2, 1e19, 99999999999999999], "left_items": [], "bet": 1e17}})",
                 "a step pick's coins");
    playsDamaged(kZoziVeru, "bonus",
                 R"({"bonus_game": {"items": [20, -2, 30], "left_items": [], "bet": 0, "click_list": [1000000000]}})",
                 "a step pick's saved pick");
    playsDamaged(kZoziVeru, "bonus", R"({"bonus_game": {"items": [20, -2, 30], "left_items": [], "bet": -5}})",
                 "the step pick's bet");
}

// A level pick's points and bet are amounts: a long list of the largest values sums within the largest amount, and a
// damaged bet pays nothing.
TEST_F(SharedComponentBadReplies, ALevelPickPaysNothingOfADamagedBetOrPoints) {
    Value others = Value::list();
    for (int value = 0; value < 200; ++value)
        others.push(Value::kLargestAmount);
    EXPECT_EQ(levelPickPoints(-1, others), Value::kLargestAmount);
    playsDamaged(kPot, "bonus", R"({"bonus_game": {"items": [3, -1, 0], "left_items": [[1, 2, 4, 1, 1, 1],
                 [1e17, 1e17, 1e17, 1e17, 1e17, 1e17], []], "bet": 1e17}})",
                 "a level pick's bet");
    playsDamaged(kPot, "bonus", R"({"bonus_game": {"items": [3, 0], "left_items": [[1, 2, 4, 1, 1, 1], []], "bet": 0,
                 "bonusPoints": -1e17, "clicked_items": []}})",
                 "a level pick's points");
}

// The classic game's total is an amount: a damaged one shows and pays nothing, and a bet beyond the largest amount
// weighs the total against none.
TEST_F(SharedComponentBadReplies, TheClassicGamePaysNothingOfADamagedTotal) {
    for (const char* total : {"1e17", "-5", "\"x\""})
        playsDamaged(kClassicDavod, "classic",
                     fmt::format(R"({{"bonus_game": {{"game_type": 1,
            "items": [[[22, 25, 23, 26, 24], [30, 23, 27, 25, 22], [28, 22, 24, 29, 26]]],
            "price_list": [2, 3, 5, 8, 10, 20, 50, 100], "bonus_value": {}, "bet": 1e17}}}})",
                                 total),
                     "the classic game's prize");
}

// The lucky jackpot's multiples are keyed by a count of symbols: a key of any other number is passed over, and the
// panel shows the counts it has.
TEST_F(SharedComponentBadReplies, ALuckyJackpotPassesOverACountItDoesNotShow) {
    game.patch("enter_theme", json(R"({"theme_data": {"jackpot_mul_list": {"1e19": 5, "-1e300": 5, "3": 2},
        "min_total_bet": [1, 2]}})"));
    game.enter(kLuckyZevevuz);
    game.wait(1.5);
    spinsOn();
}

// A tier jackpot's coins are an amount, credited with the line wins for a few symbols and by a page for more: a
// damaged one pays nothing either way.
TEST_F(SharedComponentBadReplies, ATierJackpotPaysNothingOfDamagedCoins) {
    for (const char* episode : {"jackpot_coins", "jackpot"})
        for (const char* coins : {"1e17", "-1e17"})
            playsDamaged(kPot, episode, fmt::format(R"({{"theme_jackpot_coins": {}}})", coins),
                         "the tier jackpot's coins");
}

// A gift board's prize, a jackpot match's prize and the values on its rows are amounts: a damaged one is shown and
// paid as nothing.
TEST_F(SharedComponentBadReplies, AGiftBoardOrJackpotMatchPaysNothingOfADamagedAmount) {
    const struct {
        int machine;
        const char* episode;
        const char* fields;
        const char* logged;
    } cases[] = {
        {kRivozoVuRa, "gift_hat", R"({"bonus_game": {"bonus_value": 1e17}})", "the gift board's prize"},
        {kRivozoVuRa, "gift_hat", R"({"bonus_game": {"bonus_value": -5}})", "the gift board's prize"},
        {kDoduzUdOrova2, "jackpot", R"({"theme_jackpot_coins": 1e17})", "the jackpot match's prize"},
        {kDoduzUdOrova2, "jackpot", R"({"theme_jackpot_coins": -1e17})", "the jackpot match's prize"},
        {kOlympus, "jackpot_game", R"({"jackpot_game": {"jackpot_game_value": {"grand": 1e19, "major": -5}}})",
         "a jackpot match's value"},
    };
    for (const auto& [machine, episode, fields, logged] : cases)
        playsDamaged(machine, episode, fields, logged);
}

class SharedComponentBadBars : public PlainMachineRig {
protected:
    std::string bar(int count) const {
        return theme->spinLayer->descendant<Label>(fmt::format("tip{}", count))->text();
    }
};

// Each jackpot bar shows its multiple of the total bet and its pool, times the free spins' multiplier. A damaged
// pool counts as none, a damaged multiplier as 1, and no product of them overflows.
TEST_F(SharedComponentBadBars, AJackpotBarShowsADamagedPoolAsNoneAndNoMoreThanTheLargestAmount) {
    open(kZidedav);
    const auto enter = [this](const char* fields) {
        Value reply = json(fields);
        theme->adjustTheme(reply);
        ctl->unlockBets = {Bet::of(100'000.0 / ctl->payline)};
        ctl->bet = 1;
        theme->dealAboutBetChange();
    };
    enter(R"({"theme_jackpot_pool": [1e19, -5, "x", 1e300, 2000]})");
    EXPECT_EQ(bar(5), "$1,000,000");
    EXPECT_EQ(bar(6), "$3,000,000");
    EXPECT_EQ(bar(7), "$10,000,000");
    EXPECT_EQ(bar(9), "$300,002,000");
    enter(R"({"theme_jackpot_pool": [1000, 2000, 3000, 4000, 5000], "free_spins": 3, "spin_multiplier": -1})");
    EXPECT_EQ(bar(5), "$1,001,000");
    enter(R"({"theme_jackpot_pool": [99999999999999999, 2000, 3000, 4000, 5000], "free_spins": 3,
              "spin_multiplier": 1000000000})");
    EXPECT_EQ(bar(5).front(), '$');
    EXPECT_EQ(bar(5).find('-'), std::string::npos);
}

}
}
