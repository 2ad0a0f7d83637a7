#include "Themes_free/ThemeReduzuZovav.h"

#include <gtest/gtest.h>

namespace casino::reduzu_zovav {
namespace {

/// Reels of four rows, with `key` at the bottom of the given reels and plain symbols elsewhere.
SymbolMatrix boardWith(std::map<int, Symbol> bottoms) {
    SymbolMatrix matrix = SymbolMatrix::filled(5, SymbolList::filled(4, 5));
    for (const auto& [reel, key] : bottoms)
        matrix[reel][1] = key;
    return matrix;
}

TEST(ReduzuZovavSpeedUp, ADoubleScatterWeighsTwo) {
    const struct {
        std::map<int, Symbol> scatters;
        std::string waiting; // the reels that speed up
    } cases[] = {
        {{{1, "sc"}}, "2345"}, {{{1, "s"}, {3, "s"}}, "45"}, {{{1, "s"}}, ""}, {{{2, "s"}, {4, "sc"}}, "5"}, {{}, ""},
    };
    for (const auto& [scatters, waiting] : cases) {
        const auto weights = scatterWeights(boardWith(scatters));
        std::string found;
        for (int reel = 1; reel <= 5; ++reel)
            if (speedsUp(weights, reel)) found += std::to_string(reel);
        EXPECT_EQ(found, waiting);
    }
}

}
}
