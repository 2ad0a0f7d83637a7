/*
 * Works out what each tier is worth and whether it is open at the current bet, and writes to the
 * labels and covers only what that calls for. TierLocks compares open-or-locked vectors between
 * refreshes, while the display keeps the last value and cover state of each tier. attach must come
 * first, since it sizes those lists to the labels.
 */
#include "Themes_free/features/TierLocks.h"

#include "Model/Amounts.h"
#include "Utils/CountUp.h"
#include "Utils/NumberText.h"
#include "engine/Label.h"

namespace casino {

LockChange TierLocks::refresh(Coins totalBet) {
    List<bool> open;
    for (int tier : range(1, count()))
        open.push(isUnlocked(tier, totalBet));
    LockChange change;
    if (cache_) {
        for (int tier : range(1, count())) {
            // The lock bets are fixed, so a higher bet can only open tiers and a lower one only
            // lock them; the first difference speaks for the rest. With lock bets 100 and 500,
            // going from 100 to 500 reports an opening, and going back reports a change without
            // one.
            if (open[tier] == (*cache_)[tier]) continue;
            change = {.changed = true, .unlockedMore = open[tier]};
            break;
        }
    }
    cache_ = std::move(open);
    return change;
}

std::string tierValueText(Coins value, Coins shortFrom) {
    return "$" + (value >= shortFrom ? FONTS::format(value, NumberStyle::TwoDecimals) : FONTS::formatFull(value));
}

void TierJackpotDisplay::attach(List<Ref<Label>> labels, ShowLock showLock) {
    labels_ = std::move(labels);
    showLock_ = std::move(showLock);
    shown_ = {};
    locked_ = {};
    for (int tier : labels_.indices()) {
        (void)tier;
        shown_.push(0);
        // No state yet, so the next freshLocks sets the cover of every tier.
        locked_.push(std::nullopt);
    }
}

Coins TierJackpotDisplay::valueOf(int tier, const List<Coins>& pools, Coins totalBet) const {
    // A pool that is missing counts as zero. A pool of 5,000 with a bet of 200 and a multiple of
    // 10 gives 7,000.
    const Coins pool = pools.has(tier) ? pools[tier] : 0;
    return pool + timesCoins(totalBet, look_.multiples[tier]);
}

void TierJackpotDisplay::fresh(const List<Coins>& pools, Coins totalBet, bool roll) {
    for (int tier : labels_.indices()) {
        const Coins value = valueOf(tier, pools, totalBet);
        const Ref<Label>& label = labels_[tier];
        const Coins shortFrom = look_.shortFrom[tier];
        // Stored before the label check, so shown() also follows a tier that has no label.
        const Coins last = std::exchange(shown_[tier], value);
        if (!label) continue;
        if (roll && last < value) {
            LABEL::update(label, last, value - last,
                          {.duration = look_.rollTime,
                           .text = label->call([shortFrom](Coins shown) { return tierValueText(shown, shortFrom); })});
        } else {
            // Ends a count-up that may still be running, which would otherwise write over this
            // text.
            label->clearUpdate();
            label->setText(tierValueText(value, shortFrom));
        }
    }
}

LockChange TierJackpotDisplay::freshLocks(Coins totalBet) {
    // Returning before the refresh leaves the lock vector unlearned until there are labels.
    if (!isBuilt()) return {};
    for (int tier : labels_.indices()) {
        const bool locked = !locks_.isUnlocked(tier, totalBet);
        if (locked_[tier] == locked) continue;
        locked_[tier] = locked;
        showLock_(tier, locked, look_.lockFade);
    }
    return locks_.refresh(totalBet);
}

}
