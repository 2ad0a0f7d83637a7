/*
 * Shows the footer of a slot machine in its states and with the things that stand on or near it:
 * the classic footer, the bet bar and the challenge widget. The actions reach the live footer
 * through control(), which needs an open machine, and either play by tapping and forcing spins or
 * set values on the footer directly. A second group repeats the bet bar on machines with long
 * reels.
 */
#include "Edition.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/Challenge.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/FooterClassic.h"
#include "UI/Slot/PlayScene.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

constexpr int kMachine = 10084;

// The current scene must be a PlayScene, as the cast isn't checked; the entries that use this all
// name a machine.
ThemeControl& control() {
    return *Scene::current().as<PlayScene>()->ctl;
}

// The spin is snapped half a second in, while it still runs, and then played out. The win is set
// after that, so the spin's own result can't replace it; its ten digits try the width of the
// field.
void showStates(Studio& game) {
    game.snap("idle");
    game.spin();
    game.wait(0.5);
    game.snap("stop");
    game.playOut();
    control().footer->setWinCoins(0, 1'234'567'890);
    control().footer->enableAuto(true);
}

// The machine's own footer is hidden first, so the two don't overlap. The classic one is added to
// the scene's layer and works on the same control.
void showClassic(Studio&) {
    control().footer->setNodeVisible(false);
    const auto classic = Scene::current()->layer()->add<FooterClassic>(control());
    classic->setBet(25'000);
    classic->addWinCoins(750'000);
}

// The first two entries run the same action and differ by the "first_generation" set alone, so
// their pictures can be compared state by state.
const GalleryEntry entries[] = {
    {"footer/second", {.machine = kMachine}, showStates},
    {"footer/first", {.machine = kMachine, .sets = {"first_generation"}}, showStates},
    {"footer/max-bet", {.machine = kMachine, .wait = 0.6}, [](Studio& game) { game.tap("maxBet"); }},
    {"footer/tablet",
     {.machine = kMachine, .edition = "orvane-ios", .tablet = true},
     [](Studio& game) {
         game.force("big_win");
         game.spin();
         game.waitFor("banner");
     }},
    {"footer/free-spins",
     {.machine = kMachine, .wait = 5},
     [](Studio& game) {
         game.force("free_spins");
         game.spin();
         game.waitFor("start");
         game.wait(1.5);
         game.tap("start");
     }},
    {"footer/classic", {.machine = kMachine}, showClassic},
    {"footer/pay-table", {.machine = kMachine}, [](Studio& game) { game.tap("paytable"); }},
    {"footer/bet-bar",
     {.machine = kMachine, .packs = {"res/highbet"}, .wait = 1},
     [](Studio& game) {
         Footer& footer = *control().footer;
         footer.initBetBar();
         control().changeBet(1);
         // Counts six paid spins without turning the reels, which brings the bar to its tip far
         // sooner than real play.
         for (int spins = 0; spins < 6; ++spins)
             footer.countPaidSpin();
         game.wait(1);
         game.snap("tip");
         game.wait(3);
         // Integer division picks the middle of the unlocked bets: with nine of them it gives 4.
         control().changeBet(control().unlockBets.size() / 2);
         game.tap("jiaBet");
     }},
    {"footer/challenge",
     {.machine = kMachine},
     [](Studio& game) {
         // The flag is raised before the widget is added, so the widget is allowed from the start.
         edition().CAN_SHOW_CHALLENGE = true;
         const auto widget = Scene::current()->layer()->add<Challenge>({.position = {748, 150}}, kMachine);
         ChallengeData data{60, {ChallengeTask::Kind::WinWithSymbol, 5, 1, 3}, {50'000, 250}};
         widget->setData(data);
         game.wait(1);
         game.snap("widget");
         game.tap("challenge");
         game.wait(1);
         game.snap("open");
         game.tap("okay");
         // The same data object is changed and sent again: the progress becomes 100 and the task
         // another kind, while the reward of 50,000 and 250 stays as it was.
         data.challenge_progress = 100;
         data.challenge_desc = {ChallengeTask::Kind::WinFreeSpins, 30};
         widget->setData(data, true);
     }},
};

}
}

namespace tools {
namespace {

using namespace casino;

/// Machines whose reels reach down to the footer, entered with the bet bar and the mission's icon: the bar shows at a
/// bet change while the icon's first hint stands above the icon.
const int kReelsDownToTheFooter[] = {40042, 40045, 40060, 40063, 40077};

// Filled by a lambda that is called on the spot, giving one entry for each machine, such as
// "footer/bet-bar-40042". The machine's number goes into the setting, so the action needs no
// capture.
const std::vector<GalleryEntry> betBarOverReels = [] {
    std::vector<GalleryEntry> entries;
    for (int machine : kReelsDownToTheFooter)
        entries.emplace_back(fmt::format("footer/bet-bar-{}", machine),
                             Setting{.machine = machine, .packs = {"res/highbet", "res/dailymission"}, .wait = 0.6},
                             [](Studio& game) {
                                 // The bar has to be set up before the tap, as the tap is the bet
                                 // change that shows it.
                                 control().footer->initBetBar();
                                 game.tap("jiaBet");
                             });
    return entries;
}();

}
}
