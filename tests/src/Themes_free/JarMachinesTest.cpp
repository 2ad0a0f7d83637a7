#include "Controllers/Header/HeaderControl.h"
#include "Themes_free/features/JarPools.h"
#include "UI/Header/Header.h"
#include "harness/GameTest.h"

#include <fmt/core.h>

namespace casino {
namespace {

constexpr int kDuZovo = 30018;

TEST(JarPools, PoolsShowInFullBelowAMillionAndTheJarRisesWithItsCount) {
    EXPECT_EQ(JarPools::poolText(0), "$0");
    EXPECT_EQ(JarPools::poolText(999'999), "$999,999");
    EXPECT_EQ(JarPools::poolText(1'500'000), "$1.50M");

    const JarPools::Look look{};
    const struct {
        int count;
        double y, scale;
    } cases[] = {{0, 373, 0.6}, {50, 374.75, 0.8}, {100, 376.5, 1}, {150, 376.5, 1}};
    for (const auto& [count, y, scale] : cases) {
        const auto [shownY, shownScale] = JarPools::fillOf(look, count);
        EXPECT_DOUBLE_EQ(shownY, y) << count;
        EXPECT_DOUBLE_EQ(shownScale, scale) << count;
    }
}

class DuZovoTest : public tools::GameTest {
protected:
    int coins(const std::string& pool) {
        int lit = 0;
        for (int coin : {1, 2, 3})
            lit += game.sees(fmt::format("pool_{}/coin_{}", pool, coin)) ? 1 : 0;
        return lit;
    }
};

// A fourth coin of a pool shows no more than three; the last pick wins, whatever the counts.
TEST_F(DuZovoTest, TheJarGameFollowsTheServersPicksAndClosesSixSecondsAfterTheLast) {
    game.enter(kDuZovo);
    const Value record = Value::map(
        {{"pool_list", Value::map({{"grand", 9'000'000}, {"major", 900'000}, {"minor", 40'000}, {"mini", 0}})},
         {"item_list", Value::list({"minor", "minor", "minor", "minor", "mini"})},
         {"left_item_list", Value::list({"grand", "grand", "major", "major", "mini", "mini", "grand"})}});
    game.force("lose");
    game.patch("batch_spin", Value::map({{"jackpot_game", record}}));
    game.spin();
    game.waitFor("btn_root/btn_12", 40);
    game.wait(1.3);
    for (const char* pool : {"$9M", "$900K", "$40K", "$0"})
        EXPECT_TRUE(game.showsText(pool)) << pool;
    const Ref<Header> header = HeaderControl::getInstance().header;
    EXPECT_EQ(header->zOrder(), 2);
    game.back();
    EXPECT_TRUE(game.sees("btn_root/btn_12")) << "the back key is spent on the game";

    for (int jar : range(1, 5)) {
        game.tap(fmt::format("btn_root/btn_{}", jar));
        game.wait(0.8);
    }
    EXPECT_EQ(coins("minor"), 3);
    EXPECT_EQ(coins("mini"), 1);
    game.wait(3.1 - 0.8);
    EXPECT_TRUE(game.sees("pool_mini/win_effect"));
    EXPECT_FALSE(game.sees("pool_minor/win_effect"));
    game.wait(0.2);
    EXPECT_EQ(game.find("pool_minor")->color(), (Color{100, 100, 100}));
    game.wait(3.1);
    EXPECT_FALSE(game.sees("btn_root/btn_12"));
    EXPECT_EQ(header->zOrder(), 0);
    game.playOut(60);
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
