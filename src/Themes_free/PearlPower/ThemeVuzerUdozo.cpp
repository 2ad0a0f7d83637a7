/*
 * Sets up one machine of the linked-cash family almost wholly by data. The constructor hands the
 * family a single set of options with sizes, sounds, clips, dialogs and jackpot multiples, and the
 * family runs the game from them. The one piece of behaviour added here is the progress display:
 * the family reaches the ten boxes through `progress()` and drives them by the `LinkedProgress`
 * interface. Registration at the end ties the machine to its id.
 */
#include "Themes_free/PearlPower/BoxBar.h"
#include "Themes_free/features/LinkedStartGame.h"

namespace casino::pearl_power {

// Used both for the options and for the registration, which have to name the same machine.
constexpr int kThemeId = 40043;

// This table and the grand bets below are built by function calls. Objects at namespace scope in
// one source file are initialised in the order in which they are written, so both are ready before
// `registered` at the end; keep them above it.
const List<CashWorth> PEARL_POWER_PEARL_VALUES = linkedCashWorths();
// For the same base amount a grand is worth ten majors, a major ten minors and a minor two minis.
constexpr JackpotPools::Multiples PEARL_POWER_JACKPOT_MULTIPLIERS = {
    .grand = 1000, .major = 100, .minor = 10, .mini = 5};
const GrandBets PEARL_POWER_MIN_BET_TABLE = linkedCashGrandBets();

/// The start pick and the respin's states are the family's.
using PearlStartFSGame = LinkedStartGame;
using PEARL_POWER_RESPIN_STATE = RESPIN_STATE;

// One limit for three places: the jackpot and the total of the respin dialog, and
// `collectFullUpTo`. Changing it here keeps them alike.
constexpr Coins kFullUpTo = 1'000'000'000;
// The same sparks serve the respin total, the armed start game and the collect sparks. The respin
// total takes the file and the position one by one, the other two take the whole value.
constexpr LinkedCashFamily::Sparks kGlitter = {"particle/dialog_common", {640, 200}};

// A free function, because it runs while the arguments of the base constructor are being made,
// when no part of the machine exists yet. Clips are listed by the names under which they are
// played: "smallKey" and "openBox" by the boxes, "bigKey", the wild clips, the two bolts and the
// start-game titles through the options below. A clip renamed there has to be renamed here as
// well, or its textures drop out of the preloads.
std::vector<std::string> preloadedPictures() {
    std::vector<std::string> pictures = spineTextures({"grand",
                                                       "bigKey",
                                                       "smallKey",
                                                       "openBox",
                                                       "jackpot",
                                                       "jackpot_notify",
                                                       "scatter",
                                                       "scatter_notify",
                                                       "symbol",
                                                       "symbolK",
                                                       "wild",
                                                       "wild_4",
                                                       "bianchangtiao_wild",
                                                       "lachang_wild",
                                                       "thunder/heng",
                                                       "thunder/shu",
                                                       "thunder/collect",
                                                       "fankui",
                                                       "kuang",
                                                       "select_your_bonus",
                                                       "select_your_super_bonus"});
    // The jackpot tiers have plain pictures, not Spine textures, so they are added one by one
    // after the clips.
    for (JackpotTier tier : kJackpotTiers)
        pictures.push_back(tierPicture(tier));
    return pictures;
}

/// Pearls that hold and link, and keys that fill ten boxes: the tenth start game is a super one at the server's bet.
class ThemeVuzerUdozo final : public LinkedCashFamily {
public:
    // Designated initialisers have to follow the order in which the option types declare their
    // members, so a new entry cannot simply go at the end. Empty braces leave an option at its
    // default, as for the switch clip or the free-spin sparks. The sound list includes what the
    // boxes play themselves, "w_keyfly" and "w_chestopen", besides those named in other options,
    // such as "w_keyappear" for the trigger and "s8" for the jackpot.
    ThemeVuzerUdozo()
        : LinkedCashFamily(
              {.id = kThemeId,
               .betPreference = "VUZERUDOZO_BET",
               .cell = {101.5, 72.5},
               .boardDrop = 12.5,
               .tabletShift = {},
               .roundLightIndex = 7,
               .cash = {.font = "ziti_03.fnt", .labelScale = 0.3, .labelOffset = {0, -2}, .picScale = 0.3125},
               .cashInFreeSpins = false,
               .rollsJackpots = true,
               .worths = PEARL_POWER_PEARL_VALUES,
               .meters = {.multiples = PEARL_POWER_JACKPOT_MULTIPLIERS,
                          .font = "theme_frame/ziti1323.fnt",
                          .panelHeight = 50,
                          .fontSize = 31,
                          .fontScale = 0.55,
                          .drop = 9},
               .grandBets = PEARL_POWER_MIN_BET_TABLE,
               .sounds = {"j1",
                          "j2",
                          "n1",
                          "n6",
                          "n7",
                          "s0",
                          "s1",
                          "s2",
                          "s3",
                          "s4",
                          "s5",
                          "s7",
                          "s8",
                          "w1",
                          "w_changenum",
                          "w_chestopen",
                          "w_expanding",
                          "w_keyappear",
                          "w_keyfly",
                          "w_lightning1",
                          "w_lightning2",
                          "w_lightningaround",
                          "w_nudgingwild",
                          "w_respinreset",
                          "w_scatterclick",
                          "w_screenchange"},
               .preloads = preloadedPictures(),
               .zeroWin = {},
               .symbolWin = "symbol",
               .winPrefix = "i_",
               .wilds = {.block = {{"wild_4"}},
                         .change = "bianchangtiao_wild",
                         .changeTime = 0.5,
                         .pushOnce = "lachang_wild",
                         .pushSparks = {},
                         .pushSound = "w1"},
               .respin = {.dialog = {.layout = "Dialogs/jp_game",
                                     .jackpot = {.node = "collect_grand",
                                                 .sound = "s8",
                                                 .lastFrame = 107,
                                                 .fullUpTo = kFullUpTo},
                                     .total = {.node = "respin_collect",
                                               .sound = "s3",
                                               .lastFrame = 124,
                                               .sparksAfter = 2.067,
                                               .sparks = {{kGlitter.file, kGlitter.position}},
                                               .fullUpTo = kFullUpTo}},
                          .addsRespinWin = false,
                          .dimmed = Color::grey(105),
                          .heldBack = "symbolBG.png",
                          .heldBackDrop = 1,
                          .bolt = "thunder/heng",
                          .sideBolt = "thunder/shu",
                          .introSound = "s7",
                          .switchClip = {},
                          .switchSparks = "particle/bg_switch",
                          .counterSparks = 1,
                          .highlightAfter = 0,
                          .tabletLift = 0,
                          .tabletScaleX = 1,
                          .tabletScaleFirstRow = 1.35,
                          .tabletHitShift = {},
                          .hitHeight = 38},
               .startGame = {.title = "select_your_bonus",
                             .superTitle = "select_your_super_bonus",
                             .titleAnchor = "biaoti",
                             .frameScale = 2,
                             .armed = kGlitter,
                             .clickSparks = 3,
                             .choiceShowsRespinLook = false},
               .triggerSound = "w_keyappear",
               .triggerBurst = {"bigKey", 0.8},
               .triggerSparks = {},
               .freeSpinSparks = {},
               .respinSparks = {},
               .collectFullUpTo = kFullUpTo,
               .collectSparks = {kGlitter},
               .tip = {.file = "Dialogs/tips", .position = {0, -18}},
               .counterTip = {.file = "theme_frame/q_prompt.png",
                              .position = {574.375, 229.375},
                              .z = 50,
                              .seconds = 5,
                              .fadeIn = 0,
                              .fadeOut = 0.5,
                              .toggles = true},
               .quietWhilePending = true,
               .tipWaitsForFreeSpins = true}) {}

private:
    // Returns a reference to a member, so it holds as long as the machine does and the caller owns
    // nothing.
    LinkedProgress& progress() override { return boxes; }

    // Built after the family's constructor has finished and destroyed before the family is, so
    // neither the constructor nor the destructor of the base can use the boxes. It keeps a
    // reference to this machine, and its node exists only after `attach`.
    BoxBar boxes{*this};
};

// Runs as the program loads; the id here decides under which number the machine is found.
const RegisterTheme<ThemeVuzerUdozo> registered{kThemeId};

}
