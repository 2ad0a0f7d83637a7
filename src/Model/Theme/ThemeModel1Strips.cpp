// The first model's strips, and how a stop is lined up so that bars and stacks stay whole.

#include "Model/Theme/ThemeModel1.h"

#include "ThemeControls/ThemeControl.h"
#include "core/Error.h"

#include <algorithm>

namespace casino {

namespace {

/// Of the draws of a bar or a stacked symbol, this share is kept and the rest become a plain symbol.
constexpr double kShapeChance = 0.25;
// Real parts run from 1 to the bar's length, so -1 cannot be mistaken for one.
constexpr int kNoPart = -1;

int randomPhase(int length) {
    return rng().between(1, length);
}

/// A bar that fills the window, and is not to start at random, shows its top part first.
int fixedPhase(int length) {
    return length;
}

// Gives the copies that bring a run up to a multiple of the length: a run of 5 with length 4 needs
// 3, and a run of 8 needs none. The length must not be zero.
SymbolList completeStack(Symbol key, int run, int length) {
    return SymbolList::filled(floorMod(-run, length), key);
}

}

SymbolList ThemeModel1::getFrames(int reel, std::optional<int> length) {
    // A strip supplied by a feature is used as it is, without the draws below.
    if (auto strip = featureFrames(reel, length)) return *strip;
    return getFilteredFrames(reel, length, {});
}

SymbolList ThemeModel1::getFilteredFrames(int reel, std::optional<int> length, const Callback<Symbol(Symbol)>& filter) {
    SymbolList strip;
    // This counts draws and not cells, and a whole bar or stack adds several cells for one draw.
    // With four rows and no length given there are at least 7 draws.
    for (int draws = (length ? *length : rng().between(1, 20)) + row + 2; draws > 0; --draws) {
        Symbol drawn = rng().pick(keys);
        if (drawn == "d") drawn = getNormalKey(reel);
        // A special that fails its rate is drawn again once, and the second draw may be a special
        // too. A rate of 100 never fails.
        if (specials_pic.contains(drawn) && specials_rate.contains(drawn) &&
            specials_rate.at(drawn) < rng().between(0, 100))
            drawn = rng().pick(keys);
        // The filter comes first, so checkRandomKey sees the filtered key and has the last word.
        const auto [key, forceStack] = checkRandomKey(filter ? filter(drawn) : drawn);

        // Plain keys go straight in. A bar or stack that passes the chance goes in whole, from the
        // bottom up; forceStack spares a stack that chance, but not a bar.
        if (!bar_pic.contains(key) && !stacked_pic.contains(key))
            strip.push(key);
        else if (!rng().chance(kShapeChance) && (bar_pic.contains(key) || !forceStack))
            strip.push(getNormalKey(reel));
        else if (bar_pic.contains(key))
            strip.append(barParts(key, 1, bar_len.at(key)));
        else
            strip.append(SymbolList::filled(stacked_len.at(key), key));
    }
    return strip;
}

Symbol ThemeModel1::getNormalKey(int) {
    return getUnclassedKey();
}

Symbol ThemeModel1::getRandomKey(int) {
    SymbolList single = keys;
    single.removeIf([this](Symbol key) { return bar_pic.contains(key) || stacked_pic.contains(key); });
    // Failing here names the machine, where a pick from an empty list would have nothing to
    // return.
    if (single.empty()) fail(fmt::format("machine {} has only bars and stacks", themeid));
    return rng().pick(single);
}

// The completions rely on an empty list when last is below first, as when the bar's part 1 is
// already in the window.
SymbolList ThemeModel1::barParts(Symbol base, int first, int last) {
    SymbolList parts;
    for (int index : range(first, last))
        parts.push(barPartKey(base, index));
    return parts;
}

// The parts are worked out once for each reel and kept until cleanStatus. With a random phase, a
// second calculation could give the cells and the completions different parts. Another result for
// the same reel in the same spin would still read the first one's parts.
int ThemeModel1::getBarPos(const SymbolList& result, CellPos pos, Symbol key) {
    if (result.valueOr(pos.row) != key) return kNoPart;
    if (!barPosCache.contains(pos.col)) barPosCache[pos.col] = generateBarPosCache(result);
    return barPosCache[pos.col].valueOr(pos.row, kNoPart);
}

List<int> ThemeModel1::generateBarPosCache(const SymbolList& result) {
    SymbolList window = result;
    // Entries above the window are cut off, or a bar that fills the window would not count as
    // filling the list.
    window.resize(row);
    return barPartsOf(window, isRandomBar ? randomPhase : fixedPhase);
}

List<int> ThemeModel1::generateBarPosCache_2(const SymbolList& result) {
    return barPartsOf(result, randomPhase);
}

/// A run on the bottom row ends with its bar's top part, and any other starts with the first.
List<int> ThemeModel1::barPartsOf(const SymbolList& result, int (*phase)(int)) const {
    List<int> parts;
    for (SymbolList rest = result; !rest.empty();) {
        const Symbol key = rest.front();
        const int run = leadingRun(rest);
        const int length = bar_pic.contains(key) ? bar_len.at(key) : 0;
        // The run on the bottom row counts back from its end: two cells of a bar of 3 start at -1
        // and wrap to parts 2 and 3.
        int first = parts.empty() ? 1 - run : 1;
        // Only a bar shorter than the list that it fills gets a phase: length 3 in four rows with
        // phase 2 gives 2, 3, 1, 2. A bar of exactly four rows keeps 1 to 4.
        if (run == result.size() && length > 0 && length < run) first = phase(length);
        for (int part : range(first, first + run - 1)) {
            parts.push(length > 0 ? wrapIndex(part, length) : kNoPart);
            rest.popFront();
        }
    }
    return parts;
}

// With part 3 of a bar on the bottom row, parts 1 and 2 are missing below. A stack of 4 that shows
// 2 cells there needs 2 more.
SymbolList ThemeModel1::completionBelow(const SymbolList& result, int reel) {
    const Symbol key = result.valueOr(1);
    if (stacked_pic.contains(key)) return completeStack(key, leadingRun(result), stacked_len.at(key));
    if (bar_pic.contains(key)) return barParts(key, 1, getBarPos(result, {reel, 1}, key) - 1);
    return {};
}

SymbolList ThemeModel1::completionAbove(const SymbolList& result, int reel) {
    const Symbol key = result.valueOr(result.size());
    if (stacked_pic.contains(key)) return completeStack(key, trailingRun(result), stacked_len.at(key));
    const int part = bar_pic.contains(key) ? getBarPos(result, {reel, result.size()}, key) : kNoPart;
    // The missing part needs its own test here, because -1 + 1 would start the list at part 0.
    return part == kNoPart ? SymbolList() : barParts(key, part + 1, bar_len.at(key));
}

bool ThemeModel1::holdsSpecial(const SymbolList& result) const {
    return std::ranges::any_of(result, [this](Symbol key) { return specials_pic.contains(key); });
}

// Asked repeatedly while the reel rolls; false keeps it rolling. The shape rolling by has to
// finish first, then the lead-in is queued, and at last what lies above the result. Once that is
// done, the answer stays true for the spin.
bool ThemeModel1::checkColEnterStop(const SymbolList& result, int reel) {
    if (!Theme::checkColEnterStop(result, reel)) return false;
    // A reel on the server's strips never draws from its queue, and would wait for it for ever.
    if (colCheckedFlag.contains(reel) || !ctl->currentReels.empty() || result.empty()) return true;

    // A hurried stop does not wait for the shape rolling by, but still gets its lead-in.
    const bool hurried = newFastStop && ctl->isFastStopped;
    if (!hurried && isPartlyRolled(ctl->caches[reel])) return false;
    if (!colRetCheckedFlag.contains(reel)) {
        // Marked before the lead-in is queued, so that it is queued once; otherwise each question
        // would queue it again and the reel might not stop.
        colRetCheckedFlag.push(reel);
        if (queueLeadIn(result, reel)) return false;
    }
    reSetColCache(result, reel);
    colCheckedFlag.push(reel);
    return true;
}

// A stack of 3 with 2 cells left in the queue is partly rolled. So is a bar whose next part is 2,
// while part 1 next means that the bar has not begun and can be dropped. Plain keys and an empty
// queue count as whole.
bool ThemeModel1::isPartlyRolled(const SymbolList& queue) const {
    const Symbol next = queue.valueOr(1);
    if (stacked_pic.contains(next)) return leadingRun(queue) % stacked_len.at(next) != 0;
    return tranItemKey(next).index.value_or(1) != 1;
}

bool ThemeModel1::queueLeadIn(const SymbolList& result, int reel) {
    const Symbol bottom = result.front();
    SymbolList& queue = ctl->caches[reel];
    if (stacked_pic.contains(bottom) || bar_pic.contains(bottom)) {
        const SymbolList below = completionBelow(result, reel);
        // A stack replaces the queue even when nothing is missing below it, but a bar that is
        // complete leaves the queue alone. Either way the reel is asked once more.
        if (stacked_pic.contains(bottom) || !below.empty()) queue = below;
        return true;
    }
    queue.clear();
    // A plain symbol goes under a result with a special, in place of whatever was queued.
    if (holdsSpecial(result)) queue.push(getNormalKey(reel));
    return !queue.empty();
}

void ThemeModel1::reSetColCache(const SymbolList& result, int reel) {
    const Symbol top = result.valueOr(result.size());
    // A special on the top row gets a plain symbol above it, unless it is a bar or stack, which
    // has to be completed instead.
    const bool needsFiller = specials_pic.contains(top) && !stacked_pic.contains(top) && !bar_pic.contains(top);
    ctl->caches[reel] = needsFiller ? SymbolList{getNormalKey(reel)} : completionAbove(result, reel);
}

void ThemeModel1::cleanColCaches() {
    ctl->caches.clear();
}

// A flag left over from the last spin would let a reel stop without its lead-in, and old parts
// would be read for the new result. The interval goes back to 2 after a symbol animation had
// lengthened it.
void ThemeModel1::cleanStatus(bool keepSounds) {
    colCheckedFlag.clear();
    colRetCheckedFlag.clear();
    barPosCache.clear();
    nextSpinInterval = 2;
    Theme::cleanStatus(keepSounds);
}

}
