#include "Themes_free/FireIce/FireIce.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/TwoWayWins.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/Screens.h"
#include "Utils/Stage.h"
#include "dataconfig/ThemeMatch.h"

#include "harness/GameTest.h"
#include "harness/Link.h"
#include "shell/PersistentSocket.h"

#include <gtest/gtest.h>

#include <cmath>

namespace casino {
namespace {

using namespace fire_ice;
using tools::json;

constexpr int kJackpotIceFire = 40039, kDururuvUdeve = 40050;

// The twins differ only where their descriptions say so; everything else is the shared machine.
TEST(FireIceRules, TheTwinsDifferInTheirStatedWays) {
    const FireIceRules& first = dururuvUdeveRules();
    const FireIceRules& twin = jackpotIceFireRules();
    const struct {
        const char* what;
        bool dururuv, jackpot;
    } flags[] = {{"no advertising box", first.hideAdsBox, twin.hideAdsBox},
                 {"the scatters lock the lobby button", first.locksLobby, twin.locksLobby},
                 {"particle edges round a waiting reel", first.speedUpEdges, twin.speedUpEdges},
                 {"plain symbols loop once a spin", first.loopingSymbols, twin.loopingSymbols},
                 {"a leaf burst on the chosen button", first.leafBurst, twin.leafBurst},
                 {"the wheel's mark fades rather than moves", first.markFades, twin.markFades},
                 {"tier highlights of each element's own", first.ownHighlights, twin.ownHighlights},
                 {"animations on the free-spin dialogs' floor", first.dialogAnimations, twin.dialogAnimations}};
    for (const auto& [what, dururuv, jackpot] : flags) {
        EXPECT_TRUE(dururuv) << what;
        EXPECT_FALSE(jackpot) << what;
    }
    // Only the twin's wheel has a looping effect of its element.
    EXPECT_FALSE(first.backgroundEffect);
    EXPECT_TRUE(twin.backgroundEffect);
    EXPECT_EQ(first.id, kDururuvUdeve);
    EXPECT_EQ(twin.id, kJackpotIceFire);
    // One number stands for fire in the choice, the wheel and the entry: 2 on the first machine, 1 on its twin.
    EXPECT_EQ(elementOf(2, first), Element::Fire);
    EXPECT_EQ(elementOf(1, first), Element::Ice);
    EXPECT_EQ(elementOf(1, twin), Element::Fire);
    EXPECT_EQ(valueOf(Element::Ice, twin), 2);
    // Each machine reads the same two tables by "game_type", so its fire wheel is its twin's ice wheel.
    EXPECT_EQ(wheelSegments(valueOf(Element::Fire, first))[0].kind, SegmentKind::FreeSpins);
    EXPECT_EQ(wheelSegments(valueOf(Element::Fire, twin))[0].kind, SegmentKind::Prize);
    EXPECT_EQ(wheelSegments(valueOf(Element::Ice, first))[0].count, 6);
    EXPECT_EQ(ThemeMatch(kDururuvUdeve), (Vec2{1.11, 1.11}));
    EXPECT_EQ(ThemeMatch(kJackpotIceFire), (Vec2{1.1, 1.1}));
    EXPECT_EQ(std::pair(first.tabletRaise, twin.tabletRaise), std::pair(10.0, 12.0));
    EXPECT_EQ(std::pair(first.firstDialogDelay, twin.firstDialogDelay), std::pair(2.5, 3.0));
    EXPECT_EQ(std::pair(first.chooserDelay, twin.chooserDelay), std::pair(0.0, 32.0 / 60));
    EXPECT_EQ(std::pair(first.fireChooser, first.iceChooser),
              std::pair(std::string_view("yin"), std::string_view("yang")));
    EXPECT_EQ(std::pair(twin.fireChooser, twin.iceChooser),
              std::pair(std::string_view("hong"), std::string_view("lan")));
    EXPECT_EQ(first.chooserPlace, ChooserPlace::OuterEdges);
    EXPECT_EQ(twin.chooserPlace, ChooserPlace::Centre);
    EXPECT_EQ(first.mainHighlight, (Vec2{0, 10}));
    EXPECT_EQ(twin.mainHighlight, (Vec2{0, 26}));
    EXPECT_EQ(std::pair(first.dialogTabletRaise, twin.dialogTabletRaise), std::pair(0.0, 10.0));
    EXPECT_EQ(std::pair(first.startSound, first.moreSound), std::pair(std::string_view("s2"), std::string_view("s3")));
    EXPECT_EQ(std::pair(twin.startSound, twin.moreSound), std::pair(std::string_view("s3"), std::string_view("s2")));
}

TEST(FireIceJackpots, TiersOpenAtTheirBetAndShowTheirUnlockValueBelowIt) {
    const auto bets = tierMinBets(1);
    EXPECT_EQ(tierMinBets(2)[4], 60'000'000);
    EXPECT_EQ(openTiers(25'000, bets), (LockPattern{true, false, false, false, false}));
    EXPECT_EQ(openTiers(24'999, bets), (LockPattern{}));
    EXPECT_EQ(tierValue(1, 700, 20'000, bets[0]), 250'700);
    EXPECT_EQ(tierValue(2, 0, 60'000, bets[1]), 1'500'000);
    EXPECT_EQ(lowestClosedTier(20'000, bets), 1);
    EXPECT_EQ(lowestClosedTier(60'000, bets), 3);
    EXPECT_EQ(lowestClosedTier(750'000, bets), std::nullopt);

    // The first tier whose state differs decides; the first refresh says nothing.
    const LockPattern at40 = openTiers(40'000, bets), at60 = openTiers(60'000, bets);
    const struct {
        std::optional<LockPattern> before;
        LockPattern now;
        bool changed, opened;
    } changes[] = {{std::nullopt, at60, false, false},
                   {at40, at60, true, true},
                   {at60, at40, true, false},
                   {at60, openTiers(70'000, bets), false, false}};
    for (const auto& [before, now, changed, opened] : changes) {
        const LockChange change = compareLocks(before, now);
        EXPECT_EQ(change.changed, changed);
        EXPECT_EQ(change.opened, opened);
    }
}

TEST(FireIceJackpots, LabelsAndBoardsShortenAtTheirOwnThresholds) {
    const struct {
        int tier;
        Coins value;
        const char* text;
    } labels[] = {{1, 999'999'999, "$999,999,999"},
                  {1, 1'000'000'000, "$1.00B"},
                  {2, 1'500'000'000, "$1,500,000,000"},
                  {5, 9'999'999'999'999, "$9,999,999,999,999"},
                  {5, 10'000'000'000'000, "$10.00T"}};
    for (const auto& [tier, value, text] : labels)
        EXPECT_EQ(tierText(tier, value), text) << tier;
    EXPECT_EQ(prizeText(100'000'000), "$100,000,000");
    EXPECT_EQ(prizeText(150'000'000), "$150M");
    EXPECT_EQ(prizeText(1'500'000'000), "$1.5B");
    EXPECT_EQ(prizeText(60'000'000), "$60,000,000");
}

TEST(FireIceJackpots, TheDoubleCountsForBothAndTheLargerElementComesFirst) {
    const JackpotCounts counts = countJackpots(
        json(R"([["jf", "jf", 1], ["jwf", 2, "jwd"], ["jf", 3, 4], [5, "ji", 6], [7, 0, 1], [2, 3, 4]])"));
    EXPECT_EQ(counts.jackpotFireCnt(), 5);
    EXPECT_EQ(counts.jackpotIceCnt(), 2);
    const struct {
        int fire, ice;
        DialogOrder order;
    } orders[] = {{6, 6, DialogOrder::FireFirst},
                  {5, 7, DialogOrder::IceFirst},
                  {5, 3, DialogOrder::FireOnly},
                  {4, 9, DialogOrder::IceOnly},
                  {4, 4, DialogOrder::None}};
    for (const auto& [fire, ice, order] : orders)
        EXPECT_EQ(dialogOrder(fire, ice), order) << fire << " " << ice;
    EXPECT_EQ(mergeWinCells(json("[[1, 2], [2, 2]]"), json("[[2, 2], [6, 1]]")), json("[[1, 2], [2, 2], [6, 1]]"));
    EXPECT_EQ(mergeWinCells(json("[[1, 2]]"), {}), json("[[1, 2]]"));
}

TEST(FireIceWheel, EachWheelHasSevenEndingsFivePrizesAndFourMultipliers) {
    for (int gameType : {1, 2}) {
        int kinds[3] = {};
        for (const Segment& segment : wheelSegments(gameType))
            ++kinds[static_cast<int>(segment.kind)];
        EXPECT_EQ(kinds[0], 7);
        EXPECT_EQ(kinds[1], 5);
        EXPECT_EQ(kinds[2], 4);
    }
    EXPECT_EQ(wheelSegments(1)[6].count, 8);
    EXPECT_EQ(wheelSegments(2)[15].count, 4);
    EXPECT_EQ(multiplierValues[1], 5);
    EXPECT_EQ(tierOfCount(4), std::nullopt);
    EXPECT_EQ(tierOfCount(9), 5);
}

class FireIceGameTest : public tools::GameTest {
protected:
    void openChoice(int machine) {
        game.enter(machine);
        game.force("free_spins");
        game.sent();
        game.spin();
        const Value spin = game.sent("batch_spin")[1];
        totalBet = std::llround(spin["bet"].asDouble() * spin["lines"].asInt());
        game.waitFor("btn_fire", 40);
        game.wait(1);
    }

    /// What a ladder's label shows once a wheel prize has reset it: the tier's multiple of the total bet alone.
    std::string resetLabel(int tier) const { return tierText(tier, tierMultipliers[tier - 1] * totalBet); }

    void openWheel(int machine, const char* button, const Value& reply) {
        openChoice(machine);
        game.patch("theme_fs_cmd", reply);
        game.tap(button);
        game.waitFor("spin_main", 20);
        game.wait(1);
    }

    Coins totalBet = 0;
};

// Fire sends 2 on the first machine and 1 on its twin, and the wheel of that element opens.
TEST_F(FireIceGameTest, TheChoiceSendsEachMachinesNumberForFire) {
    for (const auto& [machine, value] : {std::pair{kDururuvUdeve, 2}, std::pair{kJackpotIceFire, 1}}) {
        openChoice(machine);
        game.sent();
        game.tap("btn_fire");
        // The other button is off once one is tapped.
        game.tap("btn_ice");
        game.waitFor("spin_main", 20);
        const Value sent = game.sent("theme_fs_cmd");
        ASSERT_EQ(sent.size(), 1) << machine;
        EXPECT_EQ(sent[1]["value"].asInt(), value) << machine;
        EXPECT_EQ(sent[1]["theme_id"].asInt(), machine);
        game.playOut();
        game.leave();
    }
}

// A prize, a multiplier segment and its multiplier, then the free spins: two boards pay their amounts in order.
TEST_F(FireIceGameTest, TheWheelPaysEachBoardAndEndsInTheRepliesFreeSpins) {
    openWheel(kJackpotIceFire, "btn_fire",
              json(R"({"game_type": 1, "bonus_item_list": [1, 3, 20, 2], "bonus_win_list": [5000000, 8000000],
                       "lock_list": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0], "free_spins": 9})"));
    EXPECT_TRUE(game.sees("wheel_main/15"));
    EXPECT_FALSE(game.sees("wheel_main/14"));
    game.tap("spin_main");
    game.waitFor("btn_collect", 20);
    EXPECT_EQ(game.text("node_collect/label_count"), "6");
    EXPECT_EQ(game.text("node_collect/label_coins"), "$5,000,000");
    const Coins before = game.coins();
    game.wait(0.5);
    game.tap("btn_collect");
    game.wait(4.5);
    EXPECT_EQ(game.coins(), before + 5'000'000);
    // Segment 1 counts 6: the twin's fire wheel resets the fire tier 2 label, and the ice ladder keeps its own.
    EXPECT_EQ(game.text("jackpot_fire/label_2"), resetLabel(2));
    EXPECT_NE(game.text("jackpot_ice/label_2"), resetLabel(2));
    game.tap("spin_main");
    game.waitFor("node_collect_spe/btn_collect", 30);
    EXPECT_EQ(game.text("node_collect_spe/label_multiple"), "X4");
    EXPECT_EQ(game.text("node_collect_spe/label_count"), "5");
    game.wait(0.5);
    game.tap("node_collect_spe/btn_collect");
    game.wait(4.5);
    EXPECT_EQ(game.coins(), before + 13'000'000);
    EXPECT_EQ(game.text("jackpot_fire/label_1"), resetLabel(1));
    game.tap("spin_main");
    game.waitFor("btn_start", 40);
    game.wait(1.5);
    game.tap("btn_start");
    game.waitFor("freeSpinCounter", 20);
    EXPECT_FALSE(game.sees("spin_main"));
    EXPECT_TRUE(game.sees("fs_bg_fire"));
    EXPECT_FALSE(game.sees("fs_bg_ice"));
    game.playOut();
    EXPECT_FALSE(game.sees("fs_bg_fire"));
}

// On a tablet's taller screen the wheel stays at the bottom, where its multiplier wheel waits out of sight, and only
// its prize boards are raised to the middle.
TEST_F(FireIceGameTest, OnATabletOnlyTheWheelsBoardsAreRaised) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    openWheel(kJackpotIceFire, "btn_fire",
              json(R"({"game_type": 1, "bonus_item_list": [1, 2], "bonus_win_list": [5000000], "free_spins": 9})"));
    ASSERT_EQ(quor::winFixY(), 75);
    EXPECT_NEAR(game.find("spin_main")->worldBox().center().y, 215, 1e-6);
    EXPECT_LE(game.find("wheel_multiple")->worldBox().top(), 0);
    game.tap("spin_main");
    game.waitFor("btn_collect", 20);
    EXPECT_NEAR(game.find("node_collect")->toWorld({}).y, 225 + quor::winFixY(), 1e-6);
    game.playOut();
}

// Six ice and five fire symbols: the ice board comes first and the fire board in the second step, each pays its coins
// once, and each won pool is zeroed so that its label shows the tier's base when the steps end.
TEST_F(FireIceGameTest, BothJackpotsOpenTheLargerElementsBoardFirst) {
    game.enter(kJackpotIceFire);
    game.force("both_jackpots");
    game.sent();
    game.spin();
    const Value spin = game.sent("batch_spin")[1];
    totalBet = std::llround(spin["bet"].asDouble() * spin["lines"].asInt());
    const Coins before = game.coins();
    const struct {
        const char* shown;
        const char* hidden;
        int count;
        const char* ladder;
    } boards[] = {{"tb_ji", "tb_jf", 6, "jackpot_ice/label_2"}, {"tb_jf", "tb_ji", 5, "jackpot_fire/label_1"}};
    Coins paid = 0;
    for (const auto& [shown, hidden, count, ladder] : boards) {
        game.waitFor("node_collect/btn_collect", 30);
        EXPECT_TRUE(game.sees(fmt::format("node_collect/{}", shown))) << count;
        EXPECT_FALSE(game.sees(fmt::format("node_collect/{}", hidden))) << count;
        EXPECT_EQ(game.text("node_collect/label_count"), std::to_string(count));
        const std::string coins = game.text("node_collect/label_coins");
        game.wait(1.5);
        const Coins beforeCollect = game.coins();
        const Ref<Node> board = game.find("node_collect");
        game.tap("node_collect/btn_collect");
        // The second board may open as soon as the first has gone.
        game.waitUntil([&] { return !board || !board->isVisible() || !board->parent(); }, 10);
        paid += game.coins() - beforeCollect;
        EXPECT_EQ(prizeText(game.coins() - beforeCollect), coins) << count;
    }
    game.wait(1);
    const int tiers[] = {2, 1};
    const Coins unlocks[] = {tierMinBets(1)[1], tierMinBets(1)[0]};
    EXPECT_EQ(game.text("jackpot_ice/label_2"), tierText(tiers[0], tierValue(2, 0, totalBet, unlocks[0])));
    EXPECT_EQ(game.text("jackpot_fire/label_1"), tierText(tiers[1], tierValue(1, 0, totalBet, unlocks[1])));
    EXPECT_EQ(game.coins(), before + paid);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

/// A landing of both elements in one economy generation, at a total bet just below a tier's unlock or at it, or at a
/// bet of its own.
struct Landing {
    int machine;
    std::optional<int> economy;
    int tier;
    bool below;
    int fire, ice;
    std::optional<Coins> totalBet = {};

    std::string name() const {
        return fmt::format("Machine{}Economy{}{}Fire{}Ice{}", machine, economy ? std::to_string(*economy) : "Default",
                           totalBet ? fmt::format("Bet{}", *totalBet)
                                    : fmt::format("{}Tier{}", below ? "Below" : "At", tier),
                           fire, ice);
    }
};

void PrintTo(const Landing& landing, std::ostream* out) {
    *out << landing.name();
}

/// In each economy, just below each tier's unlock and at it, fire lands that tier's count and ice the tier below, so
/// that one element may be locked beside an open one; and five fire beside nine ice at 2,000,000, whose tier 5
/// opens only at sixty million in the second economy.
std::vector<Landing> landings() {
    std::vector<Landing> all;
    const struct {
        int machine;
        std::optional<int> economy;
    } runs[] = {{kDururuvUdeve, std::nullopt}, {kJackpotIceFire, 1}, {kDururuvUdeve, 2}, {kJackpotIceFire, 2}};
    for (const auto& [machine, economy] : runs)
        for (int tier = 1; tier <= kTiers; ++tier)
            for (const bool below : {true, false})
                all.push_back({machine, economy, tier, below, tier + 4, tier + 3});
    for (const int machine : {kDururuvUdeve, kJackpotIceFire})
        all.push_back({machine, 2, 5, false, 5, 9, 2'000'000});
    return all;
}

/// A jackpot dialog as the player sees it.
struct Shown {
    Element element;
    std::string count, coins;
    auto operator<=>(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
    *out << elementName(shown.element) << " " << shown.count << " " << shown.coins;
}

class FireIceLandings : public tools::GameTest, public testing::WithParamInterface<Landing> {
protected:
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }

    /// Collects every jackpot dialog of the spin, as a player would, until the machine rests.
    std::vector<Shown> collectDialogs() {
        std::vector<Shown> shown;
        for (;;) {
            if (!game.tryUntil([&] { return game.sees("node_collect/btn_collect") || game.atRest(); }, 60)) break;
            if (!game.sees("node_collect/btn_collect")) break;
            game.wait(1.5);
            shown.push_back({game.sees("node_collect/tb_jf") ? Element::Fire : Element::Ice,
                             game.text("node_collect/label_count"), game.text("node_collect/label_coins")});
            const Ref<Node> board = game.find("node_collect");
            game.tap("node_collect/btn_collect");
            game.waitUntil([&] { return !board || !board->isVisible() || !board->parent(); }, 10);
        }
        return shown;
    }
};

// The server pays the jackpot of an element only once the bet opens its tier. The dialogs, their pays and the pools
// follow what the reply paid: an element whose tier is locked has no dialog and keeps its pool, and the other's dialog
// and pay still come, the larger count first.
TEST_P(FireIceLandings, OnlyTheElementsThatTheReplyPaidHaveADialog) {
    const Landing& landing = GetParam();
    game.options.economy = landing.economy;
    // Enough for the top tier's bet of the second economy.
    game.account().addCoins(100'000'000);
    game.enter(landing.machine);
    // Without a generation asked for, the account plays the one that the client asks for.
    const std::array<Coins, kTiers> unlocks = tierMinBets(game.account().economy());
    const Coins totalBet = landing.totalBet.value_or(unlocks[landing.tier - 1] - (landing.below ? 100 : 0));
    ThemeControl& control = ctl();
    const auto lines = static_cast<double>(control.payline + control.featurelines);
    control.unlockBets = {Bet::of(1), Bet::of(static_cast<double>(totalBet) / lines)};
    control.bet = 1;
    game.tap("footer/jiaBet");
    game.wait(1);
    ASSERT_EQ(control.getCurTotalBet(), totalBet);
    game.force(json(
        fmt::format(R"({{"place": ["{} jf", "{} ji"], "fill": ["plain"], "win": 0}})", landing.fire, landing.ice)));
    const Coins before = game.coins();
    game.spin();
    const std::vector<Shown> shown = collectDialogs();
    const Value result = game.received("batch_spin")["list"][1];
    const JackpotCounts counts = countJackpots(result["item_list"]);
    ASSERT_EQ(std::pair(counts.jackpotFireCnt(), counts.jackpotIceCnt()), std::pair(landing.fire, landing.ice));

    // The dialogs due by the reply: each paid element with a tier's count, the larger first and fire on a tie.
    std::vector<Shown> due;
    for (const Element element : {Element::Fire, Element::Ice}) {
        const Value paid = result[element == Element::Fire ? "theme_jackpot_coins_fire" : "theme_jackpot_coins_ice"];
        const int count = element == Element::Fire ? landing.fire : landing.ice;
        if (paid && count >= 5) due.push_back({element, std::to_string(count), prizeText(paid.asInt64())});
    }
    if (due.size() == 2 && landing.fire < landing.ice) std::swap(due[0], due[1]);
    EXPECT_EQ(shown, due);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins()) << "the client is " << game.coins() - game.account().coins()
                                                    << " off the server after paying " << game.coins() - before;

    // A locked tier keeps its pool: its label shows the reply's pool on its value at the bet.
    const Value pools = result["theme_jackpot_pool"];
    for (const Element element : {Element::Fire, Element::Ice}) {
        const int count = element == Element::Fire ? landing.fire : landing.ice;
        const std::optional<int> tier = tierOfCount(count);
        if (!tier) continue;
        const int entry = element == Element::Fire ? *tier : kTiers + *tier;
        EXPECT_EQ(game.text(fmt::format("jackpot_{}/label_{}", elementName(element), *tier)),
                  tierText(*tier, tierValue(*tier, pools[entry].asInt64(), totalBet, unlocks[*tier - 1])))
            << elementName(element);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEconomy, FireIceLandings, testing::ValuesIn(landings()),
                         [](const testing::TestParamInfo<Landing>& info) { return info.param.name(); });

/// Ten fire symbols in each economy, just below the top tier's unlock and at it.
std::vector<Landing> tenLandings() {
    std::vector<Landing> all;
    for (const int machine : {kDururuvUdeve, kJackpotIceFire})
        for (const std::optional<int> economy : {std::optional<int>(), std::optional<int>(1), std::optional<int>(2)})
            for (const bool below : {true, false})
                all.push_back({machine, economy, kTiers, below, 10, 0});
    return all;
}

class FireIceTopTier : public FireIceLandings {};

// Ten symbols of one element, more than the ladder has tiers for: once the bet opens the top tier the server pays it,
// and the top tier lights and has its pool reset at the collect as for nine; below it nothing is paid, lit or reset.
TEST_P(FireIceTopTier, TenOfAnElementWinTheTopTierOnceItIsOpen) {
    const Landing& landing = GetParam();
    game.options.economy = landing.economy;
    game.account().addCoins(100'000'000);
    game.enter(landing.machine);
    const std::array<Coins, kTiers> unlocks = tierMinBets(game.account().economy());
    const Coins totalBet = unlocks[kTiers - 1] - (landing.below ? 100 : 0);
    ThemeControl& control = ctl();
    const auto lines = static_cast<double>(control.payline + control.featurelines);
    control.unlockBets = {Bet::of(1), Bet::of(static_cast<double>(totalBet) / lines)};
    control.bet = 1;
    game.tap("footer/jiaBet");
    game.wait(1);
    ASSERT_EQ(control.getCurTotalBet(), totalBet);
    game.force(json(R"({"place": ["10 jf"], "fill": ["plain"], "win": 0})"));
    // The result's pools keep something on the fire tier 5, which only a won tier's collect resets.
    game.patch("batch_spin", json(R"({"theme_jackpot_pool": [0, 0, 0, 0, 7000000, 0, 0, 0, 0, 0]})"));
    const Ref<Node> top = game.find("jackpot_fire/sp_5");
    const std::size_t before = top->children().size();
    game.spin();
    bool lit = false;
    game.tryUntil(
        [&] {
            lit = lit || top->children().size() > before;
            return game.sees("node_collect/btn_collect") || game.atRest();
        },
        40);
    const std::vector<Shown> shown = collectDialogs();
    const Value result = game.received("batch_spin")["list"][1];
    const Value paid = result["theme_jackpot_coins_fire"];
    ASSERT_EQ(static_cast<bool>(paid), !landing.below);
    EXPECT_EQ(lit, !landing.below) << "the fire tier 5's highlight";
    std::vector<Shown> due;
    if (!landing.below) due.push_back({Element::Fire, "10", prizeText(paid.asInt64())});
    EXPECT_EQ(shown, due);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
    // The labels roll up to the result's pools.
    game.wait(4);
    const Coins pool = landing.below ? result["theme_jackpot_pool"][kTiers].asInt64() : 0;
    EXPECT_EQ(game.text("jackpot_fire/label_5"), tierText(5, tierValue(5, pool, totalBet, unlocks[kTiers - 1])));
}

INSTANTIATE_TEST_SUITE_P(EveryEconomy, FireIceTopTier, testing::ValuesIn(tenLandings()),
                         [](const testing::TestParamInfo<Landing>& info) { return info.param.name(); });

// A list that runs out before its free-spin stop closes the wheel with what was paid, rather than leaving a button
// that does nothing.
TEST_F(FireIceGameTest, AWheelWhoseStopsRunOutClosesWithWhatWasPaid) {
    openWheel(kDururuvUdeve, "btn_ice",
              json(R"({"game_type": 1, "bonus_item_list": [5], "bonus_win_list": [3000000], "free_spins": 8})"));
    game.tap("spin_main");
    game.waitFor("btn_collect", 20);
    game.wait(0.5);
    game.tap("btn_collect");
    game.wait(4.5);
    // On the first machine the first "game_type" is the ice wheel, whose segment 5 counts 7: ice tier 3.
    EXPECT_EQ(game.text("jackpot_ice/label_3"), resetLabel(3));
    EXPECT_NE(game.text("jackpot_fire/label_3"), resetLabel(3));
    game.tap("spin_main");
    game.waitFor("btn_start", 40);
    game.wait(1.5);
    game.tap("btn_start");
    game.waitFor("freeSpinCounter", 20);
    EXPECT_TRUE(game.sees("fs_bg_ice"));
    game.playOut();
}

// The choice waits for its answer: one that never comes on a live connection leads to a new login, and the spins
// that the server settled are played.
TEST_F(FireIceGameTest, AChoiceWhoseAnswerNeverComesLeadsToANewLoginAndItsSpins) {
    openChoice(kJackpotIceFire);
    game.link().loses = [](const Value& request, const std::vector<Value>&) { return request[1] == "theme_fs_cmd"; };
    game.tap("btn_fire");
    game.wait(platform::PersistentSocket::kReplyLimit + 3);
    game.link().loses = nullptr;
    game.waitUntil(quor::isInLobby);
    game.open(kJackpotIceFire);
    game.waitFor("freeSpinCounter", 60);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The client keeps nothing of the choice or the wheel: after a restart the server's free spins resume, on the
// background of the element that it settled.
TEST_F(FireIceGameTest, ARestartInTheChoiceOrTheWheelResumesTheServersFreeSpins) {
    openChoice(kJackpotIceFire);
    game.restart();
    game.open(kJackpotIceFire);
    game.waitFor("freeSpinCounter", 60);
    EXPECT_TRUE(game.sees("fs_bg_fire"));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());

    openChoice(kDururuvUdeve);
    game.tap("btn_fire");
    game.waitFor("spin_main", 20);
    game.wait(1);
    game.tap("spin_main");
    game.wait(3);
    game.restart();
    game.open(kDururuvUdeve);
    game.waitFor("freeSpinCounter", 60);
    EXPECT_TRUE(game.sees("fs_bg_fire"));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
