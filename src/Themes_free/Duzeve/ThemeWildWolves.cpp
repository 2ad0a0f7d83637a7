/*
 * Supplies the settings of a second DuzeveFamily machine and registers it; the shared base class
 * does all the work at run time. Unlike its twin it also fills the option and meter rules.
 */
#include "Themes_free/Duzeve/DuzeveFamily.h"

namespace casino::wild_wolves {

constexpr int kThemeId = 10055;

/// The wolf pack's twin of the dragons: only the scatter is drawn on top, and its look changes only the separators.
class ThemeWildWolves final : public DuzeveFamily {
public:
    // With only "s" in upPic, getNormalKey accepts its first number at once. A false winNotice
    // leaves isShowWinNotify and notifyResIndex as the base has them. The 12.0 in sparkAfter
    // matters: 35 / 12.0 is about 2.92, while integer division would give 2. The revealFrames and
    // markerFrames values equal the 32 and 37 listed for click_show and click_out, so check both
    // places when that art changes.
    ThemeWildWolves()
        : DuzeveFamily(
              {.id = kThemeId,
               .upPic = {"s"},
               .winNotice = false,
               .frames = {{"wild/%d.png", 36},
                          {"scatter/%d.png", 36},
                          {"freespinGame/click/%d.png", 18},
                          {"jackpot/light_long/%d.png", 18},
                          {"jackpot/light_short/%d.png", 15},
                          {"jackpot/showAciton/%d.png", 34},
                          {"jackpotGame/click_out/%d.png", 37},
                          {"jackpotGame/click_show_b/%d.png", 32},
                          {"jackpotGame/click_show_g/%d.png", 32},
                          {"jackpotGame/click_show_r/%d.png", 32},
                          {"jackpotGame/click_tip_b/%d.png", 14},
                          {"jackpotGame/click_tip_g/%d.png", 14},
                          {"jackpotGame/click_tip_r/%d.png", 14}},
               .look = {.swapsSeparators = true},
               .options = {.flashLift = 0, .flashFadesAfter = 1.5},
               .meter = {.meterPosition = {5, 50},
                         .panelTip = "3 Wolves Jackpot. \nFill the meter within 24 hours to win jackpot.",
                         .burstFrames = 39,
                         .burstBlend = Blend::Normal,
                         .burstLift = 18,
                         .sparkAfter = 35 / 12.0,
                         .sparkOffset = {7, 0},
                         .popsTip = false,
                         .logsEntry = true},
               .pick = {
                   .prizes = familyPrizes(), .revealFrames = 32, .markerFrames = 37, .markerAt = 2, .rearmAt = 3}}) {}
};

const RegisterTheme<ThemeWildWolves> registered{kThemeId};

}
