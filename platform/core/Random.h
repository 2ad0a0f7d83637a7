#pragma once

#include "core/List.h"

#include <cstdint>

namespace platform {

/// A seeded generator whose sequence is the same on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    /// In [0, 1).
    double unit();
    double real(double low, double high) { return low + (high - low) * unit(); }
    /// From `low` to `high`, both included. Throws when the interval is empty.
    std::int64_t between64(std::int64_t low, std::int64_t high);
    int between(int low, int high) { return static_cast<int>(between64(low, high)); }
    bool chance(double probability) { return unit() < probability; }
    /// An index into the weights, each drawn in proportion to its weight.
    int weighted(const List<double>& weights);

    template <class T>
    T pick(const List<T>& items) {
        return items[between(1, items.size())];
    }
    template <class T>
    void shuffle(List<T>& items) {
        for (int index : range(items.size(), 2, -1))
            std::swap(items[index], items[between(1, index)]);
    }

private:
    std::uint64_t state_;
};

}
