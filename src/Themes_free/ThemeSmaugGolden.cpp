/*
 * Shows a dragon over the scene while cells turn wild beneath it, on a board whose setup comes
 * from OversizedRows. DragonBreath supplies only the overlay and the moment of the change; the
 * change itself belongs to its base class. The other members add the symbol effects and the look
 * of free spins.
 */
#include "Themes_free/features/OversizedRows.h"
#include "Themes_free/features/SymbolsToWild.h"
#include "Utils/Stage.h"

namespace casino::smaug_golden {

constexpr int kThemeId = 10054;

/// The dragon swells into view and out of it; the cells change half-way through.
class DragonBreath final : public SymbolsToWild {
    using SymbolsToWild::SymbolsToWild;

    static constexpr double kFadeTime = 0.2;
    static constexpr double kLeavesAfter = 34.0 / 12;

    // Returns half the length of the dragon's animation, which is the moment for the cells to
    // change while the dragon covers them.
    double showOverlay() override {
        const auto [seconds, dragon] = addSelfFrameAnimation(quor::scene(), {.pattern = theme.getPic("wolf/%d.png"),
                                                                             .count = 36,
                                                                             .position = quor::layoutCenter(),
                                                                             .end = FrameEnd::Hold});
        dragon->setZOrder(kOverlayZ);
        // Starts invisible and at 0.8 of its size, so the first action can fade and swell it into
        // view within 0.2 seconds.
        dragon->setOpacity(0);
        dragon->setScale(0.8);
        dragon->run(act::spawn(act::fadeIn(kFadeTime), act::scaleTo(kFadeTime, 1)));
        // Runs beside the first action and waits from the same moment. The dragon starts to leave
        // after about 2.83 seconds, growing to 1.2 as it fades, and is removed at about 3.23. The
        // held last frame keeps it visible should its pictures end sooner.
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
        frameAnimate = {{"scatter/%d.png", 36},
                        {"wild/%d.png", 36},
                        {"freespin/%d.png", 36},
                        {"wolf/%d.png", 42},
                        {"toWild/%d.png", 25}};
        Theme::init(board.setUp(kThemeId));
        preLoadResAsync();
    }

    OversizedRows board{*this, {.innerSides = {55, 36}}};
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
