// What rolls by on the reels, and the order and pace in which they stop.

#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "engine/Actions.h"

namespace casino {
namespace {

// Feeds symbols to the rolling reels and brings the reels to rest one after another. stopReels
// starts the stopping for a result, and stopReel gives one column its final symbols. When a reel
// has landed, stopCallback records it in stopCalls and, where needed, starts the next stop; once
// the count reaches the theme's columns, handleResult takes over. speedup_ holds the reel that is
// to be sped up, and also decides whether a landing has to start the next stop. Stops delayed
// through stopReelAfter remember spinSerial_ and lapse when a new spin has raised it.
constexpr const char* kSpeedUpSound = "b1";
constexpr double kSpeedUpTime = 1;
constexpr double kFastStopStagger = 0.06;
constexpr double kNotifyDelay = 0.15;
constexpr int kSymbolsForFeature = 3;

}

// The free strips are taken when the caller asks for them or while free spins are left. A theme's
// own strips go before those in theme_reels. The indices are rebuilt with the strips, so none is
// left over from a longer strip.
void ThemeControl::chooseStrips(bool free) {
    const bool main = freespin < 1 && !free;
    const std::optional<SymbolMatrix> own = main ? theme->getMainReel() : theme->getFreeReel();
    currentReels = own ? *own : toMatrix(theme_reels[main ? "main_reel" : "free_reel"]);
    currentReelsIndex = List<int>::filled(currentReels.size(), 1);
}

void ThemeControl::resetCurrentReels(bool free) {
    if (!theme_reels) return;
    chooseStrips(free);
    // Indices count from 1; the max keeps the range at 1 to 1 for an empty strip.
    for (int reel : currentReels.indices())
        currentReelsIndex[reel] = rng().between(1, std::max(currentReels[reel].size(), 1));
}

// Without strips the reel's cached frames are dropped instead, so that nextRandomKey fetches a new
// set.
void ThemeControl::resetTheCurReelIndex(int reel) {
    if (currentReels.empty())
        caches.erase(reel);
    else if (currentReels.has(reel) && !currentReels[reel].empty())
        currentReelsIndex[reel] = theme->getReelRandomIndex(reel, currentReels[reel], true);
}

void ThemeControl::setCurrentReelIndex(int reel, int index) {
    if (currentReels.has(reel)) currentReelsIndex[reel] = wrapIndex(index, currentReels[reel].size());
}

void ThemeControl::addCurrentReelIndex(int reel, bool) {
    if (currentReels.has(reel)) setCurrentReelIndex(reel, currentReelsIndex[reel] + 1);
}

// The index moves on before it is read, so from index 4 the fifth symbol comes next. An empty
// symbol makes getNextSprite fall back on nextRandomKey.
Symbol ThemeControl::nextStripKey(int reel) {
    if (!currentReels.has(reel)) return {};
    addCurrentReelIndex(reel);
    return currentReels[reel].valueOr(currentReelsIndex[reel]);
}

Symbol ThemeControl::nextRandomKey(int reel) {
    if (caches[reel].empty()) caches[reel] = theme->getFrames(reel, {});
    return caches[reel].empty() ? theme->getNormalKey(reel) : caches[reel].popFront();
}

// A key appointed by the theme goes first and leaves the strip where it is, since nextStripKey is
// then not reached.
Symbol ThemeControl::getNextSprite(int reel) {
    if (const Symbol appointed = theme->getAppointedKey(reel)) return appointed;
    if (const Symbol key = nextStripKey(reel)) return theme->tryGenerateRandomKey(key);
    return nextRandomKey(reel);
}

Owned<ReelCell> ThemeControl::createCellSprite(int reel, int index) {
    return theme->createCellSprite(getNextSprite(reel), {.col = reel, .index = index, .initial = true});
}

void ThemeControl::updateCellSprite(int reel, ReelCell& cell, int index) {
    theme->updateCellSprite(cell, getNextSprite(reel), {.col = reel, .index = index, .free = freewin.has_value()});
}

void ThemeControl::genSpecials() {
    theme->genSpecials();
}

int ThemeControl::reelAt(int place) const {
    return theme->stopOrder.valueOr(place, place);
}

void ThemeControl::beginStopping() {
    genSpecials();
    speedup_ = stopCol_ = 0;
}

// The search begins at the second place because a reel is sped up by the landing of the one before
// it. If no reel qualifies, speedup_ keeps the 0 from beginStopping.
void ThemeControl::findFirstSpeedUp() {
    for (int place : range(2, theme->col)) {
        if (!theme->checkSpeedUp(reelAt(place))) continue;
        theme->loadMusic(kSpeedUpSound);
        speedup_ = reelAt(place);
        return;
    }
}

void ThemeControl::stopReels(Value& result) {
    beginStopping();
    if (!theme->newSpinCol) return stopOldReels();
    // stop() writes 0 under this key just before, so this has to come after it.
    result.set("control_add_delay", 0.2);
    stopNewReels();
}

// Classic reels stop by the clock, up to the first that is sped up. From there each waits for the one before.
void ThemeControl::stopOldReels() {
    findFirstSpeedUp();
    std::vector<Action> schedule{act::delay(theme->getStopDelay(rets))};
    // With five reels in plain order and speedup_ at 4, reels 1 to 3 are timed here. The landing
    // of reel 3 then makes stopCallback speed up reel 4.
    for (int place : range(1, theme->col)) {
        const int reel = reelAt(place);
        if (reel == speedup_) break;
        if (place > 1)
            schedule.push_back(
                act::delay(theme->getReelStopDelay(reel, false, false).value_or(theme->getStopInterval())));
        schedule.emplace_back(call([this, reel] { stopReel(reel); }));
    }
    theme->spinLayer->run(act::sequence(std::move(schedule)));
}

void ThemeControl::stopNewReels() {
    const int first = reelAt(1);
    const double pause = theme->getReelStopDelay(first, false, false).value_or(theme->getStopInterval());
    // A negative stop delay counts as 0, so -1 with a pause of 0.3 stops the first reel after 0.3
    // seconds.
    stopReelAfter(first, std::max(theme->getStopDelay(rets), 0.0) + pause);
    findFirstSpeedUp();
}

void ThemeControl::stopReelAfter(int reel, double seconds) {
    onReels(seconds, call([this, reel, serial = spinSerial_] {
                if (serial == spinSerial_) stopReel(reel);
            }));
}

void ThemeControl::stopReel(int reel, std::optional<int> stopIndex) {
    // A timed stop and a fast stop may both ask for the same reel; once it has landed, the later
    // request does nothing.
    if (!rets || !theme->spinLayer->spins.has(reel) || stopCalls.contains(reel)) return;
    const Ref<ReelColumn> column = theme->spinLayer->spins[reel];

    SymbolList items = theme->checkItems(toSymbols(rets["item_list"][reel]), reel);
    // A result with fewer symbols than rows is filled up from the reel's own supply, so the column
    // gets at least one symbol for each row.
    while (items.size() < theme->row)
        items.push(getNextSprite(reel));

    ColumnStop how{.stopIndex = stopIndex};
    if (specialItemMusic(reel)) how.noSound = fmt::format("n5-{}", ++noSoundIndex_);
    if (theme->isStacked) preLoadStatckedItems[reel] = {.key = items.front()};
    // Strip indices start at 1, hence the 1 added to the server's position: position 0 becomes
    // index 1. Without strips for this reel the position is ignored.
    if (const auto position = rets["reel_position"][reel].optInt(); position && currentReels.has(reel)) {
        const int length = std::max(currentReels[reel].size(), 1);
        // The server sends -1 for a position of its own choosing; any other value counts around the strip.
        how.reel_position = *position == -1 ? rng().between(1, length) : wrapIndex(*position + 1, length);
    }
    column->setRet(std::move(items), how);
}

bool ThemeControl::noteLanding(int reel) {
    stopCalls.insert(reel);
    // specialItemDelay_ is a moment on the clock, not a length, and keeps the latest end. A 2
    // second animation begun at 10 gives 12, and one of 1 second begun at 10.5 leaves it at 12.
    if (const double wilds = specialItemAnimation(reel); wilds > 0) {
        const double until = Runtime::current().clock().elapsed() + wilds;
        specialItemDelay_ = std::max(specialItemDelay_.value_or(until), until);
    }
    return std::ssize(stopCalls) >= theme->col;
}

void ThemeControl::stopCallback(int reel) {
    if (!theme->stopOrder.empty()) return stopCallbackWithOrder(reel);
    if (noteLanding(reel)) {
        theme->stopMusic(kSpeedUpSound);
        return handleResult();
    }
    // With classic reels and speedup_ at 0 or at a later reel, no branch below starts the next
    // stop, because stopOldReels has already timed it.
    const int next = reel + 1;
    if (speedup_ == next && isFastStopped && !theme->scatterFastStop) speedup_ = kNoSpeedUp;
    if (next > theme->col) {
        // The last reel has overtaken another in a fast stop.
    } else if (speedup_ == next) {
        speedUpReel(next, reel + 2);
    } else if (speedup_ == kNoSpeedUp || theme->newSpinCol) {
        // Only a reel beyond all that landed earlier may end the music; a straggler from further
        // left leaves it playing.
        if (speedup_ == kNoSpeedUp && reel > stopCol_) theme->stopMusic(kSpeedUpSound);
        stopReelAfter(next, theme->getReelStopDelay(next, false, isFastStopped).value_or(theme->getStopInterval()));
    }
    stopCol_ = std::max(stopCol_, reel);
}

void ThemeControl::stopCallbackWithOrder(int reel) {
    if (noteLanding(reel)) {
        theme->stopMusic(kSpeedUpSound);
        return handleResult();
    }
    // The theme names the next two reels here, since with a stop order the neighbour to the right
    // need not be next.
    const auto [next, afterNext] = theme->getNextCols(reel);
    if (next == NextCols::kNone) return;
    if (speedup_ == next && isFastStopped) speedup_ = kNoSpeedUp;
    if (speedup_ == next) {
        speedUpReel(next, afterNext);
    } else if (speedup_ == kNoSpeedUp || theme->newSpinCol) {
        if (speedup_ == kNoSpeedUp) theme->stopMusic(kSpeedUpSound);
        stopReelAfter(next, theme->getReelStopDelay(next, false, isFastStopped).value_or(theme->getStopInterval()));
    }
}

void ThemeControl::speedUpReel(int reel, int following) {
    // speedup_ moves on to the following choice before this reel lands, so that its landing finds
    // the right branch in the callback.
    speedup_ = theme->getSpeedup(following);
    theme->showFastSpeed(reel);
    theme->spinLayer->spins[reel]->setDuration(theme->getDuration() / 2);
    stopReelAfter(reel, theme->getReelStopDelay(reel, true, isFastStopped).value_or(kSpeedUpTime));
    theme->playMusic(kSpeedUpSound, true);
}

void ThemeControl::fastStop() {
    theme->clearNotifyAnimate_fastStop();
    // Set before any reel is stopped, because specialItemMusic reads it within stopReel and then
    // leaves the ordinary stop sound in place.
    isFastStopped = true;
    if (theme->newFastStop) return staggeredFastStop();

    if (theme->scatterFastStop) {
        if (const std::optional<int> refused = stopAllowedReels()) {
            // A reel is sped up as the one before it lands. If that is past, its stop is under way, and the chain
            // of the later reels must not be broken.
            const bool stillToBeCalled = *refused > 1 && !stopCalls.contains(*refused - 1);
            if (speedup_ != kNoSpeedUp && stillToBeCalled) speedup_ = *refused;
            return;
        }
    } else {
        // The place counts only reels still to land: with 1 and 2 down, reels 3, 4 and 5 get 0, 1
        // and 2.
        int place = 0;
        for (int reel : range(1, theme->col))
            if (!stopCalls.contains(reel)) stopReel(reel, place++);
    }
    speedup_ = 0;
    theme->stopSpinLayerAllActions();
}

// Stops reels from the left up to the first that the theme refuses and returns that one, or
// nothing when none was refused.
std::optional<int> ThemeControl::stopAllowedReels() {
    int place = 0;
    for (int reel : range(1, theme->col)) {
        if (stopCalls.contains(reel)) continue;
        if (!theme->checkCanFastStopCol(reel)) return reel;
        stopReel(reel, place++);
    }
    return std::nullopt;
}

void ThemeControl::staggeredFastStop() {
    std::vector<Action> schedule;
    int place = 0;
    for (int reel : range(1, theme->col)) {
        if (stopCalls.contains(reel)) continue;
        // The place is fixed while the schedule is built. stopReel checks again when its turn
        // comes, so a reel that has landed in the meantime is passed over.
        schedule.emplace_back(call([this, reel, place = place++] { stopReel(reel, place); }));
        schedule.push_back(act::delay(kFastStopStagger));
    }
    schedule.emplace_back(call([this] {
        speedup_ = 0;
        // By now the pipeline may have put actions of its own on the layer.
        if (spinning && !isProcessing) theme->stopSpinLayerAllActions();
    }));
    theme->spinLayer->run(act::sequence(std::move(schedule)));
}

// Counts this column, the earlier ones with the symbol and all still to come, one symbol each. On
// reel 4 of 5 with one earlier column that is 1 + 1 + 1 = 3, enough; with none it is 2, too few.
bool ThemeControl::canReachThree(Symbol kind, int reel) const {
    const Landings& landings = specials.of(kind);
    return landings.has(reel) && 1 + landings.columnsBefore(reel) + (theme->col - reel) >= kSymbolsForFeature;
}

bool ThemeControl::specialItemMusic(int reel) {
    if (isFastStopped || theme->checkNotifyMusicState(reel)) return false;
    return canReachThree("s", reel) || canReachThree("b", reel);
}

void ThemeControl::specialItemAnimationPro(int reel, Callback<> landing) {
    const bool allowed = reel != theme->col && (!isFastStopped || theme->scatterFastStop);
    checkPlayNotify("s", reel, allowed, landing);
    checkPlayNotify("b", reel, allowed, landing);
    // The last reel shows no notify, but its landing sound has taken the place of its stop sound.
    if (reel == theme->col) landing();
}

void ThemeControl::checkPlayNotify(Symbol kind, int reel, bool allowed, const Callback<>& landing) {
    const Rows rows = specials.of(kind).rows(reel);
    if (rows.empty()) return;
    const bool notifies = allowed && canReachThree(kind, reel);
    if (notifies) {
        later(kNotifyDelay, call([this, kind, reel, rows, landing, serial = spinSerial_] {
                  // The wait may outlast the spin, and these rows belong to the old result.
                  if (serial != spinSerial_) return;
                  for (int row : rows)
                      theme->playNotifyPro(kind, {reel, row});
                  landing();
              }));
    }
    theme->adjustBigSymbol(kind, reel, rows, notifies);
}

double ThemeControl::specialItemAnimation(int reel) {
    return specials.w.has(reel) ? theme->animateWild(reel, specials.w.rows(reel)) : 0;
}

std::optional<double> ThemeControl::animateItem(Symbol kind, CellPos pos, bool play) {
    const std::optional<double> duration = theme->animateItem(kind, pos, play);
    // An empty duration compares as less than 0.0, so an item without an animation starts no
    // music.
    if (play && duration > 0.0 && (kind == "b" || kind == "s"))
        later(0.2, call([this, kind] { theme->playMusic(kind == "b" ? "b2" : "s1", true); }));
    return duration;
}

}
