#include "Themes_free/ThemeVivuvuZozaruv.h"

#include <gtest/gtest.h>

namespace casino::vivuvu_zozaruv {
namespace {

SymbolList column(Symbol key) {
    return SymbolList::filled(3, key);
}

TEST(VivuvuZozaruvFullReels, CountsTheLeadingColumnsFullOfTheFirstKey) {
    const SymbolList mixed{2, "2c", 2};
    const struct {
        SymbolMatrix matrix;
        Symbol key;
        int count;
    } cases[] = {
        {{column("2c"), column("2c"), column("2c"), column(2), column(5)}, "2c", 3},
        {{column(0), column(0), column("0c"), column(0), column(0)}, 0, 2}, // a double breaks a plain run
        {{column(3), column(3), column(3), column(3), column(3)}, 3, 5},
        {{column(4), column(4), column(4), column(4), column(4)}, 4, 0}, // no family
        {{column("w"), column("w"), column("w"), column(1), column(1)}, "w", 0},
        {{mixed, column(2), column(2), column(2), column(2)}, 2, 0},
        {{column(1), column(1), mixed, column(1), column(1)}, 1, 2},
    };
    for (const auto& [matrix, key, count] : cases) {
        const FullColumns full = checkPlayCellEffect(matrix);
        EXPECT_EQ(full.key, key);
        EXPECT_EQ(full.count, count) << key.text();
    }
}

TEST(VivuvuZozaruvFullReels, PlainAndDoubleSymbolsShareAFamily) {
    EXPECT_EQ(familyOf(2), 2);
    EXPECT_EQ(familyOf("2c"), 2);
    EXPECT_EQ(familyOf("0c"), 0);
    EXPECT_FALSE(familyOf(4));
    EXPECT_FALSE(familyOf("w"));
    EXPECT_FALSE(familyOf("s"));
}

}
}
