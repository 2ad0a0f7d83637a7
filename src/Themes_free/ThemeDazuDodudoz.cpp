/*
 * Sets up a slot theme on ThemeModel7 mostly through configuration, with its wild and scatter
 * animations played as Spine skeletons. The base class runs the spin; the overrides add the reel
 * frame once the control is set and play the animations when wins or scatters are shown. Two
 * feature members do the rest: filter decides where scatters and wilds may appear among the filler
 * symbols, and fixedWilds pins the wilds in free spins.
 */
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FixedWilds.h"
#include "Themes_free/features/FourRowLines.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Stage.h"
#include "engine/Sprite.h"

namespace casino::dazu_dodudoz {

constexpr int kThemeId = 40014;
// Shared by the cell sprites, the Spine animations and the pinned wilds, so a symbol keeps its
// size when one replaces another.
constexpr double kArt = 0.33;
constexpr double kFeaturePause = 2.9;
constexpr std::string_view kFrame = "theme_frame/bg.png";
constexpr Vec2 kFrameAt = {400, 227};
constexpr double kFrameHeight = 0.99;
// One above the columns, which puts the frame over the reels.
constexpr int kFrameZ = SpinLayer::kColumnsZ + 1;

/// Fifty lines on 5 x 4, scatters on the first three reels, and in free spins every wild that lands stays pinned to
/// its cell until the round is collected.
class ThemeDazuDodudoz final : public ThemeModel7 {
    void init() override {
        up_pic = specials_pic = {"s"};
        big_pic = {"w"};
        specials_rate = {{"s", 50}};
        cellSpriteScale = kArt;
        animatesWilds = false;
        blinksWinners = true;
        // Three scatters are needed, and colSet counts reels 1 to 3 alone. The filter's rules for
        // "s" keep to the same reels, so change them together.
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 0, 0}}}};
        specialPicFileList = {"scatter/spine.png", "wild/spine.png", "wild_hint/spine.png"};
        framePictures = {{.file = "theme_frame/floor.png", .onScreen = {399.5, 225}, .layer = FrameLayer::BehindReels}};
        ThemeModel7::init({.id = kThemeId,
                           .count = 10,
                           .lines = 50,
                           .grid = {.col = 5, .row = 4, .cellw = 109, .cellh = 73},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s"},
                           .lineTable = fourRowLines()});
        duration = 0.07;
        stopInterval = 0;
        reelStopDur = 0.04;
        roundLightIndex = 7;
        openNewScatterEffect();
    }

    void setControl(ThemeControl& control) override {
        ThemeModel7::setControl(control);
        initFrameNodeSelf();
    }

    // The frame lies over the reels but under their effects and the pinned wilds.
    void initFrameNodeSelf() {
        // The frame is a child of spinLayer but its place is given for the screen, so the layer's
        // own position is subtracted after the height correction.
        const Vec2 at = kFrameAt + Vec2{0, quor::winFixY()} - spinLayer->position();
        const Ref<Sprite> frame =
            spinLayer->add<Sprite>({.position = at, .scale = kArtScale, .z = kFrameZ, .name = "frame"}, getPic(kFrame));
        // Overrides the uniform scale in height alone, making the frame one percent lower than its
        // width scale would give.
        frame->setScaleY(kArtScale * kFrameHeight);
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel7::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        // In the Forever stage the animation loops and stays; in the other stages that reach this
        // line it plays once and is not kept.
        addSpineAnimation(animateNode(), {.path = getPic("wild/spine"),
                                          .animation = "animation3",
                                          .position = getCellPos(pos),
                                          .scale = kArt,
                                          .keep = show.stage == WinStage::Forever,
                                          .loop = show.stage == WinStage::Forever});
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (kind != "s") return ThemeModel7::animateItem(kind, pos, play);
        // Without play nothing is hidden or started, and the scatter asks for no waiting time.
        if (!play) return 0;
        // The still picture is hidden because the kept animation stands in the same place and
        // would otherwise show it underneath.
        retCell(pos)->sprite->setVisible(false);
        addSpineAnimation(animateNode(), {.path = getPic("scatter/spine"),
                                          .animation = "animation3",
                                          .position = getCellPos(pos),
                                          .scale = kArt,
                                          .keep = true});
        return kFeaturePause;
    }

    // The first screen can show a scatter on reel 1 alone, and so can the strips of free spins;
    // elsewhere reels 1 to 3 may carry them. Wilds are kept off reel 1 throughout.
    FillerFilter filter{
        *this,
        {{.keys = {"s"}, .barredReels = {2, 3, 4, 5}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
         {.keys = {"s"}, .barredReels = {4, 5}},
         {.keys = {"s"}, .barredReels = {2, 3, 4, 5}, .freeSpinsOnly = true},
         {.keys = {"w"}, .barredReels = {1}}}};
    // The server's cells stay as they came under a pinned wild.
    FixedWilds fixedWilds{*this,
                          {.fixing = FixedWilds::Fixing::InStep,
                           .scale = kArt,
                           .appear = {.fade = 0.3},
                           .reelsOverLeft = true,
                           .hint = FixedWilds::Hint{.path = "wild_hint/spine", .scale = kArt},
                           .sound = "w3",
                           .plainBeneath = 0}};
};

const RegisterTheme<ThemeDazuDodudoz> registered{kThemeId};

}
