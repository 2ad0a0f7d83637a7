/*
 * Sets up one slot machine of the bet-tier family as data and registers it under its id. The code
 * here adds no behaviour: the class overrides nothing and its constructor hands one large record
 * to BetTierFamily, which runs the game from it. The shared tier tables, pay groups and pools come
 * in through the constants at the top, go into the board record and the constructor's record, and
 * reach the base from there. The registration object at the end ties the class to the id.
 */
#include "Model/Theme/ThemeRegistry.h"
#include "Themes_free/BetTier/BetTierTables.h"
#include "Themes_free/features/BetTierFamily.h"

namespace casino::doduz_ud_orova2 {

// The same constant fills the record's .id and the registration below, so the two cannot drift
// apart.
constexpr int kThemeId = 30033;

// The tables are those of its twin; the pool bar and the board are its own.
const BetTierTables& QUEEN_OF_EGYPT2_TIER_TABLE = bet_tier::levelTierTables();
const std::array<int, kBetTierCount>& QUEEN_OF_EGYPT2_UNLOCK_LEVELS = QUEEN_OF_EGYPT2_TIER_TABLE.unlockLevels;
const std::array<TierPays, kBetTierCount>& QUEEN_OF_EGYPT2_PAY_TABLE = QUEEN_OF_EGYPT2_TIER_TABLE.pays;
// A vector owned by this file, unlike the references around it. It becomes the .groups of the tier
// panel's look.
const std::vector<BetTiers::PayGroup> QUEEN_OF_EGYPT2_PAY_GROUPS = BetTiers::standardPayGroups();
// A reference to the shared list, so a change there reaches this machine too. On a total bet of
// 500 the mini comes to 8 x 500 = 4,000 and the mega to 10,000 x 500 = 5,000,000.
const std::vector<BetTierFamily::Pool>& QUEEN_OF_EGYPT2_POOL_MULTIPLIERS = bet_tier::kPoolMultiples;
// Places count from 1 but the vector from 0: the mega has place 5 and index 4. The names must stay
// spelled as in the multiples list, since the name is what the two lists share.
const std::vector<std::string>& QUEEN_OF_EGYPT2_POOL_ORDER = bet_tier::kPoolOrder;

/// The board's tiles lie in a panel of their own, and a closed mega shows a dim face over a dim back; the same
/// layout's page pays the won pool, under two sweeps of light.
const JackpotPick::Match JPGameQOE2{
    .jackpots = QUEEN_OF_EGYPT2_POOL_ORDER,
    .tileLayer = "node_game/Panel_6",
    .tileName = "n_{}",
    .dimFaces = {3},
    .dimBack = "di",
    .tilesLowered = 15,
    .coverSweep = JackpotPick::Match::CoverSweep{},
    .wonOnMiddle = true,
    .pressSound = "w_jackpotclick",
    .markSound = "w_jackpotup",
    .collect = JackpotPick::Match::Collect{.label = "label_coins",
                                           .button = "btn_collect",
                                           .frames = {0, 132},
                                           .sound = "s7",
                                           .sparkleAt = 1,
                                           .burst = "jp_lz",
                                           .buttonAt = 1.6,
                                           .flashMask = bet_tier::getBtnFlashInfo().btnCollectFile,
                                           .flashPicture = bet_tier::getBtnFlashInfo().flashFile,
                                           .sweepMask = "res/anniu4.png",
                                           .sweepPicture = "theme_frame/flash.png",
                                           .clip = "jackpot/gz",
                                           .clipSound = "w_jackpotopen"}};

/// Its lamps count the tier on the bar, its wilds send sparks as each reel lands, and its board greys the tiles of a
/// closed mega with a dim back.
class ThemeDoduzUdOrova2 final : public BetTierFamily {
public:
    // The record is built before the base exists, so it can use the constants above but no member
    // of the class. Fields left out keep their defaults, and those written must follow their
    // declaration order. Each sound named here or in JPGameQOE2 also stands in .musics, so list a
    // new one there too. In .freeFrame the first name of a pair repeats one from .frame, so rename
    // both together. The dialogs' 1.0 / 6 needs its decimal point: 1 / 6 is integer division and
    // gives 0. Frames 200 to 210 in that time run at 60 a second.
    ThemeDoduzUdOrova2()
        : BetTierFamily({
              .id = kThemeId,
              .musics = {"w_choosebet", "w_betclick",   "w_betopen", "s5", "w_big1", "w_big2",
                         "w_jackpot",   "n1",           "n6",        "n7", "s0",     "s1",
                         "s2",          "s3",           "s4",        "w1", "s7",     "w_jackpotclick",
                         "w_jackpotup", "w_jackpotopen"},
              .preloads = {"spine/0/S1.png", "spine/1/S1.png", "spine/bigwin/dadonghua.png", "spine/bigwin_zt/ziti.png",
                           "spine/game/ccc.png", "spine/n/S1-SX.png", "spine/s/scatter.png", "spine/w/wild.png",
                           "spine/wt/wild-tishi.png", "spine/mega_shouji/MEGA-shouji.png"},
              .tiers = {.tables = QUEEN_OF_EGYPT2_TIER_TABLE,
                        .look = {.boxFrom = 0,
                                 .opening = {39, 244},
                                 .openSound = "w_betopen",
                                 .groups = QUEEN_OF_EGYPT2_PAY_GROUPS,
                                 .payStyle = NumberStyle::Floor,
                                 .ladderTotals = false,
                                 .firstStep = bet_tier::kHandFirstStep,
                                 .stepSound = "w_choosebet",
                                 .pressSound = "w_betclick",
                                 .sweeps = {"dl", "dr", "CHOOSE"}}},
              .match = JPGameQOE2,
              .pools = {.layout = "csb/top",
                        .megaFont = "res/ziti13901.fnt",
                        .font = "res/ziti1102.fnt",
                        .megaHeight = 25,
                        .megaSize = 12,
                        .shortFrom = 9,
                        .tipButton = "1",
                        .tip = "tips",
                        .tipLabel = "BitmapFontLabel_1",
                        .tipArea = "0011",
                        .megaMask = "res/k.png",
                        .megaSweeps = 1},
              .tierBar = {.kind = TierBar::Kind::Icons, .scale = 0.52, .countLabel = true},
              .sparks = {.afterLastReel = false,
                         .count = 6,
                         .sound = "w_jackpot",
                         .clip = "wt",
                         .flight = 0.5,
                         .barCollects = true},
              .intro = {.sound = "w_big2"},
              .frame = {{"theme_frame/floor", {400, 232}, FrameLayer::BehindReels},
                        {"theme_frame/bg", {400, 225}},
                        {"theme_frame/touying2", {400, 93}},
                        {"theme_frame/kuang", {400, 232}},
                        {"theme_frame/k2", {400, 95}}},
              .freeFrame = {{"theme_frame/bg", "theme_frame/bg_fs"}},
              .reelsLowered = 7,
              .splashFor = {"mega_win", "super_win"},
              .splashSound = "w_big1",
              .ownClips = {0, 1},
              .startSweep = "res/anniu.png",
              .collectSweep = "res/anniu4.png",
              .freeSpins =
                  {.start = FreeSpinFrames{.in = {0, 170}, .inTime = 2.8, .out = {200, 210}, .outTime = 1.0 / 6},
                   .more =
                       FreeSpinFrames{.in = {0, 43}, .inTime = 0.75, .out = {200, 210}, .outTime = 0.2, .closeTime = 3},
                   .collect = FreeSpinFrames{.in = {0, 180}, .inTime = 3, .out = {200, 210}, .outTime = 1.0 / 6}},
              .freeDialogShift = {2.5, -4.8},
              .entryAfterPick = 2,
              .musicAfterEntry = 2,
              .poolMultiples = QUEEN_OF_EGYPT2_POOL_MULTIPLIERS,
              .poolBurstSound = "w_jackpotopen",
              .poolBarOffOnResult = true,
              .tipAfterPick = true,
          }) {}
};

// Registration is a side effect of building this object during static initialisation, so nothing
// needs to read it. Objects in one file are initialised from top to bottom, which has the tables
// and the board record ready by then. The linker must keep this object file, though no other code
// names it.
const RegisterTheme<ThemeDoduzUdOrova2> registered{kThemeId};

}
