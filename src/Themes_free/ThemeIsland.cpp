#include "Themes_free/features/ExtraSpinRows.h"

namespace casino::island {

constexpr int kThemeId = 10040;

/// The copy lies over the whole reel, so a wild gets none where it would cover a scatter.
class BelowUnlessOverScatter final : public BelowItems {
    using BelowItems::BelowItems;

    bool keeps(Symbol key, int reel) const override {
        return key == "s" || (key == "w" && theme.retSymbol({reel, 1}) != "s");
    }
};

/// Arctic's twin, with a wild and a scatter that overlap their neighbours.
class ThemeIsland final : public Theme {
    void init() override {
        Theme::init(board.setUp(kThemeId));
        preLoadResAsync();
    }

    // The picture comes back with the next line, or the next spin.
    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        hideTheItem(pos);
    }

    SidesBehind sides{*this};
    ExtraSpinRows board{*this, {.extra = {.extraAnchor = {0.5, 0.46}, .hidesSymbol = 2.8}, .frameOffset = {49, 36}}};
    DrawOrder order{*this, {.bands = {{{"s"}, 30}, {{"w"}, 20}}, .others = 10, .above = DrawOrder::Above::BothAsRows}};
    BelowUnlessOverScatter belowItems{*this, {.z = 10}};
    FreeSpinLook look{*this,
                      {.loops = {{.pattern = "freespin/sakura/%d.png", .count = 24, .twin = {.latestStart = 24}}}}};
};

const RegisterTheme<ThemeIsland> registered{kThemeId};

}
