/*
 * Runs a five-reel, four-row, fifty-line machine on ThemeModel7 and adds its own wild and scatter
 * animations. The respin member is consulted while the machine runs: playMusic asks it which sound
 * to play for a requested name, and runWildAction asks it for the multiplier of a cell. The wild's
 * layout loops on the shared animation node, while the scatter's clip and the landing effect
 * remove themselves after a set time.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/ReelRespin.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/layout/Layout.h"

#include <fmt/core.h>

namespace casino::egypt {

constexpr int kThemeId = 11;

/// The respin machine on the seventh model: the server respins reels, and a multiplied wild of the middle reel shows
/// its multiplier inside its own win layout.
class ThemeEgypt final : public ThemeModel7 {
    static constexpr int kLayoutFrames = 110;
    static constexpr double kLayoutSpeed = 2.0 / 3;
    static constexpr Vec2 kScatterOrigin{-57, -41.5};
    static constexpr double kNotifyScale = 1.2, kNotifyStep = 0.2;

    void init() override {
        up_pic = specials_pic = {"s", "b"};
        big_pic = {"w"};
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
        showsFastSpeed = oneScatterAReelAtFirst = blinksWinners = true;
        animatesWilds = false;
        ThemeModel7::init({.id = kThemeId, .count = 10, .lines = 50, .grid = kGrid, .specialKeys = {"w", "s"}});
        // Assigned after the model's init, so these timings hold whatever values the model put
        // there.
        duration = 0.055;
        stopInterval = 0.05;
        roundLightIndex.reset();
        openNewScatterEffect();
    }

    // The cells are the family's, and the effects keep the size that they were drawn for.
    void initCellSize() override {
        // The base call comes first so that the ones below are the last values written to the six
        // scales.
        ThemeModel7::initCellSize();
        speedUpScaleX = speedUpScaleY = notifyScaleX = notifyScaleY = winCellScaleX = winCellScaleY = 1;
    }

    void playMusic(std::string_view name, bool once, bool loop) override {
        ThemeModel7::playMusic(respin.soundFor(name), once, loop);
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel7::runWildAction(pos, show);
        // On a skipped show the base call above has still run, but no looping layout is added.
        if (show.stage == WinStage::Skip) return;
        const LayoutAnimation animation{.file = getPic("wild/wildAnimate.csb"),
                                        .position = getCellPos(pos.row - 0.5, pos.col - 0.5),
                                        .lastFrame = kLayoutFrames,
                                        .speed = kLayoutSpeed,
                                        .keep = true,
                                        .loop = true};
        Layout& layout = *addLayoutAnimation(animateNode(), animation).node;
        const Ref<Sprite> figure = layout.descendant<Sprite>("01x2");
        // One layout serves plain and multiplied wilds alike: a multiplier of 3 loads
        // wild/01x3.png into the figure, and a cell without one hides the figure.
        if (const auto multiple = respin.multipleAt(pos))
            figure->setPicture(getPic(fmt::format("wild/01x{}.png", *multiple)));
        else
            figure->setVisible(false);
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (!play || kind != "s") return std::nullopt;
        const Ref<ReelCell> cell = retCell(pos);
        const Ref<Node> clip = cell->add<Node>({.name = "scatterClip"});
        const Ref<Sprite> stencil = clip->add<Sprite>(getPic("i_s_1.png"));
        // Hidden as a picture of its own, since it is there to be the layout's stencil.
        stencil->setVisible(false);
        const LayoutAnimation layout{.file = getPic("scatter/scatterAnimate.csb"),
                                     .position = kScatterOrigin,
                                     .lastFrame = kLayoutFrames,
                                     .speed = kLayoutSpeed,
                                     .stencil = stencil};
        const double seconds = addLayoutAnimation(clip, layout).duration;
        // The symbol vanishes at once and returns after the same number of seconds at which the
        // clip removes itself, so the two changes meet. If one delay is altered, the cell shows
        // either both or neither for a while.
        cell->sprite->run(act::sequence(act::fadeOut(0), act::delay(seconds), act::fadeIn(0)));
        clip->run(act::sequence(act::delay(seconds), act::removeSelf()));
        return seconds;
    }

    HideSelf playTheItemNotifyEffect(Symbol, CellPos pos, ItemState) override {
        const Ref<Node> node = addAnimateNode(retCell(pos));
        // The border picture is used twice: here as the clipping shape, which cuts the pyramid off
        // as it swells to 1.2, and below as the last child, which draws the border over the
        // pyramid.
        const auto clip = node->add<ClipStencil>(create<Sprite>(getPic("scatter/biankuang1.png")));
        const auto pyramid = clip->add<Sprite>(getPic("scatter/jinzita.png"));
        clip->add<Sprite>(getPic("scatter/biankuang1.png"));
        const Action swell = act::sequence(act::scaleTo(kNotifyStep, kNotifyScale), act::scaleTo(kNotifyStep, 1));
        pyramid->run(act::repeat(swell, 2));
        // One swell is two steps of 0.2 seconds and it runs twice, so the clip goes after 4 × 0.2
        // = 0.8 seconds, just as the movement ends. The factor 4 has to follow the repeat count.
        clip->run(act::sequence(act::delay(4 * kNotifyStep), act::removeSelf()));
        return {};
    }

    static constexpr Grid kGrid{.col = 5, .row = 4, .cellw = 114, .cellh = 83};

    FillerFilter filter{*this, {{.keys = {"w"}, .barredReels = {2, 4}}}};
    ReelRespin respin{*this, {.stepTime = std::nullopt, .freeSpinWildSound = true}};
};

const RegisterTheme<ThemeEgypt> registered{kThemeId};

}
