#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/ReelRespin.h"

namespace casino::romantic {

constexpr int kThemeId = 10038;

/// Four rows on which the server respins reels and multiplies the wilds of the middle reel. The scatter and the big
/// symbols reach out of their cells, and one that comes to rest below the window stays drawn there.
class ThemeRomantic final : public Theme {
    void init() override {
        isShowWinNotify = true;
        notifyResIndex = 2;
        up_pic = {"s"};
        big_pic = {"w", 0, 1, 2, 3, 4};
        flip_pic = {0, 1, 2, 3, 4};
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kFourRows,
                     .specialKeys = {"w", "s"},
                     .payTable = ReelRespin::payTable()});
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        // The win presentation shows the picture again at its next line.
        hideTheItem(pos);
    }

    SidesBehind sides{*this};
    FillerFilter filter{*this, {{.keys = {"w"}, .barredReels = {2, 4}, .scope = FillerFilter::Scope::FirstScreen}}};
    DrawOrder order{
        *this,
        {.bands = {{{"s"}, 30}, {{"w", 0, 1, 2, 3, 4}, 20}}, .others = 10, .above = DrawOrder::Above::BothAsRows}};
    BelowItems belowItems{
        *this, {.keys = SymbolSet{"s", "w", 0, 1, 2, 3, 4}, .inStrip = {{{"s"}, 30}, {{"w", 0, 1, 2, 3, 4}, 20}}}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.7}},
         .scatter = {
             {.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9, .hidesSymbol = 2}}}};
    ReelRespin respin{*this, {.sound = "w2", .holdsSpeedUp = true, .badge = ReelRespin::loopingBadge()}};
};

const RegisterTheme<ThemeRomantic> registered{kThemeId};

}
