/*
 * Plays a timed show on the scene when a win is multiplied, and sets up the machine it belongs to.
 * MatadorsPass hangs the whole show on one root node: the matador, the cloth, the light and the
 * figure are its children, and removing the root clears them together. The theme holds this show
 * as a member beside its rules for fillers, faster reels and effects.
 */
#include "Themes_free/features/FreeSpinBurst.h"
#include "Themes_free/features/MultiplierShow.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/Shade.h"
#include "Utils/Stage.h"

namespace casino::belmont_crazy {

constexpr int kThemeId = 10067;

/// The matador crosses the screen, and his cloth uncovers the multiplier.
class MatadorsPass final : public MultiplierShow {
    using MultiplierShow::MultiplierShow;

    // Has to outlast each part of the show: the matador leaves after 2.3 s, and the figure, begun
    // at 1.5 s, is gone at 3 s.
    static constexpr double kShowTime = 3.4;

    void show(int multiple) override {
        Node& root = *quor::scene()->add<Node>({.z = 10, .name = "multiplierShow"});
        addPassingShade(root, 150, 2);
        sendMatador(root);
        root.after(
            1, [this, &root] { playFrames(root, {.pattern = "winShow/hongbu/%d.png", .count = 32, .fps = 35}, 10); });
        root.after(1.4, [this, &root] {
            playFrames(root, {.pattern = "winShow/light/%d.png", .count = 12, .blend = Blend::Additive}, 0);
        });
        // The figure starts under the cloth, which has z 10 against its 2. The cloth's 32 frames
        // at 35 a second run from 1 s to about 1.9 s, and their end leaves the figure in view.
        root.after(1.5, [this, &root, multiple] { showFigure(root, multiple); });
        root.run(act::sequence(act::delay(kShowTime), act::removeSelf()));
        theme.handOn(kShowTime);
    }

    void sendMatador(Node& root) {
        const auto matador = root.add<Sprite>({.z = 5}, theme.getPic("winShow/ren.png"));
        // Half the sprite's width is added to the screen's margin, so the matador starts and ends
        // wholly out of sight.
        const double y = quor::layoutCenter().y, outside = quor::winFixX() + matador->width() / 2;
        matador->setPosition(quor::resSize.width + outside, y);
        matador->run(act::sequence(act::moveTo(0.65, {170, y}), act::moveTo(1, {120, y}),
                                   act::moveTo(0.65, {-outside, y}), act::removeSelf()));
    }

    void playFrames(Node& root, FrameAnimation frames, int z) {
        // The caller gives a path within the theme. The animation is passed by value, so only this
        // copy is changed.
        frames.pattern = theme.getPic(frames.pattern);
        addFrameAnimation(root, frames).node->place({.anchor = anchors::bottomLeft, .z = z});
    }

    void showFigure(Node& root, int multiple) {
        const auto figure =
            root.add<Sprite>({.position = quor::layoutCenter(), .scale = 0.7, .z = 2}, figureOf(multiple));
        figure->setOpacity(0);
        // The fade ends at 1.4 s and the scaling beside it at 1.5 s, so the figure is already
        // invisible when it is removed.
        figure->run(act::sequence(act::fadeIn(0.2), act::delay(1), act::fadeOut(0.2)));
        figure->run(act::sequence(act::scaleTo(1.5, 1.7), act::removeSelf()));
    }
};

/// Three rows whose wins a matador may multiply. Free spins are won with a burst over the whole screen.
class ThemeBelmontCrazy final : public Theme {
    void init() override {
        flip_pic = {0, 1, 2};
        frameAnimate = {{"scatter/%d.png", 36},
                        {"wild/%d.png", 36},
                        {"freespin/%d.png", 37},
                        {"winShow/hongbu/%d.png", 32},
                        {"winShow/light/%d.png", 12}};
        Theme::init({.id = kThemeId,
                     .count = 11,
                     .lines = 50,
                     .grid = kThreeRows,
                     .frameOffset = {50, 36},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    SidesBehind sides{*this};
    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {4, 5}, .scope = FillerFilter::Scope::Always, .oncePerReel = true}}};
    // Scatter fillers are barred from reels 4 and 5, in keeping with a scatter trio on the first
    // three.
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
    MatadorsPass multiplier{*this, {.step = "theme_vikings_win_multiple", .sound = "f1", .figure = "winShow/%02d.png"}};
    // The 37 frames are those that frameAnimate lists for freespin.
    FreeSpinBurst burst{*this, {.count = 37, .blend = Blend::Additive}};
    SymbolEffects effects{*this, {.wild = {{.pattern = "wild/%d.png"}}}};
};

const RegisterTheme<ThemeBelmontCrazy> registered{kThemeId};

}
