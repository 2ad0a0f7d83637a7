/*
 * Finds the wilds of a stopped spin, joins those that stand together on a reel into one block, and
 * pushes others until they fill their reel. onSpinStop must run first, because it fills the two
 * lists the rest works from. push takes the wilds it moves out of wildData, and runWildAction
 * takes out those it has shown, so no wild is played twice. Joined blocks, and pushed ones without
 * a clip of their own, are both built by addBlock.
 */
#include "Themes_free/features/LinkedWilds.h"

#include "Model/Theme/Theme.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"

namespace casino {

namespace {

constexpr double kFrameScale = 0.3125;
constexpr double kPushTime = 0.5, kPushWait = 2;
constexpr int kEffectZ = 5;
constexpr double kSparksFromMiddle = 147.5;

}

// Both lists are emptied first, as they describe one spin only. A cell may stand in both, and push
// needs exactly those.
void LinkedWilds::onSpinStop(Value&) {
    wildData.clear();
    pushable.clear();
    for (int reel : range(1, theme.col))
        for (int row : range(1, theme.row)) {
            const Symbol key = theme.retSymbol({reel, row});
            if (SymbolSet{"w", "v"}.contains(key)) wildData.push({reel, row});
            if (look_.pushed.contains(key)) pushable.push({reel, row});
        }
}

// Called for a cell, it plays the whole run of wilds through it. With wilds in rows 2 to 4, a call
// for row 3 gives lowest 2, highest 4, three cells and the middle at row 3; later calls for rows 2
// and 4 find nothing left. A skipped show leaves the list as it is.
void LinkedWilds::runWildAction(CellPos pos, const WinShow& show) {
    theme.stopMusic("w1");
    if (show.stage == WinStage::Skip || !wildData.contains(pos)) return;
    int lowest = pos.row, highest = pos.row;
    while (look_.joinsCells && wildData.contains({pos.col, lowest - 1}))
        --lowest;
    while (look_.joinsCells && wildData.contains({pos.col, highest + 1}))
        ++highest;
    wildData.removeIf([=](CellPos wild) { return wild.col == pos.col && wild.row >= lowest && wild.row <= highest; });

    const ClipEnd end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Remove;
    const Vec2 middle = theme.getCellPos((lowest + highest) / 2.0, pos.col);
    const int cells = highest - lowest + 1;
    if (cells == 1) {
        addThemeClip(theme, theme.animateNode(), "wild", {.position = middle, .end = end});
        return theme.playMusic("w1", true);
    }
    // The change clip is scaled to the share of the reel it covers: three cells of four rows give
    // 3/4 of its height.
    addThemeClip(theme, theme.animateNode(), look_.change, {.position = middle, .z = kEffectZ})
        ->setScaleY(kArtScale * cells / theme.row);
    theme.playMusic("w_expanding", true);
    const Ref<Node> holder = theme.animateNode().add<Node>({.position = middle, .name = "wildBlock"});
    holder->after(look_.changeTime, [this, holder, cells, end] {
        const Ref<Node> block = addBlock(*holder, cells, end);
        block->setOpacity(0);
        block->run(act::fadeIn(0.5));
        theme.playMusic("w1", true);
    });
}

// The same picture serves as stencil and as frame, so the clips are cut to the frame's shape. A
// lettered clip has an animation for each height from 1 to 3 cells; two cells play "animation2".
Ref<Node> LinkedWilds::addBlock(Node& parent, int cells, ClipEnd end) {
    const std::string frame = theme.getPic(fmt::format("f_{}.png", cells));
    Owned<Sprite> mask = create<Sprite>(frame);
    mask->setScale(kFrameScale);
    const auto block = parent.add<ClipStencil>(std::move(mask));
    // Opacity has to pass down to the children, or the fade-in by runWildAction would not reach
    // the clips.
    block->setCascadeOpacity(true);
    block->add<Sprite>({.scale = kFrameScale}, frame);
    const List<std::string_view> lettering = {"animation", "animation2", "animation3"};
    for (const BlockClip& clip : look_.block)
        addThemeClip(theme, block, clip.clip,
                     {.animation = clip.lettered ? lettering[cells - 1] : "animation", .end = end})
            ->setCascadeOpacity(true);
    return block;
}

std::optional<double> LinkedWilds::push() {
    Landings pushed;
    for (CellPos pos : pushable)
        if (pos.col > 1 && wildData.contains(pos)) pushed.add(pos);
    // Done after the cells have been gathered, since the gathering reads the same list.
    wildData.removeIf([&](CellPos pos) { return pos.col > 1 && pushable.contains(pos); });
    for (int reel : range(2, theme.col))
        if (pushed.has(reel)) runFreeSpinWildAction(reel, pushed.rows(reel));
    return pushed.empty() ? std::nullopt : std::optional(kPushWait);
}

// The bar is as high as the reel and starts so far off that only the landed rows are covered. With
// four rows and wilds in rows 3 and 4, two are hidden: it starts at row 4.5, covering rows 3 to 6,
// and moves down to 2.5. Without the top row it comes from below.
void LinkedWilds::runFreeSpinWildAction(int reel, const Rows& rows) {
    const double middle = (theme.row + 1) / 2.0;
    const int hidden = theme.row - rows.size();
    const double start = rows.contains(theme.row) ? middle + hidden : middle - hidden;
    const Ref<Node> bar =
        theme.animateNode().add<Node>({.position = theme.getCellPos(start, reel), .z = kEffectZ, .name = "pushedWild"});
    Ref<Node> block;
    if (look_.pushClip.empty())
        block = addBlock(*bar, theme.row, ClipEnd::Loop);
    else
        block = addThemeClip(theme, bar, look_.pushClip, {.animation = look_.pushAnimation, .end = ClipEnd::Loop});
    if (!look_.pushOnce.empty()) addThemeClip(theme, block, look_.pushOnce);
    // The sparks stand at the wild's ends in the node's own measure: a clip in place of the block is drawn smaller.
    Node& sparksOn = look_.pushClip.empty() ? *block : *bar;
    // Side -1 also turns the scale over, so the lower sparks mirror the upper ones.
    for (const double side : {1, -1})
        if (!look_.pushSparks.empty())
            addThemeParticles(theme, sparksOn, look_.pushSparks, {.position = {0, side * kSparksFromMiddle}, .z = 100})
                ->setScale(kArtScale, side * kArtScale);
    theme.playMusic("w_nudgingwild", true);
    bar->after(1.5, [this] { theme.playMusic(look_.pushSound, true); });
    bar->run(act::moveTo(kPushTime, theme.getCellPos(middle, reel)));
}

}
