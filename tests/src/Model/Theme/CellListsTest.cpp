#include "Model/Theme/Symbols.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

// A cell list is read as [column, row] pairs; a pair with no number or one far off any board is a damaged reply's,
// and is left out, so that no cell's tag (column x 10 + row) or index comes of it.
TEST(CellLists, APairOffAnyBoardIsLeftOut) {
    const Value pairs = tools::json(R"([[1, 2], [1000000001, 1], [3, -1], [2, 2147483647], ["a", 1],
        [1e300, 2], [-1e300, 2], [0, 0], [99, 99], [100, 1], [4]])");
    EXPECT_EQ(toCells(pairs), (Cells{{1, 2}, {0, 0}, {99, 99}}));
}

}
}
