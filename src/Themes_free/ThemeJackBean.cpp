#include "Themes_free/features/LockedWildReels.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/PlainNeighbours.h"
#include "Themes_free/features/WildReelsFirst.h"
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
        isShowWinNotify = true;
        notifyResIndex = 2;
        big_pic = {"w"};
        up_pic = {"s"};
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 30,
                     .grid = kThreeRows,
                     .frameOffset = {51, 36},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    // The cells of a locked reel lie under its stack.
    void runWildAction(CellPos pos, const WinShow&) override {
        const auto place = locks.isLocked(pos.col) ? CellEffect::Place::OverReels : CellEffect::Place::OnCell;
        playCellEffect(*this, pos, {.pattern = "wild/%d.png", .place = place, .pause = 2.9});
    }

    SidesBehind sides{*this};
    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1, 5}}}};
    LockedWildReels locks{*this, LockedWildReels::Cover::Plate};
    DrawOrder order{*this, {.bands = {{{"s"}, 30}, {{"w"}, 20}}, .others = 10, .above = DrawOrder::Above::BothAsRows}};
    BelowItems belowItems{*this, {.keys = SymbolSet{"s"}, .z = 10, .clearsAfterFreeSpins = true}};
    PlainNeighbours neighbours{*this, {.above = {.inEdgeRow = {"w", "s"}}}};
    WildReelsFirst wildReelsFirst{*this};
    SymbolEffects effects{*this,
                          {.scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9}},
                           .resetsPause = true}};
    FallingLeaves look{*this, {}};
};

const RegisterTheme<ThemeJackBean> registered{kThemeId};

}
