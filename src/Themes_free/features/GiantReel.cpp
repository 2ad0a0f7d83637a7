/*
 * Turns three reels into one giant in free spins by sending part keys down the middle reel.
 * `getFrames` fills its strip with whole giants, `rewrite` puts the centre of a result into the
 * same form, and `giantFor` lets only the second part draw. `setEntered` marks a round's start and
 * end and drops the keys queued for that reel, so that plain symbols and parts do not mix.
 * `covers` goes by the theme's free-spin state, while `checkColEnterStop` goes by `isEnteredFree`.
 */
#include "Themes_free/features/GiantReel.h"

#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

namespace {

constexpr int kFirstReel = 2, kLastReel = 4;
constexpr int kParts = 3;
constexpr int kGiantsOnStrip = 9;
constexpr int kRaisedZ = 2;

Symbol randomCashKey() {
    // Draws 1 to 3 give the keys 24 to 26, so 3 in 20 are jackpots; the others are spread evenly
    // over 9 to 20.
    const int draw = rng().between(1, 20);
    return draw <= 3 ? 23 + draw : rng().between(9, 20);
}

}

PayLines GiantReel::lineTable() {
    return {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2}, {1, 0, 0, 0, 1},
            {1, 2, 2, 2, 1}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 2, 1, 0, 1}, {1, 0, 1, 2, 1}, {0, 1, 1, 1, 0},
            {2, 1, 1, 1, 2}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2}, {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 0, 2, 0, 0},
            {2, 2, 0, 2, 2}, {0, 2, 2, 2, 0}, {2, 0, 0, 0, 2}, {1, 2, 0, 2, 1}, {1, 0, 2, 0, 1}, {0, 2, 0, 2, 0},
            {2, 0, 2, 0, 2}, {0, 2, 1, 0, 2}, {2, 0, 1, 2, 0}, {1, 0, 2, 1, 2}, {0, 2, 1, 2, 0}, {2, 1, 0, 0, 1},
            {0, 1, 2, 2, 1}, {1, 0, 1, 0, 1}, {1, 2, 1, 2, 1}, {0, 1, 0, 1, 2}, {2, 1, 2, 0, 0}, {2, 0, 0, 1, 2},
            {1, 2, 2, 0, 0}, {0, 0, 1, 1, 2}, {2, 2, 0, 1, 0}, {2, 2, 0, 0, 0}, {2, 2, 1, 2, 1}, {0, 0, 2, 1, 0},
            {1, 1, 0, 1, 2}, {1, 0, 0, 2, 1}, {1, 2, 0, 0, 2}, {2, 0, 0, 2, 0}, {0, 1, 1, 2, 1}, {0, 1, 2, 0, 2},
            {0, 2, 0, 1, 2}, {1, 1, 2, 2, 1}};
}

bool GiantReel::covers(int reel) const {
    return theme.inFreeSpins() && reel >= kFirstReel && reel <= kLastReel;
}

SymbolList GiantReel::partsOf(Symbol symbol) const {
    SymbolList parts;
    for (int part : range(1, kParts))
        parts.push(fmt::format("{}{}_{}", config_.prefix, symbol.text(), part));
    return parts;
}

// After the prefix a part has at least one character of symbol, "_" and a digit, hence the 3. With
// the prefix "l_", "l_7_2" is five long, has "_" next to last and gives 2.
int GiantReel::partOf(Symbol key) const {
    const std::string text = key.text();
    if (text.size() < config_.prefix.size() + 3 || !text.starts_with(config_.prefix) || text[text.size() - 2] != '_')
        return 0;
    return text.back() - '0';
}

Symbol GiantReel::symbolOf(Symbol key) const {
    if (!isPart(key)) return key;
    const std::string text = key.text();
    // For "l_7_2" the middle is 5 - 2 - 2 = 1 character, "7", which becomes the number 7 again;
    // "l_w_2" gives the text "w".
    const std::string name = text.substr(config_.prefix.size(), text.size() - config_.prefix.size() - 2);
    const auto number = parseNumber(name);
    return number ? Symbol(Value(*number).asInt()) : Symbol(name);
}

Symbol GiantReel::giantFor(Symbol key, const CellSlot& slot) const {
    if (slot.col != kCentre.col || partOf(key) != kCentre.row) return {};
    // Only cells that roll by may be swapped for cash; a result keeps the symbol it was dealt.
    return !slot.isResult() && rng().between(1, 5) == 1 ? randomCashKey() : symbolOf(key);
}

// Eight of the giant's nine cells, which leaves 7 of the board's 15, the number in `kCells`.
Cells GiantReel::blankCells() const {
    Cells cells;
    for (int reel : range(kFirstReel, kLastReel))
        for (int row : range(1, kParts))
            if (CellPos{reel, row} != kCentre) cells.push({reel, row});
    return cells;
}

void GiantReel::rewrite(Value matrix) const {
    const Symbol centre = Symbol::fromValue(matrix[kCentre.col][kCentre.row]);
    // `symbolOf` comes first, so a centre that is already a part gives the same three parts again.
    // An empty centre leaves the matrix as it is.
    if (theme.inFreeSpins() && centre) matrix.set(kCentre.col, partsOf(symbolOf(centre)));
}

void GiantReel::dealRespinResult(const SymbolMatrix&) {
    rewrite(theme.ctl->rets["item_list"]);
}

void GiantReel::setItemList(const SymbolMatrix& kept, bool free) {
    for (int reel : kept.indices())
        if (theme.spinLayer->spins.has(reel)) theme.spinLayer->spins[reel]->setRet(kept[reel]);
    // Dropped before the loop, so that no keys queued for the other mode are left on the middle
    // reel when the cells off the board are dressed.
    theme.ctl->caches.erase(kCentre.col);
    for (int reel : range(kFirstReel, kLastReel)) {
        const ReelColumn& column = *theme.spinLayer->spins[reel];
        for (int place : range(theme.row + 1, column.cells.size() - theme.addBelow))
            theme.updateCellSprite(*column.getRetCell(place),
                                   free ? theme.ctl->getNextSprite(reel) : theme.getNormalKey(reel),
                                   {.col = reel, .free = free});
    }
}

void GiantReel::enterFreeSpin() {
    // Later free spins of the round skip this, as `setEntered` would throw away the keys queued by
    // then.
    if (!isEnteredFree) setEntered(true);
}

void GiantReel::setEntered(bool entered) {
    isEnteredFree = entered;
    // The giant reaches over the reels on both sides, so its reel is drawn above them while the
    // round lasts.
    theme.spinLayer->spins[kCentre.col]->setZOrder(entered ? kRaisedZ : 0);
    theme.ctl->caches.erase(kCentre.col);
}

std::optional<SymbolList> GiantReel::getFrames(int reel, std::optional<int>) {
    if (!theme.inFreeSpins() || reel != kCentre.col) return std::nullopt;
    SymbolList symbols = {"w", "s"};
    for (int number : range(0, theme.count - 1))
        symbols.push(number);
    SymbolList strip;
    // Grows by three keys at a time up to 27, which makes nine giants and leaves none cut off at
    // the end.
    while (strip.size() < kGiantsOnStrip * kParts)
        strip.append(partsOf(rng().pick(symbols)));
    return strip;
}

bool GiantReel::checkColEnterStop(const SymbolList&, int reel) {
    if (!isEnteredFree || reel != kCentre.col) return true;
    const SymbolList& coming = theme.ctl->caches[reel];
    // The middle reel may stop only when the next queued key is a first part, so that the giant
    // rolling by is not cut short; an empty queue has nothing to cut.
    return coming.empty() || partOf(coming.front()) == 1;
}

}
