#pragma once

// The record of a pick game that only reveals what the server has listed: each pick takes the next outcome of `items`
// (coins, a step of the multiplier, or extra picks), and once no pick is left the unpicked places show `left_items`.
// The prize is the server's. The record keeps the picks and the totals so far, so that a game cut off between two
// picks resumes with the same outcomes on the same places.

#include "Prelude.h"

namespace casino {

enum class RevealKind { Coins = 1, Multiplier = 2, Picks = 3 };

struct RevealOutcome {
    RevealKind kind = RevealKind::Coins;
    /// Coins, hundredths of the multiplier, or picks.
    Coins value = 0;
};

class RevealPickRecord {
public:
    /// The record is shared, not copied: what the game adds is what it saves.
    explicit RevealPickRecord(Value data) : data_(std::move(data)) {}

    /// `clicked_items`, `picks_left`, `cur_win` and `multiplier` where the record has none, so that a resumed record
    /// keeps what it was saved with.
    void fillDefaults();
    /// Marks `end_game` once every outcome of `items` has been revealed by a pick; true when it did.
    bool markEndWhenDue();

    /// The next outcome for a pick, or for an unpicked place at the end; absent once the list is spent. A restored
    /// board deals the picks again from the first.
    std::optional<RevealOutcome> nextPicked();
    std::optional<RevealOutcome> nextLeft();

    /// A touch: one pick fewer, before its outcome shows.
    void spendPick();
    /// The outcome of a pick has shown on place `target` (from 1): the totals follow it and the place is recorded.
    void reveal(int target, const RevealOutcome& outcome);

    int picksLeft() const { return data_["picks_left"].asInt(); }
    Coins curWin() const;
    double multiplier() const { return data_["multiplier"].asDouble(1); }
    Coins bet() const;
    /// The server's prize; a record without one (or with a damaged one) pays 0.
    Coins prize() const;
    List<int> clicked() const { return data_["clicked_items"].asInts(); }
    bool isEnded() const { return static_cast<bool>(data_["end_game"]); }
    const Value& data() const { return data_; }

private:
    static std::optional<RevealOutcome> outcomeAt(const Value& list, int& dealt);

    Value data_;
    int showCnt_ = 0, notShowCnt_ = 0;
};

/// "X1.5": the multiplier without idle zeros.
std::string multiplierText(double multiplier);
/// "coins X multiplier X bet = prize", each in full.
std::string prizeFormula(const RevealPickRecord& record);
/// In full up to 100,000,000,000, shortened above; without "$".
std::string revealTotalText(Coins total);
/// The step of one tick of a total that rolls to `value` in `seconds` at six ticks a second, rounded away from zero.
Coins rollStep(Coins shown, Coins value, double seconds);

}
