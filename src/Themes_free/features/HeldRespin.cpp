/*
 * Plays the respins of a result before the machine goes on. Each pass shows a tip, lays copies of
 * the zeros and wilds over the reels, swaps in the next matrix and spins the reels that are not
 * held whole, one after another. After the last reel control returns to the step's handler, which
 * starts another pass while a matrix is left and otherwise finishes. Cells under the copies may
 * meanwhile show other symbols, so the copies must stay until the finish has written the held
 * symbols back.
 */
#include "Themes_free/features/HeldRespin.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelColumn.h"
#include "Model/Theme/SpinLayer.h"
#include "Themes_free/features/FrameTip.h"
#include "Themes_free/features/ThemeArt.h"
#include "engine/layout/Layout.h"

namespace casino {

namespace {

constexpr int kUpperZ = 11;
constexpr int kTipFrames = 80;
constexpr double kTipTime = 1.5;
constexpr double kLandAfterStart = 1.5;
constexpr double kRevertAfter = 0.4, kResumeAfter = 0.6;
constexpr int kFirstRespunReel = 2;
// This range holds neither 0 nor a wild, so a covering symbol can't look like a second held one.
constexpr int kFirstCoverKey = 2, kLastCoverKey = 10;
constexpr std::string_view kSound = "rb1";

int tagOf(CellPos pos) {
    // Column 3, row 2 gives 32. Tags stay distinct while rows are below 10.
    return pos.col * 10 + pos.row;
}

}

void HeldRespin::onInit() {
    theme.defineStep(kLastMatrix, [this](Value& rets) { handleThemeBuffaloRespin(rets); });
}

void HeldRespin::onSpinStart() {
    fixList.clear();
    covered.clear();
}

// A held cell never shows a 0 or a wild from the rolling strip: its copy above shows the real symbol.
Symbol HeldRespin::filterKey(Symbol key, const CellSlot& slot) {
    const CellPos pos{slot.col, slot.index};
    if (slot.initial || !isFixed(pos) || !isHeldKey(key)) return key;
    // Remembered for the skin that follows, which sets the depth of covered cells.
    covered.insert(pos);
    return rng().between(kFirstCoverKey, kLastCoverKey);
}

void HeldRespin::afterSkin(ReelCell& cell, const CellSlot& slot) {
    const CellPos pos{slot.col, slot.index};
    // With a depth of 30, row 1 gets 29 and row 3 gets 27.
    if (rules_.heldCellZ && !slot.initial && covered.contains(pos)) cell.setZOrder(*rules_.heldCellZ - slot.index);
}

void HeldRespin::handleThemeBuffaloRespin(Value& rets) {
    fixList.clear();
    // Each pass takes one matrix out of the result. With two, the third call ends up here; with
    // one, the second does; with none, the step finishes straight away.
    if (!rets.has(kLastMatrix)) return finish();
    // Made in the first pass and used again in the second.
    if (!upperLayer) {
        // Its layouts are drawn for the design area, which a tablet shows higher.
        upperLayer = theme.add<Node>({.position = onScreen({}), .z = kUpperZ});
        const auto frame = upperLayer->add<Layout>({}, theme.getPic("respin_outer/respin"));
        if (const Ref<Node> left = frame->findChild("left")) left->setX(left->x() - rules_.sideShift);
        if (const Ref<Node> right = frame->findChild("right")) right->setX(right->x() + rules_.sideShift);
    }
    const auto tip = addLayoutAnimation(
        upperLayer,
        {.file = theme.getPic("respinTip/respinTip.csb"), .lastFrame = kTipFrames, .speed = 1, .keep = true});
    // It grows in over the reels for the moment it shows: what stands beside them keeps off all of it from its first
    // frame, not only as far as it has grown.
    if (const std::optional<Rect> way = tipWayIn(*tip.node, {0, kTipFrames})) keepTipOpeningRoom(*tip.node, *way);
    theme.playMusic("h1");
    theme.after(kTipTime, [this, rets, tip = Ref<Layout>(tip.node)]() mutable {
        // The tip may be gone by now.
        if (tip) tip->removeFromParent();
        respin(rets);
    });
}

void HeldRespin::respin(Value& rets) {
    const std::string_view key = rets.has(kFirstMatrix) ? kFirstMatrix : kLastMatrix;
    // Must come before the swap below: the held cells are read from the matrix still on show.
    addAllExtraItemToAnimateNode(rets["item_list"]);
    rets.set("item_list", rets.take(key));
    respinReel(rets, kFirstRespunReel);
    // Stopped first, so that a second pass starts the sound anew.
    theme.stopMusic(kSound);
    theme.playMusic(kSound, false, true);
}

// Held cells are taken from the matrix on show, so what lands in a first respin is held in the second.
void HeldRespin::addAllExtraItemToAnimateNode(const Value& matrix) {
    const SymbolMatrix shown = toMatrix(matrix);
    // Reel 1 never rolls again, but its zeros and wilds are held like the others'.
    for (int reel : range(1, std::min(theme.col, shown.size()))) {
        // A reel held whole in an earlier pass already has its copies and does not spin again.
        if (staticReels.contains(reel)) continue;
        int held = 0;
        for (int row : range(1, std::min(theme.row, shown[reel].size()))) {
            const CellPos pos{reel, row};
            const Symbol key = shown[reel][row];
            if (!isHeldKey(key)) continue;
            fixList.insert(pos);
            staticItems[pos] = key;
            addExtraItemToAnimateNode(pos, key);
            ++held;
        }
        // Just a reel held in every row is skipped by the spin; a partly held one rolls under its
        // copies.
        if (held == theme.row) staticReels.insert(reel);
    }
}

void HeldRespin::addExtraItemToAnimateNode(CellPos pos, Symbol key) {
    Node& layer = theme.animateNode();
    // Copies from the first pass are still there in the second and are not laid twice.
    if (layer.findChildByTag(tagOf(pos))) return;
    const auto copy = layer.add<Sprite>({.position = theme.getCellPos(pos), .z = rules_.copiesByRow ? -pos.row : 0},
                                        theme.pictureOf(key));
    copy->setTag(tagOf(pos));
    copy->setScale(rules_.copyScale);
    if (rules_.copyFade) {
        copy->setOpacity(0);
        copy->run(act::fadeIn(*rules_.copyFade));
    }
}

void HeldRespin::respinReel(Value& rets, int reel) {
    // Reels held whole are passed over. If that leaves none, the pass ends without a spin.
    while (reel <= theme.col && staticReels.contains(reel))
        ++reel;
    if (reel > theme.col) {
        if (reelEffect) reelEffect->removeFromParent();
        reelEffect.reset();
        if (rules_.stopsSoundAfterPass) theme.stopMusic(kSound);
        return handleThemeBuffaloRespin(rets);
    }
    if (!reelEffect) reelEffect = upperLayer->add<Layout>({}, theme.getPic("respin_inner/respin"));
    // The frame moves along with the rolling reel: for reel 4 it stands two cell widths from its
    // place at reel 2.
    reelEffect->setPosition({(reel - kFirstRespunReel) * theme.cellw, 0});
    const Ref<ReelColumn> column = theme.spinLayer->spins[reel];
    column->spin(rules_.stepTime, theme.inFreeSpins(),
                 theme.call([this, rets, reel]() mutable { respinReel(rets, reel + 1); }));
    // The reel is already rolling when it gets its symbols, which are read from the matrix now and
    // handed over later.
    theme.after(kLandAfterStart, [column, symbols = toSymbols(rets["item_list"][reel])] {
        if (column) column->setRet(symbols);
    });
}

void HeldRespin::revertFakeItems() {
    for (const auto& [pos, key] : staticItems) {
        // Writes the held symbols into the cells themselves, which may have landed with a covering
        // one.
        ReelCell& cell = *theme.retCell(pos);
        cell.key = key;
        cell.sprite->setPicture(theme.pictureOf(key));
    }
}

void HeldRespin::finish() {
    theme.stopMusic(kSound);
    theme.ctl->genSpecials();
    theme.after(kRevertAfter, [this] {
        // The cells get their real symbols before the copies over them go, or the covering symbols
        // would show. All this comes ahead of handing on, at 0.4 s against 0.6 s.
        revertFakeItems();
        fixList.clear();
        covered.clear();
        staticItems.clear();
        staticReels.clear();
        // Without a pass there is no layer to remove.
        if (upperLayer) upperLayer->removeFromParent();
        upperLayer.reset();
        theme.animateNode().removeAllChildren();
    });
    theme.handOn(kResumeAfter);
}

}
