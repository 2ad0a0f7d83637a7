/*
 * Configures a four-row machine from the shared stacked board, then hangs three extra frame pieces
 * on the side pictures, two on the left and one on the right.
 */
#include "Themes_free/features/StackedFourRows.h"

namespace casino::king_gold {

constexpr int kThemeId = 10084;

/// Five reels of four rows, on which the four high symbols and the scatter come in stacks.
class ThemeKingGold final : public Theme {
    void init() override {
        isShowFSWinEffect = isShowWinNotify = true;
        frameAnimate = {{"wild/%d.png", 36}, {"scatter/%d.png", 36}};
        Theme::init(board.setUp(kThemeId));
        preLoadResAsync();
    }

    void initLayout() override {
        // The base layout runs first, because the pieces become children of left and right and are
        // placed by their sizes.
        Theme::initLayout();
        left->add<Sprite>({.anchor = anchors::bottomLeft}, getPic("kuang_left.png"));
        left->add<Sprite>({.anchor = anchors::topLeft, .position = {0, left->height()}}, getPic("kuang_up.png"));
        right->add<Sprite>({.anchor = anchors::bottomRight, .position = {right->width(), 0}},
                           getPic("kuang_right.png"));
    }

    StackedFourRows board{*this, {.frameOffset = {1, 80}}};
};

const RegisterTheme<ThemeKingGold> registered{kThemeId};

}
