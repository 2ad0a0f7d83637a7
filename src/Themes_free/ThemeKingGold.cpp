#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/StackedStrips.h"

namespace casino::king_gold {

constexpr int kThemeId = 10084;

/// Five reels of four rows, on which the four high symbols and the scatter come in stacks.
class ThemeKingGold final : public Theme {
    void init() override {
        isShowFSWinEffect = isShowWinNotify = keepsEmptyBoard = scanRules.allScatters = true;
        big_pic = stacked_pic;
        flip_pic = {0, 1, 2, 3};
        frameAnimate = {{"wild/%d.png", 36}, {"scatter/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kFourRows,
                     .frameOffset = {1, 80},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    void initLayout() override {
        Theme::initLayout();
        left->add<Sprite>({.anchor = anchors::bottomLeft}, getPic("kuang_left.png"));
        left->add<Sprite>({.anchor = anchors::topLeft, .position = {0, left->height()}}, getPic("kuang_up.png"));
        right->add<Sprite>({.anchor = anchors::bottomRight, .position = {right->width(), 0}},
                           getPic("kuang_right.png"));
    }

    Symbol getNormalKey(int) override { return getUnclassedKey(); }

    std::optional<double> animateItem(Symbol, CellPos pos, bool) override {
        return playCellEffect(*this, pos, {.pattern = "scatter/%d.png", .below = Copy::Big, .z = 5 - pos.row}).duration;
    }

    bool addExtraItem(Node& parent, CellPos pos, double seconds) override {
        return retSymbol(pos) != "s" && Theme::addExtraItem(parent, pos, seconds);
    }

    StackedStrips strips{*this, {.keys = {0, 1, 2, 3, "s"}, .length = 4}};
    FillerFilter filter{*this, {{.keys = {"w"}, .barredReels = {1, 5}}}};
    DrawOrder order{*this, {.bands = {{stacked_pic, 20}}, .firstScreenDrop = 10, .resultsOnly = true}};
    BelowItems belowItems{*this};
    SpeedUpRule speedUp{*this, {.cellsBefore = 6}};
    SymbolEffects effects{*this, {.wild = {{.pattern = "wild/%d.png", .above = Copy::Big, .below = Copy::Big}}}};
};

const RegisterTheme<ThemeKingGold> registered{kThemeId};

}
