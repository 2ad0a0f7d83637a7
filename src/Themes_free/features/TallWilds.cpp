/*
 * Draws a three-row wild from one cell of its reel and keeps the sprite for the win animation. The
 * constructor sets the theme's scan rules, whose list of wilds the strips, the key filter and the
 * skins all read. As result cells are dressed, the scan's wild rows give the centre, the centre
 * picks the cell that draws, and that sprite is stored by reel until it is taken or the status is
 * cleared.
 */
#include "Themes_free/features/TallWilds.h"

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Utils/Nodes.h"

namespace casino {

namespace {

constexpr int kMostDraws = 40;
/// How long a run of wilds that stands in for scatters is shown.
constexpr double kWildTime = 3;

}

TallWilds::TallWilds(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(rules) {
    theme.scanRules = {.wilds = {"w", "v"},
                       .allWilds = true,
                       .wildChain = true,
                       .seesBonus = false,
                       .derivesFeatures = false,
                       .sortsWins = false};
}

std::optional<double> TallWilds::animateItem(Symbol, CellPos pos, bool play) {
    if (!play) return 0;
    theme.runWildAction(pos, {});
    return kWildTime;
}

PayTable TallWilds::payTable() {
    PayTable table{{0, {0, 0, 15, 50, 150}},
                   {1, {0, 0, 15, 50, 125}},
                   {2, {0, 0, 15, 50, 100}},
                   {3, {0, 0, 10, 25, 100}},
                   {4, {0, 0, 10, 25, 100}},
                   {5, {0, 0, 5, 15, 100}},
                   {"s", {0, 0, 10}},
                   {"w", {}},
                   {"v", {}},
                   {"d", {}}};
    for (int low : range(6, 9))
        table[low] = {0, 0, 5, 15, 50};
    return table;
}

std::optional<int> TallWilds::getMiddleWild(int reel) const {
    const Rows rows = theme.ctl->specials.w.rows(reel);
    if (rows.empty()) return std::nullopt;
    const int lowest = rows.front(), highest = rows.back();
    // Wild rows further apart than three cannot be one picture. With four rows, wilds in 1 and 2
    // give centre 1, a lone one in row 1 gives 0, and a lone one in row 4 gives 5. The rows must
    // come in ascending order.
    if (highest - lowest > 2) return std::nullopt;
    // One that touches the bottom is cut there; any other is cut at the top, or not at all.
    return lowest == 1 ? highest - 1 : lowest + 1;
}

std::optional<TallWilds::Drawn> TallWilds::takeForAnimation(int reel) {
    // Taking the entry out makes a second request for the reel come back empty.
    const auto entry = wild_sprites.extract(reel);
    return entry ? std::optional(entry.mapped()) : std::nullopt;
}

void TallWilds::setItemList(const SymbolMatrix& kept, bool) {
    // Refreshes the scan's wild rows, which getMiddleWild reads.
    theme.rescan(kept);
}

std::optional<SymbolList> TallWilds::getFrames(int reel, std::optional<int> length) {
    const int gap = theme.row + 2;
    SymbolList strip;
    int nextWild = 1;
    for (int draw : range(1, length ? *length : rng().between(1, kMostDraws))) {
        const Symbol key = rng().pick(theme.keys);
        if (theme.scanRules.wilds.contains(key)) {
            // A wild drawn too soon is dropped without a substitute, so the strip gets shorter.
            // With four rows the gap is 6: after a wild at draw 3 the next can come at draw 9.
            if (draw < nextWild) continue;
            nextWild = draw + gap;
        }
        strip.push(key);
    }
    // These come on top of the draws: a length of 10 with four rows gives up to 16 keys, the last
    // 6 of them normal.
    for (int remaining = gap; remaining > 0; --remaining)
        strip.push(theme.getNormalKey(reel));
    return strip;
}

Symbol TallWilds::filterKey(Symbol key, const CellSlot& slot) {
    // The first board and the results keep their wilds; a cell that rolls by gets a normal key
    // instead.
    const bool rollsBy = !slot.initial && !slot.isResult();
    return rollsBy && theme.scanRules.wilds.contains(key) ? theme.getNormalKey(slot.col) : key;
}

void TallWilds::afterSkin(ReelCell& cell, const CellSlot& slot) {
    if (!theme.scanRules.wilds.contains(cell.key)) return showPlain(cell);
    // On the first board each wild cell draws the tall picture, with no centre looked up and
    // nothing stored.
    if (slot.initial) return showTall(cell);

    const std::optional<int> middleRow = getMiddleWild(slot.col);
    const std::optional<double> anchor = middleRow ? anchorFor(slot.index, *middleRow) : std::nullopt;
    if (!anchor) return showPlain(cell);
    quor::changeAnchor(*cell.sprite, 0.5, *anchor);
    showTall(cell);
    // Stored only when a spin's result is there, for takeForAnimation to hand out.
    if (theme.ctl->rets) wild_sprites[slot.col] = {cell.sprite, *middleRow};
}

std::optional<double> TallWilds::anchorFor(int cellRow, int middleRow) const {
    if (middleRow == cellRow) return 0.5;
    // A centre outside the window means that the reel has a single wild row, at that edge, so no
    // second cell can draw the picture too. Below the window the picture hangs by its top edge,
    // above it by its bottom edge.
    if (middleRow < 1) return 1;
    if (middleRow > theme.row) return 0;
    return std::nullopt;
}

void TallWilds::showTall(ReelCell& cell) {
    cell.sprite->setPicture(theme.getPic(std::string(cell.key.text()) + ".png"));
    // Above the plain cells at 0, which the picture overlaps.
    cell.setZOrder(1);
}

void TallWilds::showPlain(ReelCell& cell) {
    // Cells are used again, so the anchor and the draw order of an earlier tall picture have to be
    // undone.
    quor::changeAnchor(*cell.sprite, 0.5, 0.5);
    if (!rules_.recentresInPlace) cell.sprite->setPosition({});
    cell.setZOrder(0);
}

}
