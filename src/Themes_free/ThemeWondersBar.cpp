/*
 * Sets up a three-row theme mostly by composition: init fills the base theme's settings, and
 * feature members bound to this object carry the rest. The only win animation chosen here is that
 * of symbol 0; other keys go to the base. The wilds member is the common source of the wild keys
 * for init, the filler rules and the draw order, and it must stay declared ahead of filter and
 * order, whose initialisers call it.
 */
#include "Themes_free/features/MultiplierWilds.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/WildReelsFirst.h"
#include "UI/common/Display.h"

namespace casino::wonders_bar {

constexpr int kThemeId = 10071;

/// Wilds that multiply by 2, 5 and 10, none of which is on the first screen. The top symbol has frames of its own.
class ThemeWondersBar final : public Theme {
    // Places both the frame in init and the inner pair of sides, so a change moves the two
    // together.
    static constexpr Vec2 kFrameOffset{48, 36};

    void init() override {
        keepsEmptyBoard = true;
        big_pic = wilds.keys();
        flip_pic = {};
        frameAnimate = {{"scatter/%d.png", 36},
                        {"wild_2/%d.png", 36},
                        {"wild_5/%d.png", 36},
                        {"wild_10/%d.png", 36},
                        {"0/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 30,
                     .grid = kThreeRows,
                     .frameOffset = kFrameOffset,
                     .specialKeys = {"w", "v", "u", "s"}});
        preLoadResAsync();
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (key != 0) return Theme::getItemAnimate(key, pos, show);
        return {Display::frames(getPic("0/%d.png"), 36, 12), retCell(pos)->sprite};
    }

    MultiplierWilds wilds{*this};
    SidesBehind sides{*this, {.innerPair = kFrameOffset, .hidesOuterPair = true}};
    // The first two rules add up: reel 1 is barred with no scope given, reels 2 to 5 for the first
    // screen only.
    FillerFilter filter{*this,
                        {{.keys = wilds.keys(), .barredReels = {1}},
                         {.keys = wilds.keys(), .barredReels = {2, 3, 4, 5}, .scope = FillerFilter::Scope::FirstScreen},
                         {.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true}}};
    DrawOrder order{*this, {.bands = {{wilds.keys(), 20}}, .firstScreenDrop = 10}};
    BelowItems belowItems{*this};
    WildReelsFirst stops{*this};
    SymbolEffects effects{
        *this,
        {.scatter = {{.pattern = "scatter/%d.png", .pause = 3, .above = Copy::Big, .below = Copy::BigRun}},
         .resetsPause = true}};
    FreeSpinLook look{*this, {.swapsSeparators = true}};
};

const RegisterTheme<ThemeWondersBar> registered{kThemeId};

}
