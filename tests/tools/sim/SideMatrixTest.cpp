#include "sim/Sim.h"

#include "harness/Client.h"

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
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

/// Each setting on each of its screens is a row, which plays its share of the machines. A setting or a screen taken out
/// or added deals the machines again over the rows, and every machine still plays in one of them.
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

/// Spins beyond a machine's forced episodes, each one more rest to look at. The entry and the episodes are most of a
/// run; 20 more spins add about a fifth to it.
constexpr int kSpins = 20;

struct SideRow {
    int index;
    const SideSetting* setting;
    Screen screen;
};

const std::vector<SideRow>& sideRows() {
    static const std::vector<SideRow> rows = [] {
        std::vector<SideRow> all;
        for (const SideSetting& setting : kSideSettings)
            for (Screen screen : setting.screens)
                all.push_back({static_cast<int>(all.size()), &setting, screen});
        return all;
    }();
    return rows;
}

/// Row r of R takes the machines at r, r + R, r + 2R, ... of the built ones in ascending ids. Each machine plays in
/// one row, and since a series of ids is a family of machines, each row's share reaches across the series.
std::vector<int> machinesOf(const SideRow& row) {
    const platform::List<int> list = client::builtMachines();
    const std::vector<int> built(list.begin(), list.end());
    std::vector<int> machines;
    for (std::size_t at = row.index; at < built.size(); at += sideRows().size())
        machines.push_back(built[at]);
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

class SideMatrix : public testing::TestWithParam<SideRow> {};

TEST_P(SideMatrix, MeetsOnlyWhatTheLayoutsAskFor) {
    const std::vector<int> machines = machinesOf(GetParam());
    if (machines.empty()) GTEST_SKIP() << "no machine is left for this row";
    const SimOptions options = optionsOf(GetParam());
    for (int machine : machines)
        EXPECT_EQ(simulate(machine, options).failure, "") << repeatCommand(machine, options);
}

INSTANTIATE_TEST_SUITE_P(Sim, SideMatrix, testing::ValuesIn(sideRows()),
                         [](const testing::TestParamInfo<SideRow>& info) { return nameOf(info.param); });

}
}
