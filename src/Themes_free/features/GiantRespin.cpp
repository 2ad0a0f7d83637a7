/*
 * Fits the cash respin to a board that a giant symbol takes over in free spins. Outside free spins
 * the base rules for the opening hold and the full board apply. For the intro, closeCurtain() and
 * revealCounter() both add their art to the node from addIntroNode(), so that one comes first.
 */
#include "Themes_free/features/GiantRespin.h"

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/ThemeArt.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"

namespace casino {

// `giant` is kept as a reference, so the reel passed in must outlive the respin.
GiantRespin::GiantRespin(ThemeModel7& owner, const CashTable& table, JackpotBar& bar, const GiantReel& giantReel,
                         Rules rules, std::string_view flagSound)
    : HoldAndSpin(owner, table, bar.pools, bar.lock, std::move(rules)), flags(owner, flagSound), giant(giantReel) {}

Symbol GiantRespin::keyAt(CellPos pos) const {
    return giant.symbolOf(theme.retSymbol(pos));
}

int GiantRespin::fullBoard() const {
    return theme.inFreeSpins() ? GiantReel::kCells : HoldAndSpin::fullBoard();
}

void GiantRespin::holdOpeningBoard() {
    if (!theme.inFreeSpins()) return holdBoard();
    // The giant's blank cells are blocked whichever way the opening board is then held.
    for (CellPos pos : giant.blankCells())
        block(pos);
    if (holdsOuterReelsAtFirst) return holdBoard();
    holdBoard(GiantReel::kCentre.col);
}

Ref<Node> GiantRespin::addIntroNode() {
    return machine.respinLayer->add<Node>({.position = theme.getCellPos(GiantReel::kCentre), .z = 100});
}

void GiantRespin::closeCurtain(Node& intro) {
    // The inverted stencil shows the background outside the hole: the hole shrinks from 0.5 s to 1
    // s, and the full background fades from 2 s to 2.5 s.
    Owned<Sprite> hole = create<Sprite>(theme.getPic("zhezhao.png"));
    hole->setScale(6);
    hole->run(act::sequence(act::delay(0.5), act::scaleTo(0.5, 0)));
    intro.add<ClipStencil>(std::move(hole), StencilRule{.alphaThreshold = 0.15, .inverted = true})
        ->add<Sprite>(theme.getPic("respinEffects/bg.png"))
        ->run(act::sequence(act::delay(2), act::fadeOut(0.5)));
    addThemeParticles(theme, intro, "respinEffects/pbig", {.z = 10}, Blend::Additive);
}

void GiantRespin::revealCounter(Node& intro) {
    intro.add<Sprite>({.scale = 0.1}, theme.getPic("respinEffects/middle.png"))
        ->run(act::spawn(act::scaleTo(0.5, 0.8), act::fadeOut(0.5)));
    addThemeParticles(theme, intro, "respinEffects/pmiddle", {.z = 10}, Blend::Additive);
    flags.setRespinCountVisible(true);
    flags.setRespinCount(3);
    flags.sparkle(1);
}

void GiantRespin::showRespinResetEffect() {
    theme.playMusic("w_respinreset");
    flags.sparkle(2);
}

void GiantRespin::addSeparators(int z) {
    const auto addLine = [this, z](std::string_view picture, Vec2 place) {
        machine.respinLayer->add<Sprite>({.position = place, .scale = kArtScale, .z = z}, theme.getPic(picture));
    };
    // Half steps put a line midway between neighbours: five reels give lines at 1.5, 2.5, 3.5 and
    // 4.5.
    for (int reel : range(1, theme.col - 1))
        addLine("theme_frame/line2.png", theme.getCellPos(GiantReel::kCentre.row, reel + 0.5));
    for (int row : range(1, theme.row - 1))
        addLine("theme_frame/line1.png", theme.getCellPos(row + 0.5, GiantReel::kCentre.col));
}

}
