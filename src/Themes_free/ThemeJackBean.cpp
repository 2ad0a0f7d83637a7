#include "Themes_free/features/LockedWildRows.h"
#include "Utils/Stage.h"
#include "engine/particles/Particles.h"

namespace casino::jack_bean {

constexpr int kThemeId = 10035;

/// Two emitters at the top of the window.
class FallingLeaves final : public FreeSpinLook {
    using FreeSpinLook::FreeSpinLook;

    void showFreeBack() override {
        FreeSpinLook::showFreeBack();
        for (const double x : {150.0, quor::winSize().width})
            keep(theme.shakyNode->add<Particles>(
                {.position = {x - quor::winFixX(), quor::winSize().height}, .z = 2, .name = "freeBack"},
                theme.getPic("freespin/particle_themeOz.plist")));
    }
};

/// Three rows with a big wild. A reel that it fills on the first free spin stays locked.
class ThemeJackBean final : public Theme {
    void init() override {
        Theme::init(board.setUp(kThemeId));
        preLoadResAsync();
    }

    // The cells of a locked reel lie under its stack.
    void runWildAction(CellPos pos, const WinShow&) override {
        const auto place = board.isLocked(pos.col) ? CellEffect::Place::OverReels : CellEffect::Place::OnCell;
        playCellEffect(*this, pos, {.pattern = "wild/%d.png", .place = place, .pause = 2.9});
    }

    LockedWildRows board{
        *this,
        {.cover = LockedWildReels::Cover::Plate,
         .order = {.bands = {{{"s"}, 30}, {{"w"}, 20}}, .others = 10, .above = DrawOrder::Above::BothAsRows},
         .frameOffset = {51, 36}}};
    SymbolEffects effects{*this,
                          {.scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9}},
                           .resetsPause = true}};
    FallingLeaves look{*this, {}};
};

const RegisterTheme<ThemeJackBean> registered{kThemeId};

}
