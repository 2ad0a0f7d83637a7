#include "Commands.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/BetTier/BetTierTables.h"
#include "Themes_free/features/BetTierFamily.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "Utils/JackpotCounters.h"
#include "Utils/Stage.h"
#include "dataconfig/Economy.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/audio/Audio.h"
#include "engine/layout/Clip.h"
#include "harness/GameTest.h"
#include "shell/PersistentSocket.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <fmt/core.h>

#include <cctype>
#include <cmath>

#include <gtest/gtest.h>

namespace casino {
namespace {

using namespace bet_tier;

constexpr int kGoldenYear = 30029, kDoduzUdOrova2 = 30033, kZedarEdod = 30039;
/// The levels that open tiers 0 to 4.
constexpr std::array<int, kBetTierCount> kFirstLevels = {30, 20, 11, 5, 1};
constexpr std::array<int, kBetTierCount> kLowLevels = {10, 8, 5, 2, 1};

using Entries = std::array<int, kBetTierCount>;

TEST(BetTierTables, TheRowIsTheOneOfTheGreatestLevelNotAboveThePlayers) {
    const struct {
        const std::vector<BetTierRow>& rows;
        int level;
        Entries entries;
    } cases[] = {
        {levelTierRows(), 1, {1, 4, 12, 16, 18}},       {levelTierRows(), 12, {2, 4, 12, 16, 18}},
        {levelTierRows(), 24, {2, 5, 12, 16, 18}},      {levelTierRows(), 25, {3, 5, 12, 16, 18}},
        {levelTierRows(), 99999, {26, 29, 32, 38, 49}}, {newerTierRows(), 15, {2, 5, 6, 10, 11}},
        {newerTierRows(), 26, {3, 8, 9, 10, 11}},       {lowLevelTierRows(), 29, {1, 2, 4, 7, 11}},
        {lowLevelTierRows(), 30, {2, 4, 6, 9, 11}},     {lowLevelTierRows(), 9000, {26, 29, 32, 38, 45}},
    };
    for (const auto& [rows, level, entries] : cases)
        EXPECT_EQ(tierRowFor(rows, level).entries, entries) << level;
    // Tier t plays entry 5 - t: the top tier the last.
    EXPECT_EQ(tierRowFor(newerTierRows(), 26).betOf(0), 11);
    EXPECT_EQ(tierRowFor(levelTierRows(), 12).betOf(2), 12);
}

TEST(BetTierTables, EachMachineOpensTiersFromItsOwnLevels) {
    const struct {
        std::array<int, kBetTierCount> levels;
        int level;
        int topOpen;
    } cases[] = {
        {kFirstLevels, 12, 2},       {kFirstLevels, 30, 0},       {kFirstLevels, 1, 4},
        {kNewerUnlockLevels, 15, 2}, {kNewerUnlockLevels, 26, 0}, {kNewerUnlockLevels, 12, 3},
        {kLowLevels, 6, 2},          {kLowLevels, 1, 4},          {kLowLevels, 10, 0},
    };
    for (const auto& [levels, level, topOpen] : cases)
        EXPECT_EQ(topOpenTier(levels, level), topOpen) << level;
}

TEST(BetTierTables, TheTierMovesOneStepWithTheBetOrJumpsToTheTop) {
    const BetTierRow first{1, {2, 4, 12, 16, 18}};
    const BetTierRow low{50, {4, 6, 10, 12, 14}};
    const struct {
        const BetTierRow& row;
        int tier;
        int bet;
        std::optional<int> after;
    } cases[] = {
        // Between two tiers' bets the tier stays; the next tier's bet moves it up, a bet below its own down.
        {first, 2, 13, 2},
        {first, 2, 16, 1},
        {first, 2, 11, 3},
        {first, 2, 20, 0},
        {first, 2, 17, 2},
        {first, 4, 3, 4},
        {first, 4, 4, 3},
        {first, 4, 15, 4},
        // The plus button wraps to the first bet: from the top tier a single step down, and below the lowest bet
        // the panel opens.
        {first, 0, 2, 1},
        {first, 1, 1, std::nullopt},
        {low, 2, 9, 3},
        {low, 3, 6, 3},
        {low, 3, 5, 4},
        {low, 4, 3, std::nullopt},
        {low, 4, 6, 3},
        {low, 3, 10, 2},
        {low, 2, 12, 1},
        {low, 1, 14, 0},
        {low, 3, 14, 0},
        {low, 4, 11, 4},
    };
    for (const auto& [row, tier, bet, after] : cases)
        EXPECT_EQ(tierAfterBet(row, tier, bet), after) << "tier " << tier << " bet " << bet;
}

TEST(BetTierTables, ThePanelsPaysAreTheThreesTwiceAndTenTimes) {
    const std::array<TierPays, kBetTierCount> pays = tierPays();
    EXPECT_EQ(pays[4].at(0), (std::array<int, 3>{100, 200, 1000}));
    EXPECT_EQ(pays[0].at(8), (std::array<int, 3>{10, 20, 100}));
    EXPECT_EQ(pays[1].at(2), (std::array<int, 3>{70, 140, 700}));
    EXPECT_EQ(pays[2].at(14), (std::array<int, 3>{12, 24, 120}));
    for (const TierPays& tier : pays)
        EXPECT_EQ(tier.at("s"), (std::array<int, 3>{200, 1000, 2500}));
}

class BetTierMachineTest : public tools::GameTest {
protected:
    /// The machine that holds the pool bar.
    const BetTierFamily& machine() { return dynamic_cast<const BetTierFamily&>(*game.find("topBar")->parent()); }

    /// Into the machine, past the panel of the entry, and the panel open again from the tier bar.
    void openPanel(int id, std::string_view button) {
        game.enter(id);
        game.wait(3);
        game.tap(button);
        game.wait(2);
    }
};

// A pick that the server refuses leaves the panel taking picks, and the next one is sent and closes it.
TEST_F(BetTierMachineTest, ARefusedPickHandsThePanelBackForAnother) {
    openPanel(kGoldenYear, "tierBar/tierButton");
    game.sent(THEME_FS_CMD);
    game.reply(THEME_FS_CMD, Value::map({{"status", 0}, {"theme_id", kGoldenYear}}));
    game.tap("kuang3");
    game.wait(1);
    EXPECT_EQ(machine().betTiers().panelState(), BetTiers::Panel::Choosing);
    game.tap("kuang4");
    game.wait(3);
    const Value sent = game.sent(THEME_FS_CMD);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1]["value"], 2);
    EXPECT_EQ(sent[2]["value"], 3);
    EXPECT_FALSE(machine().betTiers().isPanelShowing());
    EXPECT_EQ(machine().betTiers().tier(), 3);
}

// A reply that names another machine never reaches this one; once a reply could no longer come, the panel takes a new
// pick, and that one is sent and closes it.
TEST_F(BetTierMachineTest, AReplyForAnotherMachineHandsThePanelBack) {
    openPanel(kGoldenYear, "tierBar/tierButton");
    game.sent(THEME_FS_CMD);
    game.reply(THEME_FS_CMD, Value::map({{"status", 1}, {"theme_id", 30033}}));
    game.tap("kuang3");
    game.wait(1);
    EXPECT_EQ(machine().betTiers().panelState(), BetTiers::Panel::Picked);
    game.wait(platform::PersistentSocket::kReplyLimit);
    EXPECT_EQ(machine().betTiers().panelState(), BetTiers::Panel::Choosing);
    game.tap("kuang4");
    game.wait(3);
    EXPECT_FALSE(machine().betTiers().isPanelShowing());
    EXPECT_EQ(machine().betTiers().tier(), 3);
}

// The third machine names its boxes by tier, from 0, and keeps its tier button in its frame.
TEST_F(BetTierMachineTest, ThePickedTierSetsItsBetAndTheMegaBet) {
    openPanel(kZedarEdod, "tf_txclamation");
    game.tap("kuang0");
    game.wait(3);
    const BetTiers& tiers = machine().betTiers();
    EXPECT_EQ(tiers.tier(), 0);
    // A veteran of level 60 in the second economy plays that economy's row of level 50.
    EXPECT_EQ(tiers.row().entries, (Entries{5, 11, 12, 13, 14}));
    const ThemeControl& ctl = *machine().ctl;
    EXPECT_EQ(ctl.bet, 14);
    EXPECT_EQ(tiers.getMegaBet(), ctl.getCurTotalBet());
}

// A kill while a pick waits for its answer: the next entry opens the panel again, and its pick lets the player spin.
TEST_F(BetTierMachineTest, AKillInTheTierChoiceOpensThePanelAgain) {
    for (const auto& [id, button] : {std::pair{kGoldenYear, "tierBar/tierButton"},
                                     {kDoduzUdOrova2, "tierBar/tierButton"},
                                     {kZedarEdod, "tf_txclamation"}}) {
        SCOPED_TRACE(id);
        openPanel(id, button);
        game.tap("kuang3");
        game.restart();
        game.enter(id);
        EXPECT_TRUE(machine().betTiers().tier().has_value());
        EXPECT_TRUE(game.atRest());
        game.leave();
    }
}

// The second machine's tip grows in as it fades in over half a second, 2 s after a pick; the tier panel takes its
// place, and it shrinks away in 0.2 s and goes.
TEST_F(BetTierMachineTest, TheTipGrowsInAndThePanelShrinksItAway) {
    openPanel(kDoduzUdOrova2, "tierBar/tierButton");
    game.tap("kuang2");
    game.wait(2.25);
    const auto tip = [] { return quor::scene()->findDescendant("tip"); };
    ASSERT_TRUE(tip());
    EXPECT_GT(tip()->scale(), 0.05);
    EXPECT_LT(tip()->scale(), 0.6);
    game.wait(0.5);
    EXPECT_DOUBLE_EQ(tip()->scale(), 0.625);
    EXPECT_EQ(tip()->opacity(), 255);
    game.tap("tierBar/tierButton");
    game.wait(0.22);
    ASSERT_TRUE(tip());
    EXPECT_NEAR(tip()->scale(), 0, 1e-6);
    game.wait(0.15);
    EXPECT_FALSE(tip());
}

/// The board of the running machine.
const JackpotMatchBoard& boardOf(tools::Harness& game) {
    return dynamic_cast<const JackpotMatchBoard&>(*game.find("node_game")->parent()->parent());
}

// The third machine's board opens with a start page and takes no pick for half a second after one; the first
// machine's takes picks one after another.
TEST_F(BetTierMachineTest, OnlyTheThirdBoardPausesAfterAPick) {
    const struct {
        int machine;
        const char* tile;
        const char* start;
        int picksFromTwoTaps;
    } cases[] = {{kGoldenYear, "node_game/{}/close", nullptr, 2},
                 {kZedarEdod, "node_game/Panel_6/n_{}/close", "btn_start", 1}};
    for (const auto& [id, tile, start, picks] : cases) {
        game.enter(id);
        game.force("jackpot");
        game.spin();
        if (start) {
            game.waitFor(start, 40);
            game.wait(2.5);
            game.tap(start);
        }
        game.waitFor(fmt::format(fmt::runtime(tile), 1), 40);
        game.wait(3);
        game.tap(fmt::format(fmt::runtime(tile), 1));
        game.tap(fmt::format(fmt::runtime(tile), 2));
        EXPECT_EQ(boardOf(game).picks(), picks) << id;
        game.playOut(120);
        game.leave();
    }
}

// A pool that fills its marks bursts three times at the pool bar. The second machine sounds each burst and the page's
// clip, and its pool bar makes way for the page of the won amount until it is collected; the first machine's stays, and
// its reel frame comes back with the page.
TEST_F(BetTierMachineTest, AFullPoolBurstsAndTheSecondMachinesPageHidesThePoolBar) {
    const struct {
        int machine;
        const char* tile;
        int sounds;
        bool barOnPage;
    } cases[] = {{kGoldenYear, "node_game/{}/close", 0, true},
                 {kDoduzUdOrova2, "node_game/Panel_6/n_{}/close", 3 + 1, false}};
    for (const auto& [id, tile, sounds, barOnPage] : cases) {
        game.enter(id);
        game.force("jackpot");
        game.spin();
        game.waitFor(fmt::format(fmt::runtime(tile), 1), 40);
        game.wait(3);
        // The first machine's reel frame gives way to its board until the page of the won amount.
        EXPECT_EQ(game.showsPicture("theme_frame/kuang.png"), id != kGoldenYear) << id;
        platform::audio().takeStarted();
        for (int index = 1; index <= 15; ++index) {
            if (game.sees(fmt::format(fmt::runtime(tile), index))) game.tap(fmt::format(fmt::runtime(tile), index));
            game.wait(0.1);
        }
        game.waitFor("node_collect", 10);
        game.wait(1.2);
        EXPECT_EQ(game.sees("topBar"), barOnPage) << id;
        EXPECT_TRUE(game.showsPicture("theme_frame/kuang.png")) << id;
        const std::vector<std::string> started = platform::audio().takeStarted();
        EXPECT_EQ(std::ranges::count_if(started,
                                        [](const std::string& file) { return file.ends_with("/w_jackpotopen.mp3"); }),
                  sounds)
            << id;
        game.playOut(120);
        EXPECT_TRUE(game.sees("topBar")) << id;
        game.leave();
    }
}

// The second and third machines' free-spin dialogs sit 2.5 right of and 4.8 below where the first machine's do.
TEST_F(BetTierMachineTest, TheLaterMachinesShiftTheirFreeSpinDialogs) {
    const auto dialogAt = [this](int id) {
        game.enter(id);
        game.force("free_spins");
        game.spin();
        game.waitFor("btn_start", 40);
        Ref<Node> node = game.find("btn_start");
        while (node && !dynamic_cast<BaseFreespinDialog*>(&*node))
            node = node->parent();
        const Vec2 at = node ? node->position() : Vec2{};
        game.playOut(300);
        game.leave();
        return at;
    };
    const Vec2 first = dialogAt(kGoldenYear);
    for (const int id : {30033, kZedarEdod}) {
        const Vec2 shift = dialogAt(id) - first;
        EXPECT_NEAR(shift.x, 2.5, 1e-6) << id;
        EXPECT_NEAR(shift.y, -4.8, 1e-6) << id;
    }
}

// The tier button shows its pressed picture while a touch holds it.
TEST_F(BetTierMachineTest, TheTierButtonShowsItsPressedPicture) {
    game.enter(kGoldenYear);
    game.wait(3);
    if (game.sees("kuang4")) game.tap("kuang4");
    game.wait(3);
    const auto picture = [this] { return game.find("tierBar/tierButton").as<Sprite>()->picture().name(); };
    game.press(game.centerOf("tierBar/tierButton"));
    EXPECT_TRUE(picture().ends_with("small/btn_2.png")) << picture();
    game.release();
    EXPECT_TRUE(picture().ends_with("small/btn_1.png")) << picture();
}

// A board that raises the header lies on the header's layer under it, and lowers it again as it hands back.
TEST_F(BetTierMachineTest, ABoardThatRaisesTheHeaderKeepsItOverTheBoardUntilItEnds) {
    game.enter(kGoldenYear);
    game.wait(3);
    Theme& theme = dynamic_cast<Theme&>(*game.find("topBar")->parent());
    static const JackpotPick::Match match{.raisesHeader = true, .collect = std::nullopt};
    Value left = Value::list();
    for (int tile = 0; tile < 12; ++tile)
        left.push("minor");
    Value record = Value::map({{"item_list", Value::list({"mini", "mini", "mini"})}, {"left_item_list", left}});
    std::optional<std::string> won;
    const Owned<JackpotMatchBoard> board = create<JackpotMatchBoard>(
        theme, match, std::move(record), false, theme.call([&won](const std::string& key) { won = key; }));
    board->show();
    const Ref<Node> header = game.find("Header_Node");
    ASSERT_TRUE(header);
    EXPECT_EQ(board->parent(), header->parent());
    EXPECT_GT(header->zOrder(), board->zOrder());
    game.wait(3);
    for (int tile = 1; tile <= 3; ++tile)
        game.tap(fmt::format("node_game/{}/close", tile));
    game.wait(6);
    EXPECT_EQ(won, "mini");
    EXPECT_EQ(header->zOrder(), 0);
}

/// The clips under a node whose file names this.
void clipsUnder(const Ref<Node>& node, std::string_view file, std::vector<Ref<Clip>>& found) {
    if (const Ref<Clip> clip = node.as<Clip>(); clip && clip->file().find(file) != std::string::npos)
        found.push_back(clip);
    for (const Ref<Node>& child : node->children())
        clipsUnder(child, file, found);
}

// The marks' loops restart together each time one joins, so that they pulse in step.
TEST_F(BetTierMachineTest, TheMarksLoopsPulseInStep) {
    game.enter(kGoldenYear);
    game.force("jackpot");
    game.spin();
    game.waitFor("node_game/1/close", 40);
    game.wait(3);
    game.tap("node_game/1/close");
    game.wait(0.4);
    game.tap("node_game/2/close");
    game.wait(2);
    std::vector<Ref<Clip>> loops;
    clipsUnder(game.find("node_game"), "game/xunhuan", loops);
    ASSERT_EQ(loops.size(), 2u);
    std::vector<double> ends;
    for (const Ref<Clip>& loop : loops)
        loop->onComplete(loop->call([this, &ends](const std::string&) { ends.push_back(game.elapsed()); }));
    game.wait(1.2);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0], ends[1], 0.02);
    for (const Ref<Clip>& loop : loops)
        loop->onComplete(loop->call([](const std::string&) {}));
    game.playOut(120);
}

/// What a pool's counter on the pool bar rolls toward, in coins: the text's figure, of a short form too.
double poolShown(tools::Harness& game, const std::string& label) {
    const Ref<Node> placeholder = game.find(fmt::format("topBar/{}", label));
    if (!placeholder) return -1;
    for (const Ref<Node>& child : placeholder->parent()->children())
        if (const auto counter = child.as<JackpotCounter>();
            counter && counter->position() == placeholder->position()) {
            counter->stopRolToAim();
            std::string digits;
            double scale = 1;
            for (const char c : counter->text()) {
                if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') digits += c;
                if (const auto unit = std::string_view("KMBTQ").find(c); unit != std::string_view::npos)
                    scale = std::pow(1000.0, static_cast<double>(unit + 1));
            }
            return std::stod(digits) * scale;
        }
    return -1;
}

// A jackpot whose result shows every pool at nothing, as before a low bet has fed them: only the pool that the
// record's picks win shows the jackpot until the board is collected; the others show their multiple of the bet.
TEST_F(BetTierMachineTest, OnlyThePoolThatTheRecordsPicksWinShowsTheJackpot) {
    const struct {
        int machine;
        const char* label;
    } cases[] = {{kGoldenYear, "{}"}, {kDoduzUdOrova2, "{}"}, {kZedarEdod, "{}/coins"}};
    const std::pair<const char*, int> multiples[] = {
        {"mini", 8}, {"minor", 20}, {"major", 90}, {"grand", 1000}, {"mega", 10'000}};
    for (const auto& [id, label] : cases) {
        SCOPED_TRACE(id);
        game.enter(id);
        game.force("jackpot");
        game.patch(
            "batch_spin",
            tools::json(R"({"jackpot_add_pool_list": {"mini": 0, "minor": 0, "major": 0, "grand": 0, "mega": 0}})"));
        game.sent("batch_spin");
        game.spin();
        game.wait(1);
        const Value request = game.sent("batch_spin")[1];
        const double totalBet = request["bet"].asDouble() * request["lines"].asInt();
        const Value result = game.received("batch_spin")["list"][1];
        std::map<std::string, int> marks;
        std::string won;
        for (const Value& pick : result["jackpot_game"]["item_list"])
            if (++marks[pick.asText()] == 3 && won.empty()) won = pick.asText();
        ASSERT_FALSE(won.empty());
        for (const auto& [pool, multiple] : multiples) {
            const double expected = pool == won ? result["theme_jackpot_coins"].asDouble() : multiple * totalBet;
            EXPECT_NEAR(poolShown(game, fmt::format(fmt::runtime(label), pool)), expected, expected / 100)
                << pool << ", won " << won;
        }
        game.playOut(120);
        EXPECT_EQ(game.coins(), game.account().coins());
        game.leave();
    }
}

// Off the top tier the board shows the record's mega tiles closed before the first pick, unless the record's picks
// turn the mega up: then the server played the top tier, as when the last tier request never reached it, and no
// tile of the mega is shown out of reach.
TEST_F(BetTierMachineTest, TheMegaIsClosedOnlyWhenTheRecordsPicksLeaveItOut) {
    const struct {
        int machine;
        const char* button;
        const char* box;
        const char* tile;
        const char* start;
    } machines[] = {{kGoldenYear, "tierBar/tierButton", "kuang3", "node_game/{}/close", nullptr},
                    {kDoduzUdOrova2, "tierBar/tierButton", "kuang2", "node_game/Panel_6/n_{}/close", nullptr},
                    {kZedarEdod, "tf_txclamation", "kuang2", "node_game/Panel_6/n_{}/close", "btn_start"}};
    const struct {
        const char* record;
        int closed;
    } records[] = {// The mega stays out of the picks: its three tiles show closed.
                   {R"({"item_list": ["mini", "minor", "minor", "minor"],
             "left_item_list": ["mega", "mini", "major", "mega", "grand", "mini", "major", "grand", "mega", "major",
                                "grand"]})",
                    3},
                   // Two picks turn up the mega: none of its tiles shows closed.
                   {R"({"item_list": ["mega", "minor", "mega", "minor", "minor"],
             "left_item_list": ["mini", "major", "mega", "grand", "mini", "major", "grand", "mini", "major",
                                "grand"]})",
                    0}};
    for (const auto& [id, button, box, tile, start] : machines)
        for (const auto& [record, closed] : records) {
            SCOPED_TRACE(fmt::format("{} {}", id, closed));
            openPanel(id, button);
            game.tap(box);
            game.wait(3);
            ASSERT_EQ(machine().betTiers().tier(), 2);
            game.force("jackpot");
            game.patch("batch_spin", tools::json(fmt::format(R"({{"jackpot_game": {}}})", record)));
            game.spin();
            if (start) {
                game.waitFor(start, 40);
                game.wait(2.5);
                game.tap(start);
            }
            game.waitFor(fmt::format(fmt::runtime(tile), 1), 40);
            game.wait(1);
            int shut = 0;
            for (int index = 1; index <= 15; ++index)
                shut += game.find(fmt::format(fmt::runtime(tile), index))->opacity() == 0 ? 1 : 0;
            EXPECT_EQ(shut, closed);
            game.playOut(120);
            EXPECT_EQ(game.coins(), game.account().coins());
            game.leave();
        }
}

// The board pays from held coins: a kill in its middle leaves the win with the server's balance, paid once.
TEST_F(BetTierMachineTest, AKillOnTheBoardPaysTheJackpotOnce) {
    const struct {
        int machine;
        const char* tile;
        const char* start;
    } cases[] = {{kGoldenYear, "node_game/1/close", nullptr},
                 {kDoduzUdOrova2, "node_game/Panel_6/n_1/close", nullptr},
                 {kZedarEdod, "node_game/Panel_6/n_1/close", "btn_start"}};
    for (const auto& [id, tile, start] : cases) {
        SCOPED_TRACE(id);
        game.enter(id);
        game.force("jackpot");
        game.spin();
        if (start) {
            game.waitFor(start, 40);
            game.wait(2.5);
            game.tap(start);
        }
        game.waitFor(tile, 40);
        game.wait(3);
        game.tap(tile);
        game.wait(0.5);
        game.restart();
        game.enter(id);
        game.playOut(120);
        EXPECT_EQ(game.coins(), game.account().coins());
        game.leave();
    }
}

}
}

namespace casino {
namespace {

class BetTierReelsTest : public PlainMachineRig {
protected:
    void SetUp() override { open(kGoldenYear); }

    std::string spedUp(const std::string& words) {
        theme->cleanItemListCheckCache();
        take(words);
        return reelsWhere([this](int reel) { return theme->checkSpeedUp(reel); });
    }
};

// Reels 3 to one past the run of scatters and wilds from the first reel wait, and no others, whatever the scatters.
TEST_F(BetTierReelsTest, TheRunFromTheFirstReelMakesTheReelsAfterItWait) {
    EXPECT_EQ(spedUp("s / w"), "3");
    EXPECT_EQ(spedUp("s / w / s / w"), "345");
    EXPECT_EQ(spedUp("w s / w / w / w / w"), "345");
    EXPECT_EQ(spedUp("7 / s / w / s"), "");
    EXPECT_EQ(spedUp("s / 7 / s / s"), "");
}

TEST_F(BetTierReelsTest, OnlyTheThirdMachinesWinningScatterStaysUntilTheNextSpin) {
    for (const auto& [id, stays] : {std::pair{kGoldenYear, false}, {kZedarEdod, true}}) {
        SCOPED_TRACE(id);
        open(id);
        take("s 7 7 / 7 7 7 / 7 7 7");
        theme->getItemAnimate("s", {1, 1}, {.allAtOnce = true});
        ASSERT_EQ(theme->animateNode().children().size(), 1);
        game.wait(4);
        EXPECT_EQ(theme->animateNode().children().size(), stays ? 1 : 0);
    }
}

TEST_F(BetTierReelsTest, AWildOnTheFirstOrLastReelShowsAsAPlainSymbol) {
    EXPECT_EQ(reelsWhere([&](int reel) { return dressed("w", {.col = reel, .index = 1}).key == "w"; }), "234");
}

class BetTierPanelTest : public PlainMachineRig {
protected:
    /// The machine built anew for a player of the level in the economy of the version.
    void openFor(int id, int version, int level) {
        open(id);
        version_ = std::exchange(economy().NUMBERICAL_VALUE_VERSION, version);
        level_ = std::exchange(User::getInstance().level, level);
        open(id);
    }

    void TearDown() override {
        if (version_) economy().NUMBERICAL_VALUE_VERSION = *version_;
        if (level_) User::getInstance().level = *level_;
        PlainMachineRig::TearDown();
    }

    static std::string total(int box) {
        return quor::scene()->descendant(fmt::format("kuang{}", box))->childByTag<Label>(1)->text();
    }

private:
    std::optional<int> version_, level_;
};

class BetTierFirstPanelsTest : public BetTierPanelTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// A new player's own bets stop short of the higher tiers' bet indexes: those boxes show the total of the ladder of all
// bets at the index, as the pays beside them do, in place of fixed amounts.
TEST_F(BetTierPanelTest, ABoxPastThePlayersBetsShowsTheLaddersTotal) {
    openFor(kZedarEdod, 1, 1);
    // The line bets 10 and 50 of bet indexes 1 and 2; the ladder's 200, 600 and 2000 at 4, 7 and 11.
    ctl->unlockBets = {Bet::of(10), Bet::of(50)};
    Value reply = Value::map();
    theme->onEnterTheme(reply);
    game.wait(1);
    ASSERT_EQ(dynamic_cast<const BetTierFamily&>(*theme).betTiers().row().entries, (Entries{1, 2, 4, 7, 11}));
    const std::array<const char*, kBetTierCount> totals = {"200,000", "60,000", "20,000", "5,000", "1,000"};
    for (int box = 0; box < kBetTierCount; ++box)
        EXPECT_EQ(total(box), totals[static_cast<std::size_t>(box)]) << box;
}

/// The first two machines, with the number of their top box.
const std::array<std::pair<int, int>, 2> kFirstTwo = {{{kGoldenYear, 1}, {kDoduzUdOrova2, 0}}};

// The first two machines show fixed totals on the top three boxes when the player's own bets stop short of their
// bet indexes: a player of level 80 plays the row 5, 9, 13, 16, 19, and holds the line bets of indexes 1 to 5.
TEST_P(BetTierFirstPanelsTest, TheTopBoxesShowFixedTotalsPastThePlayersBets) {
    const auto [id, boxFrom] = GetParam();
    openFor(id, 1, 80);
    ctl->unlockBets = {Bet::of(10), Bet::of(50), Bet::of(100), Bet::of(200), Bet::of(300)};
    Value reply = Value::map();
    theme->onEnterTheme(reply);
    game.wait(1);
    ASSERT_EQ(dynamic_cast<const BetTierFamily&>(*theme).betTiers().row().entries, (Entries{5, 9, 13, 16, 19}));
    const std::array<const char*, 3> fixed = {"1,500,000", "1,000,000", "250,000"};
    for (int tier = 0; tier < 3; ++tier)
        EXPECT_EQ(total(tier + boxFrom), fixed[static_cast<std::size_t>(tier)]) << tier;
    // The lowest tier's line bet of 300, on 100 lines.
    EXPECT_EQ(total(4 + boxFrom), "30,000");
}

// The hand makes its first step 3.7 s after the panel opens, onto the best open box, and steps every 2.2 s after
// that; until then it waits out of sight.
TEST_P(BetTierFirstPanelsTest, TheHandsFirstStepComesAfterThreePointSevenSeconds) {
    const auto [id, boxFrom] = GetParam();
    // Level 12 opens tiers 2 to 4.
    openFor(id, 1, 12);
    Value reply = Value::map();
    theme->onEnterTheme(reply);
    const Ref<Node> best = quor::scene()->descendant(fmt::format("kuang{}", 2 + boxFrom));
    const Ref<Node> next = quor::scene()->descendant(fmt::format("kuang{}", 3 + boxFrom));
    const auto hand = [&] {
        for (const Ref<Node>& child : best->parent()->children())
            if (child->zOrder() == 300) return child->position();
        return Vec2{};
    };
    game.wait(3.5);
    EXPECT_EQ(hand().y, -10000);
    game.wait(0.3);
    EXPECT_EQ(hand(), best->position());
    game.wait(2.2);
    EXPECT_EQ(hand(), next->position());
}

INSTANTIATE_TEST_SUITE_P(FirstTwo, BetTierFirstPanelsTest, ::testing::ValuesIn(kFirstTwo));

// The panel stands on the header's layer, outside the machine: a machine that goes while the panel's hand steps takes
// the panel along, so nothing steps on through the tiers of a machine that has gone.
TEST_F(BetTierPanelTest, AMachineThatGoesWhileTheHandStepsTakesItsPanelAlong) {
    openFor(kGoldenYear, 1, 12);
    Value reply = Value::map();
    theme->onEnterTheme(reply);
    game.wait(4);
    ASSERT_TRUE(quor::scene()->findDescendant("kuang2"));
    open(10001);
    game.wait(5);
    EXPECT_FALSE(quor::scene()->findDescendant("kuang2"));
}

}
}
