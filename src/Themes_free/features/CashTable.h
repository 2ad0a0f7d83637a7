#pragma once

#include "Model/Theme/Symbols.h"

#include <map>

namespace casino {

enum class JackpotTier { Grand = 1, Major, Minor, Mini };

inline constexpr JackpotTier kJackpotTiers[] = {JackpotTier::Grand, JackpotTier::Major, JackpotTier::Minor,
                                                JackpotTier::Mini};

/// "grand" to "mini", as layouts name them.
std::string_view tierName(JackpotTier tier);
/// "j4.png" for the grand down to "j1.png" for the mini.
std::string tierPicture(JackpotTier tier);

/// What a cash symbol stands for: a multiple of the total bet, a jackpot, or a feature of the machine's own.
struct CashWorth {
    CashWorth() = default;
    CashWorth(int totalBets) : multiple(totalBets) {}
    CashWorth(JackpotTier jackpot) : tier(jackpot) {}
    static CashWorth ofFeature(int kind);

    /// A key past the end of its table is held, but shows and pays nothing.
    bool isBlank() const { return multiple == 0 && !tier && feature == 0; }

    int multiple = 0;
    std::optional<JackpotTier> tier;
    int feature = 0;
    /// An uncharged symbol is held, but counts only once a charged one has landed on it.
    bool charged = true;
};

/// A machine's cash symbols by key. The same key is worth different things in each machine.
class CashTable {
public:
    struct Run {
        int firstKey = 0;
        List<CashWorth> worths;
        bool charged = true;
    };
    enum class PastEnd { Blank, NoCash };

    CashTable(std::initializer_list<Run> runs, PastEnd pastEnd = PastEnd::Blank);

    /// Absent for what is no cash symbol.
    std::optional<CashWorth> find(Symbol key) const;
    /// For what rolls by.
    CashWorth randomMultiple() const;
    /// The same with a jackpot now and then; absent, once in a while, for a plain symbol in its place.
    std::optional<CashWorth> rollingWorth() const;
    Cells cellsIn(const SymbolMatrix& matrix) const;

private:
    std::map<int, CashWorth> worths_;
    List<int> multiples_;
    PastEnd pastEnd_;
};

/// Of the cash cells of a 5 x 3 result, those worth greeting as they land: none when the first three reels have none
/// and the fourth is not full, and the last reel's only when they make six.
Cells promisingCash(Cells cash);

/// An amount as a cash symbol shows it, cut to three digits: $500, $1.25K, $12.3K, $125K.
std::string cashText(Coins amount);
/// An amount on a dialog, without its "$": in full up to a limit, and shortened above it.
std::string amountText(Coins amount, Coins fullUpTo);

}
