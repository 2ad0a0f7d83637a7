/*
 * Checks the dialogs that a slot machine puts over its reels: the free spin board and gift, the
 * tiered win celebrations and the collect meter. The game starts bare, without a lobby, and each
 * dialog is created directly on the scene. Dialogs report their end through callbacks that append
 * a word to a shared string, and the tests wait on that string to measure how long a dialog took,
 * or read it to see which choice counted.
 */
#include "UI/Dialog/FreeSpinDialog.h"
#include "UI/Dialog_effect/SuperBigwinDialog.h"
#include "UI/Screen.h"
#include "UI/common/CollectJackpot.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

using WinType = SuperBigwinDialog::WinType;

class SlotDialogsTest : public tools::GameTest {
protected:
    void SetUp() override { game.startBare({"res/longfreespin"}); }

    // Makes a callback through the current scene that appends the word to the story, so a double
    // report would show as a repeated word.
    Callback<> note(const char* word) {
        return quor::scene()->call([this, word] { story += word; });
    }

    // Lets the game run until a callback has reported, for at most 60 seconds, and returns the
    // game time that took. The story is emptied afterwards, so the next measurement starts afresh.
    double secondsUntilNoted() {
        const double start = game.elapsed();
        game.waitUntil([this] { return !story.empty(); }, 60);
        story.clear();
        return game.elapsed() - start;
    }

    std::string story;
};

TEST_F(SlotDialogsTest, TheStartBoardShowsABadgeOnlyForKnownMultiples) {
    // A multiple of 3 has a badge picture; 11 has none, and the board then leaves the badge out
    // but still shows its 12 spins.
    for (const auto& [multiple, hasBadge] : {std::pair{3, true}, {11, false}}) {
        create<FreeSpinDialog>()->show({.freespin = 12, .multiple = multiple, .event = note("closed")});
        game.wait(3);
        EXPECT_EQ(game.text("cishu"), "12");
        EXPECT_EQ(game.sees("group4"), hasBadge);
        EXPECT_EQ(game.showsPicture("longfreespin/5.png"), hasBadge);
        game.tap("start");
        EXPECT_NEAR(secondsUntilNoted(), 1.0 / 3, 0.06);
    }
}

TEST_F(SlotDialogsTest, TheFirstChoiceOnAGiftStands) {
    create<FreeSpinDialog>()->show(FreeSpinGift{5, note("yes"), note("later")});
    game.wait(2);
    // Taken before the first tap, since the second one goes to the same place even if the button
    // is leaving.
    const Vec2 yes = game.centerOf("yes");
    game.tap("later");
    game.tap(yes);
    game.wait(1);
    EXPECT_EQ(story, "later");
}

TEST_F(SlotDialogsTest, ACelebrationLeftAloneClimbsItsTiersAndCleansUp) {
    const int nodesBefore = Node::liveCount();
    const struct {
        WinType type;
        Coins coins;
        double seconds;
    } cases[] = {{WinType::Big, 0, 10.7},
                 {WinType::Mega, 7, 20.1},
                 {WinType::Super, 1'000'000, 29.5},
                 {WinType::Jackpot, 1'000'000, 24}};
    for (const auto& [type, coins, seconds] : cases) {
        create<SuperBigwinDialog>(coins, type, note("over"))->show();
        // Stops two seconds before the expected end, when the amount must already be complete, and
        // then measures the rest.
        game.wait(seconds - 2);
        EXPECT_EQ(game.text("amount"), COIN_PARSER(coins));
        EXPECT_EQ(game.sees("superwin"), type == WinType::Super);
        EXPECT_NEAR(secondsUntilNoted(), 2, 0.15);
        game.wait(0.1);
        // The count of live nodes is back where it began, so the closed celebration has left none
        // behind.
        EXPECT_EQ(Node::liveCount(), nodesBefore);
    }
}

TEST_F(SlotDialogsTest, ACelebrationIsSkippedOnlyLateAndInTheMiddle) {
    create<SuperBigwinDialog>(1'000'000, WinType::Super, note("over"))->show();
    game.wait(2);
    // Two seconds in, a tap in the middle is too early. The taps a second later are too far down
    // and too far up, so the amount goes on counting.
    game.tap(Vec2{400, 250});
    game.wait(1);
    game.tap(Vec2{400, 50});
    game.tap(Vec2{400, 420});
    EXPECT_NE(game.text("amount"), "$1,000,000");

    // Late enough and in the middle: the amount jumps to its end and the dialog closes 1.5 seconds
    // later.
    game.tap(Vec2{400, 250});
    EXPECT_EQ(game.text("amount"), "$1,000,000");
    EXPECT_NEAR(secondsUntilNoted(), 1.5, 0.08);
}

TEST_F(SlotDialogsTest, ACelebrationThatIsTornDownLeavesNothingBlocking) {
    const auto celebrate = [this] {
        const auto dialog = create<SuperBigwinDialog>(1'000'000, WinType::Mega, note("over"));
        dialog->show();
        game.wait(3);
        return dialog.ref();
    };
    celebrate()->removeFromParent();
    EXPECT_FALSE(game.sees("upper"));

    celebrate();
    // Another scene replaces the one with the dialog. The 30 seconds outlast a Mega celebration of
    // about 20, and its callback must still not come.
    create<Scene>()->run();
    game.wait(30);
    EXPECT_EQ(story, "");
}

TEST_F(SlotDialogsTest, TheCollectMeterFillsCapsAndExplainsItself) {
    game.install("res/meter");
    const auto meter = create<CollectJackpot>(quor::scene(), "meter/jackpot/", Vec2{0, 77}, "Collect to win");
    meter->show();
    meter->setItemNum(3, 10);
    // A total of zero gives 0 and no division by it.
    EXPECT_EQ(meter->setItemNum(5, 0), 0);
    // The label changes only when the item lands, between 1.2 and 1.5 seconds, and 12 of 10 is
    // capped at 10/10.
    meter->collectItem({400, 225}, {}, 12, 10);
    game.wait(1.2);
    EXPECT_EQ(game.text("itemNum"), "3/10");
    game.wait(0.3);
    EXPECT_EQ(game.text("itemNum"), "10/10");

    const double fullSize = meter->collectValueLabel->scale();
    meter->setCollectValue(999'999'000, 1000);
    game.tap("shangceng");
    game.wait(2.5);
    game.tap("shangceng");
    game.wait(1.9);
    EXPECT_EQ(game.text("collectValue"), "1,000,000,000");
    // The ten digits of a billion are shown at nine tenths of the label's usual scale.
    EXPECT_DOUBLE_EQ(meter->collectValueLabel->scale(), fullSize * 0.9);
    // The second tap starts the tip's time again: 4.4 seconds after the first tap it is still
    // fully opaque, and 3.1 seconds after the second it is gone.
    EXPECT_EQ(game.find("tip")->opacity(), 255);
    game.wait(1.2);
    EXPECT_FALSE(game.sees("tip"));
}

}
}
