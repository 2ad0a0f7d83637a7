/*
 * Draws one index by weight, and counts each pick under its digitless name so that later calls
 * lean away from it.
 */
#include "sim/Novelty.h"

namespace tools {

using namespace platform;

int Novelty::choose(const List<std::string>& names, Random& random) {
    List<std::string> kinds = names;
    std::map<std::string, int> members;
    for (std::string& kind : kinds) {
        std::erase_if(kind, [](char letter) { return letter >= '0' && letter <= '9'; });
        ++members[kind];
    }
    // For a1, a2 and b, with a chosen once before, the weights are 0.25, 0.25 and 1.
    List<double> weights;
    for (const std::string& kind : kinds)
        weights.push(1.0 / members[kind] / (1 + timesChosen_[kind]));

    const int index = random.weighted(weights);
    ++timesChosen_[kinds[index]];
    return index;
}

}
