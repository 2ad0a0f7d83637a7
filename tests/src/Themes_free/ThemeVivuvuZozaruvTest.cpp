/*
 * Tests a machine whose symbols come plain and doubled, the doubled ones written with a "c". Table
 * tests call the rules on hand-built boards: the run of full leading columns, and the family that
 * a plain and a doubled symbol share. The fixture then opens the machine, hands it boards through
 * take, and runs single steps of the deal, comparing the seconds that a step lasts and the nodes
 * it leaves showing.
 */
#include "Themes_free/ThemeVivuvuZozaruv.h"
#include "engine/Sprite.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <gtest/gtest.h>

namespace casino::vivuvu_zozaruv {
namespace {

SymbolList column(Symbol key) {
    return SymbolList::filled(3, key);
}

TEST(VivuvuZozaruvFullReels, CountsTheLeadingColumnsFullOfTheFirstKey) {
    // All three cells are of family 2, but a column is full only when its cells are the same
    // symbol, so this one ends a run or keeps it from starting.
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
    // The key is the first column's symbol even when the count is 0, as for 4 and "w", which have
    // no family.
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

class DoubleSymbolMachine : public PlainMachineRig {
protected:
    void SetUp() override { open(kThemeId); }
};

TEST_F(DoubleSymbolMachine, TheWildOpeningLastsAsItsAmountSays) {
    const struct {
        const char* board;
        Coins amount;
        double seconds;
    } cases[] = {
        {"1 1 1 / w 2 2 / 3 w 3", 0, 0.5 + 26.0 / 12 + 0.3}, // the wilds that do not open
        {"1 1 1 / 2 2 2 / 3 3 3", 500, 6.55},                // no wild: only the shade comes and goes
        {"1 1 1 / w 2 2 / 3 w 3", 500, 6.55},
    };
    for (const auto& [words, amount, seconds] : cases) {
        SCOPED_TRACE(fmt::format("{} with {}", words, amount));
        take(words, fmt::format(R"({{"win_lines": [], "theme_feature_data": {}}})", amount));
        ASSERT_TRUE(ctl->rets.has("theme_deal_show"));
        EXPECT_NEAR(runStep("theme_deal_show"), seconds, 0.05);
        EXPECT_FALSE(ctl->rets.has("theme_deal_show"));
    }
}

TEST_F(DoubleSymbolMachine, ThreeFullReelsShowTheirPictureAndTwoShowNothing) {
    // Reel 4 is of the same family but plain, so the run ends at 3 and the picture is the one for
    // "2c" times 3.
    take("2c 2c 2c / 2c 2c 2c / 2c 2c 2c / 2 2 2 / 5 5 5");
    EXPECT_NEAR(runStep("after_notify_deal_show"), 2, 0.05);
    game.wait(1);
    const Ref<Node> shown = theme->spinLayer->descendant("effect_3");
    EXPECT_TRUE(shown->isVisible());
    for (const char* other : {"effect_4", "effect_5"})
        EXPECT_FALSE(theme->spinLayer->descendant(other)->isVisible()) << other;
    EXPECT_TRUE(shown->descendant<Sprite>("bg")->describe().picture.ends_with("effect_cell/i_2c_3/bg.png"));

    theme->onSpinStart();
    take("2c 2c 2c / 2c 2c 2c / 2 2 2 / 2 2 2 / 5 5 5");
    EXPECT_NEAR(runStep("after_notify_deal_show"), 0, 0.05);
}

}
}
