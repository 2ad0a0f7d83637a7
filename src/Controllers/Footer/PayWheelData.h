#pragma once

#include "Model/Numbers.h"
#include "Prelude.h"

namespace casino {

/// Both wheels of a mega bonus, as the server has decided them.
struct PayWheelData {
    static constexpr int kSegments = 15;

    struct Outcome {
        /// From 1 to `kSegments`.
        int segment = 1;
        /// Always three.
        List<Coins> parts;
        Coins total = 0;
    };

    static PayWheelData from(const Value& info);

    /// Of the hourly bonus, by segment. The first is the top prize.
    List<double> multipliers;
    List<Coins> prizes;
    Outcome free;
    Outcome golden;
    int goldenMultiple = 1;
    /// What buying the golden wheel brings.
    int vipPoints = 0;
};

}
