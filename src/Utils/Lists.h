#pragma once

#include "Prelude.h"

#include <type_traits>

namespace casino::quor {

/// Removes the first item equal to `item` and gives the index that it had.
template <class T>
std::optional<int> removeFirst(List<T>& list, const std::type_identity_t<T>& item) {
    const auto index = list.indexOf(item);
    if (index) list.removeAt(*index);
    return index;
}

/// Removes each of `items` once.
template <class T>
void minus(List<T>& list, const List<T>& items) {
    for (const T& item : items)
        removeFirst(list, item);
}

/// Removes and gives a random item; nothing for an empty list.
template <class T>
std::optional<T> randomPop(List<T>& list) {
    if (list.empty()) return std::nullopt;
    return list.removeAt(rng().between(1, list.size()));
}

/// The items' texts joined by commas.
std::string table2string(const Value& list);

/// Draws an index by whole weights that add up to at least 2. The first entry counts one less than its weight.
int suanQuanIndex(const List<int>& weights);

/// One value from each row, drawn by that row's weights.
template <class T>
List<T> suanQuan(const List<List<T>>& values, const List<List<int>>& weights) {
    List<T> drawn;
    for (int row : weights.indices())
        drawn.push(values[row][suanQuanIndex(weights[row])]);
    return drawn;
}

}
