#pragma once

#include "core/Random.h"

#include <map>
#include <string>

namespace tools {

/// Chooses by chance, but leans to what has seldom been chosen, so that a short run covers much.
class Novelty {
public:
    /// An index into the names. Those that differ only in their digits count as one, and share its chance.
    int choose(const platform::List<std::string>& names, platform::Random& random);

private:
    std::map<std::string, int> timesChosen_;
};

}
