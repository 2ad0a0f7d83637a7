#include "Themes_free/ArcticKingdom/BigSymbol.h"
#include "src/Themes_free/SymbolBoard.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using arctic_kingdom::checkBigAnimate;

TEST(ArcticKingdomBigSymbol, WildsMergeIntoTheRunThroughTheMiddleReel) {
    struct Case {
        const char* board;
        int first, size;
        Symbol key;
    };
    // Reels from the bottom up, "/" between them.
    for (const auto& [board, first, size, key] : {
             Case{"w w w / 7 7 7 / 7 7 7 / 1 2 3 / 4 5 6", 1, 3, 7},
             Case{"w w w / w w w / w w w / 2 2 2 / 2 2 2", 1, 5, 2},
             Case{"w w w / w w w / w w w / w w w / w w w", 1, 5, "w"},
             Case{"1 2 3 / w w w / w w w / w w w / 4 5 6", 2, 3, "w"},
             Case{"1 2 3 / 4 5 6 / 3 3 w / 3 w 3 / 3 3 3", 3, 3, 3},
         }) {
        SCOPED_TRACE(board);
        const auto big = checkBigAnimate(symbolBoard(board));
        ASSERT_TRUE(big.has_value());
        EXPECT_EQ(big->bigPos, first);
        EXPECT_EQ(big->bigSize, size);
        EXPECT_EQ(big->bigKey, key);
    }
}

TEST(ArcticKingdomBigSymbol, NoRunOfThreeThroughTheMiddleGivesNone) {
    for (const char* board : {"1 1 1 / 1 1 1 / 2 3 4 / 5 5 5 / 5 5 5", "1 2 3 / 4 4 4 / 4 4 4 / 5 6 7 / 8 8 8"}) {
        SCOPED_TRACE(board);
        EXPECT_FALSE(checkBigAnimate(symbolBoard(board)).has_value());
    }
}

}
}
