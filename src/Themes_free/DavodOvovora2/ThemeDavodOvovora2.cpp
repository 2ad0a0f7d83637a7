/*
 * Sets up a linked cash game whose progress is a buffalo's count to 25. Nearly all of its
 * behaviour is the family's, steered by the one table of settings that the constructor hands over;
 * the class itself adds the bar and the timing of the trigger. The family reaches the bar through
 * progress(), while playTrigger() talks to it directly, because the length of a run depends on the
 * count the bar still shows. The tables at the top feed the settings, and the last object
 * registers the theme under its id.
 */
#include "Themes_free/DavodOvovora2/BuffaloBar.h"
#include "Themes_free/features/LinkedStartGame.h"

namespace casino::davod_ovovora2 {

// Used twice, in the settings and in the registration at the end, which have to agree.
constexpr int kThemeId = 40062;

// Objects at this level are set up from top to bottom within the file, so this table and the two
// others that are built at startup are ready before the registration at the end runs. Keep them
// above it.
const List<CashWorth> BUFFALO2_VALUE_SYMBOLS = linkedCashWorths();
// The steps are uneven: grand is ten times major and major ten times minor, but minor is only
// twice mini.
constexpr JackpotPools::Multiples BUFFALO2_JACKPOT_MULTIPLIERS = {.grand = 1000, .major = 100, .minor = 10, .mini = 5};
const GrandBets BUFFALO2_MIN_BET_TABLE = secondGrandBets();

/// The start game is the family's.
using FreeSpinGame = LinkedStartGame;

// The names have to match those the clips are played by, odd spellings included: BuffaloBar plays
// "bufflo" and "number", and the settings below name "respin_start", "respin_frame",
// "thunder/heng" and "thunder/shu". Renaming a clip means changing it in both places.
const std::vector<std::string> kPreloads = spineTextures({"grand",
                                                          "bufflo",
                                                          "number",
                                                          "jackpot",
                                                          "jackpot_notify",
                                                          "scatter",
                                                          "scatter_notify",
                                                          "symbol",
                                                          "symbolK",
                                                          "wild",
                                                          "thunder/heng",
                                                          "thunder/shu",
                                                          "thunder/collect",
                                                          "fankui",
                                                          "respin_start",
                                                          "respin_frame",
                                                          "kuang",
                                                          "bigKey",
                                                          "smallKey",
                                                          "openBox",
                                                          "select_your_bonus",
                                                          "select_your_super_bonus"});

/// A buffalo runs the count up to 25, where the start game is a super one; the respin is saved, and after a restart
/// the player plays it on or takes its win.
class ThemeDavodOvovora2 final : public LinkedCashFamily {
public:
    // The fields are named, and C++ wants them in the order the settings declare them, so a new
    // entry cannot simply go at the end. The base is built before rightBar, so nothing here may
    // use the bar. superStep shares its constant with the bar's cap, which makes the label read
    // 25/25 just at the super step. The sounds must keep w_bell1 to w_bell3 together, since
    // BuffaloBar puts those names together from the run's number. The four barAnchors lie 0.22
    // apart, evenly about the middle: 0.17 and 0.83 are both 0.33 from 0.5.
    ThemeDavodOvovora2()
        : LinkedCashFamily(
              {.id = kThemeId,
               .betPreference = "BUFFALO2_BET",
               .cell = {101.5, 72.5},
               .boardDrop = 12.5,
               .tabletShift = Vec2{-25, 0},
               .roundLightIndex = 7,
               .cash = {.font = "lan.fnt",
                        .labelScale = 0.625,
                        .labelOffset = {0, -25},
                        .picOffset = {0, -18},
                        .picScale = 0.3125},
               .cashInFreeSpins = false,
               .rollsJackpots = true,
               .worths = BUFFALO2_VALUE_SYMBOLS,
               .upPic = {"s"},
               .bigPic = {"w", "v"},
               .barAnchors = {0.17, 0.39, 0.61, 0.83},
               .scatterReels = {1, 3, 5},
               .waitingReels = {1, 3, 5},
               .meters = {.multiples = BUFFALO2_JACKPOT_MULTIPLIERS,
                          .font = "theme_frame/baisezi.fnt",
                          .panelHeight = 25,
                          .fontSize = 12,
                          .fontScale = 1.5,
                          .drop = 12,
                          .grandShortFrom = 9},
               .topBarFile = "theme_frame/topbar",
               .topBarZ = 10,
               .landingSound = "w_jackpotland",
               .landingStays = true,
               .landingPulse = true,
               .respinFloor = "floor_rs",
               .superFrameClip = "respin_frame",
               .grandBets = BUFFALO2_MIN_BET_TABLE,
               .sounds = {"grandButton",
                          "n1",
                          "n6",
                          "n7",
                          "s0",
                          "s1",
                          "s2",
                          "s3",
                          "s4",
                          "s5",
                          "w1",
                          "w_bell1",
                          "w_bell2",
                          "w_bell3",
                          "w_buffulorun",
                          "w_changenum",
                          "w_jackpot",
                          "w_jackpotland",
                          "w_jackpotwin",
                          "w_lightningaround",
                          "w_lightningfly1",
                          "w_lightningfly2",
                          "w_nudgingwild",
                          "w_respin",
                          "w_respinreset",
                          "w_scatterclick",
                          "w_screenchange"},
               .preloads = kPreloads,
               .zeroWin = {},
               .symbolWin = "symbol",
               .wilds = {.pushSparks = "particle/wild_la",
                         .pushSound = "w1",
                         .joinsCells = false,
                         .pushed = {"v"},
                         .pushClip = "wild",
                         .pushAnimation = "animation2"},
               .respin = {.dialog = {.layout = "Dialogs/jp_game",
                                     .jackpot = {.node = "collect_grand", .sound = "w_jackpot", .lastFrame = 107},
                                     .total = {.node = "respin_collect", .sound = "s3", .lastFrame = 124}},
                          .saved = true,
                          .dimmed = Color::grey(105),
                          .heldPicture = {},
                          .heldSound = "w_jackpotland",
                          .heldPulse = true,
                          .heldBack = "j_bg.png",
                          .heldBackScale = 0.3125,
                          .bolt = "thunder/heng",
                          .sideBolt = "thunder/shu",
                          .introSound = "w_respin",
                          .enterSparks = {},
                          .introClip = "respin_start",
                          .introSparks = "particle/respin_start",
                          .introLength = 3,
                          .shortEntry = false,
                          .columnLines = {},
                          .rowLines = "line.png",
                          .counter = "Node_2",
                          .counterLabel = "labei_count",
                          .singular = {},
                          .pluralPicture = {},
                          .pluralNode = "q_respin1",
                          .ticksOnEveryCount = true,
                          .switchClip = {},
                          .counterSparks = 1,
                          .counterSparksAt = {640, 600},
                          .highlightAfter = 0,
                          .highlightSound = "w_jackpotwin",
                          .highlightHides = true,
                          .boltSound = "w_lightningfly",
                          .flyAnimation = "chufa",
                          .tabletLift = 0,
                          .tabletScaleX = 1,
                          .tabletScaleFirstRow = 1.35,
                          .tabletHitShift = {},
                          .hitHeight = 38},
               .startGame = {.title = {},
                             .armed = {},
                             .clickSparksFile = "particle/respin_click{}",
                             .frameInButton = Vec2{200, 176},
                             .choiceShowsRespinLook = false},
               .freeSpinSparks = {},
               .respinSparks = {},
               .collectSparks = {},
               .tip = {.file = "Dialogs/tips", .z = 45, .toggles = true},
               .counterTip =
                   {.file = "tips.png", .position = {574.375, 229.375}, .z = 50, .destroyDelay = 0, .toggles = true},
               .quietWhilePending = true,
               .tipWaitsForFreeSpins = true,
               .superStep = BUFFALO2_SUPER_COUNT,
               .superAtZero = true,
               .emptiesAfterSuper = false}) {}

private:
    // Gives the family a reference to the theme's own bar, so its attach(), showStep() and
    // toNextStep() calls act on the same count that playTrigger() measures.
    LinkedProgress& progress() override { return rightBar; }

    /// The scatters play first; the buffalo runs 3 s later, and the start game opens as it ends.
    double playTrigger() override {
        // Counted from the trigger, not from the end of a scatter's clip.
        constexpr double kRunAfter = 3;
        stopMusic("s4");
        // The loop itself puts no wait between the scatters. With an empty list the buffalo still
        // runs after the same 3 s.
        for (CellPos pos : collectSTList)
            playScatter(pos);
        // Measured now, while the bar still shows the old count. Once the run has moved the count
        // the jump would be 0, and runLength() would answer with the shortest run whatever had
        // been played.
        const double length = rightBar.runLength(step());
        // step() is read again when the timer fires, so it has to stay the same during the 3 s for
        // the run to match the length measured above. What run() returns is the time until the
        // count changes, not the clip's length, and is not used here.
        after(kRunAfter, [this] { rightBar.run(step()); });
        // From 6 to 10 the jump is 4, so the run lasts 158 / 30 = 5.27 s and the whole trigger
        // 8.27 s; the count itself changes earlier, 5.333 s in.
        return kRunAfter + length;
    }

    // Only a reference to the theme is stored here, and the bar has no node until attach() gives
    // it one. Its other methods, except node() and the two that only reckon a run, need that node.
    BuffaloBar rightBar{*this};
};

// Stands last, after the class is complete and the tables above are filled.
const RegisterTheme<ThemeDavodOvovora2> registered{kThemeId};

}
