/*
 * Configures the second farm on FarmFamily, with a field pick that turns on several extra rules.
 * The machine and its bonus game are registered separately but under the same id.
 */
#include "Model/Theme/Machine.h"
#include "Themes_free/Farm/FarmFamily.h"
#include "Themes_free/features/FieldPick.h"

namespace casino::farm2 {

constexpr int kThemeId = 40006;

/// The second farm: a framed layout over the reels, and triggered symbols that hide under their clips.
class ThemeFarmII final : public FarmFamily {
public:
    // The different x and y scales, 0.66 and 0.65, are why Frame holds a vector where Picture uses
    // the single kArtScale.
    ThemeFarmII()
        : FarmFamily({.id = kThemeId,
                      .sounds = {"nangua", "dishu", "b2", "s1"},
                      .pictures = {"scatter/scatter2.png", "scatter/scatter3.png", "scatter/scatter4.png",
                                   "scatter/scatter5.png", "scatter/scatter6.png", "bonus/bonus2.png",
                                   "bonus/bonus3.png", "bonus/bonus4.png", "bonus/bonus5.png", "bonus/bonus6.png",
                                   "wild/wild2.png", "wild/wild3.png", "wild/wild4.png", "wild/wild5.png"},
                      .overReels = Frame{.file = "theme_frame/MainScene", .origin = {-22, -3}, .scale = {0.66, 0.65}},
                      .hidesTriggered = true,
                      // The field's loop plays as the machine's music.
                      .music = {"b5"}}) {}
};

class BonusGameFarmII final : public FieldPick {
public:
    // loopIsMusic goes together with "b5" standing in the machine's music list instead of its
    // sounds; change the two together.
    explicit BonusGameFarmII(const BonusGameContext& context)
        : FieldPick(context, {.loopIsMusic = true,
                              .stretchesShadows = true,
                              .adjustsLayout = true,
                              .raisesFlight = true,
                              .logs = true}) {}
};

const RegisterTheme<ThemeFarmII> registered{kThemeId};
const RegisterBonusGame<BonusGameFarmII> registeredBonus{kThemeId};

}
