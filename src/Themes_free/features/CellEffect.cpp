/*
 * Plays a run of frames at a reel cell and then draws chosen neighbours again on top of it.
 * playCellEffect places the animation, applies the optional pause and symbol hiding, and hands the
 * cells above and below to copyOverEffect with the animation's duration, so the copies are timed
 * to the effect.
 */
#include "Themes_free/features/CellEffect.h"

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "engine/Actions.h"

namespace casino {

namespace {

constexpr int kUpItemZ = 20;

bool addExtraUpItem(Theme& theme, CellPos pos, double seconds) {
    if (!theme.up_pic.contains(theme.retSymbol(pos))) return false;
    // Rows count upward, so subtracting the row puts a lower symbol over a higher one: row 1 gets
    // 19, row 3 gets 17.
    copySymbol(theme, theme.animateNode(), pos, kUpItemZ - pos.row, seconds);
    return true;
}

}

Playing<Sprite> playCellEffect(Theme& theme, CellPos pos, const CellEffect& effect) {
    const bool onCell = effect.place == CellEffect::Place::OnCell;
    // A node on the cell already has the cell's place, so just the offset is added there; on the
    // shared effect node the cell's position has to be added.
    Node& parent = onCell ? *theme.addAnimateNode(theme.retCell(pos)) : theme.animateNode();
    auto playing = addFrameAnimation(parent, {.pattern = theme.getPic(effect.pattern),
                                              .count = effect.count,
                                              .fps = effect.fps,
                                              .position = effect.offset + (onCell ? Vec2() : theme.getCellPos(pos)),
                                              .end = effect.end,
                                              .blend = effect.blend});
    playing.node->setAnchor(effect.anchor);
    playing.node->setZOrder(effect.z);

    if (effect.pause) theme.nextSpinInterval = *effect.pause;
    if (effect.hidesSymbol) theme.hideTheItem(pos, effect.hidesSymbol);
    copyOverEffect(theme, {pos.col, pos.row + 1}, effect.above, playing.duration);
    copyOverEffect(theme, {pos.col, pos.row - 1}, effect.below, playing.duration);
    return playing;
}

void copyOverEffect(Theme& theme, CellPos from, Copy what, double seconds) {
    // Both helpers read `from` by reference, so the loops below move them down a row by changing
    // it. The window test comes first, which keeps a symbol outside the window from being looked
    // up and ends a run at the edge.
    const auto big = [&] { return theme.isInWindow(from) && theme.addExtraItem(theme.animateNode(), from, seconds); };
    const auto up = [&] { return theme.isInWindow(from) && addExtraUpItem(theme, from, seconds); };

    if (what == Copy::Big || what == Copy::BigOrUp) big();
    if (what == Copy::Up || what == Copy::BigOrUp) up();
    // For BigThenUpRun this loop leaves `from` at the first cell that gave no big copy, and the
    // next loop goes on from there: with big symbols in rows 3 and 2 and an up one in row 1, the
    // second loop starts at row 1.
    if (what == Copy::BigRun || what == Copy::BigThenUpRun)
        while (big())
            --from.row;
    if (what == Copy::UpRun || what == Copy::BigThenUpRun)
        while (up())
            --from.row;
}

void copySymbol(Theme& theme, Node& parent, CellPos pos, int z, double seconds) {
    parent.add<Sprite>({.position = theme.getCellPos(pos), .z = z}, theme.pictureOf(theme.retSymbol(pos)))
        ->run(act::sequence(act::delay(seconds), act::removeSelf()));
}

}
