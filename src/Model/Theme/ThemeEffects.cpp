// The effects that need the machine: tracked nodes, copies of big symbols, and the full-reel wild.

#include "Model/Theme/ThemeState.h"

#include "Model/Theme/SpinLayer.h"
#include "UI/common/Display.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/TextureCache.h"

#include <algorithm>

namespace casino {

namespace {

constexpr double kFullReelFps = 12;
constexpr int kExtraItemZ = 10;

std::vector<std::string> wildFrames(const Theme& theme, int first, int last) {
    std::vector<std::string> pictures;
    for (int frame : range(first, last))
        pictures.push_back(theme.getPic(fmt::format("wild/{}.png", frame)));
    return pictures;
}

}

void Theme::clearAnimate() {
    animateNode().removeAllChildren();
    cleanAnimateList();
}

// The node may hang under any parent, so it is listed for `cleanAnimateList` to find.
// `retainAnimateNode` takes it off the list, and it then outlives the next cleaning.
Ref<Node> Theme::addAnimateNode(NodeArg parent, int z) {
    Ref<Node> node = parent->add<Node>({.z = z});
    state_->animatesList.push(node);
    return node;
}

void Theme::retainAnimateNode(const Node& node) {
    state_->animatesList.removeIf([&node](const Ref<Node>& tracked) { return tracked == &node; });
}

void Theme::cleanAnimateList() {
    // The list is emptied before the first removal, so a change to it during the loop cannot
    // disturb the iteration.
    for (const auto& node : std::exchange(state_->animatesList, {}))
        if (node) node->removeFromParent();
}

void Theme::runWildAction(CellPos pos, const WinShow& show) {
    state_->tellFeatures(&ThemeFeature::runWildAction, pos, show);
}

std::optional<double> Theme::animateItem(Symbol kind, CellPos pos, bool play) {
    return featureAnimateItem(kind, pos, play);
}

std::optional<double> Theme::featureAnimateItem(Symbol kind, CellPos pos, bool play) {
    for (ThemeFeature* feature : state_->features)
        if (const auto seconds = feature->animateItem(kind, pos, play)) return seconds;
    return std::nullopt;
}

// All features are asked, and one that gives no wait counts as zero.
double Theme::animateWild(int reel, const Rows& rows) {
    double wait = 0;
    for (ThemeFeature* feature : state_->features)
        wait = std::max(wait, feature->animateWild(reel, rows).value_or(0));
    return wait;
}

// The result tells whether a copy now lies over the cell, which `addExtraItem_below` uses to
// decide whether to go on. A feature's answer is final, even when it is false.
bool Theme::addExtraItem(Node& parent, CellPos pos, double seconds) {
    for (ThemeFeature* feature : state_->features)
        if (const auto added = feature->addExtraItem(parent, pos, seconds)) return *added;
    const Symbol key = retSymbol(pos);
    if (!big_pic.contains(key)) return false;
    // At the size of the cell's own picture, which models with large art draw scaled down.
    const Ref<ReelCell> cell = retCell(pos);
    const double scale = cell && cell->sprite ? cell->sprite->scale() : 1;
    // Higher rows lie in front: row 1 gets z 9 and row 3 gets z 7. The copy removes itself after
    // `seconds`.
    parent.add<Sprite>({.position = getCellPos(pos), .scale = scale, .z = kExtraItemZ - pos.row}, pictureOf(key))
        ->run(act::sequence(act::delay(seconds), act::removeSelf()));
    return true;
}

void Theme::addExtraItems(Node& parent, CellPos pos, double seconds) {
    if (pos.row > 1) addExtraItem(parent, {pos.col, pos.row - 1}, seconds);
    if (pos.row < row) addExtraItem(parent, {pos.col, pos.row + 1}, seconds);
}

// Walks from the given row towards row 1 and ends at the first cell that gets no copy. A start at
// row 0 does nothing.
void Theme::addExtraItem_below(Node& parent, CellPos pos, double seconds) {
    while (pos.row >= 1 && addExtraItem(parent, pos, seconds))
        --pos.row;
}

// Covers the unbroken run of big symbols above the cell, but only one cell beneath it.
void Theme::addExtraItems_new(Node& parent, CellPos pos, double seconds) {
    addExtraItem_below(parent, {pos.col, pos.row - 1}, seconds);
    if (pos.row < row) addExtraItem(parent, {pos.col, pos.row + 1}, seconds);
}

void Theme::runFullReelAnimation(Sprite& sprite, const FullReel& frames) {
    // The sprite has to be listed before the start callback can run, since `showFullReelAnimation`
    // returns at once for one that is not.
    state_->runningAnimation.push(sprite);
    const Callback<> start = sprite.call([this, &sprite, frames] { showFullReelAnimation(sprite, frames); });
    // Playback hangs on the load of the last intro frame, not of the whole set. With `firstLoop`
    // at 9 that is frame 8, while the loop's frames may still be loading; with `firstLoop` at 1 it
    // is frame 1.
    const int lastIntroFrame = std::max(frames.firstLoop - 1, 1);
    int frame = 0;
    for (const std::string& picture : wildFrames(*this, 1, frames.lastLoop))
        engine().textures().preload(picture, ++frame == lastIntroFrame ? start : nullptr);
}

// Runs twice for each animation: first for the intro, which ends by calling it again with
// `looping` set, then for the repeated part. The check at the top is made both times, so a sprite
// taken off the list during the intro never begins its loop.
void Theme::showFullReelAnimation(Sprite& sprite, const FullReel& frames, bool looping) {
    if (!isAnimationSpriteRunning(sprite)) return;
    const auto play = [this](int first, int last) {
        return act::animate(wildFrames(*this, first, last), 1 / kFullReelFps);
    };
    if (looping)
        sprite.run(act::repeat(play(frames.firstLoop, frames.lastLoop), frames.loops));
    else
        sprite.run(act::sequence(play(frames.firstFrame, frames.firstLoop - 1),
                                 call([this, &sprite, frames] { showFullReelAnimation(sprite, frames, true); })));
}

bool Theme::isAnimationSpriteRunning(const Sprite& sprite) const {
    return state_->runningAnimation.contains(sprite);
}

}
