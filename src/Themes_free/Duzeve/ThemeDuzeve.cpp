/*
 * Describes one machine purely as data: the constructor fills a Family record, DuzeveFamily copies
 * the values out of it in init() and its feature members are built from its parts. No behaviour is
 * overridden here, and the registration object at the end ties the class to its id.
 */
#include "Themes_free/Duzeve/DuzeveFamily.h"

namespace casino::duzeve {

constexpr int kThemeId = 10021;

class ThemeDuzeve final : public DuzeveFamily {
public:
    // The numbers 0, 1 and 2 in upPic do two jobs: they share draw band 40 with the scatter, and
    // getNormalKey draws again whenever it hits one of them. The set must leave some number below
    // count free, or that loop never ends.
    ThemeDuzeve()
        : DuzeveFamily({.id = kThemeId,
                        .upPic = {"s", 0, 1, 2},
                        .frames = {{"wild/%d.png", 36},
                                   {"scatter_notify/%d.png", 18},
                                   {"scatter/%d.png", 36},
                                   {"freespin/%d.png", 36},
                                   {"freespinGame/click/%d.png", 18},
                                   {"jackpot/light_long/%d.png", 18},
                                   {"jackpot/light_short/%d.png", 15},
                                   {"jackpot/showAciton/%d.png", 34},
                                   {"jackpotGame/click_out/%d.png", 31},
                                   {"jackpotGame/click_show_b/%d.png", 46},
                                   {"jackpotGame/click_show_g/%d.png", 46},
                                   {"jackpotGame/click_show_r/%d.png", 46},
                                   {"jackpotGame/click_tip_b/%d.png", 14},
                                   {"jackpotGame/click_tip_g/%d.png", 14},
                                   {"jackpotGame/click_tip_r/%d.png", 14}},
                        .look = {.swapsSides = true,
                                 .swapsSeparators = true,
                                 .loops = {{.pattern = "freespin/%d.png",
                                            .on = FreeSpinLook::Host::ScreenEdges,
                                            .at = anchors::bottomLeft,
                                            .offset = {-10, 59},
                                            .anchor = anchors::bottomLeft,
                                            .z = 1,
                                            .blend = Blend::Normal}}},
                        .pick = {.prizes = familyPrizes()}}) {}
};

// Constructed during static initialisation, with the same id that the constructor passes on.
const RegisterTheme<ThemeDuzeve> registered{kThemeId};

}
