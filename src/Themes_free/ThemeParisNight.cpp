/*
 * Sets up a machine of ten symbols and fifty lines, and plays the win effects of the wild and of
 * symbols 0 and 1 as frames over their cells. init fills the frame table before it calls the base,
 * then starts the preloading. The rest of the behaviour comes from the feature members, each built
 * with the machine and its own rules. They are constructed in the order they are declared, so bars
 * must stay above appear, which is given it.
 */
#include "Themes_free/features/BarAppear.h"
#include "Themes_free/features/PlainMachine.h"

namespace casino::paris_night {

constexpr int kThemeId = 10003;

/// A wild bar exactly as tall as a reel. The two top symbols win with frames of their own.
class ThemeParisNight final : public Theme {
    static constexpr double kPause = 2.7;

    void init() override {
        flip_pic = {};
        frameAnimate = {{"scatter_notify/%d.png", 18},
                        {"wild/%d.png", 36},
                        {"scatter/%d.png", 36},
                        {"i_0/%d.png", 36},
                        {"i_1/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kThreeRows,
                     .frameOffset = {48, 36},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    void runWildAction(CellPos pos, const WinShow&) override {
        playCellEffect(*this, pos, {.pattern = "wild/%d.png", .pause = kPause, .anchor = bars.anchorAt(pos), .z = 1});
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        // Symbol 1, for example, plays "i_1/%d.png" through playCellEffect, and the empty result
        // leaves the caller no animation to run as well.
        if (key != 0 && key != 1) return Theme::getItemAnimate(key, pos, show);
        playCellEffect(*this, pos, {.pattern = "i_" + key.text() + "/%d.png", .pause = kPause});
        return {};
    }

    void setItemList(const SymbolMatrix&, bool) override { clearAboveWindow(*this); }

    FillerFilter filter{*this, {{.keys = {"s"}, .oncePerReel = true}}};
    // The anchors are the centres of three equal parts of the bar: 1/6, 1/2 and 5/6 of its height.
    WildBars bars{*this,
                  {.pieces = {"wBefore", "w", "wAfter"}, .anchors = {1.0 / 6, 0.5, 5.0 / 6}, .barChance = 1.0 / 3}};
    BarAppear appear{*this, bars, {.layout = "wild_appear/zhuanchang.csb"}};
    DrawOrder order{*this, {.bands = {{.keys = {"w"}, .z = 10, .flat = true}}}};
    SpeedUpRule speedUp{*this, {.reelsBefore = 2, .baseGameOnly = true}};
    SymbolEffects effects{*this,
                          {.scatter = {{.pattern = "scatter/%d.png", .pause = kPause}},
                           .idleScatter = {{.pattern = "scatter_notify/%d.png", .count = 18}},
                           .resetsPause = true}};
};

const RegisterTheme<ThemeParisNight> registered{kThemeId};

}
