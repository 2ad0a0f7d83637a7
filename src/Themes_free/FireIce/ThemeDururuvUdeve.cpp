/*
 * Registers a fire and ice machine under its id and supplies the rules that set it apart. The
 * class adds no behaviour: it hands the rule table to `FireIceMachine`, so a change to this
 * machine normally means a change to that table. The free game's wheel, for one, reads its
 * highlight position, mark movement and background effect from there.
 */
#include "Model/Theme/ThemeRegistry.h"
#include "Themes_free/FireIce/FireIce.h"

namespace casino::fire_ice {
namespace {

// Used for both the registration and the rules, so the two cannot disagree.
constexpr int kThemeId = 40050;

/// The first of the fire and ice machines, with its panda.
class ThemeDururuvUdeve final : public FireIceMachine {
public:
    ThemeDururuvUdeve() : FireIceMachine(dururuvUdeveRules()) {}
};

const RegisterTheme<ThemeDururuvUdeve> registered{kThemeId};

}

const FireIceRules& dururuvUdeveRules() {
    // Built on the first call, so it is ready however early a machine asks for it. Fields must be
    // listed in the order the struct declares them.
    static const FireIceRules kRules{.id = kThemeId,
                                     .fireValue = 2,
                                     .tabletRaise = 10,
                                     .hideAdsBox = true,
                                     .locksLobby = true,
                                     .speedUpEdges = true,
                                     .loopingSymbols = true,
                                     .fireChooser = "yin",
                                     .iceChooser = "yang",
                                     .chooserDelay = 0,
                                     .chooserPlace = ChooserPlace::OuterEdges,
                                     .leafBurst = true,
                                     .mainHighlight = {0, 10},
                                     .markFades = true,
                                     .backgroundEffect = false,
                                     .firstDialogDelay = 2.5,
                                     .ownHighlights = true,
                                     .dialogTabletRaise = 0,
                                     .startSound = "s2",
                                     .moreSound = "s3",
                                     .collectSound = "s2",
                                     .dialogAnimations = true,
                                     .ownSkeletons = {"panda", "freespin", "highlight_fire", "highlight_ice"}};
    return kRules;
}

}
