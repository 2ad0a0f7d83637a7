#include "Themes_free/RuvozUrod/RuvozUrodFamily.h"

namespace casino::dave_vavivoz {

constexpr int kThemeId = 10075;
constexpr int kSidesOverReels = 1;

/// The twin that also stacks symbol 1 in the base game, draws its sides over the reels and dresses them for free
/// spins.
class ThemeDaveVavivoz final : public RuvozUrodFamily {
public:
    ThemeDaveVavivoz()
        : RuvozUrodFamily({.id = kThemeId,
                           .baseStacks = {1},
                           .frameOffset = {50.5, 36},
                           .sidesZ = kSidesOverReels,
                           .frames = {{"scatter_notify/%d.png", 18},
                                      {"scatter/%d.png", 36},
                                      {"wild/%d.png", 36},
                                      {"freeChose/click/%d.png", 59}},
                           .markerStep = 13.7,
                           .markerShift = 0,
                           .hidesWinningWild = false,
                           .look = {.swapsSides = true},
                           .flashLift = 4,
                           .flashShift = 0,
                           .flashFrames = 59}) {}
};

const RegisterTheme<ThemeDaveVavivoz> registered{kThemeId};

}
