/*
 * Answers the seventh model's hooks in one way for the map machines, taking reel strips from the
 * machine and handing the entry and the free spin display on to its `MapMachine`. The model's base
 * method runs before the play on entry, but after it when the free spins are shown.
 */
#include "Themes_free/features/MapTheme.h"

#include "Model/Theme/ReelCell.h"
#include "Themes_free/features/ThemeArt.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/layout/Clip.h"

namespace casino {
namespace {

constexpr int kReels = 5, kLastPlain = 8;
constexpr Color kDimmed = Color::grey(75);

}

std::optional<ReelStrips> MapTheme::getLocalReels() {
    ReelStrips strips;
    for (int reel : range(1, kReels)) {
        strips.main_reel.push(reelStrip(reel, false, false));
        strips.free_reel.push(reelStrip(reel, true, false));
    }
    return strips;
}

std::optional<SymbolMatrix> MapTheme::getFreeReel() {
    if (!mapMachine().usesDoorStrips()) return std::nullopt;
    SymbolMatrix door;
    for (int reel : range(1, kReels))
        door.push(reelStrip(reel, true, true));
    return door;
}

EntryAnswer MapTheme::onEnterTheme(Value& reply) {
    ThemeModel7::onEnterTheme(reply);
    mapMachine().onEnterTheme(reply);
    return EntryAnswer::GoOn;
}

Owned<ReelCell> MapTheme::createCellSprite(Symbol key, const CellSlot& slot) {
    // Symbols up to 8 stay; a higher number is swapped for a normal key of that column.
    if (key.isNumber() && key.number() > kLastPlain) key = getNormalKey(slot.col);
    return ThemeModel7::createCellSprite(key, slot);
}

Owned<Node> MapTheme::getPayLineAnimate(int) {
    Owned<Node> frame = create<Node>();
    addThemeClip(*this, frame, "symbolK", {.end = ClipEnd::Loop});
    return frame;
}

Owned<Node> MapTheme::getFastSpeedBack(int reel) {
    Owned<Node> holder = create<Node>();
    // Half a cell back from the reel's right edge is its centre: reel 3 stands at 2.5 cell widths.
    addThemeClip(*this, holder, look_.fastFrameClip,
                 {.position = {(reel - 0.5) * cellw, getHeight() / 2}, .end = ClipEnd::Loop});
    holder->run(act::sequence(act::delay(look_.fastFrameTime), act::removeSelf()));
    return holder;
}

void MapTheme::showFreeSpinNode(int spinsLeft, bool slideIn) {
    mapMachine().showFreeSpinNode(spinsLeft, slideIn);
    // The base is told false even as a series begins; the play above has already handled the
    // start.
    ThemeModel7::showFreeSpinNode(spinsLeft, false);
}

void MapTheme::dimOutsideCash(ReelCell& cell, Symbol key) const {
    const bool dim = isRespinning() && key != "j";
    // Setting white outside a respin also clears the dimming left from one.
    cell.sprite->setColor(dim ? kDimmed : Color::white());
}

}
