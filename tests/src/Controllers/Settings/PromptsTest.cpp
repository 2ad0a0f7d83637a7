/*
 * Checks two prompts, the rating survey and the request for an e-mail address: when they open, and
 * what they pay. The timing tests drive the controls through visits to a machine at chosen levels,
 * after feeding them the server's status. The reward tests open the dialogs directly, tap through
 * them and compare the shown balance with the server's account. Several deliver a balance before
 * the collect, because the server has by then already added the reward to its own.
 */
#include "Controllers/Settings/BindEmailControl.h"
#include "Controllers/Settings/NewRateUsControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Settings/BindEmailDialog.h"
#include "UI/Settings/NewRateUsDialog.h"
#include "harness/Client.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "shell/Device.h"

namespace casino {
namespace {

using tools::json;

class PromptsTest : public tools::GameTest {
protected:
    /// Whether the prompt opens on the way back from a machine.
    bool asks(LevelSpacedPrompt& prompt, int level) {
        // The order matters: the level is set first, then a machine is visited, as a lobby entry
        // without a visit asks nothing. An opened prompt is closed again so that the next call
        // starts clean.
        User::getInstance().level = level;
        prompt.onEnterTheme();
        const bool opened = prompt.onEnterLobby();
        game.wait(0.5);
        if (opened) game.tap("btn_close");
        game.wait(0.5);
        return opened;
    }

    // Leaves the survey at its last page. The pause before each tap lets the next page come in.
    void answerSurvey(const char* stars) {
        game.toLobby();
        game.install("res/rate");
        game.account().state("prompts").set("has_rated", 0);
        create<NewRateUsDialog>()->show();
        for (const char* button : {"btn_start", stars, "btn_2", "btn_select_1", "btn_select_2"}) {
            game.wait(0.7);
            game.tap(button);
        }
    }
};

TEST_F(PromptsTest, ThePromptsAreSpacedByLevelUntilTheServerKnowsTheAnswer) {
    game.startBare({"res/rate", "res/bindemail"});
    NewRateUsControl& rate = NewRateUsControl::getInstance();
    // Level 15 is high enough, but the server's status has not arrived yet.
    EXPECT_FALSE(asks(rate, 15));
    rate.setRewardStatus(json(R"({"has_rated": "0"})"));
    // The first question comes at 15. Level 24 is then too soon and 25 is ten levels on, so it
    // opens again.
    for (const auto& [level, opens] : {std::pair{14, false}, {15, true}, {24, false}, {25, true}})
        EXPECT_EQ(asks(rate, level), opens) << level;
    // Level 50 is well past the spacing, so only the missing visit can hold the prompt back.
    User::getInstance().level = 50;
    EXPECT_FALSE(rate.onEnterLobby()) << "no machine was visited";
    // Once the reward is collected the survey stays shut, even at a level and after a visit that
    // would otherwise open it.
    game.push("collect_rate_coins");
    EXPECT_FALSE(asks(rate, 50));

    BindEmailControl& email = BindEmailControl::getInstance();
    email.setBindStatus(json(R"({"email": "a@example.com"})"));
    EXPECT_FALSE(asks(email, 10));
    // A zero in place of an address means none is known; asking then starts at 10 and repeats at
    // 20.
    email.setBindStatus(json(R"({"email": 0})"));
    for (const auto& [level, opens] : {std::pair{9, false}, {10, true}, {19, false}, {20, true}})
        EXPECT_EQ(asks(email, level), opens) << level;
}

TEST_F(PromptsTest, TheLobbyAsksOneQuestionOnTheWayBackFromAMachine) {
    // Both questions are open on the server, so the lobby has to choose: the survey comes and the
    // e-mail dialog does not.
    game.account().state("prompts").set("has_rated", 0).set("email", 0);
    game.enter(10084);
    game.leave();
    game.waitFor("btn_start");
    EXPECT_FALSE(game.sees("btn_send"));
}

TEST_F(PromptsTest, FiveStarsLeadToTheStoreAfterPayingOnce) {
    answerSurvey("btn_5");
    const Coins before = game.coins();
    EXPECT_FALSE(game.sees("btn_contact"));
    game.tap("btn_rate");
    game.tap("btn_box");
    // The store must wait: no link is requested until the box has paid and gone.
    EXPECT_TRUE(device().requests().empty());
    game.waitUntil([&] { return !game.sees("btn_box"); });
    EXPECT_EQ(device().requests().back().text, edition().GAME_STORE_LINK);
    EXPECT_EQ(game.coins(), before + 100'000);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(PromptsTest, FewerStarsLeadToTheMailAndTheBoxPaysFirst) {
    answerSurvey("btn_4");
    game.tap("btn_box");
    // This tap comes while the box is still paying and must open nothing. The same button works
    // once the close button is there.
    game.tap("btn_contact");
    game.waitFor("btn_close");
    EXPECT_TRUE(device().requests().empty());
    game.tap("btn_contact");
    EXPECT_TRUE(device().requests().back().text.starts_with("mailto:"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(PromptsTest, AnAddressNeedsAnAtSignAndPaysOnce) {
    game.startBare({"res/bindemail"});
    const Coins before = game.coins();
    create<BindEmailDialog>()->show();
    game.wait(0.5);
    // "nobody" has no at sign and is not sent. "a@b" is sent once although the button is tapped
    // twice.
    for (const char* typed : {"nobody", "a@b"}) {
        game.tap("text_input");
        game.type(typed);
        const Vec2 send = game.centerOf("btn_send");
        game.tap(send);
        game.tap(send);
    }
    game.wait(1);
    EXPECT_EQ(game.sent("bind_email"), json(R"([{"email": "a@b"}])"));

    const Vec2 collect = game.centerOf("btn_collect");
    game.tap(collect);
    game.tap(collect);
    game.wait(1);
    EXPECT_EQ(game.coins(), before + 100'000);
    EXPECT_FALSE(game.sees("btn_collect"));
}

// The server pays the reward as it hears the address: a machine's entry asked for before then brings a balance without
// it, and the dialog still pays it.
TEST_F(PromptsTest, TheEmailsRewardCollectedWhileAnEarlierMachinesEntryIsAnsweredIsKept) {
    game.enter(10001);
    game.leave();
    game.install("res/bindemail");
    game.account().state("prompts").set("email", 0);
    const Coins before = game.account().coins();
    // The delay must be set before the machine is opened, so that its answer is still under way
    // when the address is sent.
    game.link().latency = 3;
    tools::client::openMachine(10001);
    game.wait(0.2);
    create<BindEmailDialog>()->show();
    game.wait(0.5);
    game.tap("text_input");
    game.type("a@b");
    game.tap("btn_send");
    game.wait(4);
    game.link().latency = 0;
    // Without the payment already made on the server, the comparison at the end would prove
    // nothing.
    ASSERT_EQ(game.account().coins(), before + 100'000);
    game.tap("btn_collect");
    game.wait(3);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(PromptsTest, ARaiseOfTheBalanceBeforeTheCollectLeavesTheRewardToTheDialog) {
    answerSurvey("btn_5");
    game.wait(0.5);
    game.push("add_coins", Value::map({{"coins", game.account().coins()}}));
    game.tap("btn_box");
    game.waitFor("btn_close");
    EXPECT_EQ(game.coins(), game.account().coins()) << "the survey";
    // The survey has to be closed before the second half opens the e-mail dialog.
    game.tap("btn_close");
    game.wait(1);

    game.account().state("prompts").set("email", 0);
    create<BindEmailDialog>()->show();
    game.wait(0.5);
    game.tap("text_input");
    game.type("a@b");
    game.tap("btn_send");
    game.wait(1);
    game.push("add_coins", Value::map({{"coins", game.account().coins()}}));
    game.tap("btn_collect");
    game.wait(3);
    EXPECT_EQ(game.coins(), game.account().coins()) << "the e-mail";
}

}
}
