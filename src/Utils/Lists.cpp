/*
 * Joins list items into text and draws weighted indices.
 */
#include "Utils/Lists.h"

#include <numeric>

namespace casino::quor {

std::string table2string(const Value& list) {
    std::string text;
    for (int index : range(1, list.size()))
        text += (index > 1 ? "," : "") + list[index].asText();
    return text;
}

int suanQuanIndex(const List<int>& weights) {
    // For weights {2, 3} the draw is 1 to 4: 1 gives index 1, the others index 2.
    int draw = rng().between(1, std::accumulate(weights.begin(), weights.end(), 0) - 1);
    for (int index : weights.indices()) {
        draw -= weights[index];
        if (draw < 0) return index;
    }
    return weights.size();
}

}
