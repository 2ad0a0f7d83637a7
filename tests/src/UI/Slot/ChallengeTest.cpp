/*
 * Covers the challenge widget on a machine, the dialog it opens and the line shown for a kind of
 * task. The widget is added to the scene's layer, where it can be tapped, while the lines are read
 * straight from a dialog that is not added to the scene.
 */
#include "UI/Slot/Challenge.h"

#include "Edition.h"
#include "SlotScreenTest.h"
#include "UI/common/RoundProgress.h"

namespace casino {
namespace {

using ChallengeTest = SlotScreenTest;
using enum ChallengeTask::Kind;

TEST_F(ChallengeTest, TheWidgetFlashesOnNewProgressAndOpensTheCompletedChallenge) {
    game.enter(kMachine);
    EXPECT_FALSE(create<Challenge>(kMachine)->isVisible());
    edition().CAN_SHOW_CHALLENGE = true;
    const auto widget = Scene::current()->layer()->add<Challenge>({.position = {748, 150}}, kMachine);
    const int parts = widget->childCount();
    // 130 is more than full. The flash adds one child, which is gone a second later, and the
    // dialog's progress stops at 100.
    widget->setPercent(130);
    widget->setData({.challenge_progress = 130, .challenge_reward = {50'000, 2'500}, .event = note("closed")});
    EXPECT_EQ(widget->childCount(), parts + 1);

    game.tap("challenge");
    game.wait(1);
    EXPECT_EQ(widget->childCount(), parts);
    EXPECT_TRUE(game.showsPicture("challenge/complete.png"));
    EXPECT_TRUE(game.showsText("$50,000"));
    EXPECT_EQ(game.find("root/progress").as<RoundProgress>()->getPercent(), 100);
    game.tap("collect");
    EXPECT_EQ(calls, Words{"closed"});
    EXPECT_FALSE(game.sees("collect"));
}

TEST_F(ChallengeTest, EachKindOfTaskHasItsLine) {
    game.enter(kMachine);
    const auto dialog = create<ChaDialog>(ChallengeData{}, kMachine);
    const std::pair<ChallengeTask::Kind, const char*> lines[] = {
        {FindSymbol, "FIND 2000 theme_resource/theme10084/i_1.png"},
        {WinWithSymbol, "WIN 2000 theme_resource/theme10084/i_1.png X 3"},
        {WinFreeSpins, "WIN 2000 FREESPINS"},
        {WinSpins, "WIN 2000 SPINS"},
        {WinCoins, "WIN 2K coin.png"},
        {EarnGems, "EARN 2K header/baoshi.png"},
        {WinMaxBets, "WIN 2000 MAX BET"},
    };
    for (const auto& [kind, expected] : lines) {
        std::string line;
        // Joins texts and picture names in the order of the walk, so one string checks both. Of
        // the task's numbers, 1 picks the picture i_1.png and 3 appears as "X 3" for
        // `WinWithSymbol` alone.
        dialog->getTaskNode({kind, 2000, 1, 3})->walk([&](const Node& part) {
            const NodeInfo info = part.describe();
            line += info.text.value_or(info.picture);
        });
        EXPECT_EQ(line, expected);
    }
    // A kind outside the list gives no node.
    EXPECT_FALSE(dialog->getTaskNode({ChallengeTask::Kind{7}}));
}

}
}
