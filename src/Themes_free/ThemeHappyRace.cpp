/*
 * Runs a three-row theme and shows a win's multiplier as an animated cup over the reels. The base
 * theme and the feature members do most of the work; the class adds the cup and a rule that keeps
 * stray scatters off the strips once the result is there. The cup removes itself, and control is
 * handed on after the same time.
 */
#include "Themes_free/features/MultiplierShow.h"
#include "Themes_free/features/PlainMachine.h"
#include "engine/layout/Layout.h"

namespace casino::happy_race {

constexpr int kThemeId = 10063;

/// A cup with the multiplier on it, whose fireworks wait for the timeline's cue.
class WinnersCup final : public MultiplierShow {
    using MultiplierShow::MultiplierShow;

    static constexpr int kLastFrame = 158;
    static constexpr double kSpeed = 1.5;

    void show(int multiple) override {
        SpinLayer& reels = *theme.spinLayer;
        // Taking off the layer's position puts the cup at the parent's origin instead of the
        // reels'.
        Layout& cup = *reels.add<Layout>({.position = Vec2() - reels.position(), .z = SpinLayer::kEffectsZ + 1},
                                         theme.getPic("winShow/cup"));
        cup.descendant<Sprite>("02")->setPicture(figureOf(multiple));
        // The particles are hidden at first and appear only when the timeline raises its frame
        // event.
        showFireworks(cup, false);
        cup.play(0, kLastFrame, false, kSpeed)->onFrameEvent(cup.call([&cup] { showFireworks(cup, true); }));

        // 158 frames at 60 a second, played 1.5 times as fast, last about 1.76 seconds. If the
        // speed changes, the removal and the hand-over follow.
        const double seconds = kLastFrame / 60.0 / kSpeed;
        cup.run(act::sequence(act::delay(seconds), act::removeSelf()));
        theme.handOn(seconds);
    }

    static void showFireworks(Layout& cup, bool shown) {
        for (const char* name : {"Particle_1", "Particle_2", "Particle_3", "Particle_4", "Particle_7"})
            cup.descendant(name)->setVisible(shown);
    }
};

/// Three rows with a big scatter, whose wins a cup may multiply.
class ThemeHappyRace final : public Theme {
    void init() override {
        isShowFSWinEffect = isShowWinNotify = true;
        notifyResIndex = 2;
        big_pic = {"s"};
        flip_pic = {0, 1, 2};
        frameAnimate = {{"wild/%d.png", 36}, {"scatter/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 11,
                     .lines = 50,
                     .grid = kThreeRows,
                     .frameOffset = {52, 36},
                     .specialKeys = {"w", "s"}});
    }

    // Once the result is known no scatter but its own comes in, so none reaches into the window from outside.
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        // Cells of the result keep their scatters, and so do strips that roll before a reply has
        // come.
        const bool stray = key == "s" && !slot.isResult() && ctl->rets;
        Theme::updateCellSprite(cell, stray ? getNormalKey(slot.col) : key, slot);
    }

    FillerFilter filter{*this,
                        {{.keys = {"s"},
                          .barredReels = {4, 5},
                          .scope = FillerFilter::Scope::Always,
                          .notAboveWindow = true,
                          .oncePerReel = true}}};
    DrawOrder order{*this, {.bands = {{{"s"}, 20}}, .firstScreenDrop = 10}};
    // Rolling scatters are barred from reels 4 and 5, so reel 3 is the last on which one can be
    // awaited.
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
    WinnersCup multiplier{*this, {.step = "theme_vikings_win_multiple", .sound = "f1", .figure = "winShow/%02d.png"}};
    SymbolEffects effects{*this,
                          {.wild = {{.pattern = "wild/%d.png", .above = Copy::Big, .below = Copy::Big}},
                           .scatter = {{.pattern = "scatter/%d.png"}}}};
    FreeSpinLook look{*this, {.swapsSeparators = true}};
};

const RegisterTheme<ThemeHappyRace> registered{kThemeId};

}
