/*
 * Sets up a slot machine of five reels, three rows and 99 lines on top of ThemeModel7. The init
 * method fills the inherited settings around the base call, setControl adds the floor and the
 * frame to the spin layer, and runWildAction and animateItem play the spine animations of wilds
 * and feature symbols. A FillerFilter member restricts where special symbols may appear as
 * fillers.
 */
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/PickBonusLines.h"
#include "Themes_free/features/ThemeArt.h"

namespace casino::rador_edizi {

// The sleigh's bonus game registers under the same number, which is what pairs the two, so both
// constants have to change together.
constexpr int kThemeId = 40003;

/// The 99-line machine whose three bonus symbols open the sleigh's gift game. Scatters count on the middle reels only.
class ThemeRadorEdizi final : public ThemeModel7 {
    // animateItem reports this as the running time of a feature symbol, so it has to follow the
    // animation3 clips if they are retimed.
    static constexpr double kFeatureSeconds = 2.9;
    static constexpr int kFrameZ = SpinLayer::kEffectsZ + 1;

    // The settings above the base call are in place when it runs. Those below it have the last
    // word over anything the base assigns, so a line moved across the call may lose its effect.
    void init() override {
        up_pic = specials_pic = {"s", "b"};
        big_pic = {"w", 0};
        // Symbol 0 is a big one, so it never stands in as a random plain symbol.
        fillsUnclassed = true;
        specials_rate = {{"b", 50}, {"s", 50}};
        // Each colSet has one entry per reel, and a 0 leaves that reel out of the count. Scatters
        // on reels 1, 2 and 3 therefore count as two, short of minCnt, while bonus symbols on the
        // same reels count as three.
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {0, 1, 1, 1, 0}}},
                             {"b", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
        blinksWinners = true;
        animatesWilds = false;
        blinkScaleY = 1;
        specialPicFileList = {"scatter/scatter.png",
                              "scatter/scatter2.png",
                              "scatter/scatter3.png",
                              "scatter/scatter4.png",
                              "bonus/bonus.png",
                              "bonus/bonus2.png",
                              "bonus/bonus3.png",
                              "bonus/bonus4.png",
                              "bonus/bonus5.png",
                              "bonus/bonus6.png",
                              "wild/wild.png",
                              "wild/wild2.png",
                              "bonus_game/effect_1/elk.png",
                              "bonus_game/effect_1/xiaoluchaifen.png",
                              "bonus_game/effect_1/xiaoluchaifen5.png",
                              "bonus_game/effect_2/skeleton.png",
                              "bonus_game/res/scene_1.png",
                              "bonus_game/res/scene_2.png",
                              "bonus_game/res/scene_5.png",
                              "bonus_game/res/stage2_tip1.png",
                              "bonus_game/res/stage3_tip1.png",
                              "bonus_game/res/stage1_tip1.png",
                              "bonus_game/res/ziti06.png",
                              "bonus_game/res/ziti05.png",
                              "bonus_game/res/ziti04.png",
                              "bonus_game/res/ziti03.png",
                              "bonus_game/res/ziti02.png",
                              "bonus_game/res/ziti01.png"};
        // The line count and the line table describe the same lines and have to agree. The five
        // columns here also fix the length of the colSet lists above.
        ThemeModel7::init({.id = kThemeId,
                           .count = 9,
                           .lines = 99,
                           .grid = {.col = 5, .row = 3},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s", "b"},
                           .lineTable = pickBonusLines(),
                           .paytablePages = 4});
        isNewBonusGame = true;
        roundLightIndex = 8;
        duration = 0.07;
        stopInterval = 0;
        reelStopDur = 0.04;
        openNewScatterEffect();
    }

    void initCellSize() override {
        // The base goes first so that the two scales below replace its values: about 0.864 in
        // height and 0.892 in width.
        ThemeModel7::initCellSize();
        winCellScaleY = 98.0 / 110 * 0.97;
        winCellScaleX = 109.0 / 110 * 0.9;
    }

    void setControl(ThemeControl& control) override {
        ThemeModel7::setControl(control);
        // A child is placed relative to its parent, so the layer's own position is taken off the
        // screen point. The negative z puts the floor behind the layer's symbols, while kFrameZ
        // lifts the frame above the effects.
        spinLayer->add<Sprite>({.position = onScreen({400, 225}) - spinLayer->position(), .scale = kArtScale, .z = -1},
                               getPic("theme_frame/floor1.png"));
        addScreenLayout(*this, spinLayer, "theme_frame/MainScene", kFrameZ);
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel7::runWildAction(pos, show);
        // The base action runs in every case, but the looping animation is left out when the show
        // is skipped or is already cycling through the wins.
        if (show.stage == WinStage::Skip || show.cycling) return;
        addSpineAnimation(addAnimateNode(retCell(pos)), {.path = getPic("wild/spine"),
                                                         .animation = "animation3",
                                                         .scale = cellSpriteScale,
                                                         .keep = true,
                                                         .loop = true});
    }

    // Without play nothing is drawn and the time is 0, so there is nothing to wait for. Any kind
    // other than b takes the scatter's animation.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (!play) return 0;
        const std::string folder = kind == "b" ? "bonus" : "scatter";
        addSpineAnimation(
            addAnimateNode(retCell(pos)),
            {.path = getPic(folder + "/spine"), .animation = "animation3", .scale = cellSpriteScale, .keep = true});
        return kFeatureSeconds;
    }

    // The first rule bars wilds and scatters from reels 1 and 5, the outer reels that the
    // scatter's colSet also leaves out. The second holds for the first screen only and limits
    // scatters and bonus symbols to once per reel.
    FillerFilter filter{*this,
                        {{.keys = {"w", "s"}, .barredReels = {1, 5}},
                         {.keys = {"s", "b"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
};

const RegisterTheme<ThemeRadorEdizi> registered{kThemeId};

}
