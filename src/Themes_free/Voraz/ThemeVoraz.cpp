#include "Themes_free/Voraz/VorazFamily.h"

namespace casino::voraz {

constexpr int kThemeId = 10012;

/// The wild and symbols 0 and 1 are tall, and no scatter rolls by in free spins; the sides glow in free spins.
class ThemeVoraz final : public VorazFamily {
public:
    ThemeVoraz()
        : VorazFamily(
              {.id = kThemeId,
               .sideOffset = 53,
               .frames =
                   {{"wild/%d.png", 36}, {"wild_bar/%d.png", 36}, {"scatter/%d.png", 36}, {"freespin/%d.png", 36}},
               .bigPic = kTall,
               .normalKeysShort = true,
               .bars = {.bottomAnchor = 0.2105, .topAnchor = 0.7895, .pieceZ = 40, .resultMiddleZ = 50},
               .order = {.bands = {{{"s"}, 30}, {kTall, 20}}, .others = 10, .above = DrawOrder::Above::FirstAsRow},
               .belowKeys = {"s", "w", 0, 1},
               .wildPause = kWildPause,
               .scatterPause = kScatterPause,
               .look = {.loops = {{.pattern = "freespin/%d.png", .offset = {12, 6}, .blend = Blend::Normal}}}}) {}

private:
    static inline const SymbolSet kTall{"w", 0, 1};
};

const RegisterTheme<ThemeVoraz> registered{kThemeId};

}
