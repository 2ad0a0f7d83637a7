#include "Themes_free/features/JackpotSymbol.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/PlainNeighbours.h"
#include "Themes_free/features/ReelRespin.h"

namespace casino::aztec {

constexpr int kThemeId = 10002;
constexpr Vec2 kFrameOffset{48, 36};

/// Four rows on which the server respins reels and multiplies the wilds of the middle reel, with a jackpot symbol of
/// its own. A reel whose result holds a wild or a scatter lands between plain symbols.
class ThemeAztec final : public Theme {
    void init() override {
        up_pic = {"s"};
        big_pic = {"w"};
        on_pic = {0, 1};
        frameAnimate = {{"scatter_notify/%d.png", 18}, {"scatter/%d.png", 36}, {"wild/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kFourRows,
                     .frameOffset = kFrameOffset,
                     .specialKeys = {"w", "s", "a"}});
        preLoadResAsync();
    }

    // 2 to 9: none of the symbols that are drawn over others.
    Symbol getNormalKey(int) override { return getUnclassedKey(); }

    SidesBehind sides{*this, {.innerPair = kFrameOffset}};
    FillerFilter filter{*this,
                        {{.keys = {"s"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
                         {.keys = {"a"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
    DrawOrder order{*this, {.bands = {{{"s"}, 30}, {{"w"}, 20}, {{0, 1}, 10}}, .above = DrawOrder::Above::FirstAsRow}};
    BelowItems belowItems{*this, {.keys = SymbolSet{"w", "s"}, .z = 10}};
    PlainNeighbours neighbours{*this, {.below = {.inAnyRow = {"w", "s"}}, .above = {.inAnyRow = {"w", "s"}}}};
    JackpotSymbol jackpotSymbol{*this};
    SymbolEffects effects{*this,
                          {.wild = {{.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9}},
                           .scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9}},
                           .quietRetrigger = true,
                           .resetsPause = true}};
    ReelRespin respin{*this,
                      {.sound = "w1",
                       .badge = WildBadge{.onCellAt = Vec2{-76.5, -57},
                                          .layout = "free/multiple.csb",
                                          .background = "",
                                          .picture = "free/{}x.png",
                                          .lastFrame = 200}}};
};

const RegisterTheme<ThemeAztec> registered{kThemeId};

}
