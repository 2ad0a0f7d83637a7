/*
 * Runs a scatter-pick slot machine whose wild reels arrive by flying sprites. A server step,
 * defined in init, calls wildAirshipShow for a reel; the sprite flies in, bursts, and the reel is
 * turned wild while it is still on screen. The large scatter pictures are hidden during the pick
 * and brought back by showAllItem. Two small wilds on the side pictures pulse at each spin, so
 * setControl must have run before the first one.
 */
#include "Model/Theme/SpinLayer.h"
#include "Themes_free/features/BiggerSymbols.h"
#include "Themes_free/features/ScatterPickRows.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"

namespace casino::dava_zuviva {

constexpr int kThemeId = 10074;
constexpr Vec2 kFrameOffset{51, 36};

/// The scatter pick whose wild reels are brought by wilds that fly in from the sides of the screen. Each side picture
/// carries a wild of its own, and the scatter is drawn over the neighbouring reels.
class ThemeDavaZuviva final : public Theme {
    static constexpr std::string_view kWildReelStep = "theme_farm_ship_reel";
    // Times within one flight: landing at 0.5 s, reel turned at about 1.92 s, fade from 2.7 to 3.0
    // s, removal at 3.1 s. kLife must not be less than kFadeAt + kFade, or the last delay turns
    // negative.
    static constexpr double kStagger = 0.3, kFlight = 0.5, kWildAt = 1.9167, kFadeAt = 2.7, kFade = 0.3, kLife = 3.1;
    static constexpr double kSmall = 0.65, kPulse = 0.75, kPulseTime = 0.5, kLanding = 167;
    static constexpr Vec2 kFromLeft{80, 232}, kFromRight{720, 232}, kBurstAt{124, 128};
    static constexpr Vec2 kLeftWildAt{97, 175}, kRightWildAt{73, 175};

    void init() override {
        isShowWinNotify = isShowFSWinEffect = true;
        flip_pic = {0, 1, 2, 3};
        frameAnimate = {{"wild/%d.png", 36},
                        {"scatter/appear/%d.png", 36},
                        {"scatter/click/%d.png", 36},
                        {"scatter/loop/%d.png", 36},
                        {"wild_line/%d.png", 24}};
        Theme::init(board.setUp(kThemeId));
        defineStep(kWildReelStep, [this](Value& rets) {
            // Passes the same kLife that removes the sprite, which keeps the step's timing and the
            // flight together.
            sendWildReels(*this, rets, kStagger, kLife, call([this](int reel) { wildAirshipShow(reel); }));
        });
        // Hides the separately drawn large scatters; showAllItem is what shows them again.
        board.pick.hideScatter = call([this] { bigger.setVisible("s", false); });
        preLoadResAsync();
    }

    void setControl(ThemeControl& control) override {
        Theme::setControl(control);
        addTwoSidesWild();
    }

    void addTwoSidesWild() {
        leftWild = left->add<Sprite>({.position = kLeftWildAt, .scale = kSmall}, getPic("i_w.png"));
        rightWild = right->add<Sprite>({.position = kRightWildAt, .scale = kSmall}, getPic("i_w.png"));
    }

    void onSpinStart() override {
        for (const auto& wild : {leftWild, rightWild})
            wild->run(act::sequence(act::scaleTo(kPulseTime, kPulse), act::scaleTo(kPulseTime, kSmall)));
        // Free spins taken up again at entry start at once: the widgets beside the reels may have found their room
        // while the side wilds pulsed, which a moving picture passes under. A tablet's side bar stands apart from them.
        if (!std::exchange(pulsedOnce_, true) && !usePadBar)
            after(2 * kPulseTime, [this] { keepSideWidgetsClearOfShownPanels(*this); });
        Theme::onSpinStart();
    }

    void showAllItem(bool drawing) override {
        Theme::showAllItem(drawing);
        // Undoes hideScatter, after the base has shown the items.
        bigger.setVisible("s", true);
    }

    // Starts one flight and returns at once. The sprite's move, fade and burst run on the sprite
    // itself, while turning the reel is timed on the theme.
    void wildAirshipShow(int reel) {
        const Sprite& back = *spinLayer->reelBack[reel];
        // The sprite belongs to the scene and not to the reel, so the point near the top middle of
        // the reel has to be converted to world coordinates.
        const Vec2 target = back.toWorld({back.size().width / 2, back.size().height * 0.98});
        // Reels 1 to 3 are served from the left and later ones from the right.
        const auto wild = quor::scene()->add<Sprite>({.position = reel <= 3 ? kFromLeft : kFromRight, .scale = kSmall},
                                                     getPic("i_w.png"));
        // Runs alongside the sequence started next: the flight ends at 0.5 s, long before the fade
        // begins.
        wild->run(act::spawn(act::moveTo(kFlight, {target.x, target.y - kLanding}), act::scaleTo(kFlight, 1)));
        wild->run(act::sequence(act::delay(kFadeAt), act::fadeOut(kFade), act::delay(kLife - kFadeAt - kFade),
                                act::removeSelf()));
        wild->after(kFlight, [this, wild = Ref<Sprite>(wild)] {
            playMusic("w2");
            addFrameAnimation(wild, {.pattern = getPic("wild_line/%d.png"), .count = 24, .position = kBurstAt});
        });
        after(kWildAt, [this, reel] {
            // The large pictures on the reel are cleared only when turnReelWild returns true.
            if (turnReelWild(*this, reel, true)) bigger.cleanBiggerCol(reel);
        });
    }

    ScatterPickRows board{*this,
                          {.frameOffset = kFrameOffset,
                           .look = {.appearFrames = 36,
                                    .openFrames = 36,
                                    .raise = 0,
                                    .prizeScale = 1,
                                    .labelHeight = 0.7,
                                    .labelScale = 0.4,
                                    .fadeDelay = 2.0 / 3},
                           .order = {.bands = {{{"s"}, 20}}, .firstScreenDrop = 10},
                           .innerSides = true}};
    BiggerSymbols bigger{*this, {"s"}};
    SymbolEffects effects{*this,
                          {.wild = {{.pattern = "wild/%d.png", .pause = 3, .above = Copy::Big, .below = Copy::Big}},
                           .resetsPause = true}};
    Ref<Sprite> leftWild, rightWild;
    // Lets the check on the side widgets run after the first spin's pulse alone.
    bool pulsedOnce_ = false;
};

const RegisterTheme<ThemeDavaZuviva> registered{kThemeId};

}
