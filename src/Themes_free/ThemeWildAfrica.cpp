/*
 * Sets up a three-row machine and the show that presents a multiplied win. LionsRoar builds the
 * whole show under one root node, times it by the frame animation, and hands control back to the
 * theme after that same time.
 */
#include "Themes_free/features/MultiplierShow.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/Shade.h"
#include "Utils/Motion.h"
#include "Utils/Stage.h"

namespace casino::wild_africa {

constexpr int kThemeId = 10078;

/// The screen shakes as the multiplier leaps out of it.
class LionsRoar final : public MultiplierShow {
    using MultiplierShow::MultiplierShow;

    void show(int multiple) override {
        Node& root = *quor::scene()->add<Node>({.name = "multiplierShow"});
        addShade(root, 150);
        // 27 frames at 15 a second last 1.8 seconds; this duration sets both the removal of the
        // root and the hand-on.
        const double seconds =
            addFrameAnimation(
                root,
                {.pattern = theme.getPic("winShow/%d.png"), .count = 27, .fps = 15, .position = quor::layoutCenter()})
                .duration;
        quor::shakeScene({.duration = 0.5, .amplitude = 18, .stepTime = 0.05});
        // The figure swells to 2.2 and settles at 1.7 within 0.9 seconds, then stands still until
        // the root goes.
        root.add<Sprite>({.position = quor::layoutCenter()}, figureOf(multiple))
            ->run(act::sequence(act::scaleTo(0.7, 2.2), act::scaleTo(0.2, 1.7)));
        // Removing the root takes its children along, so nothing added to it needs its own
        // clean-up.
        root.run(act::sequence(act::delay(seconds), act::removeSelf()));
        theme.handOn(seconds);
    }
};

/// Three rows whose wins a roar may multiply.
class ThemeWildAfrica final : public Theme {
    void init() override {
        isShowFSWinEffect = isShowWinNotify = true;
        flip_pic = {0, 1, 2};
        Theme::init({.id = kThemeId,
                     .count = 11,
                     .lines = 50,
                     .grid = kThreeRows,
                     .frameOffset = {25, 36},
                     .specialKeys = {"w", "s"}});
    }

    SidesBehind sides{*this};
    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {4, 5}, .scope = FillerFilter::Scope::Always, .oncePerReel = true}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
    LionsRoar multiplier{*this, {.step = "theme_vikings_win_multiple", .sound = "f1", .figure = "%d.png"}};
    SymbolEffects effects{*this, {.wild = {{.pattern = "wild/%d.png"}}, .scatter = {{.pattern = "scatter/%d.png"}}}};
};

const RegisterTheme<ThemeWildAfrica> registered{kThemeId};

}
