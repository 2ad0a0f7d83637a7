#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

constexpr int kGoldenDragon = 10;
/// A pearl's reveal, and the moment more that its layer stays over the board.
constexpr double kReveal = 0.75, kLinger = 0.3;

class GoldenDragonPick : public tools::GameTest {
protected:
    ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }

    void openBoard() {
        game.waitFor("bonusDialog/tuo/start/button", 60);
        game.wait(2);
        game.tap("bonusDialog/tuo/start/button");
        game.waitFor("bonusScene/001");
    }
};

// One pick at a time: a tap while a pearl opens goes unheard; once its layer has gone, the next one is taken.
TEST_F(GoldenDragonPick, ATapWhileAPearlOpensIsIgnoredAndTheNextOneIsTaken) {
    game.enter(kGoldenDragon);
    game.force("bonus");
    game.spin();
    openBoard();
    game.tap("bonusScene/001");
    game.wait(kReveal - 0.25);
    game.tap("bonusScene/002");
    game.wait(0.25 + kLinger + 0.05);
    game.tap("bonusScene/003");
    // A taken pearl fades for 0.8 s and goes.
    game.wait(0.9);
    EXPECT_FALSE(game.sees("bonusScene/001"));
    EXPECT_TRUE(game.sees("bonusScene/002"));
    EXPECT_FALSE(game.sees("bonusScene/003"));
    game.playOut(120);
}

// In free spins the bonus win is counted up on the footer's WIN on top of the round's total; outside them the coins
// fly to the balance.
TEST_F(GoldenDragonPick, InFreeSpinsTheWinJoinsTheFootersTotal) {
    game.enter(kGoldenDragon);
    game.force("free_spins");
    game.spin();
    game.waitFor("beituo/group1/start", 60);
    game.wait(2);
    game.tap("beituo/group1/start");
    game.waitUntil([&] { return ctl().freewin.has_value(); }, 60);
    game.patch("batch_spin",
               tools::json(R"({"bonus_game": {"bonus_game_id": 7, "count": 3, "items": [180000, "end"]}})"));
    openBoard();
    game.tap("bonusScene/001");
    game.wait(kReveal + kLinger + 0.1);
    game.tap("bonusScene/002");
    game.waitFor("bonusDialog/tuo/end/button", 60);
    game.wait(2);
    const Coins before = *ctl().freewin;
    game.tap("bonusDialog/tuo/end/button");
    game.wait(3);
    EXPECT_EQ(*ctl().freewin, before + 180'000);
    std::string shown = game.text("footer/win");
    std::erase_if(shown, [](char c) { return c == '$' || c == ','; });
    EXPECT_EQ(shown, std::to_string(before + 180'000));
    game.playOut(600);
}

}
}
