/*
 * Stops a machine's reels one after another and chooses the symbols that spin past on machines
 * with strips of their own. A stop schedules reel 1; from then on each landing schedules the next
 * reel, until all have landed and the result is handled. The fast-stop flag cuts across this path:
 * it reaches the delay of the next reel and silences the notifies of feature symbols. The second
 * class keeps the same stopping path, but hides the server's reels and positions from its base
 * when it works from local strips.
 */
#include "ThemeControls/ThemeControlVA.h"

#include "Model/Theme/Theme.h"

namespace casino {
namespace {

// A reel without an entry and a reel with an empty one both answer false.
template <class Table>
bool hasEntries(const Table& table, int reel) {
    const auto found = table.find(reel);
    return found != table.end() && !found->second.empty();
}

// A missing column answers false, as showItemStates asks for reel + 1 even when the last reel
// lands.
bool isOutOfReach(const ItemsState& states, int reel, Symbol key) {
    const auto column = states.find(reel);
    if (column == states.end()) return false;
    const auto item = column->second.find(key);
    return item != column->second.end() && item->second.state == ItemState::OutOfReach;
}

}

void ThemeControlVA::stopReels(Value& result) {
    result.set("control_add_delay", 0.2);
    beginStopping();
    // One reel is scheduled here; without a stop order, stopCallback chains the others.
    stopReelAfter(reelAt(1), theme->getStopDelay(result));
    findFirstSpeedUp();
}

void ThemeControlVA::stopCallback(int reel) {
    if (!theme->stopOrder.empty()) return stopCallbackWithOrder(reel);
    const bool allLanded = noteLanding(reel);
    if (const int next = reel + 1; !allLanded && next <= theme->col) {
        const bool speedUp = hasEntries(theme->getStopSpeedUpState(), next);
        const std::optional<double> own = theme->getReelStopDelay(next, speedUp, isFastStopped);
        // The theme's own delay wins. Without one, a reel with a speed-up entry waits 1 and the
        // others the stop interval.
        stopReelAfter(next, own.value_or(speedUp ? 1 : theme->getStopInterval()));
    }
    if (allLanded) handleResult();
    showItemStates(reel);
    if (reel == theme->col) theme->stopAllItemNotifyWithFinalCol(reel);
}

void ThemeControlVA::showItemStates(int reel) {
    const ItemsState states = theme->getStopItemsState();
    if (!states.contains(reel)) return;
    for (const auto& [key, item] : states.at(reel)) {
        // This stop also runs after a fast stop, whereas new notifies are held back by it.
        if (item.state == ItemState::OutOfReach) {
            theme->stopTheItemAllNotify(reel, key);
        } else if (item.state != ItemState::Closed && !isFastStopped) {
            if (item.pos_list.empty())
                theme->adjustWithColNoTheItem(reel, key, item.state);
            else
                theme->playTheItemColNotify(reel, key, item.pos_list, item.state);
            // Ends the next reel's notify before that reel lands, once the key can no longer be
            // completed there.
            if (isOutOfReach(states, reel + 1, key)) theme->stopTheItemAllNotify(reel + 1, key);
        }
    }
}

void ThemeControlVA::fastStop() {
    theme->clearNotifyAnimate_fastStop();
    // Set before any reel is stopped, so that the landings that follow already see it.
    isFastStopped = true;
    if (!stopAllowedReels()) theme->stopSpinLayerAllActions();
}

void ThemeControlVA::specialItemAnimationPro(int reel, Callback<> landing) {
    if (landing) theme->playReelStopMusic(reel, landing);
}

bool ThemeControlVA::specialItemMusic(int reel) {
    return !isFastStopped && hasEntries(theme->getStopNotifyState(), reel);
}

void ThemeControlVB::init() {
    ThemeControlVA::init();
    const std::optional<ReelStrips> strips = theme->getLocalReels();
    // Without local strips the flag stays false and the reply's theme_reels are passed on.
    hasLocalReels_ = strips.has_value();
    if (strips) theme_reels = Value::map({{"main_reel", strips->main_reel}, {"free_reel", strips->free_reel}});
    resetCurrentReels();
}

void ThemeControlVB::onEnterGame(Value reply) {
    if (hasLocalReels_) reply.erase("theme_reels");
    ThemeControlVA::onEnterGame(reply);
}

void ThemeControlVB::stop(Value result) {
    result.erase("reel_position");
    ThemeControlVA::stop(result);
}

// Does nothing until strips are there; a reel with an empty strip keeps its index.
void ThemeControlVB::resetCurrentReels(bool free) {
    if (!theme_reels) return;
    chooseStrips(free);
    for (int reel : currentReels.indices())
        if (!currentReels[reel].empty())
            currentReelsIndex[reel] = theme->getReelRandomIndex(reel, currentReels[reel], false);
}

void ThemeControlVB::addCurrentReelIndex(int reel, bool board) {
    if (!board) ThemeControlVA::addCurrentReelIndex(reel);
}

// The first source with a symbol wins: appointed key, cached stop symbol (which is used up),
// strip, then a random key.
Symbol ThemeControlVB::getNextSprite(int reel) {
    if (const Symbol appointed = theme->getAppointedKey(reel)) return appointed;
    if (!stopCaches[reel].empty()) return stopCaches[reel].popFront();
    if (const Symbol key = nextStripKey(reel)) return key;
    return nextRandomKey(reel);
}

}
