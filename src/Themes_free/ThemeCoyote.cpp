#include "Themes_free/features/OneBigKind.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/PlainNeighbours.h"
#include "Themes_free/features/SymbolsToWild.h"
#include "Utils/Stage.h"

namespace casino::coyote {

constexpr int kThemeId = 10007;

/// The cells change when the coyote has gone.
class Howl final : public SymbolsToWild {
    using SymbolsToWild::SymbolsToWild;

    double showOverlay() override {
        const auto [seconds, coyote] = addFrameAnimation(
            quor::scene(), {.pattern = theme.getPic("wolf/%d.png"), .count = 42, .position = quor::layoutCenter()});
        coyote->setZOrder(kOverlayZ);
        return seconds;
    }
};

/// Four rows of oversized symbols, some of which a howl turns into wilds.
class ThemeCoyote final : public Theme {
    void init() override {
        up_pic = {"s"};
        big_pic = {0, 1};
        on_pic = {"w", 3, 4};
        flip_pic = {};
        frameAnimate = {{"scatter_notify/%d.png", 18}, {"scatter/%d.png", 36}, {"wild/%d.png", 36},
                        {"freespin/%d.png", 36},       {"wolf/%d.png", 42},    {"toWild/%d.png", 25}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kFourRows,
                     .frameOffset = {48, 36},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    Symbol getNormalKey(int) override { return getUnclassedKey(); }

    SidesBehind sides{*this, {.innerPair = Vec2{48, 36}}};
    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1}}}};
    OneBigKind firstScreen{*this};
    DrawOrder order{*this,
                    {.bands = {{{"s"}, 30}, {{0, 1}, 20}, {{"w", 3, 4}, 10}}, .above = DrawOrder::Above::FirstAsRow}};
    BelowItems belowItems{*this, {.keys = SymbolSet{0, 1, "s"}, .z = 10}};
    PlainNeighbours neighbours{
        *this, {.below = {.inAnyRow = {0, 1, "s"}}, .above = {.inAnyRow = {0, 1, "s"}, .inEdgeRow = {"w"}}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}, .baseGameOnly = true}};
    Howl toWild{*this, {.formingFrames = 25}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .pause = 2.9, .above = Copy::BigOrUp, .below = Copy::BigThenUpRun}},
         .scatter = {{.pattern = "scatter/%d.png", .pause = 2.9, .below = Copy::UpRun}},
         .idleScatter = {{.pattern = "scatter_notify/%d.png", .count = 18, .below = Copy::UpRun}},
         .quietRetrigger = true,
         .resetsPause = true}};
    FreeSpinLook look{*this,
                      {.swapsSides = true, .loops = {{.pattern = "freespin/%d.png", .twin = {.latestStart = 24}}}}};
};

const RegisterTheme<ThemeCoyote> registered{kThemeId};

}
