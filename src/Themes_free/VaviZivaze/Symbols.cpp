/*
 * Defines what the symbol keys are worth and builds the reel strips from them. Each strip starts
 * as a StripPlan of counts, which shuffledSymbols() turns into an ordered list; denseStrip() uses
 * that list as it is, while spacedStrip() puts blanks between the symbols. The other functions
 * read keys and results: cash worths, the mark of a coming wild and the place of a long wild.
 */
#include "Themes_free/VaviZivaze/Symbols.h"

namespace casino::vavi_zivaze {

namespace {

constexpr int kWildMark = 30;
constexpr int kLongWildCells = 3;
constexpr int kOrdinaryKeys = 5;
constexpr int kFirstValue = 9, kValueKeys = 10;

/// What a strip holds. Ordinary symbols make up the rest of its length.
struct StripPlan {
    int length = 0;
    int wilds = 0, secondWilds = 0, longWilds = 0;
    int values = 0;
    /// Of the keys 21, 22, 23 and 25 to 28.
    List<int> specials = {};
    // Counted in the plan's numbers, not added to them.
    SymbolList opening = {};
};

/// The symbols of a strip in their order, a long wild counting as one. The order is the same in every run.
SymbolList shuffledSymbols(const StripPlan& plan, int count) {
    SymbolList symbols = SymbolList::filled(plan.wilds, "w");
    symbols.append(SymbolList::filled(plan.secondWilds, "w2"));
    symbols.append(SymbolList::filled(plan.longWilds, kLongWild));
    // The value keys come round in turn: 12 values give 9 to 18, then 9 and 10.
    for (int index : range(0, plan.values - 1))
        symbols.push(kFirstValue + index % kValueKeys);
    const SymbolList specialKeys = {21, 22, 23, 25, 26, 27, 28};
    for (int index : plan.specials.indices())
        symbols.append(SymbolList::filled(plan.specials[index], specialKeys[index]));
    while (symbols.size() < count)
        symbols.push(symbols.size() % kOrdinaryKeys);

    // The length is the seed, so changing it reorders the whole strip.
    Random(plan.length).shuffle(symbols);
    // Each opening key must be among the symbols, or value() has nothing to give.
    for (Symbol key : plan.opening)
        symbols.removeAt(symbols.indexOf(key).value());
    SymbolList ordered = plan.opening;
    ordered.append(symbols);
    return ordered;
}

SymbolList denseStrip(const StripPlan& plan) {
    return shuffledSymbols(plan, plan.length);
}

/// A blank follows each symbol. An odd length has one cell more, `extra`, before its last blank.
SymbolList spacedStrip(const StripPlan& plan, Symbol extra = {}) {
    SymbolList strip;
    // A long wild with its blank takes four cells where another symbol takes two. So 430 cells
    // with 6 long wilds hold (430 - 12) / 2 = 209 symbols.
    for (Symbol key : shuffledSymbols(plan, (plan.length - plan.longWilds * (kLongWildCells - 1)) / 2)) {
        strip.append(SymbolList::filled(key == kLongWild ? kLongWildCells : 1, key));
        strip.push(kBlank);
    }
    if (extra) strip.insert(strip.size(), extra);
    return strip;
}

}

// The kinds count from 1, and a worth with feature 0 has no name here.
std::string_view featureName(Feature feature) {
    static constexpr std::string_view kNames[] = {"house", "plane", "ship", "car"};
    return kNames[static_cast<int>(feature) - 1];
}

// Each row gives its first key and the worths of the keys that follow: 12 is worth 5, and 28
// starts the car.
CashTable cashTable() {
    const auto starts = [](Feature feature) { return CashWorth::ofFeature(static_cast<int>(feature)); };
    return {{{kFirstValue, {1, 2, 3, 5, 8, 10, 20, 30, 50, 75}},
             {21, {JackpotTier::Mini, JackpotTier::Minor, JackpotTier::Major}},
             {25, {starts(Feature::House), starts(Feature::Plane), starts(Feature::Ship), starts(Feature::Car)}}},
            CashTable::PastEnd::NoCash};
}

bool isMarkedWild(Symbol key) {
    return key.isNumber() && key.number() >= kWildMark;
}

Symbol unmarked(Symbol key) {
    return isMarkedWild(key) ? Symbol(key.number() - kWildMark) : key;
}

// Cells that are missing are taken to lie beyond the nearer edge. Rows 1 and 2 average 1.5 and
// give 1; row 5 alone gives 6.
std::optional<double> longWildRow(const SymbolList& reel) {
    int cells = 0, rowSum = 0;
    for (int row : reel.indices()) {
        if (reel[row] != kLongWild) continue;
        ++cells;
        rowSum += row;
    }
    if (cells == 0) return std::nullopt;
    const double cutOff = (kLongWildCells - cells) / 2.0;
    return static_cast<double>(rowSum) / cells + (rowSum <= kLongWildCells ? -cutOff : cutOff);
}

// The free strips hold no cash symbols.
ReelStrips localReels() {
    return {.main_reel = {spacedStrip({430, 16, 12, 6, 34, {0, 1, 0, 2, 2, 2, 2}, {3, "w2", 0, 2, 1}}),
                          spacedStrip({416, 4, 17, 0, 40, {2, 2, 1, 2, 1, 1, 5}}),
                          spacedStrip({428, 17, 13, 6, 32, {0, 2, 0, 1, 1, 2, 4}})},
            .free_reel = {spacedStrip({288, 12, 9, 4}), spacedStrip({297, 4, 14}, 0),
                          spacedStrip({355, 14, 11, 5}, kBlank)}};
}

SymbolMatrix respinReels() {
    return {denseStrip({192, 16, 12, 0, 12, {0, 1, 0, 2, 4, 2, 3}, {3, "w2", 0, 2, 1, 2, "w2", 3, 0, 1}}),
            denseStrip({198, 4, 17, 0, 20, {2, 3, 1, 2, 1, 2, 5}}),
            denseStrip({192, 17, 13, 0, 12, {0, 2, 0, 1, 3, 2, 4}})};
}

}
