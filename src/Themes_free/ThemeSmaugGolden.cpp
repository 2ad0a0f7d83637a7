#include "Themes_free/features/OneBigKind.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/PlainNeighbours.h"
#include "Themes_free/features/SymbolsToWild.h"
#include "Utils/Stage.h"

namespace casino::smaug_golden {

constexpr int kThemeId = 10054;

/// The dragon swells into view and out of it; the cells change half-way through.
class DragonBreath final : public SymbolsToWild {
    using SymbolsToWild::SymbolsToWild;

    static constexpr double kFadeTime = 0.2;
    static constexpr double kLeavesAfter = 34.0 / 12;

    double showOverlay() override {
        const auto [seconds, dragon] = addSelfFrameAnimation(quor::scene(), {.pattern = theme.getPic("wolf/%d.png"),
                                                                             .count = 36,
                                                                             .position = quor::layoutCenter(),
                                                                             .end = FrameEnd::Hold});
        dragon->setZOrder(kOverlayZ);
        dragon->setOpacity(0);
        dragon->setScale(0.8);
        dragon->run(act::spawn(act::fadeIn(kFadeTime), act::scaleTo(kFadeTime, 1)));
        dragon->run(act::sequence(act::delay(kLeavesAfter),
                                  act::spawn(act::fadeOut(kFadeTime), act::scaleTo(kFadeTime, 1.2)),
                                  act::delay(kFadeTime), act::removeSelf()));
        return seconds / 2;
    }
};

/// Coyote's twin, with a dragon and a quicker change.
class ThemeSmaugGolden final : public Theme {
    void init() override {
        isShowWinNotify = true;
        notifyResIndex = 2;
        up_pic = {"s"};
        big_pic = {0, 1};
        on_pic = {"w", 3, 4};
        flip_pic = {};
        frameAnimate = {{"scatter/%d.png", 36},
                        {"wild/%d.png", 36},
                        {"freespin/%d.png", 36},
                        {"wolf/%d.png", 42},
                        {"toWild/%d.png", 25}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kFourRows,
                     .frameOffset = {48, 36},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    Symbol getNormalKey(int) override { return getUnclassedKey(); }

    SidesBehind sides{*this, {.innerPair = Vec2{55, 36}}};
    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1}}}};
    OneBigKind firstScreen{*this};
    DrawOrder order{*this,
                    {.bands = {{{"s"}, 30}, {{0, 1}, 20}, {{"w", 3, 4}, 10}}, .above = DrawOrder::Above::FirstAsRow}};
    BelowItems belowItems{*this, {.keys = SymbolSet{0, 1, "s"}, .z = 10}};
    PlainNeighbours neighbours{
        *this, {.below = {.inAnyRow = {0, 1, "s"}}, .above = {.inAnyRow = {0, 1, "s"}, .inEdgeRow = {"w"}}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}, .baseGameOnly = true}};
    DragonBreath toWild{*this, {.formingFrames = 23, .keepsOldPicture = 10.0 / 12}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .pause = 2.9, .above = Copy::BigOrUp, .below = Copy::BigThenUpRun}},
         .scatter = {{.pattern = "scatter/%d.png", .pause = 2.9, .below = Copy::UpRun}},
         .quietRetrigger = true,
         .resetsPause = true}};
    FreeSpinLook look{*this, {.loops = {{.pattern = "freespin/%d.png", .opacity = 220, .twin = {.latestStart = 24}}}}};
};

const RegisterTheme<ThemeSmaugGolden> registered{kThemeId};

}
