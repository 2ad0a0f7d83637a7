/*
 * Opens the start, retrigger and collect screens of the dialog on a machine and checks their
 * texts, timing and callbacks. The callbacks add words to `calls`, so comparing it with
 * `kAllCalls` proves their order and that none came twice. The waits are tuned to the opening time
 * and closing frames set in `dialog()` and must change with them.
 */
#include "UI/Dialog/BaseFreeSpinDialog.h"

#include "SlotScreenTest.h"

namespace casino {
namespace {

class BaseFreeSpinDialogTest : public SlotScreenTest {
protected:
    void SetUp() override {
        SlotScreenTest::SetUp();
        enter({"res/freeSpinScreens"});
    }

    static Owned<BaseFreespinDialog> dialog() {
        const FreeSpinFrames frames{.in = {0, 60}, .inTime = 1.2, .out = {100, 112}};
        return create<BaseFreespinDialog>(
            ctl(), FreeSpinConfig{"freeSpinScreens/", "freeSpinScreens/free_spin", frames, frames, frames, frames});
    }

    FreeSpinScreen screen() {
        return {.count = 12,
                .coins = 1'234'567,
                .sum_count = 10,
                .game_coins = 4'567,
                .bonus_coins = 1'230'000,
                .enter_event = note("enter"),
                .click_event = note("click"),
                .end_event = note("end")};
    }

    // "ended" comes from the callback given to the show call, the other three from the screen's
    // own events.
    const Words kAllCalls{"enter", "click", "ended", "end"};
};

TEST_F(BaseFreeSpinDialogTest, TheStartButtonWorksOnceAfterTheOpening) {
    dialog()->showStart(screen(), note("ended"));
    // Still inside the opening time of 1.2 seconds, so the first tap is dropped. At 1.4 the button
    // works, and the second of the two quick taps must add nothing.
    game.wait(1.1);
    EXPECT_EQ(game.text("label_count"), "12");
    const Vec2 button = game.centerOf("btn_start");
    game.tap(button);
    EXPECT_EQ(calls, Words{"enter"});
    game.wait(0.3);
    game.tap(button);
    game.tap(button);
    game.wait(0.4);
    EXPECT_EQ(calls, kAllCalls);
    EXPECT_FALSE(game.sees("node_start"));
}

TEST_F(BaseFreeSpinDialogTest, TheRetriggerAndTheGameCollectCloseByThemselves) {
    dialog()->showMore(screen(), note("ended"));
    // Three waits cover four calls, as "ended" and "end" arrive together: 0.1 to "enter", 2.9 more
    // to "click", 0.3 more to the pair.
    for (const double seconds : {0.1, 2.9, 0.3})
        EXPECT_NEAR(secondsUntilCall(), seconds, kSlack);
    EXPECT_EQ(std::exchange(calls, {}), kAllCalls);

    dialog()->showGameCollect(screen(), note("ended"));
    game.wait(1);
    EXPECT_EQ(game.text("label_value_2"), "1,230,000");
    // "enter" came during the second above, so this wait ends at "click", and the tap after it is
    // too late to click again.
    EXPECT_NEAR(secondsUntilCall(), 7.3, kSlack);
    game.tap(game.centerOf("btn_collect"));
    game.wait(0.4);
    EXPECT_EQ(calls, kAllCalls);
}

TEST_F(BaseFreeSpinDialogTest, TheCollectWaitsForThePlayerAndTakesAFormatter) {
    dialog()->showCollect(screen());
    game.wait(10);
    EXPECT_EQ(game.text("label_coins"), "$1,234,567");
    EXPECT_EQ(game.text("label_desc"), "IN 10 FREE GAMES");
    game.tap("btn_collect");
    game.wait(0.4);

    dialog()->showCollect(
        {.coins = 5, .parseCoins = ctl().call([](Coins coins) { return fmt::format("{}K", coins); })});
    game.wait(1);
    EXPECT_EQ(game.text("label_coins"), "$5K");
}

TEST_F(BaseFreeSpinDialogTest, AScreenThatTheLayoutLacksMakesAllItsCallsAtOnce) {
    const auto lacking = dialog();
    lacking->moreRoot.node->removeFromParent();
    lacking->showMore(screen(), note("ended"));
    EXPECT_EQ(calls, kAllCalls);
    EXPECT_FALSE(lacking->parent());
}

}
}
