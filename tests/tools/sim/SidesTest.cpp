#include "sim/Sides.h"
#include "sim/Sim.h"

#include "Controllers/Events/EventControl.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "UI/Events/EventScreens4.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "engine/Engine.h"
#include "harness/Client.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <span>
#include <stdexcept>

namespace tools {
namespace {

using testing::HasSubstr;

constexpr std::string_view kList = R"(# a comment

* | * | the cup | the reels | the cup's goal may stand over a short machine's reels
40062, 40063 | tablet | the rank panel | reels/ProjectNode_1/* | the panel slides over the counter
* | wide phone, phone | the stars | the blast node | both stand in the corner
)";

TEST(SideMeetings, AreAskedForByMachineScreenWidgetAndWhatTheyMeet) {
    const std::vector<AskedMeeting> asked = readAskedMeetings(kList);
    ASSERT_EQ(asked.size(), 3U);
    EXPECT_EQ(asked[1].machines, (std::vector<int>{40062, 40063}));
    EXPECT_EQ(asked[1].why, "the panel slides over the counter");
    const struct {
        int machine;
        const char* screen;
        const char* line;
        bool asked;
    } kCases[] = {
        {10001, "phone", "the cup (1, 2) 3 x 4 meets the reels (5, 6) 7 x 8", true},
        {40062, "tablet",
         R"(the rank panel (718, 76) 81 x 199 meets reels/ProjectNode_1/label_count "0/25" (704, 152) 56 x 28)", true},
        {40066, "tablet",
         R"(the rank panel (718, 76) 81 x 199 meets reels/ProjectNode_1/label_count "0/25" (704, 152) 56 x 28)", false},
        {40062, "phone",
         R"(the rank panel (718, 76) 81 x 199 meets reels/ProjectNode_1/label_count "0/25" (704, 152) 56 x 28)", false},
        {40062, "tablet", R"(the rank panel (718, 76) 81 x 199 meets reels/ProjectNode_2 "" (704, 152) 56 x 28)",
         false},
        {10001, "phone", "the stars (1, 2) 3 x 4 meets the blast node (5, 6) 7 x 8", true},
        {10001, "tablet", "the stars (1, 2) 3 x 4 meets the blast node (5, 6) 7 x 8", false},
        {10001, "phone", "the blast node (5, 6) 7 x 8 meets the stars (1, 2) 3 x 4", false},
        {10001, "phone", R"(the house prize (1, 2) 3 x 4 meets the reels (5, 6) 7 x 8)", false},
    };
    for (const auto& meeting : kCases)
        EXPECT_EQ(isAsked(asked, meeting.machine, meeting.screen, meeting.line), meeting.asked)
            << meeting.machine << " " << meeting.screen << ": " << meeting.line;
}

TEST(SideMeetings, AListLineWithoutItsFieldsIsRefused) {
    for (const char* line : {"* | * | the cup | the reels", "* | * | the cup | the reels | ", "x | * | a | b | c",
                             "* | watch | a | b | c"})
        EXPECT_THROW(readAskedMeetings(line), std::invalid_argument) << line;
}

TEST(SideMeetings, TheBuiltListReads) {
    EXPECT_NO_THROW(askedMeetings());
}

TEST(SideMeetings, NameTheScreenAsTheWindowIs) {
    GameOptions options;
    EXPECT_EQ(screenOf(options), "phone");
    options.frameSize = {1560, 720};
    EXPECT_EQ(screenOf(options), "wide phone");
    options.tablet = true;
    options.frameSize = kTabletWindow;
    EXPECT_EQ(screenOf(options), "tablet");
}

template <class T>
platform::Ref<T> firstOf(const platform::Node& node) {
    for (const platform::Ref<platform::Node>& child : node.children()) {
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
        if (platform::Ref<T> below = firstOf<T>(*child)) return below;
    }
    return {};
}

class SideCheckInSim : public testing::Test {
protected:
    void SetUp() override {
        if (client::builtMachines().size() < 2) GTEST_SKIP() << "there are not two machines to play";
    }
    int machine() const { return client::builtMachines()[2]; }
    SimOptions options{.spins = 2, .sides = true};
};

// The cup planted over the reels after a spin is found at the rest that follows, and fails the run.
TEST_F(SideCheckInSim, FailsOnAMeetingThatNoLayoutAsksFor) {
    options.afterSpin = [](Harness&) {
        using namespace casino;
        const Ref<Node> scene = platform::engine().runningScene();
        const Ref<Theme> theme = scene->findDescendant<Theme>("theme");
        const Ref<ThemeRankIcon> cup = firstOf<ThemeRankIcon>(*scene);
        ASSERT_TRUE(theme && cup && cup->parent());
        const Vec2 middle = theme->spinLayer->toWorld({theme->getWidth() / 2, theme->getHeight() / 2});
        cup->setPosition(cup->parent()->toLocal(middle));
    };
    const SimReport report = simulate(machine(), options);
    EXPECT_THAT(report.failure, HasSubstr("sides: "));
    EXPECT_THAT(report.failure, HasSubstr("the cup"));
    EXPECT_THAT(report.failure, HasSubstr("meets the reels"));
    EXPECT_THAT(repeatCommand(machine(), options), HasSubstr(" --sides"));
}

// With the diamond tournament on, the machine is entered with it joined, as after a join in another machine.
TEST_F(SideCheckInSim, EntersTheMachineWithTheTournamentJoinedElsewhere) {
    options.game.events = {4};
    std::vector<bool> joined;
    options.afterSpin = [&](Harness&) {
        joined.push_back(static_cast<bool>(casino::EventControl::getInstance().getEvent(4)["dk_is_join"]));
    };
    const SimReport report = simulate(machine(), options);
    EXPECT_THAT(report.failure, testing::AnyOf("", testing::StartsWith("sides: ")));
    EXPECT_THAT(joined, testing::Contains(true));
    EXPECT_THAT(joined, testing::Not(testing::Contains(false)));
}

/// What a joined player's tap on the tournament's badge opened, in a machine where the rank panel that opens by itself
/// found no room beside the reels.
struct BadgeTap {
    bool shutAtRest = false;
    bool panelOpen = false;
    bool introduceShown = false;
};

/// Plays one spin with the tournament joined elsewhere, then, at rest, shuts the rank panel with its own button where
/// it stands open, and taps the badge.
BadgeTap tapTheBadge(int machine, std::string_view screen, SimReport& report) {
    SimOptions options{.spins = 1, .sides = true};
    options.game.seed = 1799020907;
    options.game.events = {4};
    if (screen != "phone") options.game.edition = "orvane-ios";
    options.game.tablet = screen == "tablet";
    if (options.game.tablet) options.game.frameSize = kTabletWindow;
    BadgeTap seen;
    bool tapped = false;
    options.afterSpin = [&](Harness& game) {
        if (std::exchange(tapped, true)) return;
        game.playOut();
        game.wait(5);
        const platform::Ref<casino::EventLobbyIcon4> icon =
            firstOf<casino::EventLobbyIcon4>(*platform::engine().runningScene());
        ASSERT_TRUE(icon && icon->dataPanel);
        const platform::Ref<casino::EventDataPanel> panel = icon->dataPanel;
        seen.shutAtRest = panel->isShutForRoom();
        if (panel->isOpen()) {
            const platform::Rect back = panel->findDescendant<platform::Node>("btn_back")->worldBox();
            game.tap(platform::Vec2{back.x + back.width / 2, back.y + back.height / 2});
            game.wait(1.5);
            ASSERT_FALSE(panel->isOpen());
        }
        const platform::Rect face = icon->findDescendant<platform::Node>("btn1")->worldBox();
        game.tap(platform::Vec2{face.x + face.width / 2, face.y + face.height / 2});
        game.wait(1.5);
        seen.panelOpen = panel->isOpen();
        seen.introduceShown = static_cast<bool>(firstOf<casino::EventIntroduce4>(*platform::engine().runningScene()));
    };
    report = simulate(machine, options);
    return seen;
}

// A joined player's tap on the badge in a machine opens the rank panel, never the introduce dialog: where the panel
// found no room beside the reels as it opened by itself, the tap opens it smaller, beside a house prize that makes do
// with its smaller form or its tab, and the side check lists nothing after it.
TEST(SideCheckBadge, ATapOpensTheRankPanelWhereItHadNoRoom) {
    const struct {
        int machine;
        const char* screen;
        bool shutAtRest;
    } kCases[] = {
        // Smaller, below the badge right of the reels.
        {10039, "phone", true},
        {94, "phone", true},
        // Left of the reels, beside the prize in its smaller form.
        {40062, "phone", true},
        // Beside the prize as its tab at the screen's edge.
        {30017, "phone", true},
        {40066, "phone", true},
        // A tablet's room holds it at its usual size.
        {30017, "tablet", false},
        {40062, "tablet", false},
    };
    for (const auto& row : kCases) {
        if (!client::builtMachines().contains(row.machine)) continue;
        SimReport report;
        const BadgeTap seen = tapTheBadge(row.machine, row.screen, report);
        const std::string name = fmt::format("{} {}", row.machine, row.screen);
        EXPECT_EQ(seen.shutAtRest, row.shutAtRest) << name;
        EXPECT_TRUE(seen.panelOpen) << name;
        EXPECT_FALSE(seen.introduceShown) << name;
        EXPECT_EQ(report.failure, "") << name;
    }
}

}
}

namespace tools {
namespace {

/// The server's timed events that a run plays with: all fourteen, unless the row names others.
constexpr int kAllEvents[] = {0, 1, 2, 4, 5, 7, 8, 9, 10, 21, 27, 28, 29, 30};
/// The blast board alone, which puts its node in the footer.
constexpr int kBlastAlone[] = {30};
/// The level challenge alone.
constexpr int kChallengeAlone[] = {1};
/// The tournament alone.
constexpr int kTournamentAlone[] = {4};
/// The dated pool alone.
constexpr int kDatedPoolAlone[] = {7};
/// The box ladder alone, whose tower stands left of the reels.
constexpr int kLadderAlone[] = {28};
/// The shared pool alone, whose box stands right of the reels.
constexpr int kPoolBoxAlone[] = {0};
/// The quest alone.
constexpr int kQuestAlone[] = {27};
/// The shared pool with the tournament, the dated pool and the box ladder, whose icons and tower fill the column right
/// of the reels around the pool box.
constexpr int kPoolBoxAmongIcons[] = {0, 4, 7, 28};
/// No event.
constexpr std::span<const int> kNoEvents{};

/// A run in which the side check found a meeting that no layout asks for, as it was found: it plays through with the
/// check now. The tablet and the wide phone play the edition that lays screens out by their shape.
struct SideRepeat {
    int machine;
    const char* screen;
    std::uint64_t seed;
    /// What met.
    const char* meeting;
    /// Tells apart a second row of the same machine and screen.
    const char* tag = nullptr;
    Player player = Player::Veteran;
    /// None for a run without events.
    std::span<const int> events = kAllEvents;
    /// Slow and lost answers, kills and restarts, as `--faults` plays them, over as many spins.
    bool faults = false;
    /// A run's first spins are the same whatever their count, and its machine's episodes are forced whatever it is: a
    /// row that met at an early rest plays only as far as that rest.
    int spins = 20;
    /// Off the phone, the edition of the screen; the tablet of the other layout where absent.
    const char* edition = nullptr;
    /// Spells of damaged replies after the spins.
    int spells = 0;
    /// With faults, the walk and the spell that `--faults` plays after the spins; a row that met before them ends with
    /// its spins.
    bool outings = true;
};

void PrintTo(const SideRepeat& run, std::ostream* out) {
    *out << run.machine << " on a " << run.screen << ": " << run.meeting;
}

constexpr SideRepeat kSideRepeats[] = {
    // The tournament joined in another machine: where the column right of the reels leaves its badge and the dated
    // pool's icon no room, or the rank panel opens over them, they stand left of the reels or as a tab at the screen's
    // edge, and the panel, where it finds no room, leaves its badge to stand for it.
    {40062, "phone", 7, "the tournament's and the dated pool's icons and the rank panel left out", "left_out"},
    {30043, "phone", 7, "the tournament's and the dated pool's icons and the rank panel left out", "left_out"},
    {10002, "phone", 7, "the cup and the event icons left out", "left_out"},
    // Beside the rank panel open in their column the event icons and the cup found no room, counting the panel's own
    // parts besides its spot: they stand, and the panel shuts with its badge standing for it.
    {10004, "phone", 8383, "the dated pool's icon hidden for want of room", "beside_panel"},
    {10039, "phone", 8383, "the cup meets the rank panel, the dated pool's icon hidden", "beside_panel"},
    // A free round's backdrop over both columns, from a gap above the footer to under the header, is scenery.
    {10026, "phone", 8383, "the event icons, the rank panel and the blast node hidden for want of room", "backdrop"},
    // The jackpot's tip, revealed once the bet for it is chosen, over the cup's ball that stood there first.
    {10002, "phone", 7801, "the cup meets jackpotTip"},
    // The prize's bar head at the foot of the emptied bar, below the panel, over the blast node.
    {10011, "tablet", 7801, "the house prize meets the blast node"},
    // The meter that free spins taken up again at entry hide, back once the round ends where the footer's widgets and
    // the prize had found their room.
    {10021, "phone", 7801, "the blast node and the mission icon meet the meter"},
    {10055, "tablet", 7801, "the house prize meets the meter"},
    // A counter or button that a feature hid shows again under the rank panel or an event icon that found its room
    // through the feature: the map's button when free spins end, and the family's counter when the game comes back.
    {40058, "phone", 3610210581, "the rank panel meets reels/btn_map"},
    {40058, "tablet", 3610210583, "the tournament's icon meets reels/btn_map"},
    {40062, "wide phone", 3610210582, "the rank panel meets reels/ProjectNode_1/label_count"},
    {40043, "tablet", 3610210583, "the rank panel meets reels/boxBar"},
    {40053, "wide phone", 3610210582, "the rank panel meets reels/camels"},
    // The rank panel, opened by the round's diamonds while the counter was away, still slides to its spot as it shows.
    {40053, "tablet", 3610210583, "the rank panel meets reels/camels"},
    // The progress bar, hidden through a feature, shows again where the event widgets found their room meanwhile.
    {40063, "phone", 3610210581, "the dated pool's icon meets baoxiang"},
    {50002, "tablet", 3610210583, "the rank panel meets btn_1"},
    // The ice jackpot's panel, hidden by free spins taken up again at entry, back where the blast node had found room.
    {9064, "phone", 3610210581, "the blast node meets xiao"},
    // Free spins taken up again at entry hold it back for the machine's pick, while the blast node stands at its spot
    // in the footer, against the reels of a wide phone.
    {10020, "wide phone", 3610210582, "the blast node meets the reels"},
    // Flying wilds fixed in the first reel, drawn past its rim where the footer's widgets and the prize had found room.
    {10068, "tablet", 3610210583, "the house prize and the blast node meet fixWildNode"},
    // The fuse bar and the top bar, hidden by the feature taken up again at entry, back under the prize that had found
    // room at its spot.
    {50002, "phone", 3610210581, "the house prize meets btn_1"},
    {40071, "tablet", 3610210583, "the house prize meets top_bg"},
    // The cloud over the multiplier roll, off in free spins taken up again at entry, slides back wider on a wide phone.
    {30016, "wide phone", 3610210582, "the blast node meets frame_bg"},
    // The side wild, pulsing at the first free spin taken up again at entry while the cup found its room, at rest
    // again.
    {10074, "phone", 3610210581, "the cup meets reels/sprite"},
    // The event icons found their room while the tablet's side bar slid away after a spin, and the bar came back with
    // the cup where an icon stood.
    {40016, "tablet", 3612912956, "the cup meets the dated pool's icon"},
    {9056, "tablet", 3616385155, "the house prize meets the dated pool's icon"},
    // An icon placed against the cup's ball while its bar was part filled, met by the bar's head once a new goal
    // emptied it.
    {40048, "tablet", 3616385155, "the cup meets the dated pool's icon"},
    // The respin's flags, shown once the round taken up again at entry begins, in the column where the event widgets
    // and the cup had found their room.
    {40069, "phone", 3612912954, "the tournament's icon and the rank panel meet topBar/Node_1_copy"},
    {40069, "wide phone", 3612912955, "the tournament's icon and the rank panel meet topBar/Node_1_copy"},
    {40069, "tablet", 3612912956, "the cup and the rank panel meet topBar/Node_1_copy"},
    // The free-spin and respin counters of the jackpot bar, fading in as the entry takes the round up again while the
    // cup finds its room.
    {40077, "tablet", 3612912956, "the cup meets Node_respin/sprite and Node_freespin/sprite"},
    // Flying wilds held on the last reel, drawn larger than their cells past its rim, under the pool box and the rank
    // panel that had found their room beside the reels.
    {10068, "phone", 3612912954, "the pool box and the rank panel meet fixWildNode"},
    {10088, "wide phone", 3616362672, "the pool box meets fixWildNode"},
    {10097, "phone", 3612912954, "the pool box meets fixWildNode"},
    // The frame's figures past the reels' edges, painted on canvases as wide as the screen that the widgets took for
    // scenery, under the rank panel, the tournament's icon and the blast node once a win had brought them out.
    {30026, "phone", 3612912954, "the rank panel and the blast node meet reels/sprite"},
    {30026, "tablet", 3612912956, "the tournament's icon, the rank panel and the blast node meet reels/sprite"},
    // A win's celebration, begun before the look 4 s after an entry, shakes the reels a few points under the widgets
    // that stand flush with them.
    {30043, "phone", 3612912954, "the blast node meets the reels"},
    {40050, "tablet", 3616362673, "the house prize meets reels/jackpot_fire"},
    // Where the box ladder's tower fills the left-hand column, the blast node stands right of the event icons, in the
    // lane through which the rank panel slides in from the screen's edge to its spot beside them.
    {30032, "wide phone", 3612912955, "the rank panel meets the blast node"},
    // The dog that a strike leaves on the first column's top, beside the prize that found its room at entry.
    {30017, "tablet", 3616385155, "the house prize meets reels/sprite"},
    // The rank panel sliding to a spot below its own height, across the side wild that the spot keeps clear of.
    {10074, "tablet", 3616385155, "the rank panel meets reels/sprite as it slides open"},
    // The rank panel whose spot at an entry that takes free spins up again is left of the reels: its slide from the
    // screen's right edge crossed them, where it fades in at its spot instead.
    {10032, "tablet", 3612912956, "the rank panel meets the reels as it slides across them"},
    // The card album, opened over the reels by a pack, reaches past them with its arrows and close button, where the
    // event icons and the rank panel stood.
    {40079, "phone", 3612912954, "the tournament's icon and the dated pool's icon meet reels/card_album/btn_right"},
    {40079, "wide phone", 3612912955, "the rank panel meets reels/card_album/btn_right"},
    // The card corner, hidden by a special layout's free spins taken up again at entry, back where the footer's
    // widgets and the prize had found room.
    {40079, "tablet", 3616362673, "the house prize and the blast node meet reels/cardNode"},
    // The jackpot winners' ticker waits past the right edge of a tablet, which showed its rim under the side bar's
    // widgets.
    {40060, "tablet", 3612912956, "the rank panel and the pool box meet reels/jackpot_price"},
    // The cup's ball in a tablet's side bar that a duel slid away looked for a spot in the world, and came back with
    // the bar over the reels' right edge.
    {10033, "tablet", 3612912956, "the cup meets the reels"},
    // The rank panel that the player shuts as the respin taken up again at entry shows its counter: it slides away
    // past the counter, standing nowhere.
    {40074, "phone", 3616313292, "the rank panel meets respin/ProjectNode_7/sprite"},
    // The step map, opened over the reels by an advance, reaches past them with its castle, where the blast node had
    // found its room in the column left of the reels.
    {40077, "phone", 3617649099, "the blast node meets Panel/fangzi01"},
    // The respin's collect page, opening at entry over the dimming shadow that the dialog stretches over the screen,
    // drawn over the pool box under that shadow.
    {40058, "phone", 3616313295, "the pool box meets respinDialog/collectNode", "collect"},
    {40058, "wide phone", 3617638374, "the pool box meets respinDialog/collectNode"},
    // The star bar that the layout hid for the blast board, shown again when free spins end, under the blast node that
    // had found its room in the column on top of a panel shown there.
    {10096, "phone", 3623076845, "the stars meet the blast node"},
    // The tablet's side bar moves a second after the entry, once the house prize may have shifted the machine, with
    // the cup's ball that had found its room in the bar against the frame's level plate.
    {30016, "tablet", 3624164494, "the cup meets reels/frame_bg/frame/bg_lv"},
    // A hill of the map, cut by the map's clip at its edge, was taken whole, past the screen, for scenery: the house
    // prize found its room over the map's page button beside it.
    {40071, "tablet", 3624164494, "the house prize meets reels/btn_left", "page"},
    // The jackpot bar's banners slide in a long way past their strip, under the house prize and the dated pool's icon.
    {40074, "tablet", 3623971236, "the house prize meets topBar/turn_node/jakepotyellow/tf_jackpot06"},
    {40074, "wide phone", 3623971235, "the dated pool's icon meets topBar/turn_node/jakepotyellow/tf_jackpot04"},
    // The rank panel opening while a win's celebration swelled the machine, when the wild held on the last reel's top
    // row reached past the screen's top and passed for scenery.
    {10068, "phone", 3622908183, "the rank panel meets fixWildNode", "celebration"},
    // Wilds held on the last reel reach past its rim under the tablet's side bar, which draws over them where the cup
    // and the pool box stand.
    {10068, "tablet", 3622883004, "the cup and the pool box meet fixWildNode", "under_bar"},
    // A new player's star bar, which no blast board hides, at its layout's spot over the first reel while the first
    // entry's reply waits for the machine's art: it found its room beside the reels only with the reply.
    {30030, "phone", 4, "the stars meet the reels", "new_player", Player::New},
    // The family's counter, hidden by free spins taken up again after a relogin while the house prize found its room
    // in its column, back under the prize once the round ends.
    {40062, "phone", 80044, "the house prize meets reels/ProjectNode_1", "faults", Player::Veteran, kAllEvents, true,
     30},
    {40043, "phone", 80044, "the house prize meets reels/boxBar", "faults", Player::Veteran, kAllEvents, true, 30},
    {40053, "phone", 80044, "the house prize meets reels/camels", "faults", Player::Veteran, kAllEvents, true, 30},
    // Beside the box bar, with the house prize in the column left of the reels, the cup kept off the prize's detail
    // page as it opened, and its smallest form missed the room between the prize and the reels by under a point: it
    // was left out.
    {40043, "phone", 11, "the cup is hidden for want of room", "cup_least", Player::Veteran, {}, false, 30},
    {40043, "tablet", 11, "the cup is hidden for want of room", "cup_least", Player::Veteran, {}, false, 30, "ios"},
    // The cup that took its least form beside a round's narrower board looks again once the base reels come back
    // under it.
    {40074, "phone", 1798970500, "the cup meets the reels", "least_form", Player::Veteran, kTournamentAlone, false, 30},
    // After damaged replies a win's glow on the last reel reached under the pool box, and the event icons, which found
    // their room after it at entry, had taken all the room in both columns: it stayed at its spot, over the glow.
    {40025, "phone", 1798961684, "the pool box meets the reels where their animation shows reels/effects/_1",
     "icons_first", Player::Veteran, kPoolBoxAmongIcons, false, 30, nullptr, 3},
    // The tournament's icon of a participation that ended while the machine was away turns its faces again, and the
    // camera's tilt lifts a face's side past where it stands at rest: over the blast node below it, or a jackpot's
    // plate.
    {40020, "phone", 80044, "the tournament's icon meets the blast node", "faults", Player::Veteran, kAllEvents, true,
     30},
    {30017, "phone", 80044, "the tournament's icon meets reels/bg/root_jackpot/bg_minor", "faults", Player::Veteran,
     kAllEvents, true, 30},
    // The machine shows through the loading screen as it fades, a long while when answers are slow, before the entry
    // places the widgets: the blast node stood at its footer spot over the reels of a wide phone.
    {98, "wide phone", 1798940405, "the blast node meets the reels", "faults", Player::Veteran, kAllEvents, true, 30},
    // The cup's ball, whose art failed to come at entry, shows after a spin where the entry had put the event icons.
    {30016, "phone", 1798940795, "the cup meets the tournament's icon and the dated pool's icon", "faults",
     Player::Veteran, kAllEvents, true, 30},
    // The money tree's backdrop and its band, at rest after a win whose cells have rolled out of the reels' window,
    // were taken for panels by the widgets beside a wide phone's machine.
    {30045, "wide phone", 104, "the dated pool's icon and the blast node meet reels/sprite and reels/3bj/sprite"},
    // The family's super frame, shown by the super game's pick taken up again after a restart, once the event icons
    // had found their room.
    {40043, "tablet", 1798941823, "the dated pool's icon meets reels/super_frame", "faults", Player::Veteran,
     kAllEvents, true, 12, nullptr, 0, false},
    // The stage map, opened over the reels by a stray tap, reaching past them where the pool box stood.
    {40071, "phone", 1798940795, "the pool box meets reels/map_clip/panel/middle_bg", "faults", Player::Veteran,
     kAllEvents, true, 30},
    // The footer's widgets at their spots in the second that the loading view fades, before the entry placed them:
    // over the reels with the blast board alone, over a meter that the entry's reply built without events.
    {30017, "phone", 13, "the blast node meets the reels", "blast_alone", Player::Veteran, kBlastAlone, false, 3},
    {10064, "phone", 11, "the mission icon meets fsBar/bg", "no_events", Player::Veteran, {}, false, 3},
    // The jackpot meter's tip, shown again once the entry's bet is chosen, stood right of the footer's widgets only,
    // under the house prize that stands over the meter.
    {10010, "phone", 11, "the house prize meets tip/label", "no_events", Player::Veteran, {}, false, 3},
    // The house prize kept only its face off the machine's panels: the button below the face stood over the collect
    // meter's picture.
    {10045, "phone", 11, "the house prize meets the meter's sprite", "no_events", Player::Veteran, {}, false, 3},
    {40063, "phone", 11, "the house prize meets the mission's hint", "no_events", Player::Veteran, {}, false, 3},
    // Where the column left the hint no room clear of all that the prize draws, it kept off the prize's face only and
    // stood over the button below it: at entry without events, and as play rested with the tournament alone.
    {50002, "phone", 8383, "the house prize meets the mission's hint", "no_events", Player::Veteran, {}, false, 3},
    {95, "phone", 8383, "the house prize meets the mission's hint", "tournament_alone", Player::Veteran,
     kTournamentAlone, false, 3},
    // The box ladder's tower shrinks under the stars, which show with the machine as the loading view fades: it looked
    // a quarter second later, and the other widgets a frame later.
    {40020, "phone", 21, "the stars meet the box ladder", "new_player", Player::New, kAllEvents, false, 3},
    // The card album, opened by a card pack, grew over the house prize that found its room as it began to grow: the
    // widgets look again once it stands whole.
    {40079,
     "phone",
     11,
     "the house prize meets reels/card_album/btn_right",
     "no_events",
     Player::Veteran,
     {},
     false,
     10},
    // The blast node, placed again as play rested, came back over the mission's hint, which looked again only the
    // frame after.
    {30038, "phone", 1798940363, "the blast node meets the mission's hint", "rest", Player::Veteran, kAllEvents, false,
     10},
    // The mission's hint kept off the machine's panels but not off the help bubble shown over the meter at entry,
    // whose text reaches past the bubble's rim.
    {10021, "tablet", 22, "the mission's hint meets tip/label", "no_events", Player::Veteran, {}, false, 3},
    // The jackpot display turns between a single level and the board of all levels, which is taller: the house prize
    // found its room beside the single level at entry, and the board turned in under it.
    {40060,
     "tablet",
     22,
     "the house prize meets jackpot_all_node/turn_node",
     "no_events",
     Player::Veteran,
     {},
     false,
     3},
    // The map's button shows again as free spins end, where the house prize had found its room through the round: the
    // widgets look again as play rests after the round.
    {40058, "phone", 13, "the house prize meets reels/btn_map", "blast_alone", Player::Veteran, kBlastAlone, false, 30},
    // The jackpot's bet tips stand transparent at their tiers until a bet change fades one in: a new player's house
    // prize, right of the starter tasks' bar, found its room over the first one.
    {30038, "phone", 21, "the house prize meets tip_1/label", "new_player", Player::New},
    // Ship's wheels turn on a loop beside the reels: the house prize, placed again as play rested, found its room
    // beside a wheel's box at one angle and met it at another.
    {10032, "phone", 1798941415, "the house prize meets bg/rudder_l/sprite", "challenge_alone", Player::Veteran,
     kChallengeAlone, false, 30},
    // A side wild that pulses a few times and rests passed under the cup as though it played on a loop.
    {10074, "phone", 8383, "the cup meets reels/sprite", "pulsing_wild"},
    // The blast node that its column leaves no room takes its tab before the event icons and the cup, which stand
    // around it, beside the rank panel open in the column right of the reels, and over a round's backdrop that plays on
    // a loop beside them.
    {10001, "phone", 1798947514, "the blast node hidden beside the open rank panel", "blast_tab"},
    {9056, "phone", 1798947514, "the blast node hidden through free spins", "blast_tab"},
    {10007, "phone", 1798947514, "the blast node hidden over a free round's backdrop", "blast_tab"},
    // The tablet's side bar slides the cup's ball out past the screen's right edge and back, under the blast node's
    // tab.
    {30022, "tablet", 1798947514, "the cup meets the blast node", "bar_course"},
    // The footer slides away beside the bet chooser at entry and back, carrying the blast node over the cup's ball that
    // stood under it in the column left of the reels.
    {30029, "phone", 1798947514, "the cup meets the blast node", "footer_course"},
    // The prize's bar head shows below its rim, over the cup's ball that kept off the rest of the prize.
    {10, "phone", 1798947514, "the house prize meets the cup", "blast_alone", Player::Veteran, kBlastAlone},
    // The blast node's tab at the screen's left edge over the prize's lower rim, where the prize alone took its room.
    {30030, "phone", 1798947514, "the house prize meets the blast node", "blast_alone", Player::Veteran, kBlastAlone},
    // The starter tasks' bar narrows the machine as it slides in, the house prize with it and the footer's widgets
    // not: the prize steps out of sight as the machine moves, rather than passing over the blast node.
    {40053, "wide phone", 1798947514, "the house prize meets the blast node", "starter_bar", Player::New, kAllEvents,
     false, 30},
    // A cell's win drawn larger than its cell reaches past the reels' edge, on their animation layer, at each win: the
    // widgets beside the reels keep off it as they keep off the cells.
    {40071, "phone", 8383, "the mission's hint meets the reels where their animation shows reels/effects/_1",
     "cell_reach"},
    // The tournament alone, its rank panel open over its badge's column after a restart into a feature: the badge
    // left for the column left of the reels, under the house prize's bar head, rather than stand under its panel.
    {10002, "phone", 1798947514, "the house prize meets the tournament's icon", "tournament_alone", Player::Veteran,
     kTournamentAlone, false, 30},
    // The ball, back right of the reels from the left column, came down onto the badge, which did not look again.
    {10082, "phone", 1798947514, "the cup meets the tournament's icon", "tournament_alone", Player::Veteran,
     kTournamentAlone, false, 30},
    // Where no column leaves the icons room at their usual sizes, they take their smaller form.
    {10054, "phone", 1798947514, "the tournament's icon hidden for want of room", "tournament_alone", Player::Veteran,
     kTournamentAlone, false, 30},
    {20047, "phone", 1798947514, "the dated pool's icon hidden for want of room", "pool_alone", Player::Veteran,
     kDatedPoolAlone, false, 30},
    {40010, "phone", 1798947514, "the dated pool's icon hidden for want of room", "pool_alone", Player::Veteran,
     kDatedPoolAlone, false, 30},
    // A free round taken up at entry plays its backdrop on a loop beside the reels, which the icons stand over.
    {10065, "phone", 1798947514, "the dated pool's icon hidden for want of room", "pool_alone", Player::Veteran,
     kDatedPoolAlone, false, 30},
    // A wide screen draws the cover over the roll of multipliers wider, past the design's edge, where the house prize
    // took it for scenery as it found its room at the screen's edge.
    {30016, "wide phone", 1798947514, "the house prize meets reels/frame_bg/sprite", "pool_alone", Player::Veteran,
     kDatedPoolAlone, false, 30},
    // A tablet's layout stands the stars over the column right of the reels, which the badge kept no clear of.
    {10074, "tablet", 1798947514, "the stars meet the tournament's icon", "tournament_alone", Player::Veteran,
     kTournamentAlone, false, 30},
    // The badge, standing left of the reels over a side light that plays on a loop, kept the house prize from its
    // column, and the rank panel opened there beside the reels' wins: the event widgets there give way to the prize.
    {94, "phone", 1798947514, "the rank panel meets the reels where their animation shows reels/effects/_1",
     "prize_first", Player::Veteran, kAllEvents, false, 30},
    // The frame's tip slides in from past the screen's top, over an icon that stood left of the reels.
    {40026, "phone", 1798947514, "the dated pool's icon meets tip/_1/label", "frame_tip", Player::Veteran, kAllEvents,
     false, 30},
    // A cell's animation shows past the reels' edge after the widgets found their room: a win's figure that swells as
    // it plays, a wild that lands on the last reel spins later, one shown at entry. The widgets keep off the most that
    // its animation covers, at every row of its reel, from the time it shows.
    {40050, "phone", 1798947514, "the blast node meets the reels where their animation shows reels/effects/_1",
     "swelling_reach"},
    {40025,
     "phone",
     1798947514,
     "the cup meets the reels where their animation shows reels/effects/_1",
     "later_reach",
     Player::Veteran,
     {}},
    {30043,
     "tablet",
     1798947514,
     "the house prize meets the reels where their animation shows reels/effects/_1",
     "entry_reach",
     Player::Veteran,
     {}},
    // A cell's win reaches a few points past the first reel: a strip thinner than a frame's rim, which the house prize
    // took for one and stood over, rather than shrink in its column.
    {40071,
     "phone",
     1798958165,
     "the house prize meets the reels where their animation shows reels/effects/_1",
     "thin_reach",
     Player::Veteran,
     {}},
    {40066,
     "phone",
     1798955083,
     "the house prize meets the reels where their animation shows reels/effects/_1",
     "thin_reach",
     Player::Veteran,
     {}},
    // The first win after an entry draws its cells' frames a few points past the first reel while the blast node, or
    // the house prize after a restart, stands there: a look that came some frames later left it over them as the
    // check looked.
    {40066, "phone", 1798955083, "the blast node meets the reels where their animation shows reels/effects/wins/sprite",
     "first_win", Player::Veteran, kBlastAlone},
    {30043,
     "phone",
     1798958165,
     "the house prize meets the reels where their animation shows reels/effects/wins/sprite",
     "first_win",
     Player::New,
     {},
     false,
     30},
    // A scatter's glow on the first reel leaves the star's column a little short of the star at its least size, with
    // a gap beside the glow: it stands a touch from it instead, rather than over it.
    {40019, "phone", 1798955083, "the stars meet the reels where their animation shows reels/effects/_1", "glow",
     Player::Veteran, kQuestAlone},
    // The house prize's tab at the screen's right-hand edge, over the side bar, kept off the lanes of the bar's icons,
    // which counted the star's lit stars but not its bar; at the left-hand edge it kept off the footer's widgets but
    // not the box ladder's tower.
    {40020, "tablet", 1798989376, "the stars meet the house prize", "star_lane", Player::New, {}, false, 3},
    {40028, "tablet", 1798989376, "the stars meet the house prize", "star_lane", Player::Veteran, kLadderAlone, false,
     6},
    {40028, "tablet", 1798989376, "the house prize meets the box ladder", "ladder_tab", Player::New, kAllEvents, false,
     23},
    // Every cell of the first reel won, each hidden while its win played on the animation layer, and the rank panel
    // that looked then took the first reel's place for room left of the reels.
    {30022, "tablet", 1798989376, "the rank panel meets the reels", "wins_playing", Player::Veteran, kAllEvents, false,
     7},
    // The pool box that had shrunk beside a held wild grew back at its spot under the house prize, which had come to
    // stand above it meanwhile.
    {10068, "wide phone", 1798989376, "the pool box meets the house prize", "grows_back", Player::Veteran, kAllEvents,
     false, 17},
    // A cell's win reached past the first reel beside the foot of the house prize's bar: the look for what it reached
    // weighed the prize without its bar's head, which the prize counts below its face.
    {40071,
     "wide phone",
     1798989376,
     "the house prize meets the reels where their animation shows reels/effects/_1",
     "bar_head",
     Player::Veteran,
     {},
     true,
     16},
    // On the orvane tablet the open rank panel's lane to the screen's edge, the side bar's icons and the box ladder's
    // tower left the prize no form: the panel shuts to its badge for its tab, as it does for its place beside the
    // reels.
    {40020, "tablet", 1798989376, "the house prize hidden for want of room", "panel_shuts_for_tab", Player::Veteran,
     kAllEvents, false, 9},
    {40028, "tablet", 1798989376, "the house prize hidden for want of room", "panel_shuts_for_tab", Player::Veteran,
     kAllEvents, true, 8},
    // The mission's passing hint kept off the machine's drawings within its panels, where a cell's win past the first
    // reel, a strip with no node of its own, has none.
    {40071,
     "phone",
     1798961948,
     "the mission's hint meets the reels where their animation shows reels/effects/_1",
     "hint_reach",
     Player::Veteran,
     {},
     false,
     30,
     nullptr,
     3},
    // The ball and the rank panel give way to it on the right, and the tournament's badge, left of the reels, around
    // where the ball comes to stand.
    {40025, "phone", 1798947514,
     "the cup and the rank panel meet the reels where their animation shows reels/effects/_1", "tournament_reach",
     Player::Veteran, kTournamentAlone},
    // A big win's celebration over the whole machine, taken up again at entry, is no cell's reach: no widget could keep
    // off it.
    {40022,
     "phone",
     1798947514,
     "the stars and the house prize meet the reels where a big win's celebration shows",
     "celebration",
     Player::New,
     {}},
    // No height of the star's column is free of a wild's figure past the first reel: the star shrinks beside it.
    {40048, "phone", 1798947514, "the stars meet the reels where their animation shows reels/effects/_1", "star_reach",
     Player::Veteran, kChallengeAlone},
    // The multiplier roll rolls all the time: each step slid its bottom cell out below the holder, where the mission's
    // hint stood clear of the holder. The roll's window cuts it off at the holder's rim.
    {10099,
     "phone",
     1798947514,
     "the mission's hint meets reels/frame_bg/roll_cell_1",
     "roll",
     Player::Veteran,
     {},
     false,
     30},
    // The respins' help bubble drops in from above the reels and swings past where it lands: the event icons, placed
    // as it began to drop, met its text on the way down.
    {40026, "phone", 1798947514, "the tournament's icon meets tip/_1/label", "tip_drop", Player::Veteran, kAllEvents,
     true, 30},
    // The mission icon's running bar stood up into the box ladder's tower: it shortens under the tower, as under the
    // machine's panels.
    {30032, "wide phone", 1798947514, "the box ladder meets the mission icon", "ladder", Player::Veteran, kLadderAlone,
     false, 30},
    // The stars sank under a held wild, down beside the house prize, whose bar's frame below its face they did not
    // count.
    {10097, "wide phone", 1798947514, "the stars meet the house prize", "stars", Player::Veteran, {}, true, 30},
    // The stage map, opened by a stray tap, grows out of its button over the pool box and the open rank panel, which
    // gave way only once it stood open.
    {40071, "phone", 1798958165, "the pool box meets reels/map_clip/panel/middle_bg and the rank panel reels/btn_right",
     "map_opening", Player::Veteran, kAllEvents, true, 30},
    // The grand's tip, brought up by a stray tap on the lock that raised the bet, popped up over the house prize.
    {40033, "phone", 1798958165, "the house prize meets grandTip/_1", "grand_tip", Player::Veteran, {}, true, 30},
    // The rank panel opened left of a round's narrower board, whose end gave the base reels back under it.
    {40074, "tablet", 1798958165, "the rank panel meets the reels", "board", Player::Veteran, kAllEvents, true, 30,
     "ios"},
    // The tournament's icon drew nothing for a moment as its participation ended: the icons' pass put its holder back
    // at its own spot, where the cup had come to stand.
    {30008, "phone", 1798958165, "the cup meets the tournament's icon", "blank_icon", Player::Veteran, kAllEvents, true,
     30},
    // A restart into free spins laid the widgets out before the event widgets drew and while the blast node's tip
    // showed, which set its tab past the edge; the house prize, the cup and the pool box then left no strip at the
    // right edge for it but at a smaller tab's size.
    {10072, "phone", 1798958165, "the blast node is hidden for want of room", "restart_tab", Player::Veteran,
     kAllEvents, true, 30},
    // A stray tap slid the blast node out over the house prize, which a wide phone shows at the screen's edge.
    {92, "wide phone", 1798958165, "the house prize meets the blast node", "slide", Player::Veteran, kAllEvents, true,
     30},
    // The map opens over the whole machine, the event icons under it: its stages were counted as met by the dated
    // pool's icon that stood left of the reels below them.
    {40058, "phone", 1798955083, "the dated pool's icon meets _1/node18/sprite", "map", Player::Veteran, kAllEvents,
     true, 30},
    // Two wilds on the last reel glow over the pool box's whole column, leaving too little room beside them for its
    // figure: it stands at the screen's edge, its rim past it.
    {40025, "phone", 1798958165, "the pool box meets the reels where their animation shows reels/effects/_1", "glow",
     Player::Veteran, kPoolBoxAlone, false, 30},
    // A glow that a win showed past the last reel comes back with the next: the pool box counted only the glow on the
    // screen, not what it had shown beside the reels before.
    {40020, "phone", 1798961129, "the pool box meets the reels where their animation shows reels/effects/_1",
     "kept_glow", Player::Veteran, kPoolBoxAlone, false, 30},
    // A symbol's glow on the first reel reaches over the box ladder's tower, which kept off the reels' edge only: on a
    // wide screen it moves into the margin.
    {40020, "wide phone", 1798955083, "the box ladder meets the reels where their animation shows reels/effects/_1",
     "glow", Player::Veteran, kLadderAlone, false, 13},
    // A win past the prize's goal empties its bar, whose head then stays lit at the bar's foot below the face: over
    // the collect meter that starts a hair left of the screen's edge under the prize's spot.
    {10058, "phone", 1798958165, "the house prize meets the meter's frame and bar", "meter_head", Player::Veteran,
     kTournamentAlone, false, 30},
    // Another player's jackpot passes as a tip over the prizes' panel: it slid in and out across the whole screen,
    // over the stars in their corner on its way out. It slides within the panel.
    {10091, "phone", 1798955083, "the stars meet reels/root/win", "passing_tip", Player::Veteran, {}, false, 30},
    // The tablet's side bar moved to the screen's edge with its icons, the pool box among them, after the event icons
    // had found their room around where they stood before.
    {30016, "tablet", 1798958165, "the pool box meets the tournament's icon", "bar_shift", Player::Veteran, kAllEvents,
     false, 30},
    // The cup's ball came into the side bar while the machine showed, over the icons that stood there and across the
    // blast node's tab, which had found their room without it.
    {94, "tablet", 1798958165, "the cup meets the dated pool's icon", "late_cup", Player::Veteran, kAllEvents, true,
     30},
    {10096, "tablet", 1798958165, "the cup meets the blast node", "late_cup", Player::Veteran, kAllEvents, true, 30},
    // The dated pool's icon, left of the reels, stood on the box ladder's ribbon over its tower's top.
    {40028, "tablet", 1798958165, "the dated pool's icon meets the box ladder", "ladder_ribbon", Player::Veteran,
     kAllEvents, false, 30},
    // The help bubble over the top of the reels came in before the entry's answers, over the event icons that stood
    // right of the reels, where its way reaches on a tablet.
    {40053, "tablet", 1798958165, "the tournament's and the dated pool's icons meet tip/_1", "tip_way", Player::Veteran,
     kAllEvents, true, 30},
    // The machine narrowed beside the starter tasks' bar and squeezed the side bar with it, its stars onto the stage
    // map's button.
    {40071, "tablet", 1798958165, "the stars meet reels/btn_tip", "narrowed", Player::New, {}, false, 30},
    // A help bubble laid out over the whole screen counted that whole box as its room, which the house prize left of
    // the reels always met: on a wide phone the bubble moved right of the prize, past the reels' edge, over the cup's
    // ball. It counts what it draws and the way it drops in by.
    {40026, "wide phone", 1798958165, "the cup meets tip/_1/label", "bubble_room", Player::Veteran, kTournamentAlone,
     false, 3},
    // The tournament's badge measured half way through a turn of its faces, narrower than it stands between turns:
    // beside the blast node's tab in the narrow column left of wide reels, it found room at a size that met the tab and
    // the reels once the face stood square again.
    {30047, "phone", 1798955083, "the tournament's icon meets the blast node and the reels", "badge_turn",
     Player::Veteran, kAllEvents, true, 15},
    // The first reel's cells, drawing nothing in their column while their wins played on the animation layer, were
    // taken for no reels: the icons looked for room left of the second reel only, and the dated pool's found none.
    {30047, "phone", 1798970001, "the dated pool's icon hidden for want of room", "cells_winning", Player::Veteran,
     kAllEvents, false, 14},
    // The house prize, standing at the top of the column right of the reels, opened its detail page leftwards over the
    // tablet's side bar, which lies under it with the cup's ball.
    {40060, "tablet", 1798961004, "the cup meets the house prize's page", "page_over_bar", Player::Veteran, kAllEvents,
     true, 30},
    // The jackpot winners' ticker waits hidden past the screen's edge when the widgets find their room, and slides in
    // now and then over the column right of the reels: they keep off where it shows and its way in.
    {40060, "wide phone", 1798958165, "the tournament's icon and the rank panel meet reels/jackpot_price", "ticker",
     Player::Veteran, kAllEvents, false, 30},
    {40060, "wide phone", 1798958165, "the cup and the rank panel meet reels/jackpot_price", "ticker_tournament",
     Player::Veteran, kTournamentAlone, false, 30},
    // The pool box that a level gained opens in the visit, under the house prize that had found its room low in the
    // column right of the reels, below the ticker's room: the widgets find their room around it.
    {40060, "wide phone", 1798958165, "the pool box meets the house prize", "pool_later", Player::New, kAllEvents,
     false, 30},
    // A classic strip's blank stops draw a dot between its symbols: the icons found their room left of the reels
    // while the first reel showed only blanks, over where its symbols then landed.
    {40060, "phone", 121, "the tournament's and the dated pool's icons meet the reels", "blank_stops", Player::Veteran,
     kAllEvents, false, 30},
    // A hint that the mission's news brings shows in the frame it comes at its own place, over the house prize, before
    // it finds its room.
    {30032, "wide phone", 1798958165, "the house prize meets the mission's hint", "new_hint", Player::Veteran,
     kTournamentAlone, false, 11},
    // The mission icon's tap hint beats: the house prize found its room a hair above it at one beat, and met it at
    // its fullest.
    {10065, "wide phone", 1798958165, "the house prize meets the mission icon", "tap_beat", Player::Veteran,
     kTournamentAlone, false, 30},
    // The respin's collect page, opening at a restart into the round, pops in past its size: the blast node's tip,
    // standing by its tab along the screen's edge, found its room beside the page as it first drew, and stood over it
    // as it grew.
    {40058, "tablet", 7, "the blast node meets respinDialog/collectNode", "collect_tip", Player::Veteran, kBlastAlone,
     false, 30},
    // Another player's jackpot, laid out above the tip panel on a tablet, slid in from past the screen's left edge
    // over the house prize left of the reels. It slides within the panel's width.
    {40013, "tablet", 1798969307, "the house prize meets reels/theme_tip/data_bg/tip_notify_node", "notify_tip",
     Player::Veteran, kAllEvents, true, 30},
    // The house prize found no room at entry back into the machine, and hid: the check lists it as it lists the other
    // widgets left out.
    {10007, "phone", 1798961886, "the house prize hidden for want of room", "prize_hidden", Player::Veteran, {}, false},
    // The toy machine's slots fill both columns beside its reels: the prize hid where its smaller form fits.
    {30020, "phone", 1798968858, "the house prize hidden for want of room", "smaller", Player::Veteran, {}, false},
    {30020, "tablet", 1798968858, "the house prize hidden", "smaller", Player::Veteran, {}, false, 20, "ios"},
    // The blast node stood at its own spot over the prize's, and the event widgets filled the column right of the
    // reels: the prize hid where they had smaller forms and tabs that left it room.
    {7, "phone", 1798968858, "the house prize hidden for want of room", "prize_events", Player::Veteran, kAllEvents,
     false},
    // A feature taken up again at a restart fills the column left of the reels: the cup and the tournament's badge, or
    // the dated pool's icon, right of them left the prize no room.
    {75, "phone", 1798968858, "the house prize hidden for want of room", "prize_tournament", Player::Veteran,
     kTournamentAlone, false},
    {10015, "phone", 1798968858, "the house prize hidden for want of room", "prize_dated_pool", Player::Veteran,
     kDatedPoolAlone, false},
    // The blast node at its own spot, the machine's panel above it: the prize hid where the node's tab left it room.
    {10002, "phone", 1798968858, "the house prize hidden for want of room", "prize_blast", Player::Veteran, kBlastAlone,
     false},
    // A respin taken up again at entry raises the held cells as tiles over the reels after the event icons have found
    // their room: a tile raised in the first reel reached over the dated pool's icon beside it.
    {10050, "phone", 1798965231, "the dated pool's icon meets respinLayer/upper/sprite", "raised_tile", Player::Veteran,
     kAllEvents, false, 30},
    {10050, "tablet", 1798965231, "the dated pool's icon meets respinLayer/upper/sprite", "raised_tile",
     Player::Veteran, kAllEvents, false, 30, "ios"},
    // A scatter's burst in the first reel's top row reaches a third of the column left of the reels, all down the
    // stars' height: the stars kept their size, too wide for what the burst leaves them, and stood over it.
    {30030,
     "phone",
     1798968858,
     "the stars meet the reels where their animation shows reels/effects/_1",
     "scatter_burst",
     Player::Veteran,
     {},
     false,
     30},
    {30030, "tablet", 1798965231, "the stars meet the reels where their animation shows reels/effects/_1",
     "scatter_burst", Player::Veteran, kDatedPoolAlone, false, 11, "ios"},
    // The bonus wheels taken up again after a new login: their jackpot plaques came to stand in the column left of the
    // reels, where the footer's blast node drew over them, bright over the shadow that dims the machine.
    {30045, "tablet", 1798961443, "the blast node meets _1/sprite and _1/major", "wheel_plaques", Player::Veteran,
     kAllEvents, true, 30, "ios"},
    // A wild's glow on the last reel reaches under the tablet's side bar, which draws over it: the stars on the bar
    // were taken to meet what the bar hides.
    {40025, "tablet", 1798974663, "the stars meet the reels where their animation shows reels/effects/_1", "under_bar",
     Player::Veteran, kTournamentAlone, false, 30},
    // The free spins' larger boards are reel layers of their own: what their cells' wins showed past the first reel
    // went unwatched, and the blast node beside them stood over a win's frame.
    {30045, "tablet", 1798960740,
     "the blast node meets the reels where their animation shows reels/effects/wins/sprite", "board_reach",
     Player::Veteran, kAllEvents, true, 30, "ios"},
    // The reels' frame is drawn after the column right of the reels, where the house prize stands with every event on:
    // its rim hid the prize's edge and its level.
    {30032, "phone", 1798979565, "the house prize meets the frame's rim drawn over it", "frame_rim", Player::Veteran,
     kAllEvents, false, 30},
    // The jar's tip shows for 5 s at entry, hung in the column right of the reels where the widgets stand, and takes
    // itself away: it went unseen.
    {40016, "phone", 1798979565, "the cup meets the jar's tip", "jar_tip", Player::Veteran, kAllEvents, false, 30},
    // The mine's map, opened over the machine after its jackpots, is drawn over the widgets of both columns.
    {40063, "phone", 1798979565, "the widgets beside the reels meet the map drawn over them", "map_over",
     Player::Veteran, kTournamentAlone, false, 30},
    // The rank panel, finding no room beside the pool box, lay over the box but still kept off the box's figure and
    // texts, and shut: the joined player saw neither it nor the tournament's badge.
    {40060, "phone", 1798974663, "the tournament's icon and the rank panel hidden for want of room", "panel_over_pool",
     Player::Veteran, kAllEvents, false, 30},
    {40060, "tablet", 1798974663, "the tournament's icon and the rank panel hidden for want of room", "panel_over_pool",
     Player::Veteran, kAllEvents, false, 30, "ios"},
    // The pool box, the cup and the winners' ticker fill the column right of the reels and the house prize and the
    // blast node the other, where the icons looked for room only flush with the screen's edge, the reels or the
    // middle: the lane between the last reel and the column's widgets was left unseen.
    {40060, "phone", 1798974663, "the tournament's icon hidden for want of room", "lane_by_reels", Player::Veteran,
     kAllEvents, true, 30},
    // The box bar fills the column right of the reels: in the other, the cup found room neither flush with the reels,
    // whose rim stands there, nor at the edge, under the prize and the blast node, and hid where the gap beside them
    // held it.
    {40043, "phone", 1798974663, "the cup hidden for want of room", "cup_beside", Player::Veteran, kAllEvents, false,
     30},
    {40043, "phone", 1798974663, "the tournament's icon hidden for want of room", "badge_beside", Player::Veteran,
     kTournamentAlone, false, 30},
    // The blast node's tab at the screen's right edge kept off the cup as it drew, not the course of its bar's head:
    // once the goal filled and started again, the head sank onto the tab.
    {10075, "phone", 1798974663, "the cup meets the blast node", "head_course", Player::Veteran, kBlastAlone, false,
     19},
    // The card album grows open from nothing: the icons gave way to its buttons as it started, then looked again
    // while it was still small and went back under its arrow and close button. Closed, it put them back where they
    // stood before, where the house prize had found its room meanwhile.
    {40079, "phone", 1798974663, "the event icons meet reels/card_album/btn_right and btn_close", "album_growing",
     Player::Veteran, kAllEvents, true, 30},
    // Between the tournament badge's faces, the one leaving had faded out and the one arriving waited to fade in: the
    // badge drew nothing for the moment, and the dated pool's icon took the room that the badge showed in again.
    {10013, "phone", 1798974663, "the tournament's icon meets the dated pool's icon", "faces_gap", Player::Veteran,
     kAllEvents, true, 30},
    {10042, "tablet", 1798974663, "the tournament's icon meets the dated pool's icon", "faces_gap", Player::Veteran,
     kAllEvents, true, 30, "ios"},
    // Taken up again into a feature, the machine's panels and the event widgets filled both columns and the house prize
    // hid: it stands as a tab at the screen's left edge.
    {40065, "phone", 1798974663, "the house prize hidden for want of room", "prize_tab", Player::Veteran, kAllEvents,
     false, 30},
    {30020, "phone", 1798974663, "the house prize hidden for want of room", "prize_tab", Player::Veteran,
     kTournamentAlone, false, 30},
    // With the tournament alone its open rank panel filled the column right of the reels that the prize needed: it
    // shuts to its badge, and the prize stands beside it.
    {10055, "phone", 1798974663, "the house prize hidden for want of room", "panel_shuts", Player::Veteran,
     kTournamentAlone, false, 30},
    {10021, "tablet", 1798974663, "the house prize hidden for want of room", "panel_shuts", Player::Veteran,
     kTournamentAlone, false, 30, "ios"},
    // A pick's figure held on the first reel reaches past its rim, and the column left of the reels held the prize's
    // smaller form only over it: the star, which finds its room after the prize, gives way.
    {10074, "phone", 1798974663,
     "the house prize meets the reels where their animation shows reels/effects/scatterPick", "pick_reach",
     Player::Veteran, kPoolBoxAlone, false, 30},
    // The prize's smaller form stood over a thin label beside the first reel, taken for a frame's rim.
    {40058, "phone", 1798974663, R"(the house prize meets reels/label "CITY")", "thin_label", Player::Veteran,
     kAllEvents, true, 30},
    // The footer rising back after a jackpot's pick counted its widgets twice as high: the prize took their spot.
    {30039, "phone", 1798974663, "the house prize meets the blast node and the mission icon", "footer_rising",
     Player::Veteran, kAllEvents, true, 30},
    // The mission's hint, lifted over the prize by its box, left out its tail, which reaches a little lower: it met the
    // star.
    {30039, "phone", 1798974663, "the stars meet the mission's hint", "hint_tail", Player::Veteran, {}, true, 30},
    // The respin's frame, shown at a restart into the round after the cup found its room, cut its goal meter with its
    // upright, drawn after it.
    {10031, "phone", 1798979565, "the cup under the respin frame's upright", "frame_upright", Player::Veteran,
     kAllEvents, true, 30},
    // The ranch map, open at rest after the entry, cut the cup's goal with its rim, drawn after it.
    {40051, "phone", 1798979565, "the cup under the map's rim", "map_rim", Player::Veteran, {}, true, 30},
    // Taken up again into a feature, the blast node's tab took the strip at the screen's left edge where the house
    // prize's tab stood, and the prize found no room around it: the two share the edge, the prize as its smallest tab.
    {30017, "phone", 1798984794, "the house prize hidden for want of room", "tabs_share", Player::Veteran, kAllEvents,
     false, 30},
    {30017, "tablet", 1798984794, "the house prize hidden for want of room", "tabs_share", Player::Veteran, kAllEvents,
     false, 30, "ios"},
    // The ranch map, opened by a step after a win, reaches past the reels onto the inner edges of both columns: its
    // rim cut the pool box and the dated pool's icon, drawn after them.
    {40051, "phone", 1798989376, "the pool box and the dated pool's icon under the map drawn over them", "map_over",
     Player::Veteran, kAllEvents, true, 30},
    // A wild's sparks flew to a point left of the reels and the bar's bursts played there, over the column where the
    // house prize stands, rather than across the bar: the prize stood aside from each burst once it had come.
    {30039,
     "phone",
     1798987329,
     "the house prize under the bar's burst drawn over it",
     "bar_burst",
     Player::Veteran,
     {},
     true,
     30},
    // The jar's tip keeps its room from the start, but the machine still stood hidden as the event icons first found
    // theirs at entry: they passed the room over, and the tip that showed then came over the tournament's icon.
    {40016, "tablet", 1798991001, "the tournament's icon meets the jar's tip", "tip_room_hidden", Player::Veteran,
     kAllEvents, true, 10, "ios", 0, false},
    // The meter's tip at entry is squeezed wider than its bubble: its text reached past the bubble's rim onto the house
    // prize's tab, which the bubble alone kept off.
    {10055, "phone", 1798989376, "the house prize meets the meter tip's text", "tip_text", Player::Veteran, kAllEvents,
     false, 30},
    // A cell's win on the first reel took the gap where the cup's least form stood beside the house prize at its usual
    // size, left of the reels: the prize takes its smaller form, and the cup stands beside it.
    {40043, "phone", 1798989376, "the cup hidden for want of room", "prize_smaller", Player::Veteran, kNoEvents, false,
     30},
    {40043, "tablet", 1798989376, "the cup hidden for want of room", "prize_smaller", Player::Veteran, kNoEvents, false,
     30, "ios"},
    // A win's frame held over a cell of the first reel until it takes itself away reached past the reels, under the
    // cup and the house prize beside them: it counts as the reels' reach while it shows.
    {7, "phone", 1798989376, "the cup over a win's frame held on the first reel", "held_frame", Player::Veteran,
     kAllEvents, false, 7},
    {7, "phone", 1798990213, "the house prize over a win's frame held on the first reel", "held_frame_prize",
     Player::Veteran, kNoEvents, false, 30},
    // Beside reels that leave narrow columns, the house prize at its usual size left the tournament's badge no room at
    // any of its forms, and the rank panel none either: the prize takes its smaller form for the badge.
    {30047, "phone", 1798989376, "the tournament's icon and the rank panel hidden for want of room", "prize_smaller",
     Player::Veteran, kAllEvents, false, 30},
    {30047, "tablet", 1798989376, "the tournament's icon and the rank panel hidden for want of room", "prize_smaller",
     Player::Veteran, kAllEvents, false, 30, "ios"},
    // The first reel's symbols hidden a moment as their wins began left the cup and the dated pool's icon a column
    // there: a cell whose symbol the machine hides a while still holds its place in the reels.
    {40002, "phone", 1798989376, "the cup and the dated pool's icon over the reels", "hidden_symbols", Player::Veteran,
     kAllEvents, false, 30},
    // A round's panel and the blast node filled the column left of the reels to the screen's edge, and the event
    // widgets
    // held the right-hand edge: they give way to the prize's tab there.
    {75, "phone", 1798989376, "the house prize hidden for want of room", "edge_widgets", Player::Veteran, kAllEvents,
     false, 30},
    {10098, "tablet", 1798989376, "the house prize hidden for want of room", "edge_widgets", Player::Veteran,
     kAllEvents, false, 30, "ios"},
    // The prize's tab at the right-hand edge stood on the stars that a tablet's side bar keeps.
    {40020, "tablet", 1798989376, "the stars meet the house prize", "tab_stars", Player::Veteran, kLadderAlone, false,
     30},
    // The meter's picture tip, shown by a tap once the widgets stood, hung on the meter past the screen's left edge,
    // over the blast node and the tournament's icon.
    {9056, "tablet", 1798991263, "the blast node and the tournament's icon meet the meter's picture tip", "meter_tip",
     Player::Veteran, kAllEvents, true, 30, "ios"},
    // The entry's reply brought the meter in the frame before the entry placed the widgets: for that frame the mission
    // icon's bar stood at its full height over the meter's foot.
    {10062, "phone", 1798992428, "the mission icon meets the meter", "meter_frame", Player::Veteran, {}, true, 30},
    // The rank panel shut for the prize's room in free spins still faded where it had stood open when the prize looked
    // again: the room it leaves counted as the machine's panels, and the prize hid.
    {30047, "phone", 798999348, "the house prize hidden for want of room", "panel_leaving", Player::Veteran,
     kTournamentAlone, false, 30},
    {30047, "tablet", 798999348, "the house prize hidden for want of room", "panel_leaving", Player::Veteran,
     kTournamentAlone, false, 30, "ios"},
    // The blast node's tab took the room of the prize's tab at the edge that the event widgets crowd; the two could
    // share it only with those widgets stepping aside, and where they could not, the prize hid rather than take its
    // tab back.
    {30016, "phone", 1798994762, "the house prize hidden for want of room", "tabs_share_edge", Player::Veteran,
     kAllEvents, false, 30},
    {10098, "tablet", 798999348, "the house prize hidden for want of room", "tabs_share_edge", Player::Veteran,
     kAllEvents, true, 30, "ios"},
    // The rank panel, opening above the house prize in the column right of the reels, kept off what the prize draws but
    // not its bar's head, which shows below it as the bar moves: the prize finds its room again around the panel.
    {30016, "phone", 798999348, "the house prize meets the rank panel", "panel_head", Player::Veteran, kTournamentAlone,
     false, 6},
    {10099, "tablet", 1798994762, "the house prize meets the rank panel", "panel_head", Player::Veteran,
     kTournamentAlone, false, 6, "ios"},
    // The house prize at its least size and the event icons filled the column left of the reels, and the reels' tip
    // buttons the other: the tournament's badge stands at its smallest in the lane between the blast node's tab and
    // what the machine draws beside its first reel, which holds it only where it touches both.
    {30030, "phone", 1798994762, "the tournament's icon and the rank panel hidden for want of room", "touching_lane",
     Player::Veteran, kAllEvents, true, 6},
    {30030, "tablet", 1798994762, "the tournament's icon and the rank panel hidden for want of room", "touching_lane",
     Player::Veteran, kAllEvents, true, 6, "ios"},
    // A lane a tenth of a point short of the badge's width with half a touch on either side: it stands nearer one of
    // them.
    {30047, "phone", 1799001556, "the tournament's icon and the rank panel hidden for want of room", "touching_lane",
     Player::Veteran, kAllEvents, false, 6},
    // The house prize that moved for the opening rank panel took the room the cup stood in, below the panel, and the
    // cup kept it: the cup and the icons look again around where the prize moved to.
    {10075, "phone", 799002985, "the house prize meets the cup", "prize_moved_for_panel", Player::Veteran,
     kTournamentAlone, false, 20},
    // A wild held on the last reel with its glow past the reels left the pool box no room at its spot; counted by the
    // layout that holds it, the open rank panel took the foot of the column too, where the box stands as a tab.
    {40025, "tablet", 798999348, "the pool box over a held wild's glow past the last reel", "held_wild",
     Player::Veteran, kAllEvents, true, 7, "ios", 0, false},
    // The house prize's page, opening by itself at a new player's entry, lay under the machine's jackpot bar and its
    // help strip drawn after it: it opens lower, under them.
    {40020, "tablet", 798999348, "the house prize's page under the jackpot bar", "page_under_bar", Player::New,
     kAllEvents, false, 30},
    // A pick's figures held on the first reel until the player taps one reached past the reels, under the prize,
    // which stood over them rather than take its smaller form that keeps off them.
    {10074, "phone", 1799000322, "the house prize over a pick's figure on the first reel", "pick_figure",
     Player::Veteran, kAllEvents, false, 30},
    // A restart into free spins showed the scatters' figures past the first reel, beside a column that the new
    // player's pad narrows: the stars stand a touch from the machine's edge and from the figures, at their least size.
    {40025, "phone", 1799002439, "the stars over a scatter's figure past the first reel", "restart_scatter",
     Player::New, kNoEvents, false, 7},
    // The machine's help bubble, shown a few seconds after an entry once the cup's ball stood beside the reels, slid in
    // over the ball: the ball keeps off the whole way it comes by.
    {40026, "tablet", 1799000724, "the cup meets tip/_1/label", "tip_way", Player::Veteran, kAllEvents, true, 30,
     "ios"},
    // A tablet whose side bar's pack failed to download shows the machine larger, its collection meter lower over the
    // footer's corner: the mission icon's bar found no form that cleared it at its least share, and stood at full size.
    {10039, "tablet", 1799001141, "the mission icon meets the collection meter", "no_side_bar", Player::Veteran,
     kNoEvents, true, 7, nullptr, 0, false},
    // Placed anew after a restart, the prize's open page stood as laid out under the jackpot bars drawn over it until
    // its next look, where the check found it.
    {30039, "phone", 1799001998, "the house prize's open page under the jackpot bars", "page_placed_anew",
     Player::Veteran, kAllEvents, true, 30},
    // The page's placing passed over the buttons that the machine draws after the prize, where the check saw them cut
    // the page: 40055's super bonus tag over the page that opens by itself.
    {40055, "phone", 799005190, "the house prize's open page under the super bonus tag", "page_under_button",
     Player::Veteran, kBlastAlone, false, 30},
    // After free spins a wild's win plays in its own cell, past its symbol to the reels' window, after the cup's ball
    // looked: the ball looks again as the win grows, and keeps off it.
    {40074, "phone", 1799000343, "the cup meets a wild's win that plays in its cell", "cell_win", Player::Veteran,
     kTournamentAlone, false, 30},
    // A stray tap showed the machine's help strip again, laid out over the whole screen: at its first frame it drew
    // nothing yet, and the cup and the icons that looked again then kept off the whole screen, and hid.
    {40043, "phone", 1799010293, "the cup and the tournament's icon hidden for want of room", "tip_first_frame",
     Player::Veteran, kAllEvents, true, 30},
    // Free spins taken up again at entry lit their last reel with the bundled light made for wider cells: it stood
    // past the reels, over the pool box, which keeps off what reaches out of the reels only from their edge.
    {40058, "phone", 1799010402, "the pool box over the light of a reel spinning on", "spin_on_light", Player::Veteran,
     kAllEvents, true, 30},
    // Free spins hid the machine's top bar while the open rank panel found its spot; the bar shown again at their end
    // brought its help button under the panel, which looks again as the icons do.
    {40071, "phone", 1799010552, "the rank panel meets reels/btn_tip", "bar_back", Player::Veteran, kTournamentAlone,
     false, 13},
    // Moved right of a held wild on the last reel into the wide phone's margin, the pool box stood over the
    // tournament's icon there: the icons keep off the box where it stands.
    {40072, "wide phone", 1799011916, "the pool box meets the tournament's icon", "held_wild", Player::Veteran,
     kAllEvents, false, 30},
    // Bats came to hover beside the reels a second after an entry, in the column where the dated pool's icon stood:
    // the icons look again as each bat lands, and keep off it.
    {10096, "tablet", 1799010293, "the dated pool's icon meets a bat hovering beside the reels", "hovering_bat",
     Player::Veteran, kAllEvents, true, 30},
    // A stray tap slid the blast node out past the screen's left edge: placed again at rest, it was measured slid out
    // and moved back in by its slid box, which stood over the six reels' first.
    {40050, "tablet", 1799010402, "the blast node meets the reels after its slide", "slid_out", Player::Veteran,
     kAllEvents, true, 30, "ios"},
    // The jackpot's figures played on the animation layer where the machine hid a row's symbols: the check took the
    // row for gone, and the strip along the reels for a panel beside them, where the dated pool's icon stood.
    {40021, "phone", 1799011916, "the dated pool's icon meets reels/theme_tip/sprite", "figures_over_rows",
     Player::Veteran, kAllEvents, true, 9, nullptr, 0, false},
    {40021, "tablet", 1799011916, "the dated pool's icon meets reels/theme_tip/sprite", "figures_over_rows",
     Player::Veteran, kAllEvents, true, 30, "ios"},
    // A tap on the wolves' meter showed its help text again once the widgets stood, at its spot beside the blast node,
    // where the dated pool's icon had found its room: the text keeps off the widgets there, as at entry.
    {10055, "phone", 1799014508, "the dated pool's icon meets the meter's help text", "tapped_meter_tip",
     Player::Veteran, kAllEvents, true, 30},
    // A restart into a round hid the footer, whose blast node slid down past the dated pool's icon on its way out of
    // sight: a widget leaving so stands nowhere.
    {30033, "phone", 1799014508, "the dated pool's icon meets the blast node sliding away with the footer",
     "footer_away", Player::Veteran, kAllEvents, true, 8, nullptr, 0, false},
    // A bat lands beside the reels with a short flash, where its spot is known before the flash draws: the widgets
    // there kept off it only once it had drawn, and the house prize took the spot that the blast node left to it.
    {10096, "tablet", 1799010315, "the blast node meets a bat's flash as it lands", "bat_flash", Player::Veteran,
     kAllEvents, true, 30},
    {10096, "tablet", 1799020049, "the house prize and the blast node meet a bat's flash", "bat_flash_ios",
     Player::Veteran, kAllEvents, true, 30, "ios"},
    {10096, "phone", 1799020025, "the house prize meets a bat's flash as it lands", "bat_flash", Player::Veteran,
     kAllEvents, true, 30},
    // The album's tips opened over the middle of the screen at entry, and a tap on the house prize's face opened its
    // page under them: the page opens once the tips are shut.
    {40079, "phone", 1799021852, "the house prize's open page meets com_tanban/panel/btn_close", "album_tips",
     Player::Veteran, kNoEvents, true, 30},
    {40079, "tablet", 1799021852, "the house prize's open page meets com_tanban/panel/btn_close", "album_tips",
     Player::Veteran, kNoEvents, true, 30, "ios"},
    // The new player's task bar slid out after its last task while play rested, and the machine grew back into its
    // room, its meter left of the reels onto the blast node that had stood beside the narrowed machine.
    {9056, "tablet", 1799020773, "the blast node meets the machine's meter as the task bar leaves", "task_bar_out",
     Player::New, kAllEvents, false, 17, "ios"},
    // A stray tap on the free games' bar showed its tip over the stars that stood beside it.
    {10093, "phone", 1799020773, "the stars meet the free games' bar's tip", "bar_tip", Player::Veteran, kNoEvents,
     true, 29, nullptr, 0, false},
    // The page that opens by itself at the second entry lay under the event icons in the column it opens over, the
    // tournament's icon over its edge and the dated pool's over its close button: it lies over them while it is open.
    {10055, "tablet", 11, "the tournament's and the dated pool's icons over the open page", "page_under_icons",
     Player::Veteran, kAllEvents, false, 30, "ios"},
    {10055, "phone", 11, "the tournament's and the dated pool's icons over the open page", "page_under_icons",
     Player::Veteran, kAllEvents, false, 30},
    // The footer's blast node, standing in the column beside the reels, is drawn after the whole machine: the page
    // keeps clear of it.
    {40053, "tablet", 11, "the blast node over the open page", "page_under_blast", Player::Veteran, kAllEvents, false,
     30, "ios"},
    // The respin board, narrower than the base reels, was the last the cup's ball looked beside: the base reels that
    // came back reached under the ball, with the pay line's background along their edge. Wider reels ask it again.
    {40074, "phone", 1799021701, "the cup meets the base reels back after respins", "board_back", Player::Veteran,
     kTournamentAlone, false, 30},
    {40074, "tablet", 1799021701, "the cup meets the base reels back after respins", "board_back", Player::Veteran,
     kTournamentAlone, false, 30, "ios"},
    // A finished mission's hint came while the rank panel stood open left of the reels, and showed at its own place
    // over the panel: the hints keep off the open panel as they keep off the machine's.
    {10, "tablet", 1799020773, "the rank panel meets the mission's hint", "hint_over_panel", Player::Veteran,
     kAllEvents, true, 30},
    // A tap on the grand's lock raised the bet and its tip grew in left of the reels from nothing: the passes of its
    // first frames found the event icons room where it was about to stand.
    {40033, "tablet", 1799023655, "the tournament's and the dated pool's icons meet grandTip", "grand_tip_grows",
     Player::Veteran, kAllEvents, true, 30, "ios"},
    // A restart into the respins showed the machine's tip growing in over the reels while the house prize's page stood
    // open: the page kept off it only as far as it had grown.
    {10037, "phone", 1799023655, "the house prize's open page meets respinTip", "respin_tip_grows", Player::Veteran,
     kNoEvents, true, 9, nullptr, 0, false},
    {10037, "tablet", 1799023655, "the house prize's open page meets respinTip", "respin_tip_grows", Player::Veteran,
     kNoEvents, true, 9, "ios", 0, false},
    // The tiers' plates and the frame drawn in strips over the prize on the other layout's tablet: the page's search
    // stepped around them one by one and gave up before it came to the reels' window, and stood over a plate.
    {30032, "tablet", 1799020773, "the house prize's open page meets theme_frame/any7.png", "plates_over_page",
     Player::Veteran, kBlastAlone, false, 30},
    {30032, "tablet", 1799020773, "the house prize's open page meets theme_frame/any7.png", "plates_over_page_new",
     Player::New, kNoEvents, false, 30},
    // A restart brought the machine back into its respin round, whose board takes the page's whole room: the page that
    // opened by itself at the entry lay under the board. It waits for room, and shuts where a board comes over it.
    {40058, "phone", 1799022937, "the house prize's open page meets respinTheme/reels/sprite", "respin_board",
     Player::Veteran, kAllEvents, true, 30},
    {40058, "tablet", 1799022937, "the house prize's open page meets respinTheme/reels/sprite", "respin_board",
     Player::Veteran, kAllEvents, true, 30, "ios"},
    // In the touching lane left of the reels the dated pool's icon stood at its smallest, its texts grown into a room
    // that reached the touch exactly and drew a fraction past it, or that the blast node touching its side left
    // uncut: the texts keep off the reels and the node.
    {10021, "tablet", 1799025573, "the dated pool's icon's texts meet the reels", "lane_text_room", Player::Veteran,
     kAllEvents, true, 30, "ios"},
    {10096, "tablet", 1799026848, "the dated pool's icon's texts meet the blast node", "lane_touching", Player::Veteran,
     kAllEvents, true, 30, "ios"},
    // After a kill the house prize's page opened by itself over the only room left of the reels, where the
    // tournament's and the dated pool's icons stood beside the prize: the icons hid for want of room. The page stands
    // clear of them instead, further over the reels.
    {40010, "tablet", 1799025292, "the tournament's and the dated pool's icons hidden for want of room", "page_open",
     Player::Veteran, kAllEvents, true, 30, "ios"},
    // A tap on the badge found the rank panel no room even beside the house prize's smallest tab: the prize, which
    // that try had hidden, finds its room again.
    {30043, "phone", 1799032592, "the house prize is hidden for want of room", "badge_tap", Player::Veteran, kAllEvents,
     false, 11},
    // The dated pool's countdown, grown to read beside the reels, took its new digits from the icon's timer after the
    // holder had fitted the old ones that frame: a wider time drew past the room that it was fitted to.
    {10051, "tablet", 1799027194, "the dated pool's icon's ticking texts meet the reels", "tick_after_fit",
     Player::Veteran, kAllEvents, false, 10, "ios"},
    // The icons found their room while a tap held the dated pool's face pressed, smaller: released, it met the blast
    // node that it had stood clear of.
    {40077, "tablet", 1799026617, "the dated pool's icon, placed pressed, meets the blast node", "pressed_face",
     Player::Veteran, kAllEvents, true, 30, "ios"},
    // The grand's tip, opened by a restart before the widgets stand, where they stood: its room counts once they do.
    {40033, "tablet", 1799032904, "the house prize and the blast node meet grandTip", "grand_tip_restart",
     Player::Veteran, kAllEvents, true, 30},
    // The burst that plays once where a flower lands, drawn over the page that opened over the reels: it passes, as
    // the page's placing takes it, and cuts nothing that the player reads there.
    {40042, "tablet", 1799037007, "the house prize's open page meets fly_flower's parts", "passing_flowers",
     Player::Veteran, kPoolBoxAlone, false, 10, "ios"},
    // Without the blast node, whose pack failed to come, the mission's first hint moved up its column after the page
    // that opened by itself had found its place, and stood over the page: the hint keeps off the open page.
    {30020, "wide phone", 1799037007, "the mission's hint over the house prize's open page", "hint_over_page",
     Player::Veteran, kAllEvents, true, 30},
    // The house prize in its smaller form, beside the pick on the first reel, over the clear corner of the pick's
    // round glow past the reels: nothing of the pick shows under it.
    {10074, "tablet", 1799035803, "the house prize meets the reels where their animation shows scatterPick",
     "pick_glow_corner", Player::Veteran, kAllEvents, false, 30, "ios"},
    // A restart into free spins brought the cup's ball back with its bar emptied, its head below the ball's rim: the
    // house prize then found its room just under the ball's face, over the head.
    {10021, "phone", 1799042627, "the house prize meets the cup's bar head", "cup_head", Player::Veteran, kAllEvents,
     false, 23},
};

/// The rows that still meet what no layout asks for, each a fault yet to be mended, by the name of the row: they must
/// still fail, and one that passes is mended, and leaves this list.
const std::set<std::string, std::less<>> kStillOpenRepeats = {};

std::string rowName(const SideRepeat& run) {
    std::string name = fmt::format("{}_{}", run.screen, run.machine);
    if (run.tag) name += fmt::format("_{}", run.tag);
    std::ranges::replace(name, ' ', '_');
    return name;
}

class SideRepeats : public testing::TestWithParam<SideRepeat> {};

TEST_P(SideRepeats, PlayThroughWithTheSideCheck) {
    const SideRepeat& run = GetParam();
    if (!client::builtMachines().contains(run.machine)) GTEST_SKIP() << "the machine is not built";
    SimOptions options{.spins = run.spins, .faults = run.faults, .sides = true};
    options.game.seed = run.seed;
    options.game.player = run.player;
    options.game.events.assign(run.events.begin(), run.events.end());
    if (run.spells > 0) options.spells = run.spells;
    if (!run.outings) {
        options.walks = 0;
        options.spells = run.spells;
    }
    const std::string_view screen = run.screen;
    if (screen != "phone") options.game.edition = run.edition ? run.edition : "orvane-ios";
    options.game.tablet = screen == "tablet";
    if (options.game.tablet) options.game.frameSize = kTabletWindow;
    if (screen == "wide phone") options.game.frameSize = {1560, 720};
    const std::string failure = simulate(run.machine, options).failure;
    if (kStillOpenRepeats.contains(rowName(run)))
        EXPECT_NE(failure, "") << rowName(run) << " passes now: take it off the open list";
    else
        EXPECT_EQ(failure, "") << repeatCommand(run.machine, options);
}

INSTANTIATE_TEST_SUITE_P(Sim, SideRepeats, testing::ValuesIn(kSideRepeats),
                         [](const testing::TestParamInfo<SideRepeat>& info) { return rowName(info.param); });

}
}
