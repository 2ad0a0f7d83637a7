/*
 * Supplies the data that turns `ZerezFamily` into one concrete machine: its meter, its frame
 * series and the clips of wild and scatter, both played on the cell.
 */
#include "Themes_free/Zerez/ZerezFamily.h"

namespace casino::zerez {

constexpr int kThemeId = 10045;

/// Scatters fill the meter; otherwise a plain line machine, with its own separators in free spins.
class ThemeZerez final : public ZerezFamily {
public:
    ThemeZerez()
        : ZerezFamily(
              {.id = kThemeId,
               .frames = {{"wild/%d.png", 36}, {"scatter/%d.png", 36}},
               .meter = {.position = {3, 77},
                         .tipFormat = "Collect {} Scatters\n& Win Zerez Jackpot!",
                         .targetOffset = {8, 8},
                         .sound = "j1",
                         .collects = Symbol("s")},
               .wild = {.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = kEffectPause},
               .scatter = {.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = kEffectPause}}) {}

private:
    // The family calls this during `init`, before `Theme::init`, so the flag is already set when
    // the base starts up.
    void settings() override { notifyResIndex = 2; }
};

const RegisterTheme<ThemeZerez> registered{kThemeId};

}
