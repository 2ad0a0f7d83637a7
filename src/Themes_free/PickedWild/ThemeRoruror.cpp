/*
 * Describes one pick-a-wild machine as data for the family constructor and registers it under its
 * id. Its own behaviour is a chain of fireworks: the free-spin decoration fires the first burst,
 * and each burst books the next through a timer until free spins no longer run.
 */
#include "Themes_free/PickedWild/PickedWildFamily.h"

#include "ThemeControls/ThemeControl.h"
#include "Utils/Stage.h"
#include "Utils/Timers.h"

namespace casino::roruror {

constexpr int kThemeId = 10020;

/// The twin without a jackpot symbol whose wild is a plain cell; fireworks go off over the screen in free spins.
class ThemeRoruror final : public PickedWildFamily {
public:
    // With no "w" in bigPic, the family's filler rule for big wilds gets an empty key set. With
    // winNotice false, init leaves isShowWinNotify and notifyResIndex alone.
    ThemeRoruror()
        : PickedWildFamily(
              {.id = kThemeId,
               .sideOffset = 50,
               .specialKeys = {"w", "s"},
               .bigPic = {"s"},
               .winNotice = false,
               .frames = {{"wild/%d.png", 36},
                          {"scatter/%d.png", 36},
                          {"scattergame/click/%d.png", 24},
                          {"fireworks/%d.png", 67},
                          {"guan/%d.png", 36}},
               .bars = {.bottomAnchor = 0.2177,
                        .topAnchor = 0.7823,
                        .wildBottomAnchor = 0.2177,
                        .wildTopAnchor = 0.7823,
                        .endsZ = 10},
               .order = {.bands = {{{"s"}, 20}}},
               .wild = {.pattern = "wild/%d.png", .pause = kScatterPause, .above = Copy::Big, .below = Copy::Big},
               .scatter = {.pattern = "scatter/%d.png", .pause = kScatterPause},
               .pickedFrames = 36,
               .pickedSound = "w1"}) {}

private:
    static constexpr double kScatterPause = 2.9;
    // About 1.04 seconds, while a burst of 67 frames at 24 a second lasts about 2.8, so two or
    // three bursts overlap once the chain is going.
    static constexpr double kFireInterval = 25 / 24.0;
    static constexpr int kBurstFrames = 67;
    static constexpr double kBurstFps = 24;

    Owned<VuvurFreeGame> makePick(Callback<void(int)> picked, Callback<> onDone) override {
        return create<RorurorFreeGame>(*this, "scattergame/", std::move(picked), std::move(onDone), 0, 90, 100, 110);
    }

    void decorate() override { refreshPlayFire(); }

    /// One burst, and the next in a while, for as long as free spins run.
    void refreshPlayFire() {
        // This check is what ends the chain: a timer that fires after free spins books no
        // successor, and the next series starts a new chain through decorate.
        if (!inFreeSpins()) return;
        const Size window = quor::winSize();
        // Measured down from the top edge. From 70 on, x is moved to within 10 to 105 of a side,
        // which keeps the lower bursts off the middle. A height of 120 with an edge of 40 gives x
        // = 50 or width - 50, and y = window height - 120.
        const int height = rng().between(0, 170);
        double x = rng().between(0, static_cast<int>(window.width));
        if (height >= 70) {
            const int edge = rng().between(0, 95);
            x = rng().chance(0.5) ? window.width - edge - 10 : edge + 10;
        }
        const Ref<Sprite> burst = addFrameAnimation(quor::scene(), {.pattern = getPic("fireworks/%d.png"),
                                                                    .count = kBurstFrames,
                                                                    .fps = kBurstFps,
                                                                    .position = Vec2{x, window.height - height},
                                                                    .blend = Blend::Additive})
                                      .node;
        // Gives a scale from 0.75 to 1.3.
        burst->setScale(rng().between(75, 130) / 100.0);
        TimerCallFunc::getInstance().addCallFunc("refreshPlayFire", call([this] { refreshPlayFire(); }), kFireInterval);
    }

    SidesBehind sides{*this};
};

const RegisterTheme<ThemeRoruror> registered{kThemeId};

}
