#pragma once

#include "server/Account.h"

#include <map>
#include <optional>
#include <string>

namespace standin {

struct Episode {
    std::string name;
    /// Percent of the spins on which it may occur.
    double weight = 0;
    /// Empty for paid spins, "any" for all spins, or the episode in whose free spins it occurs.
    std::string during;
    Value script;
};

/// A machine's rules, read from its recipe (docs/stand-in.md).
class Machine {
public:
    /// Throws when the recipe is at fault.
    Machine(int id, const Value& recipe);

    int id = 0;
    /// The name that players see, from the recipe's `title`.
    std::string title;
    int reels = 0;
    int rows = 0;
    /// The recipe's `play` map.
    Value play;
    /// For each line its row on each reel. A ways machine has none.
    List<List<int>> lines;
    /// What the bet per line is multiplied by.
    int betLines = 0;
    /// A spin that asks for super mode bets this many lines: each line once from the left and once from the right,
    /// the second numbered after all the first. 0 for a machine without it.
    int superLines = 0;
    List<Episode> episodes;

    bool paysWays() const { return lines.empty(); }
    /// One of its own episodes, or one of those that every machine can be made to play.
    std::optional<Episode> findEpisode(const std::string& name) const;
    /// Throws when a template has a key that means nothing.
    void checkTemplate(const Value& script) const;

    /// The symbol that a key counts as in a win: itself, its alias, or for a piece such as "0_2" its whole.
    Value countsAs(const Value& key) const;
    /// The factor that a wild gives to its wins; nothing for any other symbol.
    std::optional<double> wildFactor(const Value& symbol) const;
    /// In bets per line.
    double pay(const Value& symbol, int count) const;

private:
    void readLines();
    void readEpisodes(const Value& recipes);

    Value pays_;
};

}
