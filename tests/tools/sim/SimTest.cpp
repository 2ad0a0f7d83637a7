#include "sim/Sim.h"

#include "Controllers/Controller.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Model/StoreItems.h"
#include "Model/Theme/ReelCell.h"
#include "Utils/ConnectLost.h"
#include "engine/Engine.h"
#include "harness/Client.h"
#include "harness/Link.h"
#include "harness/Tapper.h"
#include "sim/CommandLine.h"
#include "sim/Watchdog.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <tuple>

namespace tools {
namespace {

using namespace casino;
using testing::HasSubstr;

/// Each check is shown to fail by planting its fault in a machine that passes without it.
class Sim : public testing::Test {
protected:
    void SetUp() override {
        if (client::builtMachines().empty()) GTEST_SKIP() << "there is no machine to play";
    }

    SimReport play() { return simulate(client::builtMachines().front(), options); }

    std::string failureWith(std::function<void(Harness&)> fault) {
        options.afterSpin = std::move(fault);
        return play().failure;
    }

    SimOptions options{.spins = 12};
};

TEST_F(Sim, PassesWithFaultsAndRepeatsItselfExactly) {
    options.faults = true;
    const SimReport first = play();
    EXPECT_EQ(first.failure, "");
    EXPECT_GT(first.kills, 0);
    EXPECT_GT(first.featureRestarts, 0);
    EXPECT_GT(first.damaged, 0);
    EXPECT_EQ(play().toValue(), first.toValue());

    ++options.game.seed;
    EXPECT_NE(play().digest, first.digest);
}

/// A slice of the long run, as it goes under the sanitizers: every timed event on, and two walks.
TEST_F(Sim, PassesWithEveryEventOnAndTwoWalks) {
    options.faults = true;
    options.walks = 2;
    options.game.events = {0, 1, 2, 4, 5, 7, 8, 9, 10, 21, 27, 28, 29, 30};
    const SimReport report = play();
    EXPECT_EQ(report.failure, "") << repeatCommand(client::builtMachines().front(), options);
    EXPECT_GT(report.kills, 0);
}

class EveryMachine : public testing::TestWithParam<int> {};

TEST_P(EveryMachine, PlaysEachEpisodeThroughMishaps) {
    const SimOptions options{.spins = 0, .faults = true, .walks = 0, .spells = 0};
    EXPECT_EQ(simulate(GetParam(), options).failure, "") << repeatCommand(GetParam(), options);
}

INSTANTIATE_TEST_SUITE_P(Sim, EveryMachine, testing::ValuesIn(client::builtMachines()),
                         testing::PrintToStringParamName());

/// Machines that between them play every component of Themes_free/features, each the cheapest that brings one more
/// (a new component adds a machine here that plays it), and 40013, whose run meets another player's lucky jackpot.
/// With the timed events on, their walks and spells also reach the events' screens in and out of a machine.
constexpr int kEveryComponent[] = {
    75,    94,    10002, 10004, 10005, 10006, 10007, 10019, 10025, 10034, 10035, 10037, 10040, 10042, 10045, 10046,
    10055, 10056, 10069, 10071, 10074, 10076, 10080, 10081, 10087, 10092, 10093, 10097, 10099, 20060, 30008, 30018,
    30022, 30032, 30033, 40006, 40010, 40013, 40014, 40020, 40021, 40028, 40045, 40051, 40055, 40058, 40062, 40065,
};

List<int> builtOf(std::span<const int> ids) {
    List<int> built;
    for (int id : ids)
        if (client::builtMachines().contains(id)) built.push(id);
    return built;
}

/// Spells of damaged replies with every timed event on: any number in any field of a reply must take the path of a
/// bad reply, and never reach undefined behaviour, which the sanitizer build stops at. Damage comes only in the
/// spells, so a run has many of them and few plain spins besides the forced episodes: at the cost of 60 spins and
/// 3 spells, it damages nearly three times the fields.
void expectDamageTakesTheWayOfABadReply(int machine, SimOptions options) {
    options.faults = true;
    options.game.events = {0, 1, 2, 4, 5, 7, 8, 9, 10, 21, 27, 28, 29, 30};
    const SimReport report = simulate(machine, options);
    EXPECT_EQ(report.failure, "") << repeatCommand(machine, options);
    EXPECT_GT(report.damaged, 0);
}

class DamagedReplies : public testing::TestWithParam<int> {};

TEST_P(DamagedReplies, TakeTheWayOfABadReply) {
    expectDamageTakesTheWayOfABadReply(GetParam(), {.spins = 20, .spells = 8});
}

INSTANTIATE_TEST_SUITE_P(Sim, DamagedReplies, testing::ValuesIn(builtOf(kEveryComponent)),
                         testing::PrintToStringParamName());

/// A tablet's run in which a damaged entry named a bet of 1e300 for the game that 40062 brought back: the bet joined
/// the list, and the jackpots multiplied it past the largest amount.
TEST(DamagedBet, IsBoundedBeforeTheJackpotsMultiplyIt) {
    constexpr int kMachine = 40062;
    if (!client::builtMachines().contains(kMachine)) GTEST_SKIP() << kMachine << " is not built";
    SimOptions options{.spins = 60, .spells = 3};
    options.game.seed = 8812;
    options.game.edition = "ios";
    options.game.tablet = true;
    options.game.frameSize = kTabletWindow;
    expectDamageTakesTheWayOfABadReply(kMachine, options);
}

/// The other machines meet damaged replies in their own code too, more lightly: their forced episodes and three
/// spells. A fault in one machine's own reading of its records shows only when that machine is played damaged.
List<int> machinesBesides(std::span<const int> ids) {
    List<int> others;
    for (int id : client::builtMachines())
        if (std::ranges::find(ids, id) == ids.end()) others.push(id);
    return others;
}

class DamagedOwnReplies : public testing::TestWithParam<int> {};

TEST_P(DamagedOwnReplies, TakeTheWayOfABadReply) {
    expectDamageTakesTheWayOfABadReply(GetParam(), {.spins = 0, .spells = 3});
}

INSTANTIATE_TEST_SUITE_P(Sim, DamagedOwnReplies, testing::ValuesIn(machinesBesides(kEveryComponent)),
                         testing::PrintToStringParamName());

/// Every edition of res/editions/ and each later economy generation, with faults and the timed events, over a few runs
/// chosen by playing them: between them an edition's runs collect its daily bonus (the wheel, where it has one) and its
/// hourly bonus, buy in its store through its own payment service while the store's events run (marbek's web store
/// takes the order, which no stand-in provider credits), and meet its update or migration barrier. Those of the second
/// economy generation, daily-wheel, halden and obsolete come first: runs in which the client once parted from the
/// server's balance or the update dialog lost its way to the store. A change to what the server sends moves every run,
/// so after one they may meet those paths no more and want new seeds; a run that stops buying fails.
struct EditionRun {
    const char* edition = "";
    std::optional<int> economy{};
    int machine = 0;
    std::uint64_t seed = 0;
    /// What keeps the player out of the machines by design.
    const char* barrier = "";
    /// Whether the run buys in the store. The update holds obsolete's player out of it, the stand-in credits no order
    /// of marbek's web store.
    bool buys = true;
};

constexpr const char* kUpdate = "the update dialog holds the player";
constexpr const char* kMigration = "the lobby takes no touches";

constexpr EditionRun kEditionRuns[] = {
    {.economy = 1, .machine = 10002, .seed = 331},
    {.economy = 1, .machine = 40006, .seed = 331},
    {.economy = 1, .machine = 10013, .seed = 332},
    {.economy = 1, .machine = 10036, .seed = 332},
    {.economy = 1, .machine = 40012, .seed = 332},
    {.economy = 2, .machine = 10046, .seed = 402},
    {.economy = 2, .machine = 20060, .seed = 402},
    {.edition = "daily-wheel", .machine = 40043, .seed = 351},
    {.edition = "daily-wheel", .machine = 40013, .seed = 354},
    {.edition = "daily-wheel", .machine = 10040, .seed = 762},
    {.edition = "daily-wheel", .machine = 10080, .seed = 353},
    {.edition = "daily-wheel", .machine = 40039, .seed = 353},
    {.edition = "daily-wheel", .machine = 10051, .seed = 351},
    {.edition = "halden", .machine = 10038, .seed = 351},
    {.edition = "halden", .machine = 20060, .seed = 402},
    {.edition = "obsolete", .machine = 98, .seed = 321, .barrier = kUpdate, .buys = false},
    {.edition = "obsolete", .machine = 9064, .seed = 321, .barrier = kUpdate, .buys = false},
    {.edition = "obsolete", .machine = 10003, .seed = 321, .barrier = kUpdate, .buys = false},
    {.edition = "obsolete", .machine = 10036, .seed = 321, .barrier = kUpdate, .buys = false},
    {.edition = "migrating", .machine = 20060, .seed = 401, .barrier = kMigration},
    {.edition = "migrating", .machine = 40028, .seed = 402, .barrier = kMigration},
    {.edition = "outdated", .machine = 10046, .seed = 402},
    {.edition = "outdated", .machine = 20060, .seed = 403},
    {.edition = "amazon", .machine = 10046, .seed = 402},
    {.edition = "amazon", .machine = 20060, .seed = 401},
    {.edition = "classic", .machine = 20060, .seed = 403},
    {.edition = "classic", .machine = 40028, .seed = 401},
    {.edition = "corvella", .machine = 10046, .seed = 401},
    {.edition = "corvella", .machine = 40028, .seed = 402},
    {.edition = "hd", .machine = 10046, .seed = 403},
    {.edition = "hd", .machine = 20060, .seed = 401},
    {.edition = "ios", .machine = 20060, .seed = 401},
    {.edition = "ios", .machine = 40028, .seed = 403},
    {.edition = "marbek", .machine = 10046, .seed = 403, .buys = false},
    {.edition = "marbek", .machine = 40028, .seed = 401, .buys = false},
    {.edition = "orvane", .machine = 20060, .seed = 401},
    {.edition = "orvane", .machine = 40028, .seed = 402},
    {.edition = "orvane-ios", .machine = 10046, .seed = 403},
    {.edition = "orvane-ios", .machine = 20060, .seed = 401},
    {.edition = "partner", .machine = 20060, .seed = 401},
    {.edition = "partner", .machine = 40028, .seed = 402},
    {.edition = "plain", .machine = 20060, .seed = 403},
    {.edition = "plain", .machine = 40028, .seed = 401},
    {.edition = "real", .machine = 10046, .seed = 403},
    {.edition = "real", .machine = 20060, .seed = 402},
    {.edition = "tessaline", .machine = 10046, .seed = 403},
    {.edition = "tessaline", .machine = 40028, .seed = 401},
    {.edition = "windows", .machine = 10046, .seed = 401},
    {.edition = "windows", .machine = 40028, .seed = 402},
};

List<EditionRun> builtRuns() {
    List<EditionRun> runs;
    for (const EditionRun& run : kEditionRuns)
        if (client::builtMachines().contains(run.machine)) runs.push(run);
    return runs;
}

std::string nameOf(const testing::TestParamInfo<EditionRun>& info) {
    const EditionRun& run = info.param;
    std::string name = run.economy ? fmt::format("economy{}", *run.economy) : std::string(run.edition);
    std::ranges::replace(name, '-', '_');
    // Without the seed: a run that takes a new seed keeps its name, and with it the cost that orders it in ctest.
    return fmt::format("{}_{}", name, run.machine);
}

void PrintTo(const EditionRun& run, std::ostream* out) {
    *out << run.machine << " in " << (run.economy ? fmt::format("economy {}", *run.economy) : run.edition);
}

class EveryEdition : public testing::TestWithParam<EditionRun> {};

TEST_P(EveryEdition, KeepsTheBalancesAndTheBarriers) {
    const EditionRun& run = GetParam();
    SimOptions options{.spins = 60, .faults = true, .walks = 2};
    options.game.seed = run.seed;
    options.game.edition = run.edition;
    options.game.economy = run.economy;
    options.game.events = {0, 1, 2, 4, 5, 7, 8, 9, 10, 21, 27, 28, 29, 30};
    const SimReport report = simulate(run.machine, options);
    EXPECT_EQ(report.failure, "") << repeatCommand(run.machine, options);
    EXPECT_EQ(report.barrier, run.barrier) << repeatCommand(run.machine, options);
    // A run that no longer buys guards its edition's store no more: it wants a new seed.
    EXPECT_EQ(report.purchases > 0, run.buys) << repeatCommand(run.machine, options);
}

INSTANTIATE_TEST_SUITE_P(Sim, EveryEdition, testing::ValuesIn(builtRuns()), nameOf);

/// The other screens, on the sanitizer build: an iPad in the iOS edition and a phone of 19.5:9 (in the daily-wheel
/// edition too, for its daily bonus), whose layouts place the machines' panels and the events' panels elsewhere. The
/// machines show jackpot meters that follow the bet and the server's pools, every timed event is on, and the runs
/// have faults, two walks and three spells of damaged replies. Seeds are chosen by playing them, so that each run
/// collects the daily and the hourly bonus in its walks; a run that no longer does wants a new seed.
enum class Screen { Tablet, WidePhone };

struct ScreenRun {
    Screen screen = Screen::Tablet;
    int machine = 0;
    std::uint64_t seed = 0;
    /// For the wide phone; the tablet plays the iOS edition.
    const char* edition = "";
};

constexpr platform::Size kWidePhone{1560, 720};
constexpr const char* kBonusCollects[] = {"collect_daily_bonus", "collect_special_bonus"};

constexpr ScreenRun kScreenRuns[] = {
    {.screen = Screen::Tablet, .machine = 40062, .seed = 611},
    {.screen = Screen::Tablet, .machine = 50002, .seed = 705},
    {.screen = Screen::Tablet, .machine = 40066, .seed = 711},
    {.screen = Screen::Tablet, .machine = 30032, .seed = 616},
    {.screen = Screen::Tablet, .machine = 40074, .seed = 617},
    {.screen = Screen::WidePhone, .machine = 40062, .seed = 720},
    {.screen = Screen::WidePhone, .machine = 40043, .seed = 616},
    {.screen = Screen::WidePhone, .machine = 40063, .seed = 623},
    {.screen = Screen::WidePhone, .machine = 30032, .seed = 611},
    {.screen = Screen::WidePhone, .machine = 40069, .seed = 730},
    {.screen = Screen::WidePhone, .machine = 40066, .seed = 743, .edition = "daily-wheel"},
};

List<ScreenRun> builtScreenRuns() {
    List<ScreenRun> runs;
    for (const ScreenRun& run : kScreenRuns)
        if (client::builtMachines().contains(run.machine)) runs.push(run);
    return runs;
}

std::string screenRunName(const testing::TestParamInfo<ScreenRun>& info) {
    const ScreenRun& run = info.param;
    std::string name = run.screen == Screen::Tablet ? "tablet" : "wide";
    if (*run.edition) name += fmt::format("_{}", run.edition);
    std::ranges::replace(name, '-', '_');
    return fmt::format("{}_{}", name, run.machine);
}

void PrintTo(const ScreenRun& run, std::ostream* out) {
    *out << run.machine << (run.screen == Screen::Tablet ? " on a tablet" : " on a wide phone");
}

class EveryScreen : public testing::TestWithParam<ScreenRun> {};

TEST_P(EveryScreen, KeepsTheBalancesThroughMishapsAndDamage) {
    const ScreenRun& run = GetParam();
    SimOptions options{.spins = 60, .faults = true, .walks = 2, .spells = 3};
    options.game.seed = run.seed;
    options.game.events = {0, 1, 2, 4, 5, 7, 8, 9, 10, 21, 27, 28, 29, 30};
    options.game.tablet = run.screen == Screen::Tablet;
    options.game.frameSize = options.game.tablet ? kTabletWindow : kWidePhone;
    options.game.edition = options.game.tablet ? "ios" : run.edition;
    // A collect counts once the balance has been compared with the server's after it: one whose coins a later login
    // took over, or that came while replies were damaged, would let a bonus paid twice by.
    std::set<std::string> checked;
    options.afterSpin = [&](Harness& game) {
        for (const std::string& line : game.log())
            for (const char* collect : kBonusCollects)
                if (line.starts_with("sim: the balance holds after") && line.find(collect) != std::string::npos)
                    checked.insert(collect);
    };
    const SimReport report = simulate(run.machine, options);
    EXPECT_EQ(report.failure, "") << repeatCommand(run.machine, options);
    for (const char* collect : kBonusCollects)
        EXPECT_TRUE(checked.contains(collect)) << collect << ": " << repeatCommand(run.machine, options);
}

INSTANTIATE_TEST_SUITE_P(Sim, EveryScreen, testing::ValuesIn(builtScreenRuns()), screenRunName);

/// The side check where players meet the widgets, on the screens that lay them out apart from a phone's: the edition
/// that lays its screens out by the screen's shape, on a tablet and on a wide phone, with every timed event on, faults
/// and a walk, so that the machine is entered again later with the diamond tournament joined elsewhere. Between them
/// the machines show every side widget; their meetings must be those that the layouts ask for.
struct SideRun {
    Screen screen = Screen::Tablet;
    int machine = 0;
    /// The run still meets what no layout asks for, a fault yet to be mended: it must still fail.
    bool stillOpen = false;
};

constexpr SideRun kSideRuns[] = {
    {.screen = Screen::Tablet, .machine = 40051},    {.screen = Screen::Tablet, .machine = 20060},
    {.screen = Screen::Tablet, .machine = 40028},    {.screen = Screen::WidePhone, .machine = 40013},
    {.screen = Screen::WidePhone, .machine = 10042}, {.screen = Screen::WidePhone, .machine = 30018},
};

List<SideRun> builtSideRuns() {
    List<SideRun> runs;
    for (const SideRun& run : kSideRuns)
        if (client::builtMachines().contains(run.machine)) runs.push(run);
    return runs;
}

std::string sideRunName(const testing::TestParamInfo<SideRun>& info) {
    return fmt::format("{}_{}", info.param.screen == Screen::Tablet ? "tablet" : "wide", info.param.machine);
}

void PrintTo(const SideRun& run, std::ostream* out) {
    *out << run.machine << (run.screen == Screen::Tablet ? " on a tablet" : " on a wide phone");
}

class SideCheck : public testing::TestWithParam<SideRun> {};

TEST_P(SideCheck, FindsOnlyTheMeetingsThatTheLayoutsAskFor) {
    const SideRun& run = GetParam();
    SimOptions options{.spins = 20, .faults = true, .walks = 1, .spells = 0, .sides = true};
    options.game.seed = 901;
    options.game.events = {0, 1, 2, 4, 5, 7, 8, 9, 10, 21, 27, 28, 29, 30};
    options.game.edition = "orvane-ios";
    options.game.tablet = run.screen == Screen::Tablet;
    options.game.frameSize = options.game.tablet ? kTabletWindow : kWidePhone;
    const SimReport report = simulate(run.machine, options);
    if (run.stillOpen)
        EXPECT_NE(report.failure, "") << run.machine << " passes now: take it off the open list";
    else
        EXPECT_EQ(report.failure, "") << repeatCommand(run.machine, options);
}

INSTANTIATE_TEST_SUITE_P(Sim, SideCheck, testing::ValuesIn(builtSideRuns()), sideRunName);

/// A run that once ended with a fault, as it was found, with the events on: it keeps guarding the fault's place while
/// the code around it stays as it was.
struct Repeat {
    int machine;
    std::uint64_t seed;
    std::string edition = {};
    std::string date = {};
    std::optional<int> economy = {};
    int spins = 100;
    /// Absent: the sim's own count.
    std::optional<int> walks = 2;
    std::optional<int> spells = {};
    Player player = Player::Veteran;
    bool sides = false;
};

SimOptions optionsOf(const Repeat& run, SimOptions options) {
    options.game.seed = run.seed;
    options.game.player = run.player;
    if (!run.edition.empty()) options.game.edition = run.edition;
    if (!run.date.empty()) options.game.date = run.date;
    options.game.economy = run.economy;
    options.game.events = {0, 1, 2, 4, 5, 7, 8, 9, 10, 21, 27, 28, 29, 30};
    options.sides = run.sides;
    return options;
}

void expectToPlayThrough(const Repeat& run) {
    if (!client::builtMachines().contains(run.machine)) GTEST_SKIP() << "the machine is not built";
    const SimOptions options =
        optionsOf(run, {.spins = run.spins, .faults = true, .walks = run.walks, .spells = run.spells});
    EXPECT_EQ(simulate(run.machine, options).failure, "") << repeatCommand(run.machine, options);
}

TEST(SimRepeat, AnHourlyBonusWhoseAnswerWasLostIsNotCollectedAgain) {
    expectToPlayThrough({.machine = 10026, .seed = 7712, .edition = "marbek"});
}

// A store sale's pool collected while the connection was down is paid by the client alone, until the relogin's
// balance, delivered but not yet read, is taken.
TEST(SimRepeat, ABalanceIsComparedOnlyOnceTheClientHasReadTheLoginThatBringsIt) {
    expectToPlayThrough({.machine = 10045, .seed = 2869237657, .date = "2026-12-03"});
}

// The login's answer is lost while the update dialog holds the player, and its connection-lost dialog comes over the
// update dialog in the frame of the tap that is to prove it opens the store page.
TEST(SimRepeat, TheUpdateDialogIsTappedOnlyWhileItIsWithinReach) {
    expectToPlayThrough({.machine = 30038, .seed = 2869552093, .edition = "obsolete"});
}

// A Diamond Dava prize is claimed while the machine's entry waits for its answer: the server pays it after the entry,
// whose balance had taken it back from the player.
TEST(SimRepeat, APrizeClaimedWhileAnEntryWaitsForItsAnswerIsKept) {
    expectToPlayThrough({.machine = 10057, .seed = 2879907047, .edition = "real"});
}

// After a kill, the login's purchase verified again waits for the lobby; the restart goes into the machine, whose
// entry's balance holds the purchase, and the lobby had paid it a second time.
TEST(SimRepeat, APurchaseThatWaitsForTheLobbyIsNotPaidAgainAfterAnEntryHoldsIt) {
    expectToPlayThrough({.machine = 40025, .seed = 2883510957, .edition = "windows"});
}

// The round's last spin of the house prize wins the car's free games, which the machine opens before the prize's step
// looks at the spin: its reward had been dropped as a free spin's.
TEST(SimRepeat, AHousePrizeRewardWonWithAMachinesOwnFreeGamesIsPaid) {
    expectToPlayThrough({.machine = 40074, .seed = 2885194215, .date = "2026-12-03"});
}

// A purchase verified again after a lost connection opens its candy pick on a scene that the lobby then
// takes the place of: the pick paid the pack, and the full punch card's payout that was to follow it never opened.
TEST(SimRepeat, APunchCardPayoutFollowsACandyPickThatTheLobbyReplaced) {
    expectToPlayThrough({.machine = 10063, .seed = 2889274053, .edition = "plain"});
}

// The answer to a lucky spin's purchase is lost, and the machine entered next brings its coins. The store's free coins
// collected there are paid by the VIP level of that purchase, which the client has not heard of, and the machine is
// left without a spin: the collect's balance had been dropped as a machine's.
TEST(SimRepeat, TheFreeCoinsCollectedInAMachineNotYetSpunEndAtTheServersBalance) {
    expectToPlayThrough({.machine = 10022, .seed = 3626386362});
}

// A new player's level comes in free spins, and its dialog waits for the round's end; the store's guide collects the
// daily bonus meanwhile, whose balance holds the level's bonus: it was raised to it, and the dialog paid it again.
TEST(SimRepeat, ALevelsBonusInFreeSpinsIsPaidOnceByItsDialog) {
    expectToPlayThrough({.machine = 40077, .seed = 7770261185, .player = Player::New});
}

// The house prize's open page looked for its place around every picture that the machine draws over it, one more at
// each round, among corners that grew with each: on 40058 the frame never ended.
TEST(SimRepeat, TheHousePrizesPageFindsItsPlaceWithinTheFrame) {
    expectToPlayThrough({.machine = 40058, .seed = 1727169415, .edition = "daily-wheel"});
}

// A new player's level in free spins wins the level challenge, whose pool the spin's balance holds; the daily bonus
// collected before the round ends brought the client up to it, and the challenge's dialog paid it again.
TEST(SimRepeat, AChallengesPoolWonInFreeSpinsIsPaidOnceByItsDialog) {
    expectToPlayThrough({.machine = 10043, .seed = 8613466157, .player = Player::New});
}

// A purchase's answer is lost; the like bonus's answer brings the server's balance with it, from before the hourly
// bonus collected while it was on its way, and the raise to it had taken back the bonus paid at the tap.
TEST(SimRepeat, ABalanceAnsweringALikeBonusKeepsTheHourlyBonusCollectedAfterIt) {
    expectToPlayThrough({.machine = 30045, .seed = 8017878984, .edition = "ios"});
}

// The side check joins the diamond tournament in another machine first. A connection dropped in the lobby had its new
// login on the way, whose answer took the player from that machine back to the lobby, where the wait for it to rest
// went on for ever. All that comes before the machine's first spin: the run ends with its forced episodes.
TEST(SimRepeat, TheTournamentIsJoinedElsewhereOnceTheLoginHasBeenAnswered) {
    expectToPlayThrough({.machine = 20047, .seed = 1799012142, .spins = 0, .walks = 0, .spells = 0, .sides = true});
}

TEST_F(Sim, FindsABonusPaidTwiceBeforeALaterLoginHidesIt) {
    constexpr int kMachine = 40043;
    if (!client::builtMachines().contains(kMachine)) GTEST_SKIP() << kMachine << " is not built";
    options = {.spins = 60, .faults = true, .walks = 2, .spells = 3};
    options.game.seed = 616;
    options.game.events = {0, 1, 2, 4, 5, 7, 8, 9, 10, 21, 27, 28, 29, 30};
    options.game.frameSize = kWidePhone;
    // The wide phone's run of 40043: the seed is chosen so that the hourly bonus is collected in a walk and a restart
    // follows before the walk ends, and a run that no longer does wants a new one. It is paid again as it is asked for.
    Harness* game = nullptr;
    options.afterSpin = [&game](Harness& played) { game = &played; };
    std::size_t read = 0;
    options.afterFrame = [&] {
        if (!game) return;
        const FrameLog& frames = game->link().sent();
        for (read = std::max(read, frames.firstKept()); read < frames.size(); ++read)
            if (frames.command(read) == "collect_special_bonus") client::giveCoins(1'000'000);
    };
    // Another collect can fall in the same window and be named with it.
    EXPECT_THAT(simulate(kMachine, options).failure, HasSubstr("collect_special_bonus the client has"));
}

TEST_F(Sim, FindsAnError) {
    EXPECT_THAT(failureWith([](Harness&) { engine().runningScene()->after(0.3, [] { fail("planted"); }); }),
                HasSubstr("error: planted"));
}

TEST_F(Sim, FindsAMissingResource) {
    EXPECT_THAT(failureWith([](Harness&) { engine().runningScene()->add<Sprite>("planted.png"); }),
                HasSubstr("missing: planted.png"));
}

TEST_F(Sim, FindsAStall) {
    options.stallAfter = 60;
    EXPECT_THAT(failureWith([](Harness& game) { game.link().ignored = {"batch_spin"}; }), HasSubstr("stall:"));
}

TEST_F(Sim, FindsABalanceThatIsNotTheServers) {
    EXPECT_THAT(failureWith([](Harness&) { client::giveCoins(1); }), HasSubstr("a difference of 1)"));
}

TEST_F(Sim, FindsAReceiptPaidTwice) {
    // The server pays the pack once more than its reply says, and the client is then given the server's balance, as
    // the next entry into a machine would give it.
    bool bought = false;
    const auto payTwice = [&bought](Harness& game) {
        if (std::exchange(bought, true)) return;
        game.link().tamper = [&game](const Value& frame) {
            const Coins coins = frame[1] == "new_pay" ? frame[2]["buy_coins"].asInt64() : 0;
            game.account().addCoins(coins);
            client::giveCoins(coins);
        };
        PurchaseControl::getInstance().buy({.productId = quor::coinProductId(12'000'000, "1999"), .buyTag = "store"});
        game.waitFor("sandboxBuy");
        game.tap("sandboxBuy");
    };
    EXPECT_THAT(failureWith(payTwice), HasSubstr("ledger: the replies account for"));
}

/// The connection stays up and the server does what it was asked, but its answer never comes: the client must give
/// the wait up, and a new login must leave nothing stuck and nothing paid twice.
TEST_F(Sim, GetsOverAnAnswerThatNeverComes) {
    const auto buy = [](Harness& game) {
        PurchaseControl::getInstance().buy({.productId = quor::coinProductId(12'000'000, "1999"), .buyTag = "store"});
        game.waitFor("sandboxBuy");
        game.tap("sandboxBuy");
    };
    const auto reenter = [](Harness& game) { game.leave(); };
    const auto relogin = [](Harness& game) { game.drop(); };
    struct Case {
        const char* command;
        std::function<void(Harness&)> ask;
    };
    for (const Case& lost :
         {Case{"batch_spin", nullptr}, {"enter_theme", reenter}, {"login", relogin}, {"new_pay", buy}}) {
        bool planted = false;
        int losses = 0;
        options.afterSpin = [&](Harness& game) {
            if (std::exchange(planted, true)) return;
            game.link().loses = [&losses, &lost](const Value& request, const std::vector<Value>&) {
                return request[1] == lost.command && losses++ == 0;
            };
            if (lost.ask) lost.ask(game);
        };
        EXPECT_EQ(play().failure, "") << lost.command;
        EXPECT_GT(losses, 0) << lost.command;
    }
}

/// At the end of a walk a purchase's answer is lost, and the player then opens a machine and leaves before the entry's
/// answer, which the client throws away: it is short of the server until it takes the server's balance for its own
/// again. Once it has, a coin that no answer paid is a difference like any other.
TEST_F(Sim, ExcusesALostAnswerOnlyUntilTheClientTakesTheServersBalance) {
    options.walks = 1;
    struct Case {
        const char* then;
        /// Still at the walk's end, before the balance is checked.
        std::function<void(Harness&)> inLobby;
        bool givesACoinAtTheNextSpin;
        const char* failure;
    };
    const auto balanceInAMessage = [](Harness& game) {
        game.push("add_coins", Value::map({{"coins", game.account().coins()}}));
        game.wait(0.1);
        client::giveCoins(1);
    };
    for (const Case& row : {Case{"nothing", nullptr, false, ""},
                            {"the server's balance in a message", balanceInAMessage, false, "a difference of 1)"},
                            {"an entry that the player stays for", nullptr, true, "a difference of 1)"}}) {
        Harness* game = nullptr;
        std::size_t logRead = 0;
        bool planted = false;
        int losses = 0;
        options.afterSpin = [&](Harness& played) {
            game = &played;
            if (planted && row.givesACoinAtTheNextSpin) client::giveCoins(std::exchange(planted, false));
        };
        options.afterFrame = [&] {
            if (!game || planted) return;
            const std::vector<std::string>& log = game->log();
            for (; logRead < log.size(); ++logRead)
                planted |= log[logRead].starts_with("sim: the walk ends");
            if (!planted) return;
            game->toLobby();
            game->link().loses = [&losses](const Value& request, const std::vector<Value>&) {
                return request[1] == "new_pay" && losses++ == 0;
            };
            PurchaseControl::getInstance().buy(
                {.productId = quor::coinProductId(12'000'000, "1999"), .buyTag = "store"});
            game->waitFor("sandboxBuy");
            game->tap("sandboxBuy");
            game->waitUntil([&losses] { return losses > 0; });

            const int machine = client::builtMachines().front();
            game->link().latency = 3;
            client::openMachine(machine);
            game->waitUntil([machine] { return client::machineId() == machine; }, 5);
            game->back();
            game->waitUntil([] { return client::isInLobby(); }, 5);
            game->link().latency = 0;
            game->wait(4);
            if (row.inLobby) row.inLobby(*game);
        };
        const SimReport report = play();
        EXPECT_GT(losses, 0) << row.then;
        if (*row.failure)
            EXPECT_THAT(report.failure, HasSubstr(row.failure)) << row.then;
        else
            EXPECT_EQ(report.failure, "") << row.then;
    }
}

TEST_F(Sim, FindsReelsThatShowAnotherBoard) {
    options.spins = 30;
    const auto scramble = [](Harness&) {
        const Ref<Node> scene = engine().runningScene();
        scene->setUpdate(scene->call([scene](double) {
            if (!client::isMachineIdle()) return;
            scene->walk([](Node& node) {
                if (auto* cell = dynamic_cast<ReelCell*>(&node)) cell->key = 0;
            });
        }));
    };
    EXPECT_THAT(failureWith(scramble), HasSubstr("reels:"));
}

TEST_F(Sim, FindsAGameThatANewLoginDoesNotMend) {
    options = {.spins = 0, .spells = 1, .stallAfter = 60};
    const auto poison = [](Harness& game) {
        const auto isSpell = [](const std::string& line) { return line.starts_with("sim: a spell"); };
        if (std::ranges::any_of(game.log(), isSpell)) game.link().ignored = {"enter_theme"};
    };
    EXPECT_THAT(failureWith(poison), HasSubstr("stall:"));
}

TEST_F(Sim, HoldsEachEditionToWhatItLetsItsPlayerDo) {
    struct Case {
        const char* edition;
        const char* barrier;
    };
    for (const Case& edition : {Case{"windows", ""},
                                {"obsolete", "the update dialog holds the player"},
                                {"migrating", "the lobby takes no touches"}}) {
        options.game.edition = edition.edition;
        const SimReport report = play();
        EXPECT_EQ(report.failure, "") << edition.edition;
        EXPECT_EQ(report.barrier, edition.barrier) << edition.edition;
    }
}

TEST_F(Sim, FindsAnUpdateThatLetsThePlayerBy) {
    options.game.edition = "obsolete";
    options.afterFrame = [] {
        if (client::showsUpdateDialog() && !client::isInLobby()) client::openLobby();
    };
    EXPECT_THAT(play().failure, HasSubstr("barrier:"));
}

TEST_F(Sim, FindsAFirstStartThatAnUpdateLetsInBeforeItsDialogComes) {
    options.game.edition = "obsolete";
    // The loading ends in the lobby while the dialog's pack is still on its way.
    options.afterFrame = [] {
        const bool isHeld = client::barrier() == client::Barrier::Update && !client::showsUpdateDialog();
        if (isHeld && !client::isInLobby() && LoginControl::getInstance().percent() > 99.9) client::openLobby();
    };
    EXPECT_THAT(play().failure, HasSubstr("barrier: the update let the player in before its dialog came"));
}

TEST_F(Sim, ReachesTheStoreFromUnderTheConnectionLostDialog) {
    options.game.edition = "obsolete";
    // Each update dialog meets a lost connection as it comes, as after a trip to the store; a new login, from the
    // connection-lost dialog, brings the next. After these many the connection holds, so new logins get past it.
    constexpr int kCovered = 100;
    const Node* covered = nullptr;
    int covers = 0;
    options.afterFrame = [&] {
        const Ref<Node> dialog = LoginControl::getInstance().getUpdateGameDialog();
        if (!isWithinReach(client::updateDownloadButton()) || covers == kCovered) return;
        if (dialog.get() != covered) {
            covered = dialog.get();
            ++covers;
        }
        ConnectLost::getInstance().show();
    };
    const SimReport report = play();
    EXPECT_EQ(report.failure, "");
    EXPECT_EQ(report.barrier, "the update dialog holds the player");
    EXPECT_GT(covers, 1);
}

/// Runs whose walk ended as a new login was about to replace the screen under the player's finger, or with the
/// connection down, which the check must bring back before the dialog can come.
TEST_F(Sim, ReachesTheStoreAfterTheMishapsAtTheEndOfAWalk) {
    struct Case {
        int machine;
        int spins;
        std::uint64_t seed;
    };
    for (const Case& run : {Case{30023, 60, 322}, {10089, 100, 2}}) {
        options = {.spins = run.spins, .faults = true, .walks = 2};
        options.game.edition = "obsolete";
        options.game.seed = run.seed;
        options.game.events = {0, 1, 2, 4, 5, 7, 8, 9, 10, 21, 27, 28, 29, 30};
        const SimReport report = simulate(run.machine, options);
        EXPECT_EQ(report.failure, "") << repeatCommand(run.machine, options);
        EXPECT_EQ(report.barrier, "the update dialog holds the player") << run.machine;
    }
}

TEST(Watchdog, EndsAProcessThatFillsTheMemory) {
    const auto hoard = [] {
        watchdog::start({.megabytes = 1});
        for (;;)
            watchdog::feed();
    };
    EXPECT_DEATH(hoard(), "memory use is absurd");
}

TEST(Watchdog, EndsAProcessThatIsCaughtInALoop) {
    const auto hang = [] {
        watchdog::start({.seconds = 0});
        for (volatile bool caught = true; caught;) {
        }
    };
    EXPECT_DEATH(hang(), "a frame does not end");
}

TEST_F(Sim, FindsNodesLeftBehind) {
    struct Hoard : Singleton<Hoard> {
        Owned<Node> node;
    };
    EXPECT_THAT(failureWith([](Harness&) { Hoard::getInstance().node = create<Node>(); }), HasSubstr("leak: 1 nodes"));
}

/// The words of a command line as a shell splits them: spaces apart, single quotes kept together.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words(1);
    bool quoted = false;
    for (const char c : line) {
        if (c == '\'')
            quoted = !quoted;
        else if (c == ' ' && !quoted)
            words.emplace_back();
        else
            words.back() += c;
    }
    return words;
}

TEST(SimCommandLine, TheRepeatCommandGivesBackEveryOptionOfTheRun) {
    SimOptions given{.spins = 7, .faults = true, .walks = 2, .spells = 3};
    given.game = {.seed = 41,
                  .edition = "orvane-ios",
                  .sets = {"first_generation", "daily_v2"},
                  .player = Player::New,
                  .economy = 1,
                  .date = "2018-12-24 10:00:00",
                  .events = {27, 30},
                  .profile = "/tmp/a profile"};
    for (const auto& [tablet, frame] : {std::pair{false, platform::Size{1280, 720}},
                                        {true, kTabletWindow},
                                        {true, platform::Size{2048, 1536}},
                                        {false, platform::Size{800, 600}}}) {
        given.game.tablet = tablet;
        given.game.frameSize = frame;
        const std::string command = repeatCommand(10084, given);
        std::vector<std::string> words = wordsOf(command);
        ASSERT_GT(words.size(), 2U);
        EXPECT_EQ(words[0] + " " + words[1], "./dev sim");
        words.erase(words.begin(), words.begin() + 2);
        std::ranges::reverse(words);
        SimOptions read;
        std::vector<std::string> machines;
        CLI::App cli;
        addSimOptions(cli, read, machines);
        cli.parse(words);
        EXPECT_EQ(machines, std::vector<std::string>{"10084"}) << command;
        EXPECT_EQ(read.spins, given.spins) << command;
        EXPECT_EQ(read.faults, given.faults) << command;
        EXPECT_EQ(read.walks, given.walks) << command;
        EXPECT_EQ(read.spells, given.spells) << command;
        const GameOptions& game = read.game;
        EXPECT_EQ(game.seed, given.game.seed) << command;
        EXPECT_EQ(game.edition, given.game.edition) << command;
        EXPECT_EQ(game.sets, given.game.sets) << command;
        EXPECT_EQ(game.player, given.game.player) << command;
        EXPECT_EQ(game.economy, given.game.economy) << command;
        EXPECT_EQ(game.date, given.game.date) << command;
        EXPECT_EQ(game.events, given.game.events) << command;
        EXPECT_EQ(game.profile, given.game.profile) << command;
        EXPECT_EQ(game.tablet, tablet) << command;
        EXPECT_EQ(game.frameSize, frame) << command;
    }
}

TEST(SimCommandLine, EveryNumberIsReadInDecimalAlsoWithLeadingZeros) {
    const auto read = [](std::vector<std::string> words) {
        SimOptions options;
        std::vector<std::string> machines;
        CLI::App cli;
        addSimOptions(cli, options, machines);
        std::ranges::reverse(words);
        cli.parse(words);
        return std::tuple{options, machines};
    };
    const auto [options, machines] = read({"--machines", "020047,10", "--spins", "030", "--walks", "08", "--spells",
                                           "09", "--economy", "02", "--event", "010,00,7", "--seed", "010"});
    EXPECT_EQ(machines, (std::vector<std::string>{"20047", "10"}));
    EXPECT_EQ(options.spins, 30);
    EXPECT_EQ(options.walks, 8);
    EXPECT_EQ(options.spells, 9);
    EXPECT_EQ(options.game.economy, 2);
    EXPECT_EQ(options.game.events, (std::vector<int>{10, 0, 7}));
    EXPECT_EQ(options.game.seed, 10U);
    EXPECT_EQ(std::get<1>(read({"--machines", "all"})), std::vector<std::string>{"all"});
    for (const char* option : {"--spins", "--walks", "--spells", "--economy", "--event"})
        for (const char* wrong : {"", "-1", "+3", "0x10", "1e3", "12x", "3.0"})
            EXPECT_THROW(read({option, wrong}), CLI::ValidationError) << option << " " << wrong;
    EXPECT_THROW(read({"--spins", "99999999999"}), CLI::ParseError);
    EXPECT_THROW(read({"--economy", "03"}), CLI::ValidationError);
}

}
}
