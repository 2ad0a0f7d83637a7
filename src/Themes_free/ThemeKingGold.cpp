#include "Model/Theme/Machine.h"
#include "Themes_free/features/BelowItems.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/StackedStrips.h"

namespace casino::king_gold {

constexpr int kThemeId = 10084;
constexpr int kSymbolFrames = 36;

/// Five reels of four rows, on which the four high symbols and the scatter come in stacks.
class ThemeKingGold final : public Theme {
    void init() override {
        isShowFSWinEffect = isShowWinNotify = true;
        big_pic = stacked_pic;
        flip_pic = {0, 1, 2, 3};
        frameAnimate = {{"wild/%d.png", kSymbolFrames}, {"scatter/%d.png", kSymbolFrames}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = {.col = 5, .row = 4, .cellw = 114, .cellh = 83},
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

    // A big symbol lies over the one above it.
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override {
        auto cell = Theme::createCellSprite(key, slot);
        cell->setZOrder(big_pic.contains(cell->key) ? 10 - slot.index : 0);
        return cell;
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        Theme::updateCellSprite(cell, key, slot);
        cell.setZOrder(big_pic.contains(cell.key) && slot.isResult() ? 20 - slot.index : 0);
    }

    void genSpecials() override { genSpecials_2(); }
    bool checkSpeedUp(int reel) const override { return scattersBefore(reel) >= 6; }
    int getSpeedup(int reel) const override { return checkSpeedUp(reel) ? reel : kNoSpeedUp; }
    std::optional<SymbolMatrix> getRetsForFreespin() override { return ctl->getRetMatrix(); }

    void runWildAction(CellPos pos, const WinShow&) override {
        addExtraItems(animateNode(), pos, playOver(pos, "wild/%d.png").duration);
    }

    std::optional<double> animateItem(Symbol, CellPos pos, bool) override {
        const auto [seconds, sprite] = playOver(pos, "scatter/%d.png");
        sprite->setZOrder(5 - pos.row);
        if (pos.row > 1) addExtraItem(animateNode(), {pos.col, pos.row - 1}, seconds);
        return seconds;
    }

    bool addExtraItem(Node& parent, CellPos pos, double seconds) override {
        return retSymbol(pos) != "s" && Theme::addExtraItem(parent, pos, seconds);
    }

    Playing<Sprite> playOver(CellPos pos, std::string_view pattern) {
        return addFrameAnimation(animateNode(),
                                 {.pattern = getPic(pattern), .count = kSymbolFrames, .position = getCellPos(pos)});
    }

    StackedStrips strips{*this, {.keys = {0, 1, 2, 3, "s"}, .length = 4}};
    FillerFilter wildReels{*this, {.key = "w", .barredReels = {1, 5}}};
    BelowItems belowItems{*this};
};

const RegisterTheme<ThemeKingGold> registered{kThemeId};

}
