/*
 * Maps a machine's symbol keys to what they are worth and words the amounts shown for them. The
 * constructor spreads runs of consecutive keys over one map and gathers the bet multiples found in
 * them. Both cellsIn and outside lookups go through find, so a blank past the table's end counts
 * as a cash cell too.
 */
#include "Themes_free/features/CashTable.h"

#include "Utils/NumberText.h"

#include <algorithm>

namespace casino {

std::string_view tierName(JackpotTier tier) {
    static constexpr std::string_view kNames[] = {"grand", "major", "minor", "mini"};
    return kNames[static_cast<int>(tier) - 1];
}

std::string tierPicture(JackpotTier tier) {
    // The grand is 1 and gives 5 - 1 = 4; the mini is 4 and gives 1.
    return fmt::format("j{}.png", 5 - static_cast<int>(tier));
}

CashWorth CashWorth::ofFeature(int kind) {
    CashWorth worth;
    worth.feature = kind;
    return worth;
}

CashTable::CashTable(std::initializer_list<Run> runs, PastEnd pastEnd) : pastEnd_(pastEnd) {
    for (const Run& run : runs) {
        int key = run.firstKey;
        for (CashWorth worth : run.worths) {
            worth.charged = run.charged;
            worths_[key++] = worth;
            // Each multiple is kept once, so a random pick weighs them equally however many keys
            // share one. Jackpots and features have a multiple of 0 and stay out.
            if (worth.multiple > 0 && !multiples_.contains(worth.multiple)) multiples_.push(worth.multiple);
        }
    }
}

std::optional<CashWorth> CashTable::find(Symbol key) const {
    if (!key.isNumber()) return std::nullopt;
    if (const auto found = worths_.find(key.number()); found != worths_.end()) return found->second;
    // Blank covers keys above the largest one alone; a key in a gap between runs, or below the
    // first, is still no cash.
    if (pastEnd_ == PastEnd::Blank && key.number() > worths_.rbegin()->first) return CashWorth();
    return std::nullopt;
}

CashWorth CashTable::randomMultiple() const {
    return rng().pick(multiples_);
}

std::optional<CashWorth> CashTable::rollingWorth() const {
    const int draw = rng().between(1, 20);
    if (draw == 5) return std::nullopt;
    // Draws 1 to 3 give mini, minor and major, 5 gives nothing, and the rest a bet multiple; the
    // grand never rolls by.
    return List<CashWorth>{JackpotTier::Mini, JackpotTier::Minor, JackpotTier::Major}.valueOr(draw, randomMultiple());
}

Cells CashTable::cellsIn(const SymbolMatrix& matrix) const {
    Cells cells;
    for (int col : matrix.indices())
        for (int row : matrix[col].indices())
            if (find(matrix[col][row])) cells.push({col, row});
    return cells;
}

Cells promisingCash(Cells cash) {
    constexpr int kCellsForRespin = 6, kFullReel = 3;
    const auto countOn = [&cash](int first, int last) {
        return std::ranges::count_if(cash, [=](CellPos pos) { return pos.col >= first && pos.col <= last; });
    };
    // Without cash on reels 1 to 3, six cells need both reel 4 and reel 5 full, 3 + 3.
    if (countOn(1, 3) == 0 && countOn(4, 4) < kFullReel) return {};
    if (cash.size() < kCellsForRespin) cash.removeIf([](CellPos pos) { return pos.col == 5; });
    return cash;
}

std::string amountText(Coins amount, Coins fullUpTo) {
    return amount > fullUpTo ? FONTS::format(amount) : FONTS::formatFull(amount);
}

std::string cashText(Coins amount) {
    const std::string text = FONTS::format(amount);
    const std::size_t point = text.find('.');
    // 12.34K has its point at 2 and keeps four characters and the suffix, $12.3K; 125.43K has it
    // at 3 and becomes $125K. 1.25K, or a text with no point, stays whole.
    if (point != 2 && point != 3) return "$" + text;
    return "$" + text.substr(0, point == 2 ? point + 2 : point) + text.back();
}

}
