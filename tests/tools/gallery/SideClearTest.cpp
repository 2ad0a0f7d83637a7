#include "gallery/Gallery.h"
#include "gallery/Run.h"

#include "Controllers/Events/EventIconControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ReelColumn.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/EventUI/EventUI0.h"
#include "UI/Events/EventScreens4.h"
#include "UI/Events/EventScreens7.h"
#include "UI/Footer/LobbyFooter.h"
#include "UI/Header/Header.h"
#include "UI/Header/HeaderNode_f2.h"
#include "UI/Lobby/LobbyTheme.h"
#include "UI/Progress/DailyMissionIcon.h"
#include "UI/Progress/HousePrizeIcon.h"
#include "UI/Quests/BlastThemeNode.h"
#include "UI/Slot/BetBar.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/PlayScene.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/layout/Layout.h"
#include "harness/SideClear.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string_view>

namespace tools {
namespace {

/// A machine whose feature shows a counter or button beside its reels, where the cup's ball and its goal or the stars
/// stand.
struct Counter {
    int machine;
    /// The counter's node, as the check names it.
    std::string node;
};

const std::vector<Counter> kCounters{
    {40074, "respin/ProjectNode_7"}, // the respin's counter, right of its board
    {40020, "Node_1_Copy"},          // the flags of the respins left, on the jackpot bar
    {40028, "topBar/Node_1"},        {40069, "topBar/Node_1_copy"},
    {40063, "clickArea_map"}, // the map's button, right of the stars
};

// Every episode of each machine is played through, on each screen, and no widget beside the reels may stand over the
// counter at any of the moments the gallery pictures.
TEST(SideClear, TheWidgetsBesideTheReelsStandClearOfTheFeaturesCounters) {
    constexpr int kWorkers = 2;
    std::vector<std::string> machines;
    for (const Counter& counter : kCounters)
        machines.push_back(fmt::format("machines/{}", counter.machine));
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet}) {
        const char* screen = device == Device::Tablet ? "tablet" : device == Device::WidePhone ? "wide phone" : "phone";
        for (const std::string& line : findSideMeetings(machines, kWorkers, device)) {
            // Anything else is an episode that went wrong.
            EXPECT_NE(line.find(" meets "), std::string::npos) << screen << ": " << line;
            for (const Counter& counter : kCounters)
                EXPECT_FALSE(line.starts_with(fmt::format("machines/{}:", counter.machine)) &&
                             line.find(" meets " + counter.node + "/") != std::string::npos)
                    << screen << ": " << line;
        }
    }
}

/// Machines that set the cup's ball lower than its place, down to where the pool box's top stands.
const std::vector<int> kLowerCup{40039, 40050};

// With the events' panels beside the reels, the pool box stays below the ball, on a phone of either shape.
TEST(SideClear, ThePoolBoxStandsBelowACupSetLower) {
    constexpr int kWorkers = 2;
    std::vector<std::string> machines;
    for (int machine : kLowerCup)
        machines.push_back(fmt::format("side-widgets/{}", machine));
    for (const Device device : {Device::AsWritten, Device::WidePhone})
        for (const std::string& line : findSideMeetings(machines, kWorkers, device)) {
            EXPECT_NE(line.find(" meets "), std::string::npos) << line;
            EXPECT_EQ(line.find("the pool box"), std::string::npos) << line;
        }
}

/// Machines where the video chest once stood over the reels or a text, and whose art or panels now make room for it.
const std::vector<int> kRoomForTheChest{
    92,    // the lamps' jackpots panel, narrowed
    20047, // the reels, moved aside by the starter tasks' bar while the chest hides
    10084,
    30030, // the reels, six of 109.5 across: the chest stands right of its place, beyond them
    30047,
    40072,
    40015, // the counters under the jackpot plates
    40026, // the spin counter beside the reels
    40048, // the respins counter beside the reels
    40051, // the free spins' letters
    10099, // the meter's level plate, drawn close to the bar's end
    30016,
    30017, // the jackpots, lower and a little smaller under the chest, in the column right of the reels
    30032, // the jackpots' arc, its ends narrower and further in
    30038,
    // the jackpot tip, in the left-hand column under the stars
    98,
    10002,
    10008,
    10013,
    10042,
    10089,
    10096,
    30008,
};

// Entered where the chest shows, each machine plays its episodes, and the chest meets neither its reels nor a text;
// with the house prize and the events' panels beside the reels, it meets none of them either.
TEST(SideClear, TheChestStandsClearOfTheReelsAndTextsOfTheMachinesThatMakeRoomForIt) {
    constexpr int kWorkers = 2;
    std::vector<std::string> machines;
    for (int machine : kRoomForTheChest) {
        machines.push_back(fmt::format("machines/{}", machine));
        machines.push_back(fmt::format("side-widgets/{}", machine));
    }
    for (const Device device : {Device::AsWritten, Device::Tablet}) {
        const char* screen = device == Device::Tablet ? "tablet" : "phone";
        for (const std::string& line : findSideMeetings(machines, kWorkers, device, true)) {
            EXPECT_NE(line.find(" meets "), std::string::npos) << screen << ": " << line;
            if (line.find("the ads box") == std::string::npos) continue;
            EXPECT_EQ(line.find(" meets the reels "), std::string::npos) << screen << ": " << line;
            EXPECT_NE(line.find(R"("" ()"), std::string::npos) << screen << ": " << line;
            // The tip's panel lasts: neither may cover the other, even where the panel draws no text.
            EXPECT_EQ(line.find(" meets jackpotTip/"), std::string::npos) << screen << ": " << line;
        }
    }
}

/// Machines whose own pictures beside the reels stood under the chest and now stand clear of it, or whose features
/// draw where it stands and send it out of sight while they play.
const std::vector<int> kPicturesClearOfTheChest{
    30020,               // the side reels' windows, below its foot
    94,    95,    30013, // the super mode's lever, below its foot
    40039,               // the ice board, ending short of its place
    10082, 20060,        // the free spins' heart rows
    10096,               // the free spins' bats
    10066,               // the free spins' loop on the right frame picture
    40074,               // the respins' counter
    40016,               // the jar, at the meter's end above the frame's corner
    10032,               // the ship's wheels, small on their ropes
};

// The chest meets nothing of these machines at all: not a picture, not a text, not the other side widgets.
TEST(SideClear, TheChestMeetsNothingOfTheMachinesWhosePicturesStandClearOfIt) {
    constexpr int kWorkers = 2;
    std::vector<std::string> machines;
    for (int machine : kPicturesClearOfTheChest) {
        machines.push_back(fmt::format("machines/{}", machine));
        machines.push_back(fmt::format("side-widgets/{}", machine));
    }
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet}) {
        const char* screen = device == Device::Tablet ? "tablet" : device == Device::WidePhone ? "wide phone" : "phone";
        for (const std::string& line : findSideMeetings(machines, kWorkers, device, true)) {
            EXPECT_NE(line.find(" meets "), std::string::npos) << screen << ": " << line;
            EXPECT_EQ(line.find("the ads box"), std::string::npos) << screen << ": " << line;
        }
    }
}

/// The box ladder's machines, where its tower fills the column left of the reels. The jackpots' arc of the rainbow
/// machine reaches into the column, under the tower's side, and its reels start early: the plate moves out beside the
/// tower and the tower keeps off the reels.
const std::vector<int> kLadderMachines{40020, 40028, 30032};

// As a veteran with every timed event on meets them, on each screen: the blast node stands nowhere on the tower,
// and the tower with its tip covers neither the reels nor a text of the machine, such as its line across the reels'
// top.
TEST(SideClear, TheBoxLaddersTowerStandsWholeWithEveryEventOn) {
    constexpr int kWorkers = 3;
    std::vector<std::string> machines;
    for (const int machine : kLadderMachines)
        machines.push_back(fmt::format("all-events/{}", machine));
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet}) {
        const char* screen = device == Device::Tablet ? "tablet" : device == Device::WidePhone ? "wide phone" : "phone";
        for (const std::string& line : findSideMeetings(machines, kWorkers, device)) {
            EXPECT_NE(line.find(" meets "), std::string::npos) << screen << ": " << line;
            if (line.find("the box ladder") == std::string::npos) continue;
            EXPECT_EQ(line.find("the blast node"), std::string::npos) << screen << ": " << line;
            EXPECT_EQ(line.find(" meets the reels "), std::string::npos) << screen << ": " << line;
            EXPECT_EQ(line.find('"'), std::string::npos) << screen << ": " << line;
        }
    }
}

// The ladder's game, laid on the machine while it is played, is the event's own screen: none of its parts counts as
// the machine's, on any screen.
TEST(SideClear, TheBoxLaddersGameIsNotTheMachinesOwn) {
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet}) {
        const std::vector<std::string> lines = findSideMeetings("box-ladder/game", 1, device);
        for (const std::string& line : lines)
            EXPECT_EQ(line.find(" meets node_game/"), std::string::npos) << line;
    }
}

/// Machines of each kind of left-hand column: a plain one, a jackpot table's, and those where the blast node can slide
/// away.
const std::vector<int> kBesideTheBlastNode{10084, 40060, 40039, 40050, 92};

// The mission's hint, once a mission is done, points at its icon from above the footer, where the blast node stands:
// it stays off the node, on each screen.
TEST(SideClear, TheMissionsHintLeavesTheBlastNodeInSight) {
    constexpr int kWorkers = 3;
    std::vector<std::string> machines;
    for (int machine : kBesideTheBlastNode)
        machines.push_back(fmt::format("all-events/{}", machine));
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet}) {
        const char* screen = device == Device::Tablet ? "tablet" : device == Device::WidePhone ? "wide phone" : "phone";
        for (const std::string& line : findSideMeetings(machines, kWorkers, device)) {
            EXPECT_NE(line.find(" meets "), std::string::npos) << screen << ": " << line;
            const bool both = line.find("the blast node") != std::string::npos &&
                              line.find("the mission's hint") != std::string::npos;
            EXPECT_FALSE(both) << screen << ": " << line;
        }
    }
}

}
}

namespace tools {
namespace {

using platform::Node;
using platform::Rect;

/// What a node and its children draw: their pictures and texts, not the boxes that only hold them. The bar's "bet3" is
/// a clear frame in which its gleams are placed.
std::vector<Rect> drawnParts(Node& top) {
    std::vector<Rect> parts;
    top.walk([&](Node& node) {
        if (node.name() == "bet3") return;
        const platform::NodeInfo info = node.describe();
        const bool draws = !info.picture.empty() || (info.text && !info.text->empty());
        const Rect box = node.worldBox();
        if (draws && node.opacity() > 0 && box.width > 0 && box.height > 0) parts.push_back(box);
    });
    return parts;
}

/// The machine's panel of that name, or the one that stands in its place.
platform::Ref<Node> shownPanel(Node& scene, std::string_view name) {
    platform::Ref<Node> shown;
    scene.walk(
        [&](Node& node) {
            if (node.name().starts_with(name) && node.isVisible()) shown = platform::Ref<Node>(&node);
        },
        true);
    return shown;
}

// While the blast event runs its node stands in the footer over the left-hand column, and the diamond jackpots of
// the classic slots stand above it: no part of the node covers a row of the table or the single jackpot's panel.
TEST(SideClear, TheBlastNodeLeavesTheClassicSlotsJackpotsInSight) {
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet})
        lookAtEntry("blast/side-widgets-table", device, [&](Studio&) {
            const char* screen = device == Device::Tablet      ? "tablet"
                                 : device == Device::WidePhone ? "wide phone"
                                                               : "phone";
            const platform::Ref<Node> scene = platform::engine().runningScene();
            platform::Ref<Node> blast;
            scene->walk([&](Node& node) {
                if (dynamic_cast<casino::BlastThemeNode*>(&node)) blast = platform::Ref<Node>(&node);
            });
            ASSERT_TRUE(blast) << screen;
            const platform::Ref<Node> single = shownPanel(*scene, "jackpot_node");
            const platform::Ref<Node> all = shownPanel(*scene, "jackpot_all_node");
            ASSERT_TRUE(single && all) << screen;
            std::vector<std::pair<std::string, Rect>> jackpots{
                {"the single jackpot", single->child("btn_touch")->worldBox()}};
            const platform::Ref<Node> table = all->child("turn_node");
            for (int count = 4; count <= 9; ++count)
                jackpots.emplace_back(fmt::format("the row of {}", count),
                                      table->child(std::to_string(count))->worldBox());
            for (const Rect& part : drawnParts(*blast))
                for (const auto& [name, box] : jackpots)
                    EXPECT_FALSE(part.intersects(box))
                        << screen << ": the blast node's part " << part.x << "," << part.y << " meets " << name;
        });
}

using Parts = std::vector<std::pair<std::string, Rect>>;

Parts named(const std::vector<Rect>& rects, const std::string& name) {
    Parts parts;
    for (const Rect& rect : rects)
        parts.emplace_back(name, rect);
    return parts;
}

/// The drawn parts of the first node of that kind in the scene, under a name for the failure's message.
template <typename Kind>
Parts partsOf(Node& scene, const std::string& name) {
    platform::Ref<Node> found;
    scene.walk([&](Node& node) {
        if (!found && dynamic_cast<Kind*>(&node)) found = platform::Ref<Node>(&node);
    });
    return found ? named(drawnParts(*found), name) : Parts{};
}

/// The drawn parts of every node of that kind in the scene.
template <typename Kind>
Parts partsOfEvery(Node& scene, const std::string& name) {
    Parts parts;
    scene.walk([&](Node& node) {
        if (dynamic_cast<Kind*>(&node))
            for (const Rect& part : drawnParts(node))
                parts.emplace_back(name, part);
    });
    return parts;
}

/// What a bar draws: its pictures and texts, not the layouts that hold them, which span the screen, nor the event
/// icons' holders that stand on the lobby's footer.
void addBarParts(Node& node, const std::string& name, Parts& parts) {
    if (!node.isVisible() || dynamic_cast<casino::EventIconVesselInterface*>(&node)) return;
    if (!dynamic_cast<platform::Layout*>(&node)) {
        const platform::NodeInfo info = node.describe();
        const Rect box = node.worldBox();
        if ((!info.picture.empty() || (info.text && !info.text->empty())) && node.opacity() > 0 && box.width > 0 &&
            box.height > 0)
            parts.emplace_back(name, box);
    }
    for (const platform::Ref<Node>& child : node.children())
        addBarParts(*child, name, parts);
}

template <typename Kind>
Parts barParts(Node& scene, const std::string& name) {
    Parts parts;
    platform::Ref<Node> bar;
    scene.walk([&](Node& node) {
        if (!bar && dynamic_cast<Kind*>(&node)) bar = platform::Ref<Node>(&node);
    });
    if (bar) addBarParts(*bar, name, parts);
    return parts;
}

std::string deviceName(Device device) {
    return device == Device::Tablet ? "tablet" : device == Device::WidePhone ? "wide phone" : "phone";
}

void expectApart(const Parts& first, const Parts& second, const std::string& where) {
    for (const auto& [name, part] : first)
        for (const auto& [otherName, other] : second)
            EXPECT_FALSE(part.intersects(other))
                << where << ": " << name << "'s part at " << part.x << "," << part.y << " meets " << otherName
                << "'s at " << other.x << "," << other.y << " to " << other.right() << "," << other.top();
}

/// Every part lies within the window, so that nothing of it is cut off at an edge.
void expectWhole(const Parts& parts, const std::string& where) {
    const platform::Size window = platform::engine().designSize();
    for (const auto& [name, part] : parts)
        EXPECT_TRUE(part.x >= 0 && part.y >= 0 && part.right() <= window.width && part.top() <= window.height)
            << where << ": " << name << "'s part at " << part.x << "," << part.y << " (" << part.width << " x "
            << part.height << ") leaves the " << window.width << " x " << window.height << " window";
}

/// The header's tip about the pay table, where it hangs under the header's right end at a first entry: a box of its
/// size there, as the phone's gallery shows it. Its foot stands `kFromTop` below the screen's top.
platform::Ref<Node> hangPaytableTip(Node& scene) {
    constexpr double kWidth = 98, kHeight = 55, kFromRight = 14, kFromTop = 111;
    const platform::Size window = platform::engine().designSize();
    const platform::Ref<Node> tip = scene.add<Node>();
    tip->setName(casino::HeaderNode_f2::kPaytableTip);
    tip->setSize({kWidth, kHeight});
    tip->setPosition(window.width - kFromRight - kWidth, window.height - kFromTop);
    return tip;
}

// 30013's left-hand column leaves the blast node no room, and it stands as a tab at the screen's edge: where another
// edge leaves it room, it stands nowhere under the header's tip at the top right.
TEST(SideClear, TheBlastNodesTabKeepsOffTheHeadersTip) {
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet})
        lookAtEntry("all-events/30013", device, [&](Studio& game) {
            const std::string where = fmt::format("30013 on a {}", deviceName(device));
            Node& scene = *platform::engine().runningScene();
            const platform::Ref<casino::Theme> theme = scene.findDescendant<casino::Theme>("theme");
            ASSERT_TRUE(theme) << where;
            const platform::Ref<Node> tip = hangPaytableTip(scene);
            casino::lookAgainAtSideWidgets(*theme, casino::SidesPass::Now);
            game.wait(0.2);
            const Parts hung{{"the header's tip", tip->worldBox()}};
            const Parts blast = partsOf<casino::BlastThemeNode>(scene, "the blast node");
            ASSERT_FALSE(blast.empty()) << where;
            expectApart(blast, hung, where);
        });
}

// The blast node's tip shows for its 7 s at entry: where the node stands as a tab at the screen's edge, the tip shows
// whole on the screen or not at all, never a cut strip of its text.
TEST(SideClear, TheBlastNodesTipShowsWholeBesideItsTab) {
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet})
        lookAtEntry("all-events/30013", device, [&](Studio&) {
            const std::string where = fmt::format("30013 on a {}", deviceName(device));
            Node& scene = *platform::engine().runningScene();
            platform::Ref<Node> tip;
            scene.walk([&](Node& node) {
                if (!tip && dynamic_cast<casino::BlastThemeNode*>(&node)) tip = node.findDescendant<Node>("tips");
            });
            ASSERT_TRUE(tip) << where;
            if (!tip->isVisibleInTree() || tip->opacity() == 0) return;
            expectWhole(named(drawnParts(*tip), "the blast node's tip"), where);
        });
}

// With the tournament, the dated pool and the shared pool on, their icons and box stand in the column right of the
// reels together with the cup: none stands on another, nor on the footer's rim or the header, and each shows whole.
TEST(SideClear, TheEventIconsStandClearOfTheCupThePoolBoxAndTheFooter) {
    for (int machine : {40042, 40045, 40060, 40063, 40077})
        for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet})
            lookAtEntry(fmt::format("events/side-icons-{}", machine), device, [&](Studio&) {
                const std::string where = fmt::format("{} on a {}", machine, deviceName(device));
                Node& scene = *platform::engine().runningScene();
                const auto tournament = partsOf<casino::EventLobbyIcon4>(scene, "the tournament's icon");
                const auto dated = partsOf<casino::EventLobbyIcon7>(scene, "the dated pool's icon");
                ASSERT_FALSE(tournament.empty() || dated.empty()) << where;
                const auto cup = partsOf<casino::ThemeRankIcon>(scene, "the cup");
                const auto pool = partsOf<casino::EventThemePanel0>(scene, "the pool's box");
                ASSERT_FALSE(cup.empty() || pool.empty()) << where;
                const platform::Ref<Node> footer = scene.findDescendant<Node>("footer");
                ASSERT_TRUE(footer) << where;
                const Parts rim{{"the footer", footer->descendant("Sprite_1")->worldBox()}};
                const Parts header = barParts<casino::Header>(scene, "the header");
                ASSERT_FALSE(header.empty()) << where;
                for (const auto* icon : {&tournament, &dated}) {
                    expectApart(*icon, cup, where);
                    expectApart(*icon, pool, where);
                    expectApart(*icon, rim, where);
                    expectApart(*icon, header, where);
                    expectWhole(*icon, where);
                }
                expectApart(tournament, dated, where);
            });
}

// In the lobby the tournament's icon and the dated pool's, whose countdown shows, stand apart from each other and
// beside the pages: on neither page arrow, tile, the header nor the footer, and whole on the screen. On a tablet the
// pages and their arrows stand higher, stretched upwards.
TEST(SideClear, InTheLobbyTheEventIconsLeaveTheArrowsTheTilesAndEachOtherInSight) {
    for (const std::string entry : {"events/side-icons-lobby", "events/dated-pool"})
        for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet})
            lookAtEntry(entry, device, [&](Studio&) {
                const std::string where = fmt::format("{} on a {}", entry, deviceName(device));
                Node& scene = *platform::engine().runningScene();
                const auto tournament = partsOf<casino::EventLobbyIcon4>(scene, "the tournament's icon");
                const auto dated = partsOf<casino::EventLobbyIcon7>(scene, "the dated pool's icon");
                ASSERT_FALSE(dated.empty()) << where;
                Parts arrows;
                for (const char* name : {"page_left", "page_right"}) {
                    const platform::Ref<Node> arrow = scene.findDescendant<Node>(name);
                    ASSERT_TRUE(arrow) << where << ": " << name;
                    arrows.emplace_back(name, arrow->worldBox());
                }
                const auto tiles = partsOfEvery<casino::LobbyTheme>(scene, "a tile");
                const Parts header = barParts<casino::Header>(scene, "the header");
                const Parts footer = barParts<casino::LobbyFooter>(scene, "the lobby's footer");
                ASSERT_FALSE(tiles.empty() || header.empty() || footer.empty()) << where;
                // The tournament's icon stands at a round tile's lower corner on a tablet, where neither draws.
                expectApart(dated, tiles, where);
                for (const auto* icon : {&tournament, &dated}) {
                    expectApart(*icon, arrows, where);
                    expectApart(*icon, header, where);
                    expectApart(*icon, footer, where);
                    expectWhole(*icon, where);
                }
                expectApart(tournament, dated, where);
            });
}

/// The cells of a reel, where its window shows them.
std::vector<Rect> shownCells(const casino::Theme& machine, int reel) {
    const casino::SpinLayer& layer = *machine.spinLayer;
    const platform::Vec2 low = layer.toWorld({}), high = layer.toWorld({machine.getWidth(), machine.getHeight()});
    const Rect window{low.x, low.y, high.x - low.x, high.y - low.y};
    std::vector<Rect> cells;
    for (const platform::Ref<casino::ReelCell>& cell : layer.spins[reel]->cells)
        if (cell && cell->isVisibleInTree() && cell->worldBox().intersects(window))
            cells.push_back(intersection(cell->worldBox(), window));
    return cells;
}

// On machines whose reels reach down to the footer, the bar that a bet change shows stands on the footer's rim: it
// covers no cell of the first two reels, nor the mission's hint above its icon.
TEST(SideClear, TheBetBarLeavesTheFirstReelsAndTheMissionsHintInSight) {
    for (int machine : {40042, 40045, 40060, 40063, 40077})
        for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet})
            lookAtEntry(fmt::format("footer/bet-bar-{}", machine), device, [&](Studio&) {
                const std::string where = fmt::format("{} on a {}", machine,
                                                      device == Device::Tablet      ? "tablet"
                                                      : device == Device::WidePhone ? "wide phone"
                                                                                    : "phone");
                const platform::Ref<Node> scene = platform::engine().runningScene();
                const platform::Ref<Node> bar = scene->findDescendant<Node>("betBar");
                ASSERT_TRUE(bar) << where;
                platform::Ref<Node> hint;
                scene->walk([&](Node& node) {
                    if (dynamic_cast<casino::DailyMissionIcon*>(&node)) hint = node.findChild("hint");
                });
                ASSERT_TRUE(hint) << where;
                const platform::Ref<casino::Theme> theme = scene->findDescendant<casino::Theme>("theme");
                std::vector<std::pair<std::string, Rect>> kept;
                for (const Rect& part : drawnParts(*hint))
                    kept.emplace_back("the mission's hint", part);
                for (int reel : {1, 2})
                    for (const Rect& cell : shownCells(*theme, reel))
                        kept.emplace_back(fmt::format("a cell of reel {}", reel), cell);
                for (const Rect& part : drawnParts(*bar))
                    for (const auto& [name, box] : kept)
                        EXPECT_FALSE(part.intersects(box)) << where << ": the bar's part at " << part.x << "," << part.y
                                                           << " meets " << name << " at " << box.x << "," << box.y;
            });
}

// The tips that stand on the footer cover no cell of the reels that reach down to it: neither the tip that invites a
// higher bet after six spins at a low one, nor the candy machine's tip that its grand jackpot is unlocked, which its
// bet change shows.
TEST(SideClear, TheFootersTipsLeaveTheReelsInSight) {
    for (int machine : {40042, 40045, 40060, 40063, 40077})
        for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet})
            lookAtEntry(fmt::format("footer/bet-bar-{}", machine), device, [&](Studio& game) {
                const std::string where = fmt::format("{} on a {}", machine, deviceName(device));
                Node& scene = *platform::engine().runningScene();
                const platform::Ref<casino::Theme> theme = scene.findDescendant<casino::Theme>("theme");
                ASSERT_TRUE(theme) << where;
                std::vector<std::pair<std::string, Rect>> cells;
                for (int reel : theme->spinLayer->spins.indices())
                    for (const Rect& cell : shownCells(*theme, reel))
                        cells.emplace_back(fmt::format("a cell of reel {}", reel), cell);
                ASSERT_FALSE(cells.empty()) << where;
                if (machine == 40077) {
                    const platform::Ref<Node> grand = scene.findDescendant<Node>("grandTip");
                    ASSERT_TRUE(grand) << where;
                    std::vector<std::pair<std::string, Rect>> parts;
                    for (const Rect& part : drawnParts(*grand))
                        parts.emplace_back("the grand jackpot's tip", part);
                    expectApart(parts, cells, where);
                }
                casino::ThemeControl& control = *casino::Scene::current().as<casino::PlayScene>()->ctl;
                control.changeBet(1);
                for (int spins = 0; spins < 6; ++spins)
                    control.footer->countPaidSpin();
                game.wait(1);
                const auto higher = partsOf<casino::HigherBetTip>(scene, "the higher-bet tip");
                ASSERT_FALSE(higher.empty()) << where;
                expectApart(higher, cells, where);
            });
}

// The tip that a raise to the grand's bet brings up covers none of the reels' window, on each machine that locks its
// grand: the cash respin machines, the candy and desert machines, whose reels reach down to the footer, and the machine
// of the single jackpot bar. A tip that stands on the machine rather than on the footer keeps clear of the footer too,
// which would hide it.
TEST(SideClear, TheGrandJackpotsTipLeavesTheReelsInSight) {
    for (int machine : {40020, 40026, 40028, 40033, 40043, 40051, 40053, 40062, 40063, 40069, 40074, 40077})
        for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet})
            lookAtEntry(fmt::format("grand-tip/{}", machine), device, [&](Studio&) {
                const std::string where = fmt::format("{} on a {}", machine, deviceName(device));
                Node& scene = *platform::engine().runningScene();
                const platform::Ref<casino::Theme> theme = scene.findDescendant<casino::Theme>("theme");
                const platform::Ref<Node> grand = scene.findDescendant<Node>("grandTip");
                ASSERT_TRUE(theme && grand) << where;
                const casino::SpinLayer& layer = *theme->spinLayer;
                const platform::Vec2 low = layer.toWorld({}),
                                     high = layer.toWorld({theme->getWidth(), theme->getHeight()});
                const platform::Ref<Node> footer = scene.findDescendant<Node>("footer");
                ASSERT_TRUE(footer) << where;
                const Rect rim = footer->descendant("Sprite_1")->worldBox();
                // What the footer leaves in sight of it: some windows reach down behind the footer.
                const double bottom = std::max(low.y, rim.y + rim.height);
                const std::vector<std::pair<std::string, Rect>> window{
                    {"the reels' window", Rect{low.x, bottom, high.x - low.x, high.y - bottom}}};
                std::vector<std::pair<std::string, Rect>> parts;
                for (const Rect& part : drawnParts(*grand))
                    parts.emplace_back("the grand jackpot's tip", part);
                ASSERT_FALSE(parts.empty()) << where;
                expectApart(parts, window, where);
                if (grand->parent() != footer) expectApart(parts, {{"the footer", rim}}, where);
            });
}

/// Where the blast node stands beside the box ladder's tower, on each screen. On the rainbow machine's phone the house
/// prize keeps off the frame's rim, drawn after it, at the top of the column right of the reels, and the node stands
/// whole below it.
struct BlastBesideTower {
    int machine;
    Device device;
    bool shown;
    bool tab = false;
};
const std::vector<BlastBesideTower> kBlastBesideTower{
    {40020, Device::AsWritten, true}, {40020, Device::WidePhone, true}, {40020, Device::Tablet, true},
    {40028, Device::AsWritten, true}, {40028, Device::WidePhone, true}, {40028, Device::Tablet, true},
    {30032, Device::AsWritten, true}, {30032, Device::WidePhone, true}, {30032, Device::Tablet, true},
};

// The box ladder's machines keep the blast event's bar: its node is built there, and stands whole on the screen
// beside the tower wherever the screen leaves it room.
TEST(SideClear, TheBlastNodeStandsBesideTheBoxLaddersTower) {
    for (const BlastBesideTower& row : kBlastBesideTower)
        lookAtEntry(fmt::format("all-events/{}", row.machine), row.device, [&](Studio&) {
            const std::string where = fmt::format("{} on screen {}", row.machine, static_cast<int>(row.device));
            platform::Ref<Node> blast;
            platform::engine().runningScene()->walk(
                [&](Node& node) {
                    if (dynamic_cast<casino::BlastThemeNode*>(&node)) blast = platform::Ref<Node>(&node);
                },
                true);
            ASSERT_TRUE(blast) << where;
            EXPECT_EQ(blast->isVisibleInTree(), row.shown) << where;
            if (!row.shown) return;
            const Rect box = casino::drawnBox(*blast);
            const auto screen = casino::quor::winSize();
            if (row.tab) {
                constexpr double kTabShown = 24;
                EXPECT_TRUE(box.x < 0 || box.right() > screen.width) << where;
                EXPECT_GE(std::min(box.right(), screen.width) - std::max(box.x, 0.0), kTabShown - 1) << where;
                return;
            }
            EXPECT_GE(box.x, 0) << where;
            EXPECT_LE(box.right(), screen.width) << where;
            EXPECT_GE(box.y, 0) << where;
            EXPECT_LE(box.top(), screen.height) << where;
        });
}

// The super stars stand in the machine's top left corner, where the box ladder's tower stands on a phone: the tower
// stands under them, so that the stars show and take taps, and the tower shows whole.
TEST(SideClear, TheStarsStandAboveTheBoxLaddersTower) {
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet}) {
        const char* screen = device == Device::Tablet ? "tablet" : device == Device::WidePhone ? "wide phone" : "phone";
        for (const std::string& line :
             findSideMeetings(std::vector<std::string>{"box-ladder/panel", "box-ladder/game"}, 2, device))
            EXPECT_EQ(line.find("the stars"), std::string::npos) << screen << ": " << line;
    }
}

/// Machines of each kind of left-hand column where the blast node met the machine's own panels, the reels or the house
/// prize on some screen: a plain column, which a wide phone leaves wider at the screen's edge; one whose progress
/// column leaves room above it; jackpot tables; those whose column leaves no room, where it is left out; those whose
/// meter or mission icon stands just under the node, which its bouncing burst passed over; those whose reels' frame
/// reaches past the design's edge on a wide phone; and the box ladder's, where the tower fills the column.
const std::vector<int> kBlastNodeMachines{10084, 10002, 10099, 30030, 40039, 40050, 40072, 9056,  9064,  10069,
                                          10104, 30045, 40069, 9069,  30016, 40002, 40055, 40020, 40028, 30032};

// As a veteran with every timed event on meets them, on each screen: the blast node stands clear of the reels, of the
// machine's own panels and of the house prize, or is left out where the column has no room for it.
TEST(SideClear, TheBlastNodeFindsRoomBesideTheReelsWithEveryEventOn) {
    constexpr int kWorkers = 3;
    std::vector<std::string> machines;
    for (int machine : kBlastNodeMachines)
        machines.push_back(fmt::format("all-events/{}", machine));
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet}) {
        const char* screen = device == Device::Tablet ? "tablet" : device == Device::WidePhone ? "wide phone" : "phone";
        for (const std::string& line : findSideMeetings(machines, kWorkers, device))
            EXPECT_EQ(line.find("the blast node"), std::string::npos) << screen << ": " << line;
    }
}

/// Machines whose own panels stand in the column right of the reels, where the event icons' holders stand: a switch,
/// the grand jackpot's tip and its bubble, a progress column, jackpot plates, the cup above them and the house prize,
/// a jackpot meter that ends on the design's right edge (40010), and the jar's help bubble, which shows again on a tap
/// (40016).
const std::vector<int> kRightColumnMachines{94,    98,    10002, 10008, 30013, 30038, 30043,
                                            40053, 40062, 40063, 50002, 40010, 40016};

// As a veteran with every timed event on meets them, on each screen: the tournament's and the dated pool's icons stand
// clear of the machine's panels, the cup and the house prize, or are left out where the column has no room left.
TEST(SideClear, TheEventIconsFindRoomInTheRightHandColumnWithEveryEventOn) {
    constexpr int kWorkers = 3;
    std::vector<std::string> machines;
    for (int machine : kRightColumnMachines)
        machines.push_back(fmt::format("all-events/{}", machine));
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet}) {
        const char* screen = device == Device::Tablet ? "tablet" : device == Device::WidePhone ? "wide phone" : "phone";
        for (const std::string& line : findSideMeetings(machines, kWorkers, device)) {
            EXPECT_EQ(line.find("the tournament's icon"), std::string::npos) << screen << ": " << line;
            EXPECT_EQ(line.find("the dated pool's icon"), std::string::npos) << screen << ": " << line;
        }
    }
}

/// Machines whose own panels stand in the column left of the reels where the mission's hint points at its icon: a
/// jackpot meter down the whole column, a collect panel and a free-spin bar under the blast node, reels that reach
/// into the column, a jackpot plate high in it.
const std::vector<int> kUnderTheMissionsHint{10001, 10062, 10064, 30045, 40066, 9064};

/// Machines whose column leaves the hint no room at all on a phone: a progress column or a reel frame down the whole
/// column under the blast node, reels that start too early for it, and the box ladder's tower.
const std::vector<int> kNoRoomForTheMissionsHint{10021, 10039, 10051, 10055, 10075, 10099, 30030,
                                                 30047, 40065, 40072, 9056,  40020, 40028, 30032};

// With a mission done, its hint finds room in the column clear of the machine's own panels and reels, on each screen;
// where the box ladder's tower fills the column, beside it at a wide screen's edge.
TEST(SideClear, TheMissionsHintFindsRoomBesideTheReelsWithEveryEventOn) {
    constexpr int kWorkers = 3;
    std::vector<std::string> machines;
    for (int machine : kUnderTheMissionsHint)
        machines.push_back(fmt::format("all-events/{}", machine));
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet})
        for (const std::string& line : findSideMeetings(machines, kWorkers, device))
            EXPECT_EQ(line.find("png: the mission's hint ("), std::string::npos) << deviceName(device) << ": " << line;
    for (const std::string& line : findSideMeetings("all-events/40020", 1, Device::WidePhone))
        EXPECT_EQ(line.find("the mission's hint"), std::string::npos) << line;
    // Where a phone's column has no room for it, it is left out rather than laid over the machine or the tower.
    machines.clear();
    for (int machine : kNoRoomForTheMissionsHint)
        machines.push_back(fmt::format("all-events/{}", machine));
    for (const std::string& line : findSideMeetings(machines, kWorkers, Device::AsWritten))
        EXPECT_EQ(line.find("the mission's hint"), std::string::npos) << line;
}

/// Machines whose house prize lifts the mission's hint up the phone's column into the star bar's corner.
const std::vector<std::string> kHintUnderTheStars{"side-widgets/86", "side-widgets/10090", "side-widgets/50002",
                                                  "cash-respin/40062-resume", "events/level-challenge-in-machine"};

// Where the column has no room for the mission's hint but over the star bar, the hint is left out: the bar is the
// machine's own, and the icon still tells the news.
TEST(SideClear, TheMissionsHintLeavesTheStarBarInSight) {
    for (const std::string& line : findSideMeetings(kHintUnderTheStars, 2, Device::AsWritten)) {
        const bool both =
            line.find("the stars") != std::string::npos && line.find("the mission's hint") != std::string::npos;
        EXPECT_FALSE(both) << line;
    }
}

// A pool list's back runs from the footer to the header as a frame's upright does, but it holds the list's rows: the
// mission's hint keeps off it rather than stand against the rows' frame.
TEST(SideClear, TheMissionsHintKeepsOffAPoolListsBack) {
    for (const std::string& line : findSideMeetings("all-events/20047", 2, Device::AsWritten))
        EXPECT_EQ(line.find("the mission's hint"), std::string::npos) << line;
}

/// A machine whose panel at the column's foot stands where the mission icon's tap hint reaches above the footer.
struct PanelAboveTheIcon {
    int machine;
    std::string panel;
    /// Whether "TAP!" finds room on a phone, a wide phone and a tablet.
    std::array<bool, 3> shown;
};

const std::vector<PanelAboveTheIcon> kAboveTheMissionIcon{{10001, "meter", {false, false, true}},
                                                          {10064, "fsBar", {false, false, true}},
                                                          {10072, "jackMeter", {false, false, false}}};

// The icon's "TAP!" of a mission to claim sinks onto the icon, off the machine's panel above the footer, or is left
// out where the panel leaves it no room; the icon keeps its place.
TEST(SideClear, TheMissionIconsTapHintLeavesTheColumnsPanelInSight) {
    constexpr std::array kDevices{Device::AsWritten, Device::WidePhone, Device::Tablet};
    for (const PanelAboveTheIcon& above : kAboveTheMissionIcon)
        for (std::size_t index = 0; index < kDevices.size(); ++index)
            lookAtEntry(fmt::format("all-events/{}", above.machine), kDevices[index], [&](Studio&) {
                const Device device = kDevices[index];
                const std::string where = fmt::format("{} on a {}", above.machine, deviceName(device));
                Node& scene = *platform::engine().runningScene();
                platform::Ref<Node> icon;
                scene.walk([&](Node& node) {
                    if (dynamic_cast<casino::DailyMissionIcon*>(&node)) icon = platform::Ref<Node>(&node);
                });
                ASSERT_TRUE(icon) << where;
                EXPECT_EQ(icon->position(), (platform::Vec2{28.5, 51})) << where;
                const platform::Ref<casino::Theme> theme = scene.findDescendant<casino::Theme>("theme");
                ASSERT_TRUE(theme) << where;
                const platform::Ref<Node> panel = theme->findDescendant<Node>(above.panel);
                ASSERT_TRUE(panel && panel->isVisibleInTree()) << where;
                const platform::Ref<Node> tap = icon->findDescendant<Node>("Panel_4");
                ASSERT_TRUE(tap) << where;
                EXPECT_EQ(tap->isVisibleInTree(), above.shown[index]) << where;
                if (!tap->isVisibleInTree()) return;
                // Its rim may just touch the panel's.
                Parts taps;
                for (const Rect& part : drawnParts(*tap))
                    taps.emplace_back("the tap hint", Rect{part.x + 2, part.y + 2, part.width - 4, part.height - 4});
                // The panel's shown pictures and texts, not the frames that span the screen.
                const double wide = platform::engine().designSize().width / 2;
                Parts panelParts;
                for (const Rect& part : drawnParts(*panel))
                    if (part.width < wide) panelParts.emplace_back(above.panel, part);
                expectApart(taps, panelParts, where);
            });
}

/// Machines of each kind of left-hand column where the house prize met the machine's own panels or the footer's
/// widgets: a collect meter (10001), a jackpot tip that shows after the entry (10002, 98), a progress column (9056,
/// 10021, 10064), reels that start early, which leave room at the screen's edge (94, 95, 40065), and a bet chooser
/// that slides the footer away at entry (30029, on every screen), and a mission done after the entry, whose "TAP!"
/// stands higher over the footer than the icon's count of spins did (40016, 9064, 10076).
const std::vector<int> kHousePrizeMachines{10001, 10002, 98,    9056,  10021, 10064, 94,
                                           95,    40065, 30029, 40016, 9064,  10076};

// As a veteran with every timed event on meets them, on each screen: the house prize stands clear of the reels, of
// the machine's own panels and of the other widgets, or is left out where no room is left for it.
TEST(SideClear, TheHousePrizeFindsRoomBesideTheReelsWithEveryEventOn) {
    constexpr int kWorkers = 3;
    std::vector<std::string> machines;
    for (int machine : kHousePrizeMachines)
        machines.push_back(fmt::format("all-events/{}", machine));
    // The jar's tip of 40016 shows at entry in the column right of the reels, where the prize stands with every event
    // on: the prize keeps off its spot.
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet}) {
        const char* screen = device == Device::Tablet ? "tablet" : device == Device::WidePhone ? "wide phone" : "phone";
        for (const std::string& line : findSideMeetings(machines, kWorkers, device))
            EXPECT_EQ(line.find("the house prize"), std::string::npos) << screen << ": " << line;
    }
    // Where the box ladder's tower fills the column, the prize takes the wide phone's left edge, clear of the tower.
    for (const std::string& line : findSideMeetings("all-events/30032", 1, Device::WidePhone))
        EXPECT_EQ(line.find("the house prize"), std::string::npos) << line;
}

/// Machines whose collect meter stands at the foot of the column left of the reels, under the house prize's spot.
const std::vector<int> kCollectMeters{10004, 10010, 10017, 10045, 10062};

// The prize may lay its rim over a frame's, but not over the meter, which holds the machine's own texts: it stands
// clear of it, on a phone of either shape.
TEST(SideClear, TheHousePrizeStandsClearOfTheCollectMeterBelowIt) {
    constexpr int kWorkers = 2;
    std::vector<std::string> machines;
    for (int machine : kCollectMeters)
        machines.push_back(fmt::format("side-widgets/{}", machine));
    for (const Device device : {Device::AsWritten, Device::WidePhone})
        for (const std::string& line : findSideMeetings(machines, kWorkers, device))
            EXPECT_FALSE(line.find("the house prize") != std::string::npos &&
                         line.find(" meets sprite ") != std::string::npos)
                << deviceName(device) << ": " << line;
}
}
}

namespace tools {
namespace {

// The mission icon's tap button and its sweep of light draw nothing that hides the collect panel above the footer:
// only the gift, "CLAIM" and "TAP!" count.
TEST(SideClear, TheMissionIconCountsOnlyWhatItDraws) {
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet})
        for (const std::string& line : findSideMeetings("all-events/10010", 1, device))
            EXPECT_EQ(line.find("collectValue"), std::string::npos) << deviceName(device) << ": " << line;
}

/// Machines whose panel at the column's foot comes down onto the mission icon's gift box or its "TAP!": a progress
/// column or a jackpot meter a few points into the box's bow, a collect meter whose frame starts a hair left of the
/// screen or reaches "TAP!" as it beats, the box ladder's tower at a wide screen's edge, and a blank upright that
/// draws nothing (10084).
struct AboveTheGift {
    Device device;
    std::vector<int> machines;
};

const std::vector<AboveTheGift> kAboveTheGift{
    {Device::AsWritten, {9056, 10021, 10039, 10051, 10055, 10058, 10072, 10075}},
    {Device::WidePhone, {9056, 10021, 10039, 10051, 10055, 10058, 10072, 10075, 30032}},
    {Device::Tablet, {10004, 10010, 10017, 10039, 10045, 10058, 10062, 10075, 10084}}};

// The gift box sinks a few points under a panel's rim, "TAP!" keeps clear of the panel even at the height of its beat,
// and the hint's pointer off a collect meter's frame.
TEST(SideClear, TheMissionIconsGiftAndTapKeepOffThePanelAboveTheFooter) {
    constexpr int kWorkers = 3;
    for (const AboveTheGift& above : kAboveTheGift) {
        std::vector<std::string> machines;
        for (int machine : above.machines)
            machines.push_back(fmt::format("all-events/{}", machine));
        for (const std::string& line : findSideMeetings(machines, kWorkers, above.device)) {
            EXPECT_EQ(line.find("the mission icon"), std::string::npos) << deviceName(above.device) << ": " << line;
            if (line.find("all-events/10058") == 0)
                EXPECT_EQ(line.find("the mission's hint"), std::string::npos)
                    << deviceName(above.device) << ": " << line;
        }
    }
}

/// A machine whose own pictures or buttons stand where the cup's ball stands right of the reels, on the screens where
/// they meet.
struct UnderTheCup {
    std::string entry;
    std::vector<Device> devices;
};

const std::vector<UnderTheCup> kUnderTheCup{
    {"all-events/10074", {Device::AsWritten, Device::WidePhone}}, // the right-hand side picture's wild
    {"machines/10074", {Device::AsWritten, Device::WidePhone}},   // likewise, without the pool box below
    {"all-events/30030", {Device::Tablet}},                       // the tip's buttons beside the last reel
    {"all-events/30047", {Device::Tablet}},
    // a looping sparkle above the pool box, a sprinkle of twinkles over the backdrop that passes under the ball
    {"all-events/10081", {Device::AsWritten, Device::WidePhone}},
};

// The cup's ball keeps off the machine's own pictures and buttons, moved nearest first within the column, on each
// screen where they met.
TEST(SideClear, TheCupFindsRoomBesideTheReelsWithEveryEventOn) {
    for (const UnderTheCup& under : kUnderTheCup)
        for (const Device device : under.devices)
            for (const std::string& line : findSideMeetings(under.entry, 1, device))
                EXPECT_EQ(line.find("png: the cup ("), std::string::npos) << deviceName(device) << ": " << line;
}

}
}

namespace tools {
namespace {

/// A machine whose frame's uprights stand beside the reels, where the widgets beside the reels are meant to stand: the
/// tablet shows the machine's band smaller than its screen, so they no longer reach its full height.
struct Uprights {
    std::string entry;
    Device device;
    /// What the uprights' pictures are called.
    std::string picture;
};

const std::vector<Uprights> kUprights{{"all-events/10085", Device::Tablet, "kuang_"}};

// The check counts as scenery what the game's placement stands its widgets on, on every screen.
TEST(SideClear, TheFramesUprightsAreSceneryOnEveryScreen) {
    for (const Uprights& uprights : kUprights)
        for (const std::string& line : findSideMeetings(uprights.entry, 1, uprights.device))
            EXPECT_EQ(line.find(uprights.picture), std::string::npos) << deviceName(uprights.device) << ": " << line;
}

/// The machines whose jackpot meter in the column left of the reels shows its help bubble at entry and on a tap.
const std::vector<int> kMeterTipMachines{10004, 10010, 10045, 10058, 10062};

// With every timed event on, the meter's help bubble stands clear of the blast node, the mission icon and its hint,
// which the footer draws over the machine, on each screen.
TEST(SideClear, TheMetersHelpStandsClearOfTheFootersWidgetsWithEveryEventOn) {
    constexpr int kWorkers = 3;
    std::vector<std::string> machines;
    for (int machine : kMeterTipMachines)
        machines.push_back(fmt::format("all-events/{}", machine));
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet})
        for (const std::string& line : findSideMeetings(machines, kWorkers, device))
            EXPECT_EQ(line.find(" meets tip"), std::string::npos) << deviceName(device) << ": " << line;
}

/// With every timed event on, each machine's meetings on each screen, each after the screen's name.
std::vector<std::string> everyEventMeetings(const std::vector<int>& ids) {
    constexpr int kWorkers = 2;
    std::vector<std::string> machines;
    for (int machine : ids)
        machines.push_back(fmt::format("all-events/{}", machine));
    std::vector<std::string> lines;
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet})
        for (const std::string& line : findSideMeetings(machines, kWorkers, device))
            lines.push_back(fmt::format("{}: {}", deviceName(device), line));
    return lines;
}

/// Machines with a panel of their own at the right edge, where the tournament's rank panel slides in: a feature's
/// counter, a column of prizes, a jackpot panel.
const std::vector<int> kRightHandPanels{40062, 40066, 30032, 40063};

// With the tournament joined, its rank panel opens where it covers none of the machine's pictures and texts nor the
// widgets beside the reels, or stays shut, on every screen.
TEST(SideClear, TheRankPanelOpensClearOfTheMachinesOwnPanels) {
    for (const std::string& line : everyEventMeetings(kRightHandPanels)) {
        EXPECT_NE(line.find(" meets "), std::string::npos) << line;
        EXPECT_EQ(line.find("the rank panel"), std::string::npos) << line;
    }
}

/// Where the rank panel of a tournament joined before the entry may still meet a machine's node: in a tablet's side
/// bar, at its spot over 40060's ticker, as it does when the tournament is joined in the machine.
struct KeptMeeting {
    Device device;
    std::string machine;
    std::string node;
};
const std::vector<KeptMeeting> kRankPanelKept{{Device::Tablet, "joined-before/40060:", " meets reels/jackpot_price/"}};

class RankPanelAtEntry : public testing::TestWithParam<Device> {};

// A player who joined the tournament before entering a machine meets its rank panel as the machine's entry brings it,
// before the machine's own panels: in every machine, it opens clear of them and of the widgets beside the reels, or
// stays shut.
TEST_P(RankPanelAtEntry, OpensClearOfEveryMachinesPanels) {
    constexpr int kWorkers = 2;
    const Device device = GetParam();
    for (const std::string& line : findSideMeetings("joined-before/", kWorkers, device)) {
        EXPECT_NE(line.find(" meets "), std::string::npos) << line;
        if (line.find("the rank panel") == std::string::npos) continue;
        const bool kept = std::ranges::any_of(kRankPanelKept, [&](const KeptMeeting& meeting) {
            return meeting.device == device && line.starts_with(meeting.machine) &&
                   line.find(meeting.node) != std::string::npos;
        });
        EXPECT_TRUE(kept) << deviceName(device) << ": " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(SideClear, RankPanelAtEntry,
                         testing::Values(Device::AsWritten, Device::WidePhone, Device::Tablet),
                         [](const testing::TestParamInfo<Device>& info) {
                             std::string name = deviceName(info.param);
                             std::erase(name, ' ');
                             return name;
                         });

/// Machines whose panel in the column left of the reels comes down onto the footer's rim, where the mission icon's bar
/// stands while its mission runs: a jackpot meter, a row of collected prizes, a free spins' bar.
const std::vector<int> kPanelsOnTheFooter{10001, 10004, 10021, 10064, 10072};

// While the mission runs, its icon stands under those panels on every screen, as it does once the mission is done.
TEST(SideClear, TheMissionIconsBarStandsUnderThePanelsThatComeDownOntoTheFooter) {
    for (const std::string& line : everyEventMeetings(kPanelsOnTheFooter)) {
        EXPECT_NE(line.find(" meets "), std::string::npos) << line;
        EXPECT_EQ(line.find("the mission icon ("), std::string::npos) << line;
    }
}

/// Machines whose jackpot bar puts a lock or a plate into the star's corner above the first reel, and one whose column
/// of prizes reaches up into it.
const std::vector<int> kPanelsInTheStarsCorner{40062, 40048, 30039, 40020, 40060};

/// Pictures in which the star still meets what the reels' animation layer shows beside the first reel, a fault yet to
/// be mended: they must still list it, and one that no longer does leaves this list.
const std::vector<std::string_view> kStarStillOpen{};

// On a phone the star keeps off the panels in its corner, in every picture of the machine.
TEST(SideClear, TheStarKeepsOffThePanelsInItsCorner) {
    constexpr int kWorkers = 2;
    std::vector<std::string> machines;
    for (int machine : kPanelsInTheStarsCorner)
        machines.push_back(fmt::format("machines/{}", machine));
    std::set<std::string_view> stillOpen;
    for (const Device device : {Device::AsWritten, Device::WidePhone})
        for (const std::string& line : findSideMeetings(machines, kWorkers, device)) {
            const auto open = std::ranges::find_if(kStarStillOpen, [&](std::string_view picture) {
                return line.starts_with(picture) && line.find("where their animation shows") != std::string::npos;
            });
            if (open != kStarStillOpen.end()) {
                stillOpen.insert(*open);
                continue;
            }
            EXPECT_EQ(line.find("the stars"), std::string::npos)
                << (device == Device::WidePhone ? "wide phone" : "phone") << ": " << line;
        }
    for (const std::string_view picture : kStarStillOpen)
        EXPECT_TRUE(stillOpen.contains(picture)) << picture << " passes now: take it off the open list";
}

// A wild that a flight holds on the first reel reaches past the reels' rim into the star's column; the star keeps off
// it from the landing on, while the other flights still fly.
TEST(SideClear, TheStarKeepsOffAWildHeldOnTheFirstReelAsItLands) {
    for (const Device device : {Device::AsWritten, Device::WidePhone})
        for (const std::string& line : findSideMeetings("machines/10068", 2, device))
            EXPECT_FALSE(line.find("the stars") != std::string::npos &&
                         line.find(" meets fixWildNode/") != std::string::npos)
                << (device == Device::WidePhone ? "wide phone" : "phone") << ": " << line;
}

// The star bar's lowest rows are clear, as is the rim of the jackpots' plate: their boxes overlap, but what they draw
// stands apart.
TEST(SideClear, TheStarsMeetNothingOfAPlateByItsClearMargins) {
    for (const std::string& line : findSideMeetings("machines/10021", 2, Device::AsWritten))
        EXPECT_FALSE(line.find("the stars") != std::string::npos &&
                     line.find(" meets jackpotPanel/") != std::string::npos)
            << line;
}

/// Meetings that the asked list names, each where its entry shows it: a fresh install's house prize page and its tip,
/// which slide over the reels and the stars, and the meter's help text of a machine entered from the lobby, known by
/// the machine on screen; a bonus game that a machine lays on itself over the stars, and a meter that the first
/// generation's bar reaches.
struct AskedCase {
    std::string entry;
    Device device;
    std::string named;
};
const std::vector<AskedCase> kAskedCases{
    {"joined-before/94", Device::AsWritten, "the house prize's page ("},
    {"joined-before/94", Device::Tablet, "the house prize's page ("},
    {"houseprize/icon", Device::AsWritten, "the stars (12, 333) 80 x 45 meets the house prize's tip ("},
    {"voraz/ladder", Device::AsWritten, " meets root/node_game/"},
    {"machines/30030", Device::AsWritten, " meets root/node_game/"},
    {"rivozo/cash-board", Device::AsWritten, " meets respinTheme/topBar/"},
    {"jackpot/stars-first", Device::AsWritten, " meets meter/bg "},
};

// The gallery's check judges its meetings as the sim's does: those that the list asks for are listed apart and fail
// nothing, and only the others are found.
TEST(SideClear, ListsTheMeetingsThatALayoutAsksForApart) {
    for (const AskedCase& meeting : kAskedCases) {
        std::vector<std::string> asked;
        for (const std::string& line : findSideMeetings(meeting.entry, 1, meeting.device, false, &asked))
            EXPECT_EQ(line.find(meeting.named), std::string::npos) << deviceName(meeting.device) << ": " << line;
        EXPECT_TRUE(std::ranges::any_of(asked,
                                        [&](const std::string& line) {
                                            return line.starts_with(meeting.entry + ":") &&
                                                   line.find(meeting.named) != std::string::npos;
                                        }))
            << meeting.entry << " on a " << deviceName(meeting.device) << " lists no " << meeting.named;
    }
}

// The two tip buttons right of these machines' reels stand left of a tablet's side bar, so that neither the bar nor
// the level challenge's icon in it covers them or takes their taps.
TEST(SideClear, TheTipButtonsStandLeftOfATabletsSideBar) {
    for (const std::string& line : findSideMeetings("events/level-challenge-started-in-machine", 1, Device::Tablet))
        EXPECT_EQ(line.find("tipButton"), std::string::npos) << line;
    for (const std::string entry : {"events/level-challenge-started-in-machine", "machines/30047"})
        lookAtEntry(entry, Device::Tablet, [&](Studio&) {
            Node& scene = *platform::engine().runningScene();
            const platform::Ref<Node> bar = scene.findDescendant<Node>("padBar");
            ASSERT_TRUE(bar) << entry;
            int buttons = 0;
            scene.walk([&](Node& node) {
                if (node.name() != "tipButton") return;
                ++buttons;
                EXPECT_LE(node.worldBox().right(), bar->worldBox().x) << entry;
            });
            EXPECT_EQ(buttons, 2) << entry;
        });
}

// The quest's step dialogs, of its pad's class, stand over a cover that dims the whole screen: dialogs, not the pad,
// they meet nothing beside the reels, on any screen.
TEST(SideClear, TheQuestsStepDialogsAreNotItsPad) {
    const std::vector<std::string> dialogs{"quest/intro", "quest/time-over", "quest/task-pad-house-prize"};
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet})
        for (const std::string& line : findSideMeetings(dialogs, 2, device))
            EXPECT_EQ(line.find("the quest's pad"), std::string::npos) << deviceName(device) << ": " << line;
}

// The stars' button has clear margins below its bar; over the top of a free-spin panel and its counter that stand
// just under the bar they hide nothing and take no tap that the panel would, in any picture of these machines.
TEST(SideClear, AWidgetsButtonMeetsThePicturesAndTextsOnlyByWhatItShows) {
    const std::vector<std::string> machines{"machines/75", "machines/10098"};
    for (const std::string& line : findSideMeetings(machines, 2, Device::AsWritten))
        EXPECT_EQ(line.find(" meets fsGame/"), std::string::npos) << line;
}

// The heart vessels show only in free spins, after the machine was fitted beside a tablet's side bar: they have their
// room beside the reels, clear of the bar and of the cup in it.
TEST(SideClear, TheHeartVesselsStandClearOfATabletsSideBar) {
    for (const std::string& line :
         findSideMeetings(std::vector<std::string>{"hearts/10082", "hearts/20060"}, 2, Device::Tablet))
        EXPECT_EQ(line.find(" meets fsModifyNode/"), std::string::npos) << line;
}

}
}

namespace tools {
namespace {

using platform::Ref;
using platform::Vec2;
namespace act = platform::act;

/// What the machine lays under the cup's ball.
enum class Under {
    /// A panel that slides in from beside the screen to a spot under the ball.
    SlidesIn,
    /// One that fades in there, from clear.
    FadesIn,
    /// One that grows there, from nothing.
    GrowsIn,
    /// One that only waits there for a call.
    WaitsThere,
    /// A sparkle that pulses there without end, as the backdrop does.
    Pulses,
    /// One that slides away from there and takes itself out of the machine.
    Leaves,
    /// A tip that shows there a while, then fades and takes itself out.
    ShowsAWhile,
    /// A picture that the reels' animation layer shows there, as a win's animation does.
    CellsPicture,
    /// A text that the layer shows there, as a cell's value does.
    CellsText,
    /// A picture of the layer that reaches there, but that a stencil in the reels' middle cuts to the stencil.
    CellsPictureCutToTheReels,
};

const char* nameOf(Under under) {
    constexpr std::array kNames{
        "slides in", "fades in",      "grows in",           "waits there",     "pulses",
        "leaves",    "shows a while", "the cells' picture", "the cells' text", "the cells' picture cut to the reels"};
    return kNames.at(static_cast<std::size_t>(under));
}

template <class T>
Ref<T> firstIn(Node& top, const std::function<bool(T&)>& wanted = {}) {
    Ref<T> found;
    top.walk([&](Node& node) {
        auto* typed = dynamic_cast<T*>(&node);
        if (!found && typed && (!wanted || wanted(*typed))) found = Ref<T>(typed);
    });
    return found;
}

/// Lays the fixture, named "fixture", with its middle at `spot` in the world.
void lay(Under under, casino::Theme& machine, Vec2 spot) {
    constexpr double kSmall = 0.4;
    constexpr double kSeconds = 0.5;
    const Ref<platform::Sprite> symbol =
        firstIn<platform::Sprite>(*machine.spinLayer->node, [](platform::Sprite& sprite) {
            return !sprite.describe().picture.empty() && sprite.width() > 0;
        });
    ASSERT_TRUE(symbol) << "a symbol's picture to lay";
    Node& cells = *machine.spinLayer->animateNode;
    if (under == Under::CellsText) {
        const Ref<platform::Label> any = firstIn<platform::Label>(machine);
        ASSERT_TRUE(any) << "a text of the machine's, for its font";
        cells.add<platform::Label>(
            {.anchor = platform::anchors::center, .position = cells.toLocal(spot), .name = "fixture"}, "x5",
            any->font());
        return;
    }
    if (under == Under::CellsPictureCutToTheReels) {
        const Vec2 middle = machine.spinLayer->toWorld({machine.getWidth() / 2, machine.getHeight() / 2});
        platform::Owned<Node> shape = platform::create<platform::Sprite>(symbol->describe().picture);
        shape->setScale(kSmall);
        const Ref<platform::ClipStencil> cut =
            cells.add<platform::ClipStencil>({.position = cells.toLocal(middle)}, std::move(shape));
        // Wide enough to reach from the reels' middle to the ball.
        constexpr double kWide = 40;
        cut->add<platform::Sprite>({.anchor = platform::anchors::center, .scale = kWide, .name = "fixture"},
                                   symbol->describe().picture);
        return;
    }
    Node& holder = under == Under::CellsPicture ? cells : machine;
    const Vec2 rest = holder.toLocal(spot);
    const Ref<platform::Sprite> panel = holder.add<platform::Sprite>(
        {.anchor = platform::anchors::center, .position = rest, .scale = kSmall, .name = "fixture"},
        symbol->describe().picture);
    switch (under) {
    case Under::SlidesIn:
        panel->setPosition(rest + Vec2{-2000, 0});
        panel->run(act::moveTo(kSeconds, rest));
        break;
    case Under::FadesIn:
        panel->setOpacity(0);
        panel->run(act::fadeIn(kSeconds));
        break;
    case Under::GrowsIn:
        panel->setScale(0);
        panel->run(act::scaleTo(kSeconds, kSmall));
        break;
    case Under::WaitsThere: panel->after(kSeconds, [] {}); break;
    case Under::Pulses: panel->run(act::forever(act::fadeTo(kSeconds, 200), act::fadeTo(kSeconds, 255))); break;
    case Under::Leaves: panel->run(act::sequence(act::moveBy(kSeconds, {2000, 0}), act::removeSelf())); break;
    case Under::ShowsAWhile:
        panel->run(act::sequence(act::delay(kSeconds), act::fadeOut(kSeconds), act::removeSelf()));
        break;
    case Under::CellsPicture:
    case Under::CellsText:
    case Under::CellsPictureCutToTheReels: break;
    }
}

// A panel of the machine's that slides, fades or grows in under the cup's ball is met where it comes to rest, as one
// that waits for a call is; what the reels' animation layer shows beside the reels is met as the reels are. A sparkle
// that pulses on without end stays the backdrop, which the ball stands over, and a panel that slides away and takes
// itself out stands nowhere; a tip that shows a while before it goes stands where it shows. What a stencil cuts off is
// not shown.
TEST(SideClear, APanelThatMovesAndTheReelsAnimationAreMetWhereTheyRest) {
    const struct {
        Under under;
        bool met;
    } kCases[] = {
        {Under::SlidesIn, true},    {Under::FadesIn, true},
        {Under::GrowsIn, true},     {Under::WaitsThere, true},
        {Under::Pulses, false},     {Under::Leaves, false},
        {Under::ShowsAWhile, true}, {Under::CellsPicture, true},
        {Under::CellsText, true},   {Under::CellsPictureCutToTheReels, false},
    };
    for (const auto& row : kCases)
        lookAtEntry("blast/side-widgets", Device::AsWritten, [&](Studio&) {
            Node& scene = *platform::engine().runningScene();
            const Ref<casino::Theme> machine = scene.findDescendant<casino::Theme>("theme");
            const Ref<casino::ThemeRankIcon> cup = firstIn<casino::ThemeRankIcon>(scene);
            ASSERT_TRUE(machine && machine->spinLayer && cup) << nameOf(row.under);
            const auto cups = [](const std::vector<std::string>& lines, std::string_view what) {
                return std::ranges::count_if(lines, [&](const std::string& line) {
                    return line.starts_with("the cup (") && line.find(what) != std::string::npos;
                });
            };
            // The ball stands clear of the reels, so that what the layer shows beside them is met on its own.
            ASSERT_EQ(cups(sideWidgetMeetings(), " meets the reels "), 0) << nameOf(row.under);
            const std::vector<Rect> parts = drawnParts(*cup);
            ASSERT_FALSE(parts.empty()) << nameOf(row.under);
            const Rect& ball = parts.front();
            lay(row.under, *machine, {ball.x + ball.width / 2, ball.y + ball.height / 2});
            const std::vector<std::string> lines = sideWidgetMeetings();
            std::string listed;
            for (const std::string& line : lines)
                listed += "\n" + line;
            EXPECT_EQ(cups(lines, "fixture") > 0, row.met) << nameOf(row.under) << ":" << listed;
        });
}

// The reels' animation layer meets a widget where its picture shows under it: a round coin on the layer whose clear
// corner lies over the cup, as a pick's round glow does past the first reel, meets nothing; its rim there does.
TEST(SideClear, TheReelsAnimationMeetsAWidgetWhereItsPictureShows) {
    /// The coin's side in the world, whose clear corners are some 10 points across, and how far it lies into the cup.
    constexpr double kSide = 60, kInto = 8;
    const struct {
        const char* over;
        Vec2 anchor;
        bool met;
    } kCases[] = {{"its clear corner", platform::anchors::bottomLeft, false},
                  {"its rim", platform::anchors::left, true}};
    for (const auto& row : kCases)
        lookAtEntry("blast/side-widgets", Device::AsWritten, [&](Studio&) {
            Node& scene = *platform::engine().runningScene();
            const Ref<casino::Theme> machine = scene.findDescendant<casino::Theme>("theme");
            const Ref<casino::ThemeRankIcon> cup = firstIn<casino::ThemeRankIcon>(scene);
            ASSERT_TRUE(machine && machine->spinLayer && cup) << row.over;
            const std::vector<Rect> parts = drawnParts(*cup);
            ASSERT_FALSE(parts.empty()) << row.over;
            Rect whole = parts.front();
            for (const Rect& part : parts) {
                const double right = std::max(whole.right(), part.right()), top = std::max(whole.top(), part.top());
                whole.x = std::min(whole.x, part.x), whole.y = std::min(whole.y, part.y);
                whole.width = right - whole.x, whole.height = top - whole.y;
            }
            Node& cells = *machine->spinLayer->animateNode;
            const Ref<platform::Sprite> coin =
                cells.add<platform::Sprite>({.anchor = row.anchor, .name = "fixture"}, "coin.png");
            coin->setScale(kSide / coin->worldBox().width);
            const double up = row.anchor.y == 0 ? whole.top() - kInto : whole.y + whole.height / 2;
            coin->setPosition(cells.toLocal({whole.right() - kInto, up}));
            std::string listed;
            long met = 0;
            for (const std::string& line : sideWidgetMeetings()) {
                listed += "\n" + line;
                met += line.starts_with("the cup (") && line.find("fixture") != std::string::npos ? 1 : 0;
            }
            EXPECT_EQ(met > 0, row.met) << row.over << ":" << listed;
        });
}

}
}

namespace tools {
namespace {

// No layout lays the tournament's rank panel over the column of the event icons, the cup and the pool box: where it
// comes to stand over one of them, the check lists it as it would any other two widgets.
TEST(SideClear, TheRankPanelOverTheColumnsWidgetsIsListed) {
    lookAtEntry("all-events/10084", Device::AsWritten, [&](Studio&) {
        Node& scene = *platform::engine().runningScene();
        const Ref<casino::EventDataPanel> panel = firstIn<casino::EventDataPanel>(scene);
        const Ref<casino::EventLobbyIcon4> icon = firstIn<casino::EventLobbyIcon4>(scene);
        ASSERT_TRUE(panel && panel->parent() && icon);
        const std::vector<Rect> panelParts = drawnParts(*panel), iconParts = drawnParts(*icon);
        ASSERT_FALSE(panelParts.empty() || iconParts.empty());
        const Rect& face = iconParts.front();
        const Rect& page = panelParts.front();
        const Vec2 by{face.x + face.width / 2 - (page.x + page.width / 2),
                      face.y + face.height / 2 - (page.y + page.height / 2)};
        panel->setPosition(panel->parent()->toLocal(panel->worldPosition() + by));
        const std::vector<std::string> lines = sideWidgetMeetings();
        EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
            return line.find("the rank panel (") != std::string::npos &&
                   line.find("the tournament's icon (") != std::string::npos;
        }));
    });
}

}
}

namespace tools {
namespace {

/// Where a copy of the reels' frame is laid against the house prize.
enum class FrameCopy {
    /// Its rim across the prize's middle, drawn after the prize.
    RimOver,
    /// Its rim there, drawn before the prize.
    RimUnder,
    /// Its clear middle over the prize, drawn after it.
    MiddleOver,
};

// The reels' frame is scenery that a widget may stand on, but where the machine draws its rim over a widget, what lies
// under the rim is hidden: the prize meets it there, and not where the frame lies under it or its middle is clear.
TEST(SideClear, AWidgetUnderTheFramesRimMeetsIt) {
    const struct {
        FrameCopy copy;
        bool met;
    } kCases[] = {{FrameCopy::RimOver, true}, {FrameCopy::RimUnder, false}, {FrameCopy::MiddleOver, false}};
    for (const auto& row : kCases)
        lookAtEntry("side-widgets/30032", Device::AsWritten, [&](Studio&) {
            Node& scene = *platform::engine().runningScene();
            const Ref<casino::Theme> machine = scene.findDescendant<casino::Theme>("theme");
            const Ref<casino::HousePrizeIcon> prize = firstIn<casino::HousePrizeIcon>(scene);
            const Ref<platform::Sprite> frame = firstIn<platform::Sprite>(scene, [](platform::Sprite& sprite) {
                return sprite.describe().picture.ends_with("theme_frame/kuang.png");
            });
            ASSERT_TRUE(machine && prize && frame && frame->parent());
            const std::vector<Rect> parts = drawnParts(*prize);
            ASSERT_FALSE(parts.empty());
            const Rect& bar = parts.front();
            const Rect rim = frame->worldBox();
            const Vec2 middle{bar.x + bar.width / 2, bar.y + bar.height / 2};
            // The rim is some ten points wide at the frame's right edge.
            constexpr double kIntoTheRim = 5;
            const Vec2 by = row.copy == FrameCopy::MiddleOver
                                ? middle - Vec2{rim.x + rim.width / 2, rim.y + rim.height / 2}
                                : Vec2{middle.x + kIntoTheRim - rim.right(), middle.y - (rim.y + rim.height / 2)};
            constexpr int kAbove = 10000;
            Node& holder = *frame->parent();
            holder.add<platform::Sprite>({.anchor = frame->anchor(),
                                          .position = holder.toLocal(frame->worldPosition() + by),
                                          .scale = frame->scaleX(),
                                          .z = row.copy == FrameCopy::RimUnder ? -kAbove : kAbove,
                                          .name = "fixture"},
                                         frame->describe().picture);
            std::string listed;
            bool met = false;
            for (const std::string& line : sideWidgetMeetings()) {
                listed += "\n" + line;
                met |= line.starts_with("the house prize") && line.find(" meets fixture ") != std::string::npos;
            }
            EXPECT_EQ(met, row.met) << static_cast<int>(row.copy) << ":" << listed;
        });
}

}
}

namespace tools {
namespace {

// A holder smaller than its texts read at grows them into the room that was free around it as it stood: a widget that
// comes to stand beside it afterwards, the widgets' gap apart, takes that room from them, and the texts keep off it.
TEST(SideClear, AnEventIconsGrownTextsKeepOffAWidgetPlacedBesideItAfterThem) {
    lookAtEntry("all-events/40020", Device::AsWritten, [&](Studio& game) {
        Node& scene = *platform::engine().runningScene();
        const Ref<casino::Theme> machine = firstIn<casino::Theme>(scene);
        const Ref<casino::EventIconVesselInterface> holder =
            firstIn<casino::EventIconVesselInterface>(scene, [](casino::EventIconVesselInterface& found) {
                return found.isVisible() && !found.children().empty();
            });
        const Ref<Node> prize = machine ? machine->findChild("houseprize") : Ref<Node>();
        ASSERT_TRUE(machine && holder && prize && prize->isVisible());
        // At its least form, where its texts grow to read.
        constexpr double kLeast = 0.5;
        holder->restTexts();
        holder->setScale(kLeast);
        const Rect box = casino::side::iconsBox(*holder);
        // The room as the placer finds it where nothing stands near: its whole reach on every side.
        constexpr double kReach = 6;
        holder->setTextRoom(Rect{box.x - kReach, box.y - kReach, box.width + 2 * kReach, box.height + 2 * kReach});
        const std::optional<Rect> before = casino::HousePrizeControl::getInstance().iconBox();
        ASSERT_TRUE(before);
        // The prize comes to stand right of the holder, its top at the holder's.
        const Vec2 by{box.right() + casino::side::kGap - before->x, box.top() - before->top()};
        prize->setPosition(prize->position() + by);
        casino::keepTextRoomsOffLaterWidgets(*machine);
        game.wait(0.1);
        const Rect now = *casino::HousePrizeControl::getInstance().iconBox();
        const std::optional<Rect> room = holder->textRoom();
        ASSERT_TRUE(room);
        // Up to its rim, not past it.
        constexpr double kRounding = 1e-6;
        EXPECT_LE(room->right(), now.x + kRounding);
        EXPECT_LE(casino::side::iconsBox(*holder).right(), now.x + kRounding);
    });
}

}
}
