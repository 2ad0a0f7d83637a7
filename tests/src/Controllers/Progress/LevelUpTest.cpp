/*
 * Drives level-up records through the game's screens and checks which dialog comes, what it shows
 * and that each bonus reaches the balance once. A test starts the game, sets the user's level,
 * hands a list of records to the shared LevelUpControl, then taps and waits on what is on screen.
 * Installed resources and the level steer the presentation: with res/lvup_v4 the low levels get a
 * pop-up with btn_collect, without it the classic dialog with claim, and higher levels a header
 * tip. Balances are compared with one read before the list is shown, so that reading has to come
 * first.
 */
#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Progress/LevelUpControl.h"
#include "Model/User.h"
#include "UI/Dialog/OpenOTADialog.h"
#include "UI/Progress/LevelUpDialog.h"
#include "UI/Progress/LevelUpDialog_v4.h"
#include "UI/Screen.h"
#include "Utils/Socket.h"
#include "harness/GameTest.h"
#include "harness/Tapper.h"
#include "server/Account.h"
#include "server/GameServer.h"
#include "server/Levels.h"

namespace casino {
namespace {

// Builds one record per level, in the order given, which is also the order in which they are
// shown. Each carries the same bonus, while the bet follows the level: level 12 gets a
// bet_per_line of 1200.
Value levels(std::initializer_list<int> reached, Coins bonus = 1000) {
    Value list = Value::list();
    for (int level : reached)
        list.push(Value::map({{"level", level}, {"level_up_bonus", bonus}, {"bet_per_line", 100 * level}}));
    return list;
}

// The fixture for the level-up tests. Completion callbacks write to its story, so a test can tell
// both whether a list has finished and in which order several lists did.
class LevelUpTest : public tools::GameTest {
protected:
    LevelUpControl& levelUps() { return LevelUpControl::getInstance(); }

    // The callback is made through the scene that runs when note is called, so call it only after
    // the game has started. A list that has to complete after a change of scene needs a callback
    // made through something that lives longer, such as the control.
    Callback<> note(std::string word) {
        return quor::scene()->call([this, word] { story += word + " "; });
    }

    /// Claims a level that unlocks a machine; returns whether the unlock dialog came.
    bool claimUnlockingLevel(int level) {
        // The user's level is set to match the record, as the cases below depend on the level
        // reached.
        User::getInstance().level = level;
        Value list = Value::list();
        list.push(Value::map({{"level", level},
                              {"level_up_bonus", 1000},
                              {"bet_per_line", 100},
                              {"unlock_theme", Value::map({{"theme_id", 10002}})}}));
        // Without this, a "done " left by an earlier case would end the wait below at once, before
        // this claim has led anywhere.
        story.clear();
        levelUps().showLevelUp(list, note("done"));
        game.waitFor("claim");
        game.wait(1);
        game.tap("claim");
        // Either outcome ends the wait: the list completes with no unlock dialog, or the dialog's
        // btn_play appears and holds the completion back until it is closed.
        game.waitUntil([&] { return !story.empty() || game.sees("btn_play"); }, 20);
        game.wait(1);
        return game.sees("btn_play");
    }

    // Call this only while the unlock dialog is up and story is still empty. Closing the dialog is
    // what completes the list, so the wait for story also shows that the callback ran.
    void closeUnlockDialog() {
        game.tap("btn_close");
        game.waitUntil([&] { return !story.empty(); }, 10);
        game.wait(1); // it pops out
    }

    // The words of the callbacks that have run, each followed by a space, so two lists that finish
    // in turn leave "first second ".
    std::string story;
};

// Takes a far too large amount, a negative one and a text in turn. As each has to pay nothing, the
// one balance read before the loop holds for all three rounds.
TEST_F(LevelUpTest, ABonusThatIsNoAmountIsCollectedAsNothing) {
    game.startBare({"res/lvup_v4"});
    User::getInstance().level = 12;
    const Coins before = game.coins();
    for (const Value& bonus : {Value(100'000'000'000'000'000), Value(-5000), Value("x")}) {
        SCOPED_TRACE(bonus.toJson());
        Value records = levels({12});
        // The list's single record is addressed as 1, since indices into a Value list count from
        // one.
        records[1].set("level_up_bonus", bonus);
        levelUps().showLevelUp(records, note("done"));
        game.wait(1);
        game.tap("btn_collect");
        game.wait(3);
        EXPECT_EQ(game.coins(), before);
    }
}

/// A level whose bonus, bet, VIP points and hourly bonuses are damaged.
Value damagedLevel() {
    // Mixes negative amounts with ones too large to hold: 1e19 and 1e300 both lie beyond a signed
    // 64-bit integer, which ends near 9.22e18.
    Value records = levels({12});
    records[1]
        .set("level_up_bonus", -5000)
        .set("bet_per_line", 1e19)
        .set("vip_points_delta", -1e17)
        .set("special_base_bonus", 1e300)
        .set("special_mega_bonus", -7);
    return records;
}

// The bet, the VIP points and the bonuses that a level brings are amounts: damaged ones are shown as nothing, in the
// pop-up and in the classic dialog.
TEST_F(LevelUpTest, DamagedFieldsOfALevelAreShownAsNothingInThePopUp) {
    game.startBare({"res/lvup_v4"});
    User::getInstance().level = 12;
    levelUps().showLevelUp(damagedLevel(), note("done"));
    game.wait(1);
    for (const char* label : {"label_coins", "label_1", "label_2", "label_3", "label_4"})
        EXPECT_EQ(game.text(label), "0") << label;
}

TEST_F(LevelUpTest, DamagedFieldsOfALevelAreShownAsNothingInTheClassicDialog) {
    game.startBare();
    User::getInstance().level = 12;
    levelUps().showLevelUp(damagedLevel(), note("done"));
    game.waitFor("claim");
    for (const char* label : {"bonusLabel", "maxBet", "coinsLabel"})
        EXPECT_EQ(game.text(label), "0") << label;
}

// Walks a list of two through the pop-up: level 11 pays 1000 and level 12 another 1000, and the
// callback runs only after the second, when the balance stands at 2000 above the start.
TEST_F(LevelUpTest, TheNewestPopUpCollectsOnceAndCompletesItsList) {
    game.startBare({"res/lvup_v4"});
    User::getInstance().level = 12;
    const Coins before = game.coins();
    levelUps().showLevelUp(levels({11, 12}), note("done"));
    game.wait(1);
    EXPECT_TRUE(game.sees("btn_collect"));
    EXPECT_EQ(game.text("label_level"), "11");

    // Two taps in a row on the same pop-up: the second must neither pay again nor collect level 12
    // unseen, so the balance rises by 1000 only.
    game.tap("btn_collect");
    game.tap("btn_collect");
    game.wait(0.2);
    EXPECT_EQ(game.coins(), before + 1000) << game.describeScreen();
    game.wait(1);
    EXPECT_EQ(story, "") << game.describeScreen();
    game.wait(1);
    EXPECT_EQ(game.text("label_level"), "12");
    EXPECT_EQ(game.coins(), before + 1000);
    EXPECT_EQ(story, "");
    game.tap({400, 400}); // a touch on the panel collects only from 2 s on
    game.wait(0.5);
    EXPECT_EQ(game.coins(), before + 1000);
    game.wait(2);
    game.tap({400, 400});
    game.waitUntil([&] { return !story.empty(); });
    EXPECT_EQ(story, "done ");
    EXPECT_EQ(game.coins(), before + 2000);
}

// The second list arrives half a second into the first. It must not replace level 5, nor slip in
// before level 6: the levels come as 5, 6, 7, each list completes in its turn, and three bonuses
// make 3000.
TEST_F(LevelUpTest, AListThatComesWhileARecordShowsWaitsBehindIt) {
    game.startBare({"res/lvup_v4"});
    User::getInstance().level = 7;
    const Coins before = game.coins();
    levelUps().showLevelUp(levels({5, 6}), note("first"));
    game.wait(0.5);
    levelUps().showLevelUp(levels({7}), note("second"));
    game.wait(0.5);
    EXPECT_EQ(game.text("label_level"), "5");

    for (const char* level : {"5", "6", "7"}) {
        // The label is checked along with the button, as the button alone could still belong to
        // the pop-up of the level before.
        game.waitUntil([&] { return game.sees("btn_collect") && game.text("label_level") == level; });
        game.tap("btn_collect");
        game.wait(1.5);
    }
    EXPECT_EQ(story, "first second ");
    EXPECT_EQ(game.coins(), before + 3000);
    EXPECT_FALSE(game.sees("btn_collect"));
}

// Level 11 is collected by a tap and adds 1000. The new balance then brings level 12's 1000 while
// its pop-up is still open, so the last tap completes the list but leaves the total at 2000 above
// the start.
TEST_F(LevelUpTest, TheLevelsQueuedBeforeANewBalanceAreNotPaidAgain) {
    game.startBare({"res/lvup_v4"});
    User& user = User::getInstance();
    user.level = 12;
    const Coins before = game.coins();
    levelUps().showLevelUp(levels({11, 12}), note("done"));
    game.wait(1);
    game.tap("btn_collect");
    game.waitUntil([&] { return game.sees("btn_collect") && game.text("label_level") == "12"; });
    // A login's balance, which holds the second level's bonus.
    user.setCoins(user.coins + 1000);
    user.beginSession();
    game.tap("btn_collect");
    game.waitUntil([&] { return !story.empty(); });
    EXPECT_EQ(game.coins(), before + 2000);
}

// Two levels of one spin, claimed in the classic dialog after a balance that holds both bonuses: each is paid once.
TEST_F(LevelUpTest, TwoLevelsOfASpinArePaidOnceThoughABalanceComesBeforeTheirDialogs) {
    game.startBare();
    User& user = User::getInstance();
    user.level = 12;
    const Coins before = game.coins();
    const Value records = levels({11, 12});
    // The bonuses have to be held before the balance arrives. checkCoins is then given 2000 more
    // than before, yet the visible coins stay put until the dialogs release the held amounts.
    levelUps().holdBonuses(records);
    user.checkCoins(before + 2000);
    EXPECT_EQ(game.coins(), before) << "the bonuses wait for their dialogs";
    levelUps().showLevelUp(records, note("done"));
    // Taps claim whenever it is visible, for at most 100 looks half a second apart, or about 50
    // seconds. A dialog may be tapped more than once this way, which must not pay it twice.
    for (int look = 0; look < 100 && story.empty(); ++look) {
        if (game.sees("claim")) game.tap("claim");
        game.wait(0.5);
    }
    EXPECT_EQ(story, "done ");
    EXPECT_EQ(game.coins(), before + 2000);
}

// At level 33 the control chooses tips, but the bare scene gives them no header to hang from. Both
// records must then pay and the list complete with no tap at all, or whatever waits on the
// callback would be stuck.
TEST_F(LevelUpTest, ATipWithoutAHeaderPaysAndCompletesAtOnce) {
    game.startBare({"res/lvup_v4"});
    User::getInstance().level = 33;
    ASSERT_TRUE(levelUps().isUseHeaderTips());
    const Coins before = game.coins();
    levelUps().showLevelUp(levels({32, 33}), note("done"));
    game.wait(1);
    fprintf(stderr, "DBG version=%d claim=%d collect=%d v4=%d\n", levelUps().getVersion(), (int)game.sees("claim"),
            (int)game.sees("collect"), (int)LevelUpDialog_v4::canShow());
    EXPECT_EQ(story, "done ");
    EXPECT_EQ(game.coins(), before + 2000);
}

// The edition, frame size and tablet flag are set before the game is entered, so that the scene is
// laid out with them.
TEST_F(LevelUpTest, OnATabletTheTipHangsBelowTheHeaderAsOnAPhone) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.enter(10084);
    game.install("res/lvup_v4");
    User::getInstance().level = 33;
    ASSERT_TRUE(levelUps().isUseHeaderTips());
    levelUps().showLevelUp(levels({33}), {});
    game.wait(1.5);
    const Rect tip = game.find("banzi")->worldBox();
    // Heights grow upwards, so the header's y is its lower edge. The tip's top may reach at most
    // 10 above that edge, and the next check keeps its bottom on the screen.
    EXPECT_LE(tip.top(), game.find("Header_Node/Sprite_1")->worldBox().y + 10);
    EXPECT_GT(tip.y, 0);
}

// The banner of a machine that a level opens and the tip of the experience bar stand just under the header, where the
// level-up tip hangs too, on a phone and on a tablet's taller screen alike.
class LevelUpPanels : public tools::GameTest, public testing::WithParamInterface<bool> {};

// Runs once as a phone with the default options (false) and once as a tablet (true). The header's
// lower edge is read once and serves as the measure for both the banner and the tip.
TEST_P(LevelUpPanels, TheBannerAndTheExperienceTipStandJustUnderTheHeader) {
    if (GetParam()) {
        game.options.edition = "orvane-ios";
        game.options.frameSize = {1024, 768};
        game.options.tablet = true;
    }
    game.toLobby();
    game.install("res/lvup_v4");
    const double header = game.find("Header_Node/Sprite_1")->worldBox().y;
    LevelUpDialog_v4::showThemeUnlock(10084, false);
    game.wait(1.5);
    EXPECT_NEAR(game.find("dadi")->worldBox().top(), header, 20);
    LevelUpDialog_v4::showHeaderTips({.exp = 125'000, .bonus = 2'000'000}, {});
    game.wait(1);
    // Its first figure stands just under the bar it explains.
    EXPECT_NEAR(game.find("label_levelup")->worldBox().top(), header, 30);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, LevelUpPanels, testing::Values(false, true));

TEST_F(LevelUpTest, TipsAreUsedAboveLevelTwentyButNotAtEachFiftieth) {
    game.startBare({"res/lvup_v4"});
    // Tries both sides of each limit: 20 is still too low and 21 is enough, while 50 and 100 are
    // left out as multiples of fifty and 51 has tips again.
    for (const auto& [level, tips] : {std::pair{20, false}, {21, true}, {50, false}, {51, true}, {100, false}}) {
        User::getInstance().level = level;
        EXPECT_EQ(levelUps().isUseHeaderTips(), tips) << level;
    }
}

// Here the level comes from a real spin against the game server, not from a handmade record. The
// closing comparison with the server's account would show a bonus paid twice or not at all.
TEST_F(LevelUpTest, ASpinsLevelIsClaimedInTheClassicDialogAndPaidOnce) {
    game.options.player = tools::Player::New;
    game.start();
    game.enter(10069);
    // One point short of the threshold, so the experience of a single spin is enough to reach the
    // level.
    game.account().record().set("experience", standin::levelStart(0, 4) - 1);
    game.force("lose");
    game.spin();
    game.waitFor("claim", 60);
    EXPECT_FALSE(game.atRest()) << "the spin waits for its level";
    EXPECT_NE(game.text("coinsLabel"), "0") << "the level tells the hourly bonus's new base";
    game.tap("claim");
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The video's share of the bonus is paid as the dialog claims, some time after the video's collect went: from then on
// it is paid ahead of a machine's entry asked for before that collect, whose balance comes without it.
TEST_F(LevelUpTest, AVideosShareIsPaidAheadOfAnEntryAskedForBeforeItsCollect) {
    game.startBare({"res/levelup"});
    ADSControl::getInstance().initUser();
    // Taken before the dialog opens, this request number stands for a machine's entry that was
    // asked for ahead of the collect.
    const std::uint64_t entry = quor::potp().lastRequest();
    const Coins before = game.coins();
    levelUps().showLevelUp(levels({21}, 1000), note("done"));
    game.waitFor("collect");
    game.wait(1);
    game.tap("collect");
    // The video's share follows the tap with a delay, so the balance is read only after both parts
    // of 1000 have had time to arrive.
    game.wait(6);
    EXPECT_EQ(game.coins(), before + 2000);
    // An answer to the earlier request brings a balance with only the first 1000 in it.
    // withPaidAhead adds the share that was paid since, giving 2000 above the start.
    EXPECT_EQ(User::getInstance().withPaidAhead(before + 1000, entry), before + 2000);
}

TEST_F(LevelUpTest, PlayingAnUnlockedMachineThatIsNotYetHereLeadsToItsTileAndIn) {
    constexpr int kLevel = 3;
    game.options.player = tools::Player::New;
    game.start();
    // Whichever machine the level opens, as the machines that are registered have it.
    const List<int>& machines = game.server().machineIds();
    const auto opened =
        std::ranges::find_if(machines, [&](int id) { return standin::unlockLevel(game.server(), id) == kLevel; });
    // Stops the test here if no registered machine opens at this level, since the iterator is
    // dereferenced next.
    ASSERT_NE(opened, machines.end());
    const int unlocked = *opened;
    game.install("res/gameunlock");
    game.enter(10001);
    // The level is set on the server's account and on the client's user alike, as no spin is
    // played that would bring the two into step.
    game.account().setLevel(kLevel);
    User::getInstance().level = kLevel;
    // The dialog is created directly from this record and not through the control, so the record
    // needs no bonus or bet.
    const Value record = Value::map({{"level", kLevel}, {"unlock_theme", Value::map({{"theme_id", unlocked}})}});
    create<UnlockThemeDialog>(record, Callback<>{})->show();
    game.waitFor("btn_play");
    game.wait(0.5);
    game.tap("btn_play");
    game.waitUntil([&] { return game.scene() == "LobbyScene"; }, 20);
    // The lobby opens at the machine's page, and its tile is where the download shows and the way in is.
    const std::string tile = fmt::format("theme{}", unlocked);
    game.waitFor(tile, 10);
    game.wait(5);
    EXPECT_TRUE(tools::isWithinReach(game.find(tile))) << game.describeScreen();
    // The tile is tapped only once exitResource answers yes for the machine, so that the tap leads
    // into PlayScene. The wait allows 60 seconds for that.
    game.waitUntil([unlocked] { return LobbyThemeControl::exitResource(unlocked); }, 60);
    game.wait(1);
    game.tap(tile);
    game.waitUntil([&] { return game.scene() == "PlayScene"; }, 20);
}

// Sixteen is a limit on the level, not on the id. User 11 gets no dialog at level 6 but does at 7,
// the exception, and at 16, while user 12, with an even id, gets it at 6 already.
TEST_F(LevelUpTest, OnTheOrvaneAppOddIdsBelowSixteenGoOnWithoutTheUnlockDialogSaveAtSeven) {
    struct Case {
        int userId;
        int level;
        bool unlocks;
    };
    game.options.edition = "orvane";
    game.startBare();
    game.install("res/gameunlock");
    for (const Case& test : {Case{11, 6, false}, Case{11, 7, true}, Case{11, 16, true}, Case{12, 6, true}}) {
        User::getInstance().user_id = test.userId;
        const bool unlocked = claimUnlockingLevel(test.level);
        EXPECT_EQ(unlocked, test.unlocks) << test.userId << " at " << test.level;
        // An open dialog would still be there for the next case, and its btn_play would be taken
        // for that case's result.
        if (unlocked) closeUnlockDialog();
    }
}

// Levels 3 and 10 bring both an announcement, of programme 1 and 2, and the unlock dialog. Level
// 6, between them, brings neither, and level 11 is back to the unlock dialog alone.
TEST_F(LevelUpTest, WhereTheOpenToAllPromotionRunsLevelsThreeAndTenAnnounceItAndNoMachineUnlocksBetween) {
    struct Case {
        int level;
        int programme; // the programme announced, or 0 for none
        bool unlocks;
    };
    // Looks through the running scene anew at each call, so it serves both to find the
    // announcement and to check that it has closed. A hidden dialog does not count.
    const auto announced = [] {
        for (const Ref<Node>& child : quor::scene()->children())
            if (const auto dialog = child.as<OpenOTADialog>(); dialog && dialog->isVisible())
                return dialog->programme();
        return 0;
    };
    game.options.edition = "marbek";
    game.startBare();
    game.install("res/gameunlock");
    game.install("res/openOTA");
    for (const Case& test : {Case{3, 1, true}, Case{6, 0, false}, Case{10, 2, true}, Case{11, 0, true}}) {
        const bool unlocked = claimUnlockingLevel(test.level);
        EXPECT_EQ(announced(), test.programme) << test.level << game.describeScreen();
        EXPECT_EQ(unlocked, test.unlocks) << test.level;
        // The unlock dialog is closed first, and only then is the announcement's own button
        // tapped.
        if (unlocked) closeUnlockDialog();
        if (test.programme) {
            // Level 10 also opens a promotion, over the announcement.
            if (game.sees("LobbyPromotionDialog")) {
                game.tap("LobbyPromotionDialog/bg/btn_close");
                game.wait(1);
            }
            game.tap("Button_2");
            game.wait(1);
            EXPECT_EQ(announced(), 0) << "closed at " << test.level << game.describeScreen();
        }
    }
}

// The scene is replaced while the dialog still waits for its tap. The 1000 must be paid all the
// same, and the control must not go on taking the lost dialog for an open one, or level 9 would
// never show.
TEST_F(LevelUpTest, ADialogThatGoesWithItsSceneStillPaysAndLetsTheNextListShow) {
    game.startBare();
    User::getInstance().level = 8;
    const Coins before = game.coins();
    levelUps().showLevelUp(levels({8}), {});
    game.waitFor("claim");
    create<Scene>()->run(); // as a lost connection's new login does
    game.wait(0.5);
    EXPECT_EQ(game.coins(), before + 1000);

    levelUps().showLevelUp(levels({9}), {});
    game.waitFor("claim");
    game.wait(1);
    EXPECT_EQ(game.text("levelLabel"), "9");
}

// Level 8 is paid as its dialog goes with the scene, while level 9 stays queued and opens on the
// new scene. The callback therefore has to wait for the tap on level 9, which brings the total to
// 2000.
TEST_F(LevelUpTest, TheLevelsBehindADialogThatGoesWithItsSceneShowOnTheNextScene) {
    game.startBare();
    User::getInstance().level = 9;
    const Coins before = game.coins();
    // The list's completion must outlive the first scene.
    levelUps().showLevelUp(levels({8, 9}), levelUps().call([this] { story += "done "; }));
    game.waitFor("claim");
    create<Scene>()->run();
    game.wait(0.5);
    EXPECT_EQ(story, "");
    game.waitFor("claim");
    game.wait(1);
    EXPECT_EQ(game.text("levelLabel"), "9");
    game.tap("claim");
    game.waitUntil([&] { return !story.empty(); });
    EXPECT_EQ(story, "done ");
    EXPECT_EQ(game.coins(), before + 2000);
}

}
}
