/*
 * Covers the reel cells with ice and leaf sprites drawn from a table of levels, and plays the
 * breaking when a result lowers them. Init fills the table and registers the step; the sprites are
 * built later, when control is set. The step compares the new levels with the table, schedules the
 * breaks, and only then overwrites the table. A redraw at its end brings the sprites in line with
 * the table, and the show flag keeps refreeze() from drawing before that.
 */
#include "Themes_free/Frozen/IceCover.h"

#include "Model/Theme/Machine.h"
#include "Model/Theme/SpinLayer.h"

namespace casino::frozen {

namespace {

constexpr std::string_view kStep = "theme_deal_show";
constexpr double kBreaksAfter = 0.8;
constexpr double kAfterLeaf = 1.2, kAfterIce = 1.0;
constexpr double kNoWin = 0.01;
constexpr double kHideAfterBreak = 0.5;
constexpr int kLeafFrames = 23, kIceFrames = 15, kGlowFrames = 12;
constexpr double kGlowFade = 0.3;

}

void IceCover::onInit() {
    // The table exists before the sprites do, so levels from a reply can be stored early;
    // initThemeIce() ends by drawing whatever the table then holds.
    iceStatusList = List<List<int>>::filled(theme.col, List<int>::filled(theme.row, kFullLevel));
    theme.defineStep(kStep, [this](Value& rets) { theme_deal_show(rets); });
}

void IceCover::onSetControl() {
    // A second call must not build a second set of sprites and append to cells_ and bottomLayers_
    // again.
    if (!topLayer_) initThemeIce();
}

void IceCover::initThemeIce() {
    SpinLayer& reels = *theme.spinLayer;
    const int aboveEffects = SpinLayer::kEffectsZ + 1;
    topLayer_ = reels.add<Node>({.z = aboveEffects});
    leafLayer_ = reels.add<Node>({.z = aboveEffects});
    for (int reel : range(1, theme.col)) {
        // Under the symbols: on the reel's background, or just below the columns without one.
        const Ref<Sprite> back = reels.reelBack.valueOr(reel, {});
        // The offset cancels the background's own position, because the bottom sprites take the
        // same cell positions as the top ones.
        const Ref<Node> bottom = back ? back->add<Node>({.position = Vec2() - back->position()})
                                      : reels.add<Node>({.z = SpinLayer::kColumnsZ - 1});
        bottomLayers_.push(bottom);
        List<IceCell> column;
        for (int row : range(1, theme.row)) {
            const Vec2 at = theme.getCellPos({reel, row});
            IceCell ice{.bottom = bottom->add<Sprite>({.position = at}, theme.getPic("i_ice_bottom.png")),
                        .top = topLayer_->add<Sprite>({.position = at}, theme.getPic("i_ice_up.png")),
                        .leaf = leafLayer_->add<Sprite>({.position = at}, theme.getPic("i_leaf.png"))};
            // A second copy of the picture sits centred on the first as its child, so it is shown
            // and hidden with it.
            ice.top->add<Sprite>({.position = {ice.top->width() / 2, ice.top->height() / 2}},
                                 theme.getPic("i_ice_up.png"));
            column.push(ice);
        }
        cells_.push(column);
    }
    adjustIceStatus();
}

IceCover::IceCell& IceCover::cellAt(CellPos pos) {
    return cells_[pos.col][pos.row];
}

int IceCover::level(CellPos pos) const {
    return iceStatusList[pos.col][pos.row];
}

void IceCover::adjustCellIce(CellPos pos) {
    // Levels may arrive before the sprites are built; the table keeps them until then.
    if (cells_.empty()) return;
    IceCell& ice = cellAt(pos);
    // Level 3 shows all three sprites, 2 shows the top and bottom ice, and 1 or lower hides
    // everything.
    ice.leaf->setVisible(level(pos) >= kFullLevel);
    ice.top->setVisible(level(pos) >= kFullLevel - 1);
    ice.bottom->setVisible(level(pos) >= kFullLevel - 1);
}

void IceCover::adjustIceStatus() {
    for (int reel : range(1, theme.col))
        for (int row : range(1, theme.row))
            adjustCellIce({reel, row});
}

void IceCover::setLevels(const Value& levels) {
    for (int reel : range(1, theme.col))
        for (int row : range(1, theme.row))
            iceStatusList[reel][row] = levels[reel][row].asInt(iceStatusList[reel][row]);
}

void IceCover::setFrozenWorld(bool shown) {
    if (!topLayer_) return;
    topLayer_->setVisible(shown);
    leafLayer_->setVisible(shown);
    for (const Ref<Node>& bottom : bottomLayers_)
        if (bottom) bottom->setVisible(shown);
}

void IceCover::refreeze() {
    for (List<int>& column : iceStatusList)
        column = List<int>::filled(theme.row, kFullLevel);
    if (!isDealIceShow_) adjustIceStatus();
}

void IceCover::adjustTheme(Value& reply) {
    const Value levels = reply["theme_data"]["ice_state"];
    if (!levels) return;
    setLevels(levels);
    adjustIceStatus();
}

// The show.

void IceCover::theme_deal_show(Value& rets) {
    rets.erase(kStep);
    isDealIceShow_ = true;
    const Cells winning = theme.winningCells();
    const Value levels = rets["ice_state"];
    // Without levels in the result nothing breaks and nothing glows, and the step lasts 0.01 s.
    const double length = levels ? playIceChange(levels, winning) : kNoWin;
    if (!winning.empty()) {
        // The key goes out together with the direct call, so the win is not left for a later step
        // as well.
        rets.erase("setWinCoins");
        theme.ctl->setWinCoins_noHandle();
    }
    // The flag falls before the redraw and the redraw comes before the step is handed on. It also
    // draws a refreeze() made during the show and cells whose level rose, which playIceChange()
    // skips.
    theme.after(length, [this] {
        isDealIceShow_ = false;
        adjustIceStatus();
        theme.handOn();
    });
}

double IceCover::playIceChange(const Value& levels, const Cells& winning) {
    bool fromLeaf = false, fromIce = false;
    for (int reel : range(1, theme.col))
        for (int row : range(1, theme.row)) {
            const int before = level({reel, row});
            // Only a lowered cell breaks; an equal, raised or absent level is passed over.
            if (levels[reel][row].asInt(before) >= before) continue;
            fromLeaf |= before >= kFullLevel;
            fromIce |= before == kFullLevel - 1;
            // The old level is captured by value, as the table already holds the new one when the
            // break runs.
            theme.after(kBreaksAfter, [this, pos = CellPos{reel, row}, before] { breakCell(pos, before); });
        }
    // The longest break sets the length: 0.8 + 1.2 = 2.0 s if a leaf breaks, 0.8 + 1.0 = 1.8 s if
    // only ice does, else 0.8 s.
    double length = kBreaksAfter + (fromLeaf ? kAfterLeaf : fromIce ? kAfterIce : 0);
    if (winning.empty()) length = kNoWin;
    for (CellPos pos : winning) {
        const auto glow = addFrameAnimation(*topLayer_, {.pattern = theme.getPic("round_light/%d.png"),
                                                         .count = kGlowFrames,
                                                         .position = theme.getCellPos(pos),
                                                         .end = FrameEnd::Loop});
        // The glow loops by itself, so this sequence has to end it; after a 2.0 s step it is gone
        // at 2.3 s.
        glow.node->run(act::sequence(act::delay(length), act::fadeOut(kGlowFade), act::removeSelf()));
    }
    // This has to follow the loop above, which needs the old levels to see what was lowered.
    setLevels(levels);
    return length;
}

void IceCover::breakCell(CellPos pos, int from) {
    if (cells_.empty()) return;
    IceCell& ice = cellAt(pos);
    const Vec2 at = theme.getCellPos(pos);
    if (from >= kFullLevel) {
        theme.playMusic("b2", true);
        addFrameAnimation(*leafLayer_,
                          {.pattern = theme.getPic("break_leaf/%d.png"), .count = kLeafFrames, .position = at});
        // The leaf stays for the first 0.5 s of the animation and then disappears beneath it.
        ice.leaf->run(act::sequence(act::delay(kHideAfterBreak), act::hide()));
    } else if (from == kFullLevel - 1) {
        theme.playMusic("b3", true);
        ice.leaf->setVisible(false);
        addFrameAnimation(*topLayer_,
                          {.pattern = theme.getPic("break_ice/%d.png"), .count = kIceFrames, .position = at});
        theme.after(
            kHideAfterBreak,
            [ice] {
                ice.top->setVisible(false);
                ice.bottom->setVisible(false);
            },
            ice.top, ice.bottom);
    } else {
        // From level 1 or lower nothing was showing, so there is no animation or sound.
        ice.leaf->setVisible(false);
        ice.top->setVisible(false);
        ice.bottom->setVisible(false);
    }
}

}
