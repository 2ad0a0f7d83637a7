#include "Themes_free/Vovavod/ThemeVovavod.h"
#include "Themes_free/Vovavod/Vovavod.h"
#include "Themes_free/Vovavod/Wheels.h"
#include "harness/GameTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace casino {
namespace {

using namespace vovavod;
using tools::json;

class VovavodBonus : public tools::GameTest {
protected:
    void start(std::string_view bonus) {
        game.enter(kThemeId);
        game.force(json(fmt::format(R"({{"win": 0, "bonus": {}}})", bonus)));
        game.spin();
    }
};

constexpr std::string_view kThreeWheels = R"({"game_type": 2,
    "value_list": [[{"item_type": 3, "item_value": 100}, {"item_type": 4, "item_value": 0}, {"item_type": 2, "item_value": 300},
                    {"item_type": 5, "item_value": 1500}],
                   [{"item_type": 3, "item_value": 200}, {"item_type": 4, "item_value": 0}, {"item_type": 3, "item_value": 400},
                    {"item_type": 6, "item_value": 2500}],
                   [{"item_type": 3, "item_value": 900}, {"item_type": 4, "item_value": 0}, {"item_type": 7, "item_value": 700},
                    {"item_type": 1, "item_value": 0}]],
    "items": [1], "middle_jackpot_pool": 100000, "pays": 5000, "bonus_value": 5000})";

TEST_F(VovavodBonus, OneStopSpinsOnlyTheFirstWheelAndPaysTheRecord) {
    start(kThreeWheels);
    game.waitFor("btn_start", 30);
    EXPECT_TRUE(game.db("bonus_game_data40071")["end_game"]);
    game.wait(2);
    game.tap("btn_start");
    game.wait(7);
    game.tap("clickArea");
    game.wait(1);
    EXPECT_GT(game.find("zhuanpan_1")->rotation(), 0);
    game.wait(19);
    game.waitFor("btn_collect", 10);
    EXPECT_EQ(game.text("coins"), "$5,000");
    const std::int64_t before = game.coins();
    game.wait(1.5);
    game.tap("btn_collect");
    game.wait(4);
    EXPECT_EQ(game.coins(), before + 5000);
    EXPECT_FALSE(game.sees("clickArea"));
}

}
}
