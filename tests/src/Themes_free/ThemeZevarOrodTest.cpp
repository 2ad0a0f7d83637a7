#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/NumberText.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

constexpr int kZevarOrod = 20047;

class ZevarOrodGame : public tools::GameTest {
protected:
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }

    std::string slotText(int slot, std::string_view label) { return game.text(fmt::format("c{}/{}", slot, label)); }
};

TEST_F(ZevarOrodGame, PoolsShowTheServersAmountsAndAWinOfASymbolFloatsItsGain) {
    game.enter(kZevarOrod);
    const Value pools = game.received("enter_theme")["theme_data"]["jackpot_pool_list"];
    ASSERT_EQ(pools.size(), 10);
    for (int slot = 1; slot <= 10; ++slot)
        EXPECT_EQ(slotText(slot, "value"), "$" + FONTS::format(pools[slot].asInt64(), NumberStyle::TwoDecimals));

    game.force(tools::json(R"({"board": ["3 7 8 9 6", "0 0 0 0 0", "5 6 7 8 9"]})"));
    game.spin();
    game.waitUntil([] { return ctl().rets.has("theme_deal_show"); });
    const Value after = game.received("batch_spin")["list"][1]["jackpot_pool_list"];
    game.waitUntil([] { return !ctl().rets.has("theme_deal_show"); });
    game.wait(0.5);
    EXPECT_TRUE(slotText(1, "plus").starts_with("+")) << "pool 1 gains from its symbol's win";
    game.waitUntil([&] { return game.atRest(); });
    EXPECT_EQ(slotText(1, "value"), "$" + FONTS::format(after[1].asInt64(), NumberStyle::TwoDecimals));
}

TEST_F(ZevarOrodGame, TheGainsOfPoolsNineAndTenFloatOverEachOthersSlot) {
    game.enter(kZevarOrod);
    game.force(tools::json(R"({"board": ["3 7 8 1 6", "9 9 9 9 9", "5 6 7 1 2"]})"));
    game.spin();
    game.waitUntil([] { return ctl().rets.has("theme_deal_show"); });
    game.waitUntil([] { return !ctl().rets.has("theme_deal_show"); });
    game.wait(0.5);
    EXPECT_NE(slotText(9, "plus"), "+0") << "symbol 9's pool, the tenth, floats its gain over slot 9";
    EXPECT_EQ(slotText(10, "plus"), "+0");
}

}
}
