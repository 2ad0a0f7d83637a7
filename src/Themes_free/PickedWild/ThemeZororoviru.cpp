/*
 * Describes one pick-a-wild machine almost wholly as constructor data, registers it under its id
 * and chooses the pick screen class to open.
 */
#include "Themes_free/PickedWild/PickedWildFamily.h"
#include "Themes_free/features/JackpotSymbol.h"

namespace casino::zororoviru {

constexpr int kThemeId = 10049;

/// The twin without decoration whose bars light up on a win line, in the base game too.
class ThemeZororoviru final : public PickedWildFamily {
public:
    // Each anchor pair adds up to 1 (0.18147 + 0.81853, 0.3059 + 0.6941), so the ends mirror each
    // other and should change together. With lightsBars on, getItemAnimate lights any bar on a win
    // line except the picked one during free spins; in the base game an earlier pick is lit like
    // the rest.
    ThemeZororoviru()
        : PickedWildFamily(
              {.id = kThemeId,
               .sideOffset = 50,
               .frames = {{"wild/%d.png", 36},
                          {"scatter/%d.png", 36},
                          {"wild_flag/%d.png", 35},
                          {"scattergame/click/%d.png", 36}},
               .bars =
                   {.bottomAnchor = 0.18147, .topAnchor = 0.81853, .wildBottomAnchor = 0.3059, .wildTopAnchor = 0.6941},
               .order = {.bands = {{{"s"}, 30}, {{"w"}, 20}}, .others = 10, .above = DrawOrder::Above::BothAsRows},
               .wild = {.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = kPickPause},
               .scatter = {.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = kPickPause},
               .lightsBars = true}) {}

private:
    Owned<VuvurFreeGame> makePick(Callback<void(int)> picked, Callback<> onDone) override {
        return create<ZororoviruFreeGame>(*this, "scattergame/", std::move(picked), std::move(onDone), 0, 90, 100, 110);
    }

    JackpotSymbol jackpotSymbol{*this};
};

const RegisterTheme<ThemeZororoviru> registered{kThemeId};

}
