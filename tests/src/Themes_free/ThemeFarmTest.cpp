// The symbol rules of the two farm machines.

#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

class FarmRules : public PlainMachineRig {};

TEST_F(FarmRules, WildsAndScattersRollOffTheOuterReelsButLandThere) {
    for (int machine : {40004, 40006}) {
        SCOPED_TRACE(machine);
        open(machine);
        const auto reelsOf = [this](Symbol key, int index) {
            return reelsWhere([&](int reel) { return dressed(key, {.col = reel, .index = index}).key == key; });
        };
        EXPECT_EQ(reelsOf("w", CellSlot::kAbove), "234");
        EXPECT_EQ(reelsOf("s", 0), "234");
        EXPECT_EQ(reelsOf("b", CellSlot::kAbove), "12345");
        EXPECT_EQ(reelsOf("w", 2) + reelsOf("s", 2), "1234512345");
    }
}

// A reel keeps the first scatter or bonus of the first screen; a scatter never stands on an outer reel there.
TEST_F(FarmRules, TheFirstScreenHoldsOneFeatureSymbolAReel) {
    for (int machine : {40004, 40006}) {
        SCOPED_TRACE(machine);
        open(machine);
        const auto fresh = THEME_LIST().build(machine);
        const auto first = [&](Symbol key, int reel, int index) {
            return fresh->createCellSprite(key, {.col = reel, .index = index, .initial = true})->key == key;
        };
        EXPECT_FALSE(first("s", 5, 1));
        EXPECT_TRUE(first("b", 5, 2));
        EXPECT_FALSE(first("b", 5, 3));
        EXPECT_TRUE(first("b", 2, 1));
        EXPECT_FALSE(first("s", 2, 2));
        EXPECT_TRUE(first("s", 3, 1));
        EXPECT_FALSE(first("w", 1, 1));
    }
}

}
}
