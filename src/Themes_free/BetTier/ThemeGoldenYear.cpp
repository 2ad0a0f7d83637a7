/*
 * Describes a bet-tier slot machine that leans mostly on the family's defaults, and registers it.
 * The constants bind the shared tables and pools, the constructor gathers them with the art and
 * dialog timings into one record, and BetTierFamily plays the game from that record. No method is
 * overridden, so a change of behaviour here means a change of a field.
 */
#include "Model/Theme/ThemeRegistry.h"
#include "Themes_free/BetTier/BetTierTables.h"
#include "Themes_free/features/BetTierFamily.h"

namespace casino::golden_year {

constexpr int kThemeId = 30029;

// The tables are those of its twin; the pool bar and the board are its own.
const BetTierTables& GOLDEN_YEAR_TIER_TABLE = bet_tier::levelTierTables();
const std::array<int, kBetTierCount>& GOLDEN_YEAR_UNLOCK_LEVELS = GOLDEN_YEAR_TIER_TABLE.unlockLevels;
const std::array<TierPays, kBetTierCount>& GOLDEN_YEAR_PAY_TABLE = GOLDEN_YEAR_TIER_TABLE.pays;
// Held by value in this file and passed on as the .groups of the tier panel's look.
const std::vector<BetTiers::PayGroup> GOLDEN_YEAR_PAY_GROUPS = BetTiers::standardPayGroups();
// Shared by reference, not copied: with a total bet of 200 the major is 90 x 200 = 18,000 and the
// grand 1,000 x 200 = 200,000.
const std::vector<BetTierFamily::Pool>& GOLDEN_YEAR_POOL_MULTIPLIERS = bet_tier::kPoolMultiples;
const std::vector<std::string>& GOLDEN_YEAR_POOL_ORDER = bet_tier::kPoolOrder;

/// The match board: fifteen tiles under the pool bar, and a second page that pays the won pool.
const JackpotPick::Match JPGameGoldenYear{.jackpots = GOLDEN_YEAR_POOL_ORDER};

// One set of timings for both the start and the collect dialog, so an edit here changes the two at
// once. The closing part takes 10 frames in 1.0 / 6 s, and the 1.0 keeps the division from giving
// 0.
const FreeSpinFrames kDialogFrames{.in = {0, 105}, .inTime = 2, .out = {200, 210}, .outTime = 1.0 / 6};

/// Its tier bar is a row of icons, its wilds send their sparks once the reels stand, and a big win of any size opens
/// with a splash.
class ThemeGoldenYear final : public BetTierFamily {
public:
    // Both .sparks and .intro are given as {}, which takes the defaults of their own structs. The
    // panel's hand makes its first step at 1.5 + 2.2 = 3.7 s. Frame pieces are matched by name:
    // .freeFrame replaces the floor and the bg, and .boardHidesFrame names the kuang piece, so
    // these strings must change along with .frame.
    ThemeGoldenYear()
        : BetTierFamily({
              .id = kThemeId,
              .musics = {"b2", "b3", "b4", "b5_1", "b5_2", "b6", "b7", "b8", "n1", "n6", "n7", "s0", "s1", "s2", "s3",
                         "s4", "s5", "w1"},
              .preloads = {"spine/bigwin/ji.png", "spine/bigwin/ji2.png", "spine/bigwin/ji3.png",
                           "spine/bigwin_zt/ziti.png", "spine/game/3zhongjiang/3zhongjiang.png",
                           "spine/game/dianji/dianji.png", "spine/game/fankui/fankui.png",
                           "spine/game/saoguang/saoguang.png", "spine/game/xunhuan/xunhuan.png", "spine/kuang/bet.png",
                           "spine/n/S1-SX.png", "spine/s/scatter.png", "spine/st/scatter-tishi.png",
                           "spine/w/wild.png"},
              .tiers = {.tables = GOLDEN_YEAR_TIER_TABLE,
                        .look = {.groups = GOLDEN_YEAR_PAY_GROUPS,
                                 .ladderTotals = false,
                                 .firstStep = bet_tier::kHandFirstStep}},
              .match = JPGameGoldenYear,
              .pools = {.layout = "theme_frame/jackpot/top",
                        .megaFont = "theme_frame/jackpot/res/ziti1101.fnt",
                        .font = "theme_frame/jackpot/res/ziti1102.fnt",
                        .tipButton = "kuang1_Copy",
                        .tip = "Node_1",
                        .tipLabel = "BitmapFontLabel_6",
                        .tipArea = "tips",
                        .megaMask = "theme_frame/jackpot/res/kuang1-xin.png"},
              .tierBar = {.kind = TierBar::Kind::Icons, .scale = 0.5},
              .sparks = {},
              .intro = {},
              .frame = {{"theme_frame/floor", {400, 232}, FrameLayer::BehindReels},
                        {"theme_frame/bg", {400, 225}},
                        {"theme_frame/touying2", {400, 93}},
                        {"theme_frame/kuang", {400, 232}},
                        {"theme_frame/k2", {400, 95}}},
              .freeFrame = {{"theme_frame/floor", "theme_frame/floor_fs"}, {"theme_frame/bg", "theme_frame/bg_fs"}},
              .wildNotice = "scatter_notify/blink.png",
              .freeSpins = {.start = kDialogFrames, .collect = kDialogFrames},
              .poolMultiples = GOLDEN_YEAR_POOL_MULTIPLIERS,
              .boardHidesFrame = "theme_frame/kuang",
          }) {}
};

// The namespace keeps this name and kThemeId apart from those of the other machines, which use the
// same two names.
const RegisterTheme<ThemeGoldenYear> registered{kThemeId};

}
