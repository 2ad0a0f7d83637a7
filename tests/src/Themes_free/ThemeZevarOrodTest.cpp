/*
 * Checks the ten jackpot pools beside the reels and the dialog of a won jackpot, comparing what is
 * drawn with what the server sent. Pool tests force a board, wait for the theme_deal_show step to
 * come and go, and then read the slots' labels. The dialog test takes fresh snapshots of the drawn
 * nodes through jackpotPlate, as the dialog changes while it runs.
 */
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/NumberText.h"
#include "engine/Engine.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

constexpr int kZevarOrod = 20047;

class ZevarOrodGame : public tools::GameTest {
protected:
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }

    std::string slotText(int slot, std::string_view label) { return game.text(fmt::format("c{}/{}", slot, label)); }

    /// The jackpot dialog's plate and won symbol as drawn now, and every picture of the dialog drawn over them later.
    struct Plate {
        // Both stay null while the dialog is not drawn, so callers test symbol before using the
        // rest.
        Ref<Node> plate, symbol;
        std::vector<std::string> covering;
    };
    // A node counts as lying within itself, and the climb ends at the root.
    static bool within(const Ref<Node>& node, const Ref<Node>& ancestor) {
        for (Ref<Node> above = node; above; above = above->parent())
            if (above == ancestor) return true;
        return false;
    }
    // Walks the visible nodes once and relies on their drawing order: first the plate, then its
    // child, the symbol, then whatever comes after. A later picture counts as covering only if it
    // belongs to the same dialog, is not text, is not fully transparent and overlaps the symbol's
    // box. The dialog is taken to be the plate's grandparent.
    static Plate jackpotPlate() {
        Plate seen;
        Ref<Node> dialog;
        for (const VisibleNode& drawn : engine().visibleNodes()) {
            if (drawn.info.picture.ends_with("jackpot/zituo.png")) {
                seen.plate = drawn.node;
                dialog = drawn.node->parent()->parent();
            } else if (seen.plate && drawn.node->parent() == seen.plate) {
                seen.symbol = drawn.node;
            } else if (seen.symbol && within(drawn.node, dialog) && !drawn.info.picture.empty() && !drawn.info.text &&
                       drawn.node->displayedOpacity() > 0 && drawn.box.intersects(seen.symbol->worldBox())) {
                seen.covering.push_back(fmt::format("{} {}", drawn.info.kind, drawn.info.picture));
            }
        }
        return seen;
    }
};

TEST_F(ZevarOrodGame, PoolsShowTheServersAmountsAndAWinOfASymbolFloatsItsGain) {
    game.enter(kZevarOrod);
    const Value pools = game.received("enter_theme")["theme_data"]["jackpot_pool_list"];
    ASSERT_EQ(pools.size(), 10);
    for (int slot = 1; slot <= 10; ++slot)
        EXPECT_EQ(slotText(slot, "value"), "$" + FONTS::format(pools[slot].asInt64(), NumberStyle::TwoDecimals));

    // Five equal symbols fill the middle string. Pools count from 1 and symbols from 0, so symbol
    // 0 feeds pool 1.
    game.force(tools::json(R"({"board": ["3 7 8 9 6", "0 0 0 0 0", "5 6 7 8 9"]})"));
    game.spin();
    // The step must be seen to arrive before its end is awaited. Waiting for its absence alone
    // would succeed at once, before the reels had stopped.
    game.waitUntil([] { return ctl().rets.has("theme_deal_show"); });
    const Value after = game.received("batch_spin")["list"][1]["jackpot_pool_list"];
    game.waitUntil([] { return !ctl().rets.has("theme_deal_show"); });
    game.wait(0.5);
    EXPECT_TRUE(slotText(1, "plus").starts_with("+")) << "pool 1 gains from its symbol's win";
    // The amount is compared only at rest, when the slot should have reached the sum the server
    // gave for after the spin.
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
    // Symbol 9 would feed slot 10 by the usual step of one, yet the float appears over slot 9, and
    // slot 10 keeps its +0.
    EXPECT_NE(slotText(9, "plus"), "+0") << "symbol 9's pool, the tenth, floats its gain over slot 9";
    EXPECT_EQ(slotText(10, "plus"), "+0");
}

TEST_F(ZevarOrodGame, TheJackpotDialogShowsTheWonSymbolOnTheMachinesPlateAboveAClearBacking) {
    game.enter(kZevarOrod);
    game.force("jackpot");
    game.spin();
    // Waits for the symbol rather than the plate, since the plate is found first and the picture
    // check needs its child.
    game.waitUntil([] { return jackpotPlate().symbol != nullptr; });
    const int won = game.received("batch_spin")["list"][1]["jackpot_win_item"].asInt();
    EXPECT_TRUE(jackpotPlate().symbol->describe().picture.ends_with(fmt::format("i_{}.png", won)));

    // At 1 s the plate has popped in, at 5 s the amount counts, and at 10 s the celebration closes.
    for (const double wait : {1.0, 4.0, 5.0}) {
        game.wait(wait);
        const Plate seen = jackpotPlate();
        ASSERT_TRUE(seen.symbol) << "after " << wait << " s more";
        EXPECT_EQ(seen.plate->displayedOpacity(), 255);
        EXPECT_EQ(seen.symbol->displayedOpacity(), 255);
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the pictures that cover the symbol.
        EXPECT_EQ(seen.covering, std::vector<std::string>{}) << "drawn over the won symbol";
        EXPECT_TRUE(game.text("zituo/amount").starts_with("$"));
    }
}

}
}
