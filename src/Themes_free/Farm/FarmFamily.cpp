/*
 * Sets up the machine shared by the two farms and plays its winning symbols as Spine clips. init()
 * copies the family's settings into the base's fields, and setControl() then adds the floor and
 * the art over the reels. During a win, numbered symbols and wilds reach loopOnCell, which uses
 * looping_ to start one clip per cell until onSpinStart clears it. Triggered scatters and bonuses
 * take a separate path through animateItem.
 */
#include "Themes_free/Farm/FarmFamily.h"

#include "Model/Theme/Machine.h"
#include "Themes_free/features/ThemeArt.h"
#include "engine/Sprite.h"
#include "engine/layout/Layout.h"

namespace casino {

namespace {

constexpr int kReels = 5, kRows = 3, kCount = 9, kLines = 9;
constexpr Vec2 kFrameCentre{400, 226.5};
constexpr int kFloorZ = -1, kOverReelsZ = 3;
// Symbols 0 to 4 have clips of their own, i_0/s1 to i_4/s5; higher numbers use the base's
// animations.
constexpr int kLastAnimatedSymbol = 4;
constexpr double kTriggerWait = 2.9;

}

// Fields set before ThemeModel7::init are in place while it runs; those set after it stand
// whatever it assigned.
void FarmFamily::init() {
    up_pic = specials_pic = {"s", "b"};
    big_pic = {"w", 0};
    specials_rate = {{"b", 50}, {"s", 50}};
    specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}},
                         {"b", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
    theme_musics_add = family_.sounds;
    bgm = family_.music;
    specialPicFileList = {"i_0/s1.png",
                          "i_1/s2.png",
                          "i_2/s3.png",
                          "i_3/s4.png",
                          "i_4/s5.png",
                          "scatter/scatter.png",
                          "bonus/bonus.png",
                          "wild/wild.png",
                          "bonus_game/res/zhong.png",
                          "bonus_game/res/pic_bg_2.png",
                          "bonus_game/res/pic_bg_3.png"};
    // Appended, so the family's pictures add to the shared list instead of replacing it.
    specialPicFileList.insert(specialPicFileList.end(), family_.pictures.begin(), family_.pictures.end());
    ThemeModel7::init({.id = family_.id,
                       .count = kCount,
                       .lines = kLines,
                       .grid = {.col = kReels, .row = kRows},
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s", "b"},
                       .paytablePages = 3});
    isNewBonusGame = true;
    roundLightIndex = 7;
    duration = 0.07;
    stopInterval = 0;
    reelStopDur = 0.04;
    openNewScatterEffect();
}

// The base goes first because initFrameNodeSelf needs spinLayer. Each call adds the floor and
// frame anew.
void FarmFamily::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

// Children are placed relative to spinLayer, so its position is taken off the screen point: were
// onScreen to give {400, 226.5} with the layer at {0, 20}, the floor would go to {400, 206.5}.
void FarmFamily::initFrameNodeSelf() {
    // The floor and the frame go where the reels stand on the screen: a tablet raises them with the stage.
    const Vec2 floor = onScreen(kFrameCentre) - spinLayer->position();
    spinLayer->add<Sprite>({.position = floor, .scale = kArtScale, .z = kFloorZ}, getPic("theme_frame/floor.png"));
    if (const auto* picture = std::get_if<Picture>(&family_.overReels)) {
        spinLayer->add<Sprite>({.position = floor, .scale = kArtScale, .z = kOverReelsZ}, getPic(picture->file));
        return;
    }
    // With two alternatives, what is not a Picture is a Frame; a third type in the variant would
    // make this std::get throw.
    const auto& frame = std::get<Frame>(family_.overReels);
    const auto layout = spinLayer->add<Layout>(
        {.position = onScreen(frame.origin) - spinLayer->position(), .z = kOverReelsZ}, getPic(frame.file));
    layout->setScale(frame.scale.x, frame.scale.y);
}

// The end becomes two flags: Remove sets neither, Hold only keep, Loop both keep and loop.
void FarmFamily::addCellClip(std::string_view name, CellPos pos, ClipEnd end) {
    addSpineAnimation(animateNode(), {.path = getPic(name),
                                      .animation = "animation3",
                                      .position = getCellPos(pos),
                                      .scale = kArtScale,
                                      .keep = end != ClipEnd::Remove,
                                      .loop = end == ClipEnd::Loop});
}

// Clips are added straight to the animation node, so the answer is empty for them. Text keys also
// get an empty one, as wilds go through runWildAction and triggers through animateItem.
ItemAnimation FarmFamily::getItemAnimate(Symbol key, CellPos pos, const WinShow& show) {
    if (!key.isNumber()) return {};
    const int number = key.number();
    if (number > kLastAnimatedSymbol) return show.cycling ? getSingleItemAnimate() : getItemAnimate_4(key);
    // Symbol 2 plays "i_2/s3". The Skip stage starts nothing and leaves the cell unmarked, so a
    // later stage can still start its clip.
    if (show.stage != WinStage::Skip) loopOnCell(fmt::format("i_{}/s{}", number, number + 1), pos);
    return {};
}

void FarmFamily::runWildAction(CellPos pos, const WinShow& show) {
    if (show.stage != WinStage::Skip) loopOnCell("wild/wild", pos);
}

void FarmFamily::loopOnCell(std::string_view name, CellPos pos) {
    // insert reports true only for a cell not yet in the set, so a second line through it adds no
    // second clip.
    if (looping_.insert(pos).second) addCellClip(name, pos, ClipEnd::Loop);
}

// Without this clearing, a cell that had looped once would never start a clip again.
void FarmFamily::onSpinStart() {
    looping_.clear();
    ThemeModel7::onSpinStart();
}

// Zero means no wait here, both for other kinds and when play is false; the base is not asked.
std::optional<double> FarmFamily::animateItem(Symbol kind, CellPos pos, bool play) {
    if (!play || (kind != "s" && kind != "b")) return 0;
    if (family_.hidesTriggered) hideTheItem(pos);
    addCellClip(kind == "s" ? "scatter/scatter" : "bonus/bonus", pos, ClipEnd::Hold);
    return kTriggerWait;
}

}
