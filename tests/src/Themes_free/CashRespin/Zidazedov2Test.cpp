/*
 * Plays the machine as a player would and checks its giant respin, its wild shapes, its counter's
 * place and its picture sizes. Where a test needs a certain result it sets the answer with `force`
 * or `patch` before `spin`, which then plays it. The waits matter: pages, shapes and panels appear
 * over game time, so a check made at once would look too early.
 */
#include "CashRespinRig.h"

#include "Themes_free/features/CashFace.h"
#include "engine/Label.h"

#include <set>

namespace casino {
namespace {

using Zidazedov2Test = CashRespinRig;

TEST_F(Zidazedov2Test, AGiantHoldsAsOneSymbolAndItsRespinJoinsTheRoundsWin) {
    game.enter(kZidazedov2);
    game.force(tools::json(R"({"place": "3 s", "win": 0, "free_spins": 1})"));
    game.force(tools::json(R"({"board": ["1 14 14 14 2", "1 14 14 14 2", "9 14 14 14 2"],
                               "respin": {"land": "9 reels 15", "giant": true, "series": []}})"));
    game.spin();
    // Read after the spin, so the stake is already off the balance. The respin's 11 bets stand in
    // `freewin` while the total page shows and reach the coins only during `playOut`.
    const Coins staked = game.coins(), bet = ctl().getCurTotalBet();
    game.waitFor("btn_start");
    game.wait(2.5);
    game.tap("btn_start");
    game.waitUntil([] { return theme().isRespinning(); });

    // The giant covers these nine cells, but its key sits in the centre one alone, which keeps it
    // a single symbol.
    for (int reel : range(2, 4))
        for (int row : range(1, 3))
            EXPECT_EQ(theme().retCell({reel, row})->key, Symbol(reel == 3 && row == 2 ? "l_j" : "nil"));
    game.wait(2);
    EXPECT_EQ(countOf("held"), 1) << "the outer reels hold from the first respin on";
    EXPECT_EQ(watchRespins(), (Texts{"2:15", "2:15", "1:15"}));
    EXPECT_EQ(takePages(), Texts{page("total", 11 * bet)});
    EXPECT_EQ(ctl().freewin, 11 * bet);
    EXPECT_EQ(game.coins(), staked);
    game.playOut();
    EXPECT_EQ(game.coins(), staked + 11 * bet);
}

TEST_F(Zidazedov2Test, WinningWildsOfAReelAreOneShapeWhereTheyTouch) {
    game.enter(kZidazedov2);
    game.force("win");
    // Reel 2 wins with three touching wilds and reel 3 with two. On reel 4 a 3 parts the wilds,
    // giving two single shapes; reel 5 gives the third, since only its middle wild is in the win
    // list.
    game.patch("batch_spin", tools::json(R"({"win_lines": [{"line": 1, "count": 5}], "5ofakind": false, "win_pos_list":
                   [[2, 1], [2, 2], [2, 3], [3, 1], [3, 2], [4, 1], [4, 3], [5, 2]]})")
                                 .set("item_list", board("3 3 3 / w w w / w w / w 3 w / w w w")));
    game.spin();
    game.waitUntil([] { return !ctl().spinning; });
    game.wait(1);
    EXPECT_EQ(countOf("wild/3"), 1);
    EXPECT_EQ(countOf("wild/2"), 1);
    EXPECT_EQ(countOf("wild/1"), 3);
}

// On a phone the respin counter stands right of the reels between the jackpot plates above it and the rank ball's
// goal below it, and covers neither.
TEST_F(Zidazedov2Test, TheRespinCounterKeepsOffThePlatesAndTheRankBall) {
    game.enter(kZidazedov2);
    game.force("jackpots");
    game.spin();
    game.waitFor("topBar/Node_1", 30);
    game.wait(1);
    const Ref<Node> counter = game.find("topBar/Node_1"), goal = game.find("root/goal");
    ASSERT_TRUE(counter && goal);
    std::set<const Node*> ownParts;
    Rect panel;
    counter->walk([&](Node& part) {
        ownParts.insert(&part);
        const Rect box = part.worldBox();
        if (box.width * box.height > panel.width * panel.height) panel = box;
    });
    EXPECT_FALSE(panel.intersects(goal->worldBox()));
    EXPECT_GE(panel.x, theme().spinLayer->toWorld({theme().getWidth(), 0}).x);
    game.find("topBar")->walk([&](Node& part) {
        // The counter itself lies under topBar, so its own parts must be left out or they would
        // count as overlaps.
        if (ownParts.contains(&part) || part.worldBox().width == 0) return;
        EXPECT_FALSE(panel.intersects(part.worldBox())) << part.name();
    });
}

TEST_F(Zidazedov2Test, TheAmazonBuildDrawsItsOwnPackAtTheSameSize) {
    game.options.edition = "amazon";
    game.enter(kZidazedov2);
    // 0.625 is 5/8 and 0.1953125 is 25/128; doubles hold both exactly, so an exact comparison
    // works.
    EXPECT_EQ(theme().cellSpriteScale, 0.625);
    ReelCell& cell = *theme().retCell({1, 1});
    theme().updateCellSprite(cell, 9, {.col = 1, .index = 1});
    EXPECT_NEAR(cell.sprite->boundingBox().width, theme().cellw, 2);
    EXPECT_EQ(CashCell::faceOf(cell).label->scale(), 0.1953125);
}

}
}
