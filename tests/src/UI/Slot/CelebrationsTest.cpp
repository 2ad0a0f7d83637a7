/*
 * Plays the win, free spin, jackpot and five of a kind celebrations and checks which of them a
 * family has, how long they last, when and where a tap skips them, and that they call back once.
 * The `pub` methods of the router choose a dialog by `edition().GAME_ID`, which some tests
 * overwrite to change family on an open machine. `HugeWinDialog_2` and `FreespinWinDialog_2` are
 * called directly instead. The router is a singleton, so its `g_loadStateList` is shared by the
 * calls within a test.
 */
#include "Edition.h"
#include "SlotScreenTest.h"
#include "UI/Dialog_effect/FreespinWinDialog.h"
#include "UI/Dialog_effect/HugeWinDialog.h"
#include "Utils/DownloadManager.h"
#include "Utils/NumberText.h"

namespace casino {
namespace {

// Clear of the header and the footer, and outside the start picture of family 5.
constexpr Vec2 kOnReels{100, 300};

class CelebrationsTest : public SlotScreenTest {
protected:
    static ThemeEffectControl& router() { return ThemeEffectControl::getInstance(); }

    // Takes the packs by value because it puts the folder in front of their names. The edition is
    // chosen before `enter` opens the machine.
    void enterFamily(int family, std::vector<std::string> packs) {
        game.options.edition = family == 5 ? "halden" : "classic";
        for (std::string& pack : packs)
            pack.insert(0, "res/commonEffect/");
        enter(packs);
    }

    /// The routes that play, by their first letters.
    static std::string playingRoutes() {
        const CelebratedWin win{1000, WinLevel::Big, 100};
        // These calls really start the celebrations that answer true, so this is no mere query.
        // The braces run them in the order listed, and the case of a letter counts: 'm' is the
        // mega win, 'M' the retrigger.
        const std::pair<char, bool> routes[] = {
            {'b', router().pubPlayBigWin(ctl(), win, {})},     {'m', router().pubPlayMegaWin(ctl(), win, {})},
            {'s', router().pubPlaySuperWin(ctl(), win, {})},   {'w', router().pubPlayFreespinWin(ctl(), win, {})},
            {'S', router().pubPlayFreespinStart(ctl(), {})},   {'M', router().pubPlayFreespinMore(ctl(), {})},
            {'C', router().pubPlayFreespinCollect(ctl(), {})}, {'j', router().pubPlayJackpot(ctl(), 1000, {})},
            {'5', router().pubPlayFiveOfAKind(ctl())}};
        std::string playing;
        for (const auto& [letter, plays] : routes)
            if (plays) playing += letter;
        return playing;
    }
};

TEST_F(CelebrationsTest, EachFamilyPlaysItsOwnRoutesOnceTheirPacksHaveCome) {
    enterFamily(1, {});
    EXPECT_EQ(playingRoutes(), "");
    EXPECT_TRUE(router().g_loadStateList.empty());
    for (const char* pack : {"jackpot_2", "freespin_2", "5ofakind_1", "jackpot_1", "freespinStart_1",
                             "freespinCollect_1", "win_1", "win_2"})
        game.install(std::string("res/commonEffect/") + pack);

    // With the same packs installed, family 5 plays all but the retrigger 'M', while families 2
    // and 4 play nothing.
    for (const auto& [family, routes] : {std::pair{1, "SMCj"}, {2, ""}, {4, ""}, {5, "bmswSCj5"}}) {
        edition().GAME_ID = family;
        EXPECT_EQ(playingRoutes(), routes) << "family " << family;
    }
    // Without the win notice family 5 loses 'b', 'm' and 's' but keeps the free spin win 'w'.
    ctl().theme->isShowWinNotify = false;
    EXPECT_EQ(playingRoutes(), "wSCj5");

    edition().GAME_ID = 1;
    // Theme 60 takes the jackpot from family 1, yet "jackpotRes" is still listed below. "winRes"
    // is not, and the free spin win refuses to play.
    ctl().theme->themeid = 60;
    EXPECT_EQ(playingRoutes(), "SMC");
    router().pubCheckLoadCommonRes();
    EXPECT_EQ(router().g_loadStateList, (std::set<std::string>{"jackpotRes", "freespinRes"}));
    EXPECT_FALSE(FreespinWinDialog_2::playFreespinWinDialog(ctl(), {}, {}));
}

TEST_F(CelebrationsTest, OpeningAMachineQueuesTheMissingPacks) {
    enterFamily(1, {});
    DownloadManager::getInstance().download();
    // The condition itself tries to start the jackpot, so the wait ends once the queued pack has
    // become usable.
    game.waitUntil([&] { return router().pubPlayJackpot(ctl(), 1000, {}); }, 200);
}

TEST_F(CelebrationsTest, AHugeWinCountsASecondForEachBetAndThenCallsBackOnce) {
    enterFamily(5, {"win_1"});
    // The count takes whole frames for each of its steps, so it runs a little long.
    const struct {
        // The count lasts win / bet seconds: 120,000 / 10,000 = 12 and 5,000 / 10,000 = 0.5. A bet
        // of zero counts as 1, so 3 at 0 takes 3 seconds, and 0 at 0 takes none.
        Coins win, bet;
        double count;
    } cases[] = {{120'000, 10'000, 12}, {5'000, 10'000, 0.5}, {0, 10'000, 0}, {0, 0, 0}, {3, 0, 3}};
    for (const auto& [win, bet, count] : cases) {
        router().pubPlayBigWin(ctl(), {win, WinLevel::Big, bet}, note("done"));
        EXPECT_NEAR(secondsUntilCall(), 11.0 / 12 + count + 2.3, count / 4 + 1) << win << " at " << bet;
        game.step();
        EXPECT_FALSE(game.sees("celebration"));
    }
    EXPECT_EQ(calls.size(), std::size(cases));
}

TEST_F(CelebrationsTest, AHugeWinIsSkippedBelowTheHeaderAfterThreeSecondsAndCreditedAsItCloses) {
    enterFamily(5, {"win_1"});
    game.force("mega_win");
    game.spin();
    game.waitFor("celebration");
    // Read while the celebration shows, so that the later difference is the win alone.
    const Coins before = game.coins(), win = ctl().rets["total_win"].asInt64();
    // 2.5 seconds is too early to skip; 3.1 is late enough, but that tap lies in the header. Of
    // the two taps on the reels after it, the first skips and the second must not credit the win
    // again.
    game.wait(2.5);
    game.tap(kOnReels);
    game.wait(0.6);
    game.tap(Vec2{400, 420});
    EXPECT_EQ(game.coins(), before);

    game.tap(kOnReels);
    game.tap(kOnReels);
    EXPECT_EQ(game.text("celebration/amount"), FONTS::formatFull(win));
    EXPECT_EQ(game.coins(), before + win);
    EXPECT_NEAR(secondsUntil([&] { return !game.sees("celebration"); }), 2.3, kSlack);
    game.playOut();
    EXPECT_EQ(game.coins(), game.state()["server_coins"].asInt64());
}

TEST_F(CelebrationsTest, TheUnroutedDialogsCloseByTheirButtonOrTheirCount) {
    enterFamily(1, {"win_2"});
    const CelebratedWin win{5'000'000, WinLevel::Super, 100'000};
    EXPECT_FALSE(HugeWinDialog_2::playSuperWinDialog(ctl(), win, {}));
    // The installed pack alone is not enough: the dialog refuses to play until this load state is
    // present.
    router().g_loadStateList.insert("winRes");

    HugeWinDialog_2::checkLoadSuperWinRes(ctl());
    HugeWinDialog_2::playSuperWinDialog(ctl(), win, note("huge"));
    game.wait(1.7);
    game.tap("close");
    EXPECT_NEAR(secondsUntilCall(), 2.45, kSlack);

    FreespinWinDialog_2::checkLoadFreespinWinRes(ctl(), win.level);
    FreespinWinDialog_2::playFreespinWinDialog(ctl(), win, note("counted"));
    for (const char* stage : {"effect_begin/", "effect_stage2/", "effect_stage3/"})
        game.waitUntil([&] { return game.showsPicture(stage); });
    // The result is unused; the wait lets "counted" arrive before the next dialog opens.
    secondsUntilCall();

    FreespinWinDialog_2::playFreespinWinDialog(ctl(), win, note("skipped"));
    game.wait(2.1);
    game.tap(kOnReels);
    game.step();
    EXPECT_TRUE(game.showsPicture("effect_stage3_2/"));
    EXPECT_NEAR(secondsUntilCall(), 2.7, kSlack);
    EXPECT_EQ(calls, (Words{"huge", "counted", "skipped"}));
}

TEST_F(CelebrationsTest, AJackpotIsSkippedAboveTheFooterAfterItsGraceTime) {
    enterFamily(1, {"jackpot_1", "jackpot_2"});
    const struct {
        int family;
        double grace, leaving;
        const char *label, *text;
    } cases[] = {{1, 2.12, 2.45, "label_bg/coins", "7,000,000"}, {5, 3.35, 2.4, "celebration/amount", "$7,000,000"}};
    for (const auto& jackpot : cases) {
        SCOPED_TRACE(jackpot.family);
        edition().GAME_ID = jackpot.family;
        router().pubCheckLoadJackpot(ctl());
        router().pubPlayJackpot(ctl(), 7'000'000, note("done"));
        game.tap(game.centerOf("spin"));
        EXPECT_FALSE(ctl().spinning) << "modal from the start";
        // The first tap falls 0.15 seconds before the grace time ends, the second 0.05 after it
        // but on the footer: for family 1 at 1.97 and 2.17 seconds. Neither may finish the count;
        // the third tap does.
        game.wait(jackpot.grace - 0.15);
        game.tap(kOnReels);
        game.wait(0.2);
        game.tap(Vec2{400, 40});
        EXPECT_NE(game.text(jackpot.label), jackpot.text);
        game.tap(kOnReels);
        EXPECT_EQ(game.text(jackpot.label), jackpot.text);
        EXPECT_NEAR(secondsUntilCall(), jackpot.leaving, kSlack);
    }
}

TEST_F(CelebrationsTest, FamilyOneStartsFreeSpinsOnceAfterTheMultiplierOrByItself) {
    enterFamily(1, {"freespin_2"});
    router().pubPlayFreespinStart(ctl(), {.freespin = 8, .isDouble = true, .event = note("start")});
    game.wait(2.9);
    EXPECT_EQ(game.text("mul_val"), "X2");
    // Too early at 2.9 seconds, as the empty `calls` shows half a second later. The double tap
    // then starts the free spins once.
    game.tap("btn_start");
    game.wait(0.5);
    EXPECT_TRUE(calls.empty());
    game.tap("btn_start");
    game.tap("btn_start");
    game.wait(0.5);
    EXPECT_EQ(calls, Words{"start"});

    // This theme starts without a tap, 1.9 + 3 + 0.2 = 5.1 seconds after the dialog opens.
    ctl().theme->themeid = 40002;
    router().pubPlayFreespinStart(ctl(), {.freespin = 8, .event = note("auto")});
    EXPECT_NEAR(secondsUntilCall(), 1.9 + 3 + 0.2, 2 * kSlack);
}

TEST_F(CelebrationsTest, FamilyOneClosesTheRetriggerByItselfAndCollectsOnce) {
    enterFamily(1, {"freespin_2"});
    router().pubPlayFreespinMore(ctl(), {.more = 5, .event = note("more")});
    EXPECT_NEAR(secondsUntilCall(), 2, kSlack);

    router().pubPlayFreespinCollect(ctl(), {.coins = 1'234'567, .event = note("collect")});
    game.wait(0.6);
    EXPECT_EQ(game.text("label_coins"), "1,234,567");
    // Three taps, one at 0.6 seconds and two about a second later, must give a single "collect".
    game.tap("btn_collect");
    game.wait(1);
    game.tap("btn_collect");
    game.tap("btn_collect");
    game.wait(1);
    EXPECT_EQ(calls, (Words{"more", "collect"}));
}

TEST_F(CelebrationsTest, FamilyFiveStartsOnlyOnAReleaseInsideThePicture) {
    enterFamily(5, {"freespinStart_1", "freespinCollect_1"});
    router().pubPlayFreespinStart(ctl(), {.freespin = 8, .event = note("start")});
    game.wait(2.9);
    const Vec2 picture = game.centerOf("btn_start");
    game.tap(picture);
    game.wait(0.4);
    // Pressed inside the picture but released on the reels, which must not start: the place of the
    // release decides.
    game.press(picture);
    game.move(kOnReels);
    game.release();
    game.wait(0.4);
    EXPECT_TRUE(calls.empty());
    game.tap(picture);
    EXPECT_NEAR(secondsUntilCall(), 0.2, kSlack);

    router().pubPlayFreespinCollect(ctl(), {.coins = 900, .event = note("collect")});
    game.wait(0.6);
    game.tap("btn_collect");
    EXPECT_NEAR(secondsUntilCall(), 0.2, kSlack);
    EXPECT_EQ(calls, (Words{"start", "collect"}));
}

TEST_F(CelebrationsTest, TheFiveOfAKindBannerLetsTouchesThrough) {
    enterFamily(5, {"5ofakind_1"});
    router().pubPlayFiveOfAKind(ctl(), note("done"));
    game.force("lose");
    game.spin();
    EXPECT_TRUE(ctl().spinning);
    EXPECT_NEAR(secondsUntilCall(), 2.99, kSlack);
}

TEST_F(CelebrationsTest, ARoundOfFreeSpinsPlaysThroughEitherFamilysDialogs) {
    // Holds the packs of both families, so changing `GAME_ID` between the rounds is enough.
    enterFamily(1, {"freespin_2", "freespinStart_1", "freespinCollect_1", "win_1"});
    for (const int family : {1, 5}) {
        edition().GAME_ID = family;
        game.force("free_spins");
        game.spin();
        game.waitFor("celebration/count");
        game.playOut();
        EXPECT_EQ(game.coins(), game.state()["server_coins"].asInt64());
    }
}

}
}
