/*
 * Runs a scatter-pick slot machine and adds two shows of its own. When a spin reaches the step
 * defined in init, the reels to turn wild are passed to wildAirshipShow, which flies a ship down,
 * has throwBeams draw the beams and then turns the reel wild, on timers counted from the same
 * moment. Separately, a sped-up last reel brings in a waiting figure, and the stop of that reel
 * sends it away. The figure is held in animationDog between those two calls.
 */
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Themes_free/features/ScatterPickRows.h"
#include "UI/common/Display.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"

namespace casino::zoduv_izev {

constexpr int kThemeId = 10079;

/// The scatter pick whose wild reels are made by airships that come down beside the reels and throw beams onto them.
/// A figure beside reel 5 waits with the player for a third scatter.
class ThemeZoduvIzev final : public Theme {
    static constexpr std::string_view kWildReelStep = "theme_farm_ship_reel";
    // Seconds from the start of one ship's show. The ship is down at 0.7, the beams come at 1.325
    // and the reel turns wild 0.25 later. The climb runs from 1.6917 to 2.6917, which leaves 0.1
    // before the ship is removed at 2.7917.
    static constexpr double kShipStagger = 1.8, kShipDown = 0.7, kBeamsAt = 1.325, kWildAt = 1.575,
                            kShipBackAt = 1.6917, kShipBack = 1, kShipLife = 2.7917;
    static constexpr double kShipSide = 100, kShipHeight = 300;
    static constexpr Vec2 kBeamAnchor{0.47, 0.76};
    static constexpr double kStopGap = 1, kSpedUpStop = 2, kWildPause = 3;
    // The figure enters at 470, waits at 370 and leaves upwards to 550.
    static constexpr int kFigureLow = 370, kFigureStart = 470, kFigureHigh = 550;

    void init() override {
        isShowWinNotify = isShowFSWinEffect = true;
        notifyResIndex = 2;
        frameAnimate = {{"wild/%d.png", 36},          {"scatter/appear/%d.png", 12},    {"scatter/loop/%d.png", 36},
                        {"scatter/click/%d.png", 21}, {"wild_line/flyItem/%d.png", 25}, {"wild_line/light/%d.png", 9}};
        Theme::init(board.setUp(kThemeId));
        theLineFile = getPic("round_light/%d.png");
        theLineFrame = 18;
        theLineSecFrame = 18;
        // The ship's life goes along with the stagger, so kShipLife has to be kept in step when
        // the flight times change.
        defineStep(kWildReelStep, [this](Value& rets) {
            sendWildReels(*this, rets, kShipStagger, kShipLife, call([this](int reel) { wildAirshipShow(reel); }));
        });
        preLoadResAsync();
    }

    // Each reel a second after the one before; a sped-up last reel two.
    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool) override {
        return speedUp && reel == col ? kSpedUpStop : kStopGap;
    }

    void showFastSpeed(int reel) override {
        // The figure comes for the last reel alone; another reel that speeds up gets just the
        // base's effect.
        if (reel == col) showAnimationDog();
        Theme::showFastSpeed(reel);
    }

    void onReelStop(int reel) override {
        Theme::onReelStop(reel);
        // The figure is there only if the last reel was sped up, and dismissAnimationDog uses it
        // without a check, so this test has to stay.
        if (reel == col && animationDog) dismissAnimationDog();
    }

    // An opacity blink: the reset before the next spin restores it, where a hidden cell would stay hidden.
    ItemAnimation getItemAnimate(Symbol, CellPos, const WinShow&) override { return getItemAnimate_3_adjust(); }

    void wildAirshipShow(int reel) {
        const Sprite& back = *spinLayer->reelBack[reel];
        // The ship takes its landing height from this point, 98% of the way up the reel; its x
        // comes from the screen edge instead.
        const Vec2 target = back.toWorld({back.size().width / 2, back.size().height * 0.98});
        // Reels 1 and 2 are served from the right edge and the others from the left, so the ship
        // stays clear of the reel it works on. The right-hand ship is mirrored to face inwards.
        const bool fromRight = reel <= 2;
        const Vec2 start{fromRight ? quor::winSize().width - kShipSide : kShipSide, target.y + kShipHeight};
        const auto ship = quor::scene()->add<Sprite>({.position = start}, getPic("wild_line/flyItem/1.png"));
        if (fromRight) ship->setScaleX(-1);
        ship->run(act::sequence(act::moveTo(kShipDown, {start.x, target.y}),
                                Display::frames(getPic("wild_line/flyItem/%d.png"), 25, 24)));
        // Runs beside the sequence above, so its delay has to cover the descent: a climb that
        // began before 0.7 would have two moves pulling at the same position.
        ship->run(act::sequence(act::delay(kShipBackAt), act::moveTo(kShipBack, start),
                                act::delay(kShipLife - kShipBackAt - kShipBack), act::removeSelf()));
        after(kBeamsAt, [this, reel] { throwBeams(reel); });
        after(kWildAt, [this, reel] { turnReelWild(*this, reel, true); });
    }

    // Level with the top edge of each row, on the reel's middle line.
    void throwBeams(int reel) {
        playMusic("w2");
        for (int row : range(1, this->row)) {
            // Row 1 gives 1.5, half a cell past the row's centre. The beams hang on the scene, so
            // the position is turned from the spin layer's coordinates into the world's.
            const Vec2 edge = getCellPos(row + 0.5, reel);
            addFrameAnimation(
                quor::scene(),
                {.pattern = getPic("wild_line/light/%d.png"), .count = 9, .position = spinLayer->toWorld(edge)})
                .node->setAnchor(kBeamAnchor);
        }
    }

    void showAnimationDog() {
        const double x = quor::winSize().width - kShipSide;
        animationDog = addFrameAnimation(quor::scene(), {.pattern = getPic("wild_line/exciting/%d.png"),
                                                         .count = 17,
                                                         .fps = 72,
                                                         .position = Vec2{x, kFigureStart},
                                                         .end = FrameEnd::Loop})
                           .node;
        animationDog->setScaleX(-1);
        animationDog->run(act::moveTo(0.2, {x, kFigureLow}));
    }

    // It cheers at a third scatter and sulks without one.
    void dismissAnimationDog() {
        // Emptying the member first means a later stop finds no figure to dismiss, while the local
        // reference keeps the sprite for its exit.
        const Ref<Sprite> leaving = std::exchange(animationDog, {});
        const Vec2 top{leaving->x(), kFigureHigh};
        // Looks at the last reel's result alone: the figure was waiting for that reel.
        const bool cheers = retColumn(col).contains("s");
        if (cheers) {
            leaving->run(act::sequence(act::delay(0.5), act::moveTo(0.5, top), act::removeSelf()));
            return;
        }
        // Ends the waiting loop and a slide that may still be running, so that neither works
        // against the sulking frames and the exit.
        leaving->stopAllActions();
        leaving->setPicture(getPic("wild_line/frustrating/1.png"));
        leaving->run(act::sequence(Display::frames(getPic("wild_line/frustrating/%d.png"), 16, 12),
                                   act::moveTo(0.5, top), act::removeSelf()));
    }

    ScatterPickRows board{*this,
                          {.frameOffset = {0, 36},
                           .look = {.appearFrames = 36,
                                    .openFrames = 36,
                                    .raise = 0,
                                    .prizeScale = 1,
                                    .labelHeight = 0.7,
                                    .labelScale = 0.4,
                                    .fadeDelay = 2.0 / 3},
                           .tall = {},
                           .order = {.firstScreenDrop = 10}}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .pause = kWildPause, .above = Copy::Big, .below = Copy::Big}},
         .resetsPause = true}};
    FreeSpinLook look{*this, {.swapsSides = true, .swapsSeparators = true}};
    /// The figure beside reel 5 while it is waited for.
    Ref<Sprite> animationDog;
};

const RegisterTheme<ThemeZoduvIzev> registered{kThemeId};

}
