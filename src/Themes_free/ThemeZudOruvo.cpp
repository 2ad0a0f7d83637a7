/*
 * Runs a five-reel, 25-line machine with its own wild and scatter animations, a background for
 * free spins and a full-screen show of the win multiple. The base model drives it: init fills in
 * the settings, setControl builds the frame, and only then can showbg switch between the two
 * backgrounds. At spin stop short wild lines are renamed, and runWildAction later picks its
 * animation by that name. The multiple's show ends by handing the spin on, whether or not there
 * was something to show.
 */
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/MultiplierShow.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Effects.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"

#include <fmt/core.h>

namespace casino::zud_oruvo {

constexpr int kThemeId = 30027;
constexpr double kFeaturePause = 2.9;
constexpr double kBlinksOutlastReels = 0.2;
// One above the effects, so the frame is drawn over what sits at that height in the spin layer.
constexpr int kFrameZ = SpinLayer::kEffectsZ + 1;

/// The server's win multiple over the whole screen: a burst, then the multiple's picture that swells away. The screen
/// takes no touch until it has gone, though the spin goes on a little before that.
class MultipleBurst final : public MultiplierShow {
    using MultiplierShow::MultiplierShow;

    // Seconds from the start of the show; the figure appears at about 0.222.
    static constexpr double kBurstAt = 0.1, kMaskAt = 0.15, kMaskFade = 0.2, kFigureAt = 2.0 / 9;
    // The figure starts to leave at 1.722 and is gone at 1.972. The spin is handed on at 1.922,
    // and the holder goes at 3.222.
    static constexpr double kFigureHeld = 1.5, kFigureLeaves = 0.25, kLasts = kFigureAt + 3, kHandsOnEarly = 1.3;
    static constexpr int kMaskOpacity = 170;

    void show(int multiple) override {
        // With no multiple to show, the spin still has to be handed on, or it would wait here.
        if (multiple <= 0) return theme.handOn(0);
        const Ref<Node> holder = quor::scene()->add<Node>({.z = kOverEverything, .name = "winMultiple"});
        const Ref<ColorLayer> mask = quor::addMaskLayer(holder, 0, 0);
        // The mask leaves with the figure.
        mask->run(act::sequence(act::delay(kMaskAt), act::fadeTo(kMaskFade, kMaskOpacity),
                                act::delay(kFigureAt + kFigureHeld - kMaskAt - kMaskFade),
                                act::fadeOut(kFigureLeaves)));
        const Vec2 centre = quor::layoutCenter();
        holder->after(kBurstAt, [this, holder, centre] {
            addSpineAnimation(
                holder,
                {.path = theme.getPic("effect_multiple/effect_1/spine"), .position = centre, .z = 1, .scale = 0.3333});
            theme.playMusic("w2");
        });
        // The picture is chosen by number: a multiple of 5 loads "effect_multiple/x5.png", so a
        // picture is needed for each multiple the server can send.
        holder->after(kFigureAt, [this, holder, centre, multiple] {
            const Ref<Sprite> figure = holder->add<Sprite>(
                {.position = centre, .scale = 1.5}, theme.getPic(fmt::format("effect_multiple/x{}.png", multiple)));
            figure->run(act::sequence(act::delay(kFigureHeld),
                                      act::spawn(act::fadeOut(kFigureLeaves), act::scaleTo(kFigureLeaves, 4)),
                                      act::removeSelf()));
        });
        // The mask is a child of the holder and goes with it; it has been invisible since 1.972
        // but is still there until now.
        holder->run(act::sequence(act::delay(kLasts), act::removeSelf()));
        theme.handOn(kLasts - kHandsOnEarly);
    }

    static constexpr int kOverEverything = 1000;
};

/// Twenty-five lines on 5 x 3 whose scatters land on the first three reels and blink while three can still be had,
/// and whose wins may be multiplied by the server.
class ThemeZudOruvo final : public ThemeModel7 {
    void init() override {
        up_pic = specials_pic = {"s"};
        big_pic = {"w"};
        specials_rate = {{"s", 50}};
        // Three scatters are needed and just the first three reels count, which agrees with the
        // reels barred in filter.
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 0, 0}}}};
        theme_musics_add = {};
        specialPicFileList = {"scatter/scatter.png", "scatter/scatter2.png", "scatter/scatter3.png", "wild/wild.png"};
        for (int page = 2; page <= 8; ++page)
            specialPicFileList.push_back(fmt::format("wild/wild{}.png", page));
        specialPicFileList.emplace_back("effect_multiple/effect_1/skeleton.png");
        for (int page = 2; page <= 5; ++page)
            specialPicFileList.push_back(fmt::format("effect_multiple/effect_1/skeleton{}.png", page));
        blinksWinners = true;
        animatesWilds = false;
        blinkScaleY = 1;
        framePictures = {{.file = "theme_frame/floor.png", .onScreen = {400, 225}, .layer = FrameLayer::BehindReels}};
        ThemeModel7::init({.id = kThemeId,
                           .count = 11,
                           .lines = 25,
                           .grid = {.col = 5, .row = 3},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s"}});
        // Set after the base's init, so these values stand whatever that call gave the fields.
        roundLightIndex = 7;
        duration = 0.07;
        stopInterval = 0;
        reelStopDur = 0.04;
        openNewScatterEffect();
        // The blinks that can still bring the feature stay lit a moment after the last reel has stopped.
        blinksOutlastLastReel = kBlinksOutlastReels;
    }

    void setControl(ThemeControl& control) override {
        ThemeModel7::setControl(control);
        // The frame hangs on the spin layer, so the base's setControl goes first; showbg needs the
        // frame in turn.
        frame_ = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", kFrameZ);
        showbg(1);
    }

    // 1 shows the normal background and 2 the one for free spins; another value would hide both.
    void showbg(int look) {
        frame_->descendant("bg")->setVisible(look == 1);
        frame_->descendant("fs_bg")->setVisible(look == 2);
    }

    void enterFreeSpin() override {
        // The flag limits the switch to the first call of a round of free spins; hideFreeSpinNode
        // clears it for the next round.
        if (!isEnteredFree) {
            isEnteredFree = true;
            showbg(2);
        }
        ThemeModel7::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        isEnteredFree = false;
        showbg(1);
        ThemeModel7::hideFreeSpinNode();
    }

    // A line of fewer than five wilds plays the wild's short animation.
    void onSpinStop(Value& rets) override {
        ThemeModel7::onSpinStop(rets);
        // A line of four "w" becomes "wd", while one of five keeps "w". The new name matters in
        // runWildAction.
        for (Value line : rets["win_lines"])
            if (line["symbol"].asText() == "w" && line["count"].asInt() < 5) line.set("symbol", "wd");
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel7::runWildAction(pos, show);
        // The short animations belong to the Skip stage: "w" there means five wilds and gets
        // "animation1n", while "wd" or another symbol gets "animation1d".
        const std::string animation = show.stage != WinStage::Skip ? "animation3d"
                                      : show.symbol == "w"         ? "animation1n"
                                                                   : "animation1d";
        addSpineAnimation(addAnimateNode(retCell(pos)),
                          {.path = getPic("wild/spine"), .animation = animation, .scale = cellSpriteScale});
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (kind != "s") return ThemeModel7::animateItem(kind, pos, play);
        // Without play there is nothing to wait for, so the answer is 0 and no clip is added.
        if (!play) return 0;
        addSpineAnimation(
            addAnimateNode(retCell(pos)),
            {.path = getPic("scatter/spine"), .animation = "animation3", .scale = cellSpriteScale, .keep = true});
        return kFeaturePause;
    }

    bool isEnteredFree = false;
    Ref<Node> frame_;

    // Governs filler symbols: no scatter on reels 4 and 5, where it could not count, and at most
    // one on a reel of the first screen.
    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {4, 5}},
                         {.keys = {"s"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
    MultipleBurst multiple{*this, {}};
};

const RegisterTheme<ThemeZudOruvo> registered{kThemeId};

}
