#include "sim/Sim.h"

#include "harness/Client.h"

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <ranges>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {
namespace {

/// The wide phone and the tablet play the edition that lays screens out by their shape.
enum class Screen { Phone, WidePhone, Tablet };

const std::vector<Screen> kEveryScreen = {Screen::Phone, Screen::WidePhone, Screen::Tablet};
const std::vector<int> kEveryEvent = {0, 1, 2, 4, 5, 7, 8, 9, 10, 21, 27, 28, 29, 30};
const std::vector<int> kNoEvent = {};

/// The side check holds only in the settings that it ran in: which widgets stand beside the reels depends on the events
/// that run, the player, the faults and the screen.
struct SideSetting {
    /// The timed events that run.
    std::vector<int> events;
    /// On the phone; the wide phone takes 100 more, the tablet 200 more.
    std::uint64_t seed;
    Player player = Player::Veteran;
    bool faults = false;
    std::vector<Screen> screens = kEveryScreen;
};

/// Each setting on each of its screens is a row. On each screen every built machine plays once, in one of the settings
/// there, so a setting taken out, or a screen taken out of its `screens`, deals its machines to the others.
const SideSetting kSideSettings[] = {
    {.events = kEveryEvent, .seed = 8101},
    {.events = kNoEvent, .seed = 8102},
    {.events = {4}, .seed = 8103},
    {.events = {0}, .seed = 8104},
    {.events = {7}, .seed = 8105},
    {.events = {27}, .seed = 8106},
    {.events = {1}, .seed = 8107},
    {.events = {2}, .seed = 8108},
    {.events = {5}, .seed = 8109},
    {.events = {8}, .seed = 8110},
    {.events = {9}, .seed = 8111},
    {.events = {10}, .seed = 8112},
    {.events = {21}, .seed = 8113},
    {.events = {29}, .seed = 8114},
    {.events = {28}, .seed = 8115},
    {.events = {30}, .seed = 8116},
    {.events = kEveryEvent, .seed = 8117, .faults = true},
    {.events = kEveryEvent, .seed = 8118, .player = Player::New},
};

/// Taps on the spin button, the forced episodes among them. The entry and the episodes are most of a run, and each tap
/// more is one more rest to look at for little.
constexpr int kSpins = 20;

struct SideRow {
    const SideSetting* setting;
    Screen screen;
    /// Of the settings on this screen, this row's place and how many they are.
    int place;
    int settings;
    /// How far the deal on this screen is turned.
    int turn;
};

const std::vector<SideRow>& sideRows() {
    static const std::vector<SideRow> rows = [] {
        std::vector<SideRow> all;
        for (const SideSetting& setting : kSideSettings)
            for (Screen screen : setting.screens)
                all.push_back({.setting = &setting, .screen = screen});
        for (std::size_t screen = 0; screen < kEveryScreen.size(); ++screen) {
            const auto here = [&](const SideRow& row) { return row.screen == kEveryScreen[screen]; };
            const int settings = static_cast<int>(std::ranges::count_if(all, here));
            int place = 0;
            for (SideRow& row : all | std::views::filter(here))
                row = {row.setting, row.screen, place++, settings,
                       static_cast<int>(screen) * settings / static_cast<int>(kEveryScreen.size())};
        }
        return all;
    }();
    return rows;
}

/// The machine at i in ascending ids plays in the row whose place is (i + turn) mod the settings on the screen: each
/// row takes every so many machines, reaching across the series of ids, which are the families of machines, and since
/// the deal turns by a third of the settings from one screen to the next, a machine meets three settings.
std::vector<int> machinesOf(const SideRow& row) {
    const platform::List<int> built = client::builtMachines();
    std::vector<int> machines;
    for (int at = 0; at < built.size(); ++at)
        if ((at + row.turn) % row.settings == row.place) machines.push_back(built[at + 1]);
    return machines;
}

SimOptions optionsOf(const SideRow& row) {
    const SideSetting& setting = *row.setting;
    SimOptions options{.spins = kSpins, .faults = setting.faults, .sides = true};
    options.game.seed = setting.seed + 100 * static_cast<std::uint64_t>(row.screen);
    options.game.player = setting.player;
    options.game.events = setting.events;
    if (row.screen != Screen::Phone) options.game.edition = "orvane-ios";
    if (row.screen == Screen::WidePhone) options.game.frameSize = {1560, 720};
    if (row.screen == Screen::Tablet) {
        options.game.tablet = true;
        options.game.frameSize = kTabletWindow;
    }
    return options;
}

std::string nameOf(const SideRow& row) {
    constexpr const char* kScreenNames[] = {"phone", "wide_phone", "tablet"};
    const SideSetting& setting = *row.setting;
    std::string name = kScreenNames[static_cast<int>(row.screen)];
    if (setting.events.empty())
        name += "_no_events";
    else if (setting.events == kEveryEvent)
        name += "_all_events";
    else
        name += fmt::format("_event_{}", fmt::join(setting.events, "_"));
    if (setting.player == Player::New) name += "_new_player";
    if (setting.faults) name += "_faults";
    return name;
}

void PrintTo(const SideRow& row, std::ostream* out) {
    *out << nameOf(row);
}

/// The machines of a row that still meet what no layout asks for in its setting, each a fault yet to be mended. They
/// play as the others do and must still fail: one that passes is mended, and leaves this list.
const std::set<std::pair<std::string_view, int>> kStillOpen = {};

class SideMatrix : public testing::TestWithParam<SideRow> {};

TEST_P(SideMatrix, MeetsOnlyWhatTheLayoutsAskFor) {
    const std::vector<int> machines = machinesOf(GetParam());
    if (machines.empty()) GTEST_SKIP() << "no machine is left for this row";
    const SimOptions options = optionsOf(GetParam());
    const std::string name = nameOf(GetParam());
    for (int machine : machines) {
        const std::string failure = simulate(machine, options).failure;
        if (kStillOpen.contains({name, machine}))
            EXPECT_NE(failure, "") << machine << " passes now: take it off the open list";
        else
            EXPECT_EQ(failure, "") << repeatCommand(machine, options);
    }
}

INSTANTIATE_TEST_SUITE_P(Sim, SideMatrix, testing::ValuesIn(sideRows()),
                         [](const testing::TestParamInfo<SideRow>& info) { return nameOf(info.param); });

}
}
