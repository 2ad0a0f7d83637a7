/*
 * Turns a machine's Family record into a running slot theme with a super-mode lever. init copies
 * the record into the base's fields, lets the machine adjust them through settings, runs the
 * base's init, and then gives the lever two callbacks that lead to the machine's own art and show.
 * The layout, control and cell-size hooks choose between variants by flags in the same record. The
 * lights of super mode are built once by addSuperLights, collected in superLights and faded
 * together by fadeSuperLights, while playClipShow and addShowShade stage the show that comes
 * before the mode.
 */
#include "Themes_free/Doverad/DoveradFamily.h"

#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Themes_free/features/ThemeArt.h"
#include "Themes_free/features/TwoWayWins.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/layout/Clip.h"

#include <fmt/core.h>

#include <array>

namespace casino::doverad {

namespace {

constexpr int kShadeOpacity = 200;
constexpr double kShadeFade = 0.3;
constexpr int kFloorZ = -1;
constexpr double kTipScale = 0.5;
constexpr int kTipZ = 20;

}

std::vector<ImageSeries> DoveradFamily::leverFrames() {
    return {{"effect_wild_tip/%d.png", 24},
            {"theme_frame/effect_light/%d.png", 18},
            {"theme_frame/swith_effect/%d.png", 18}};
}

// The numbered pages start at 2, so the scatter's list begins scatter/scatter.png, then
// scatter/scatter2.png. No page is asked for under the number 1.
std::vector<std::string> DoveradFamily::leverPictures() {
    // The textures of the show's clip, the scatter's and the wild's: a first page, then numbered ones.
    constexpr std::array<std::pair<std::string_view, int>, 3> kSheets{
        {{"effect_on/power", 13}, {"scatter/scatter", 6}, {"wild/wild", 6}}};
    std::vector<std::string> pictures;
    for (const auto& [name, pages] : kSheets) {
        pictures.push_back(fmt::format("{}.png", name));
        for (int page : range(2, pages))
            pictures.push_back(fmt::format("{}{}.png", name, page));
    }
    return pictures;
}

void DoveradFamily::init() {
    up_pic = specials_pic = {"s"};
    big_pic = {"w"};
    // An absent rate leaves specials_rate as it was, which is different from writing a rate of
    // zero.
    if (family_.scatterRate) specials_rate = {{"s", *family_.scatterRate}};
    specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
    theme_musics_add = {"n3_f", "n3_n", "w2", "w3", "w4"};
    isShowWinNotify = true;
    notifyResIndex = 2;
    showsFastSpeed = blinksWinners = true;
    blinksScatters = false;
    frameAnimate = family_.frames;
    specialPicFileList = family_.pictures;
    // Placed after the shared defaults, so a machine can replace them, and before the base's init,
    // so that init already sees the machine's values. The round light, duration and stopInterval
    // are assigned further down and would overwrite whatever settings gave them.
    settings();
    ThemeModel7::init({.id = family_.id,
                       .count = kSymbols,
                       .lines = kLines,
                       .grid = family_.grid,
                       .frameOffset = family_.frameOffset,
                       .specialKeys = {"w", "s"}});
    // A machine with its own frames clears the shared index and names its own picture pattern and
    // frame counts. Otherwise the index alone is set and theLineFile stays as it was.
    if (family_.ownRoundLight) {
        roundLightIndex.reset();
        theLineFile = getPic("round_light/%d.png");
        theLineFrame = 18;
        theLineSecFrame = 18;
    } else {
        roundLightIndex = 8;
    }
    duration = family_.duration;
    stopInterval = family_.stopInterval;
    // When the record holds no value, the reel-stop time already in the field is kept.
    if (family_.reelStopDur) reelStopDur = family_.reelStopDur;
    // Both callbacks go through virtual methods, so the lever reaches the machine's own art and
    // show without knowing its type.
    lever.look = call([this](bool on, double fade) { showSuperArt(on, fade); });
    lever.bigEffect = call([this] { return playBigEffect(); });
    openNewScatterEffect();
}

// The base works out the scales first and this corrects them. With fitsEffects off the six scales
// become 1 and winCellShrink has no effect. With it on, the win-cell scales alone are multiplied:
// a shrink of 0.95 turns 1.2 into 1.14.
void DoveradFamily::initCellSize() {
    ThemeModel7::initCellSize();
    if (!family_.fitsEffects) {
        speedUpScaleX = speedUpScaleY = notifyScaleX = notifyScaleY = winCellScaleX = winCellScaleY = 1;
        return;
    }
    winCellScaleX *= family_.winCellShrink;
    winCellScaleY *= family_.winCellShrink;
}

void DoveradFamily::initLayout() {
    if (family_.sidesInReels)
        initLayout_fc();
    else
        ThemeModel7::initLayout();
}

// Tests the same flag as initLayout, so a machine gets its layout and its control set-up from the
// same pair of methods. Changing the test in one place means changing it in both.
void DoveradFamily::setControl(ThemeControl& control) {
    if (family_.sidesInReels)
        setControl_fc(control);
    else
        ThemeModel7::setControl(control);
}

// A cell requested as a scatter is created with a normal key for its column instead. Other keys
// pass through unchanged.
Owned<ReelCell> DoveradFamily::createCellSprite(Symbol key, const CellSlot& slot) {
    return ThemeModel7::createCellSprite(key == "s" ? getNormalKey(slot.col) : key, slot);
}

// The sides are merged in place before the base reads the reply, so the base works on the merged
// wins.
void DoveradFamily::adjustRecData(Value& rets) {
    mergeWinSides(rets);
    ThemeModel7::adjustRecData(rets);
}

double DoveradFamily::drawAllWinItemsNotifyShell(const Cells&, const Sweep& sweep) {
    return sweepBothWays(*this, sweep);
}

// The clip hangs on the shared animate node rather than on the cell, hence the explicit cell
// position. It loops and is kept, so it does not end by itself after one pass.
void DoveradFamily::runWildAction(CellPos pos, const WinShow& show) {
    if (show.stage == WinStage::Skip) return;
    addSpineAnimation(animateNode(), {.path = getPic("wild/spine"),
                                      .animation = "animation3",
                                      .position = getCellPos(pos),
                                      .scale = kArt,
                                      .keep = true,
                                      .loop = true});
}

// With play off nothing is created and the length is 0. Otherwise the answer is the fixed
// kScatterSeconds, whatever the clip's real length, so new art of another length needs that
// constant changed too. Any kind other than "b" gets the scatter's clip.
std::optional<double> DoveradFamily::animateItem(Symbol kind, CellPos pos, bool play) {
    if (!play) return 0;
    addSpineAnimation(addAnimateNode(retCell(pos)), {.path = getPic(kind == "b" ? "bonus/spine" : "scatter/spine"),
                                                     .animation = "animation3",
                                                     .scale = kArt,
                                                     .keep = true});
    return kScatterSeconds;
}

void DoveradFamily::enterFreeSpin() {
    showFreeBack();
    ThemeModel7::enterFreeSpin();
}

void DoveradFamily::hideFreeSpinNode() {
    hideFreeBack();
    ThemeModel7::hideFreeSpinNode();
}

// The shade reaches its opacity after 0.3 s, holds until fadeOutAt, fades for another 0.3 s and
// removes itself. For 35/12 s the hold lasts about 2.62 s and the node is gone at about 3.22 s.
// fadeOutAt has to be at least kShadeFade, or the hold would be negative.
Ref<Node> DoveradFamily::addShowShade(double fadeOutAt, bool shiftsLeft) {
    const Vec2 at{shiftsLeft ? -quor::winFixX() : 0, 0};
    const auto shade = quor::scene()->add<ColorLayer>({.position = at, .z = kShowZ}, Color{0, 0, 0, 255});
    shade->setOpacity(0);
    shade->run(act::sequence(act::fadeTo(kShadeFade, kShadeOpacity), act::delay(fadeOutAt - kShadeFade),
                             act::fadeOut(kShadeFade), act::removeSelf()));
    return shade;
}

// Needs spinLayer and the lever's frame node to exist, the latter with descendants named
// back_left_effect and back_right_effect. The tips are given in the same design coordinates as the
// {400, 225} centre and pass through onScreen.
void DoveradFamily::addSuperLights(Vec2 leftTip, Vec2 rightTip) {
    // The floor paints the reels' window, so it goes where the lever has moved them.
    const Vec2 middle = onScreen({400, 225}) + SuperLever::reelsShift() - spinLayer->position();
    // The plain floor is not put in superLights, so it stays in view when super mode fades out.
    spinLayer->add<Sprite>({.position = middle, .scale = kArtScale, .z = kFloorZ}, getPic("theme_frame/floor01.png"));
    superLights.emplace_back(spinLayer->add<Sprite>({.position = middle, .scale = kArtScale, .z = kFloorZ},
                                                    getPic("theme_frame/floor02.png")));
    for (const char* name : {"back_left_effect", "back_right_effect"}) {
        const auto back = lever.frameNode->descendant<Sprite>(name);
        playSelfFrameAnimation(*back, {.pattern = getPic("theme_frame/effect_light/%d.png"),
                                       .count = 18,
                                       .end = FrameEnd::Loop,
                                       .blend = Blend::Additive});
        superLights.emplace_back(back);
    }
    const auto tip = [&](Vec2 point) {
        auto sprite = addFrameAnimation(*this, {.pattern = getPic("effect_tip/%d.png"),
                                                .count = 19,
                                                .fps = 18,
                                                .position = onScreen(point),
                                                .end = FrameEnd::Loop,
                                                .blend = Blend::Additive})
                          .node;
        sprite->setScale(kTipScale);
        // Over the frame's top edge.
        sprite->setZOrder(kTipZ);
        superLights.emplace_back(sprite);
        return sprite;
    };
    effectTip1 = tip(leftTip);
    effectTip2 = tip(rightTip);
    // The lights start transparent with their animations already looping, so switching super mode
    // on is just a fade.
    for (const Ref<Node>& light : superLights)
        light->setOpacity(0);
}

void DoveradFamily::fadeSuperLights(bool on, double fade) {
    for (const Ref<Node>& light : superLights)
        if (light) light->run(on ? act::fadeIn(fade) : act::fadeOut(fade));
}

// At 35/12, about 2.92 s, the shade starts to fade while the clip shrinks to half and fades over
// 0.3 s. The returned length is the lever's own constant and does not follow from these timings,
// so changing them does not change when the lever goes on.
double DoveradFamily::playClipShow() {
    constexpr double kShrinkAt = 35.0 / 12, kShrinkScale = 0.5, kFade = 0.3;
    playMusic("w3");
    addShowShade(kShrinkAt);
    const auto clip = addSpineAnimation(quor::scene(), {.path = getPic("effect_on/spine"),
                                                        .animation = "animation3",
                                                        .position = onScreen({400, 225}),
                                                        .z = kShowZ + 1,
                                                        .keep = true});
    clip->run(act::sequence(act::delay(kShrinkAt), act::spawn(act::scaleTo(kFade, kShrinkScale), act::fadeOut(kFade)),
                            act::removeSelf()));
    return SuperLever::kShowSeconds;
}

}
