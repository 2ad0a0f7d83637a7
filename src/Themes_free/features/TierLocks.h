#pragma once

// A display of jackpot tiers, each showing the server's pool plus a multiple of the total bet, and each locked while
// the total bet lies below a bet of its own. A machine may have several such displays that share their lock bets.

#include "Prelude.h"
#include "engine/Node.h"

#include <optional>

namespace platform {
class Label;
}

namespace casino {

/// What a refresh of the locks did: whether any tier changed, and whether the first tier that changed has opened.
struct LockChange {
    bool changed = false;
    bool unlockedMore = false;

    bool operator==(const LockChange&) const = default;
};

/// The tiers' lock bets and the open-or-locked vector of the last refresh. The first refresh only learns the vector,
/// so the entry plays no sound.
class TierLocks {
public:
    explicit TierLocks(List<Coins> lockBets) : lockBets_(std::move(lockBets)) {}

    int count() const { return lockBets_.size(); }
    /// A total bet equal to the lock bet opens the tier. Tiers count from 1.
    bool isUnlocked(int tier, Coins totalBet) const { return totalBet >= lockBets_[tier]; }
    Coins lockBet(int tier) const { return lockBets_[tier]; }
    LockChange refresh(Coins totalBet);

private:
    List<Coins> lockBets_;
    std::optional<List<bool>> cache_;
};

/// "$" and the value: in full with separators below `shortFrom`, else the short form with two decimals.
std::string tierValueText(Coins value, Coins shortFrom);

struct TierDisplayLook {
    /// Of the total bet, by tier.
    List<int> multiples;
    /// The least value that a tier shows in the short form, by tier.
    List<Coins> shortFrom;
    /// A rise counts up over this long; a fall is written at once.
    double rollTime = 3.5;
    double lockFade = 0.2;
};

/// The labels of one display, their last values and their lock covers.
class TierJackpotDisplay {
public:
    using ShowLock = Callback<void(int tier, bool locked, double fade)>;

    TierJackpotDisplay(TierDisplayLook look, List<Coins> lockBets)
        : look_(std::move(look)), locks_(std::move(lockBets)) {}

    /// One label a tier, from tier 1; `showLock` fades a tier's cover in or out.
    void attach(List<Ref<platform::Label>> labels, ShowLock showLock);
    bool isBuilt() const { return !labels_.empty(); }

    Coins valueOf(int tier, const List<Coins>& pools, Coins totalBet) const;
    /// Every tier at its value; with `roll` a rise counts up. Nothing before `attach`.
    void fresh(const List<Coins>& pools, Coins totalBet, bool roll);
    /// Sets each tier's lock, animating only what changes, then refreshes the lock vector.
    LockChange freshLocks(Coins totalBet);
    /// The value that the tier last showed.
    Coins shown(int tier) const { return shown_.has(tier) ? shown_[tier] : 0; }
    bool isLocked(int tier) const { return locked_.has(tier) && locked_[tier].value_or(false); }
    const TierLocks& locks() const { return locks_; }

private:
    TierDisplayLook look_;
    TierLocks locks_;
    List<Ref<platform::Label>> labels_;
    List<Coins> shown_;
    List<std::optional<bool>> locked_;
    ShowLock showLock_;
};

}
