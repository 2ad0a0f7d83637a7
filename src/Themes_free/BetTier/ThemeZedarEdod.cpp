/*
 * Defines a bet-tier slot machine with tier tables of its own and registers it. Unlike machines
 * that take a ready set of tables, it puts one together from the low-level rows, its own unlock
 * levels and the shared rows of the second economy. That set, the board record and the pool list
 * then go into the single record that the constructor passes to BetTierFamily, which does all the
 * work at run time. The constants build on one another, so their order matters.
 */
#include "Model/Theme/ThemeRegistry.h"
#include "Themes_free/BetTier/BetTierTables.h"
#include "Themes_free/features/BetTierFamily.h"

namespace casino::zedar_edod {

// Used for both the record's .id and the registration, which must agree.
constexpr int kThemeId = 30039;

// Levels run from the top tier at index 0 down to the lowest, which opens at level 1. A player at
// level 6 has reached 5, 2 and 1, so the tiers at indices 2 to 4 are open and the two above stay
// closed. If kBetTierCount grows, add a level here as well: std::array fills missing entries with
// 0 and the compiler accepts it.
constexpr std::array<int, kBetTierCount> MIDAS_GOLD_UNLOCK_LEVELS = {10, 8, 5, 2, 1};
// tierPays() returns its array by value, so this is the machine's own copy, with one entry for
// each tier.
const std::array<TierPays, kBetTierCount> MIDAS_GOLD_PAY_TABLE = bet_tier::tierPays();
// A copy, not a reference. The shared list is an inline variable defined in a header included
// above, so it is already filled when this copy is made.
const std::vector<BetTierFamily::Pool> MIDAS_GOLD_POOL_MULTIPLIERS = bet_tier::kPoolMultiples;

// Two economies sit side by side, each with its own rows and unlock levels, while the pays are
// common to both. The same level can open different tiers in each: level 10 reaches the top tier
// of the first list, but in {26, 22, 13, 11, 1} it reaches just the last one. Keep each list of
// levels with its own rows.
const BetTierTables MIDAS_GOLD_TIER_TABLE{.rows = bet_tier::lowLevelTierRows(),
                                          .unlockLevels = MIDAS_GOLD_UNLOCK_LEVELS,
                                          .newerRows = bet_tier::newerTierRows(),
                                          .newerUnlockLevels = bet_tier::kNewerUnlockLevels,
                                          .pays = MIDAS_GOLD_PAY_TABLE};

/// A start page before the tiles, a pause after each pick, closed megas placed by a scan that walks on, and marks that
/// a spark flies to.
const JackpotPick::Match JPGameGM{
    .closed = JackpotPick::Match::Closed::WalkingOffset,
    .tileLayer = "node_game/Panel_6",
    .tileName = "n_{}",
    .faces = JackpotPick::Match::Faces::ByKey,
    .start = JackpotPick::Match::Start{},
    .armAt = 0.5,
    .tapPause = 0.5,
    .markAfter = 0.5,
    .markClip = {},
    .markLoop = {},
    .wonLoop = {},
    .markFlight = "particle_huashouji",
    .resultAt = 3 + 1.0 / 6,
    .pressSound = "w_jackpotclick",
    .markSound = "w_jackpotup",
    .collect = JackpotPick::Match::Collect{.label = "label_coins",
                                           .button = "btn_collect",
                                           .frames = {0, 132},
                                           .sound = "s7",
                                           .fullUpTo = 100'000'000,
                                           .sparkle = "particle_freespin",
                                           .sparkleAt = 1,
                                           .buttonAt = 1.6,
                                           .flashMask = bet_tier::getBtnFlashInfo().btnCollectFile,
                                           .flashPicture = bet_tier::getBtnFlashInfo().flashFile}};

/// Its frame is a pair of layouts whose bottom bar carries the tier's markers, its board opens with a start page and
/// pauses after each pick, and a closed mega's tiles are placed by a scan that walks on.
class ThemeZedarEdod final : public BetTierFamily {
public:
    // An empty {} is not the same as leaving a field out: .splashFor = {} sets an empty list,
    // where an omitted field would take the family's default. The frame comes from .floorLayout
    // and .frameLayout instead of a list of pictures, and the tier markers are looked up by node
    // name, so those names must match the layouts. Each sound named here or in JPGameGM is also in
    // .musics. The 11.0 / 3 of .sparkleAt gives about 3.67, where 11 / 3 would give 3. The bound
    // of 100,000,000 in .freeShortFrom also stands in the board's .fullUpTo.
    ThemeZedarEdod()
        : BetTierFamily({
              .id = kThemeId,
              .musics = {"n1",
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
                         "w_betchange",
                         "w_betclick",
                         "w_betopen",
                         "w_choosebet",
                         "w_jackpot",
                         "w_jackpotclick",
                         "w_jackpotopen",
                         "w_jackpotup"},
              .preloads = {"spine/chooseyourbet/chooseyourbet.png", "spine/game/ccc.png",
                           "spine/kuang/BET-biankuang.png", "spine/mega_shouji/MEGA-shouji.png", "spine/n/S1-SX.png",
                           "spine/s/scatter.png", "spine/st/scatter-tishi.png", "spine/w/wild.png",
                           "spine/wt/wild-tishi.png", "spine/game/dianji/dianji.png",
                           "spine/game/xunhuan/daidianji.png"},
              .tiers = {.tables = MIDAS_GOLD_TIER_TABLE,
                        .look = {.boxFrom = 0,
                                 .opening = {39, 244},
                                 .openSound = "w_betopen",
                                 .payStyle = NumberStyle::Floor,
                                 .stepSound = "w_choosebet",
                                 .pressSound = "w_betclick",
                                 .highlightAfterPick = 1,
                                 .mask = true,
                                 .centreClip = "chooseyourbet",
                                 .centreSparkle = "particle_freespin",
                                 .pickBurst = "particle_zhakai",
                                 .sparkle = "particle_choose",
                                 .sparkleAt = 11.0 / 3,
                                 .sparkleStays = true}},
              .match = JPGameGM,
              .pools = {.layout = "theme_frame/topBar",
                        .label = "{}/coins",
                        .megaFont = "theme_frame/ziti_01.fnt",
                        .font = "theme_frame/ziti_02.fnt",
                        .megaHeight = 36,
                        .height = 32,
                        .megaSize = 16,
                        .size = 13,
                        .shortFrom = 9,
                        .tipButton = "kuang",
                        .tip = "tip",
                        .tipLabel = "label",
                        .tipArea = "clickArea"},
              .tierBar = {.kind = TierBar::Kind::Markers,
                          .node = "bottomBar",
                          .markers = {"tf_king", "tf_girl", "tf_man", "tf_peacock"},
                          .button = "tf_txclamation"},
              .sparks = {.afterLastReel = false,
                         .count = 6,
                         .particle = "particle_wild",
                         .sound = "w_jackpot",
                         .clip = "wt",
                         .flight = 0.5,
                         .arrivalSound = "w_jackpotopen",
                         .barCollects = true},
              .intro = {.splash = false, .sound = "w_jackpotopen", .at = 1, .boardAfter = 5},
              .floorLayout = "theme_frame/floor",
              .frameLayout = "theme_frame/MainScene",
              .freeNode = "fs_bg",
              .reelsLowered = 7,
              .splashFor = {},
              .scatterStays = true,
              .startSweep = "res/anniu.png",
              .collectSweep = "res/anniu4.png",
              .freeSparkle = "particle_freespin",
              .freeShortFrom = 100'000'000,
              .freeSpins =
                  {.start = FreeSpinFrames{.in = {0, 170}, .inTime = 2.8, .out = {200, 210}, .outTime = 1.0 / 6},
                   .more =
                       FreeSpinFrames{.in = {0, 43}, .inTime = 0.75, .out = {200, 210}, .outTime = 0.2, .closeTime = 3},
                   .collect = FreeSpinFrames{.in = {0, 180}, .inTime = 3, .out = {200, 210}, .outTime = 1.0 / 6}},
              .freeDialogShift = {2.5, -4.8},
              .entryAfterPick = 1,
              .musicAfterEntry = 3,
              .stepUpSound = "w_betchange",
              .poolMultiples = MIDAS_GOLD_POOL_MULTIPLIERS,
              .poolBursts = false,
              .blocksBackKey = true,
          }) {}
};

// Stands last because it needs the complete class as its template argument, and because the tables
// above are then initialised before its constructor runs.
const RegisterTheme<ThemeZedarEdod> registered{kThemeId};

}
