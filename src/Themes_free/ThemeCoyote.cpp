/*
 * Sets up a slot machine of oversized symbols on which a coyote crosses the scene before chosen
 * cells turn into wilds. The board member supplies the settings for Theme::init, while Howl
 * supplies just the overlay and its length to the shared cell-changing feature.
 */
#include "Themes_free/features/OversizedRows.h"
#include "Themes_free/features/SymbolsToWild.h"
#include "Utils/Stage.h"

namespace casino::coyote {

constexpr int kThemeId = 10007;

/// The cells change when the coyote has gone.
class Howl final : public SymbolsToWild {
    using SymbolsToWild::SymbolsToWild;

    // Returns the length of the animation it has started, without waiting for it to end.
    double showOverlay() override {
        const auto [seconds, coyote] = addFrameAnimation(
            quor::scene(), {.pattern = theme.getPic("wolf/%d.png"), .count = 42, .position = quor::layoutCenter()});
        coyote->setZOrder(kOverlayZ);
        return seconds;
    }
};

/// Four rows of oversized symbols, some of which a howl turns into wilds.
class ThemeCoyote final : public Theme {
    void init() override {
        // The 42 frames of the wolf and the 25 of toWild are repeated in showOverlay and in
        // formingFrames, so each pair has to be changed together.
        frameAnimate = {{"scatter_notify/%d.png", 18}, {"scatter/%d.png", 36}, {"wild/%d.png", 36},
                        {"freespin/%d.png", 36},       {"wolf/%d.png", 42},    {"toWild/%d.png", 25}};
        Theme::init(board.setUp(kThemeId));
        preLoadResAsync();
    }

    OversizedRows board{*this, {.innerSides = {48, 36}}};
    Howl toWild{*this, {.formingFrames = 25}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .pause = 2.9, .above = Copy::BigOrUp, .below = Copy::BigThenUpRun}},
         .scatter = {{.pattern = "scatter/%d.png", .pause = 2.9, .below = Copy::UpRun}},
         .idleScatter = {{.pattern = "scatter_notify/%d.png", .count = 18, .below = Copy::UpRun}},
         .quietRetrigger = true,
         .resetsPause = true}};
    FreeSpinLook look{*this,
                      {.swapsSides = true, .loops = {{.pattern = "freespin/%d.png", .twin = {.latestStart = 24}}}}};
};

const RegisterTheme<ThemeCoyote> registered{kThemeId};

}
