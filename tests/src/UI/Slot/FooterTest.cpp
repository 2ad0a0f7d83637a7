/*
 * Drives the footer by taps and direct calls and checks its win label, free spin counter, bet
 * buttons, spin button, pay table, bet bar and higher bet tip. It also covers the first generation
 * footer and the scripted `FooterClassic`. The bet tests begin with `offerBets`, which fixes the
 * range that the buttons, the percentages and the tip depend on. Animated parts are read after
 * short waits, so those waits belong to the durations of the fades and counts.
 */
#include "Model/Theme/SpinLayer.h"
#include "SlotScreenTest.h"
#include "UI/Slot/BetBar.h"
#include "UI/Slot/FooterClassic.h"
#include "UI/Slot/WinLabel.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

namespace casino {
namespace {

class FooterTest : public SlotScreenTest {
protected:
    static std::string winText() { return footer().win->font->text(); }

    /// The bet buttons that take touches, and the max mark if it shows.
    static std::string betControls() {
        // For example, "+M" is the lowest of several bets, "-*" the highest, where the mark shows
        // and the max button takes no touches, and "*" a single bet with nowhere to go.
        const Footer& bar = footer();
        return std::string(bar.jianBetBtn->isTouchEnabled() ? "-" : "") + (bar.betBtn->isTouchEnabled() ? "+" : "") +
               (bar.maxBetBtn->isTouchEnabled() ? "M" : "") + (bar.maxStateSprite->isVisible() ? "*" : "");
    }

    // Offers the bets 1 to `count` and starts on the lowest. The total is 50 times the bet, so bet
    // 3 shows 150.
    static void offerBets(int count) {
        List<Bet> bets;
        for (int bet = 1; bet <= count; ++bet)
            bets.push(Bet::of(bet));
        ctl().unlockBets = bets;
        ctl().changeBet(1);
        footer().enableBtns(true);
    }

    /// The counter lies below the reels and under the win, and leaves the screen when it hides.
    void expectCounterClear(const char* edition) {
        game.options.edition = edition;
        enter();
        Theme& machine = *ctl().theme;
        footer().setWinCoins(600'000);
        machine.showFreeSpinNode(5, true);
        game.wait(0.6);
        const Rect counter = machine.freeSpinNode->worldBox();
        EXPECT_LE(counter.top(), machine.spinLayer->toWorld({0, 0}).y);
        EXPECT_GE(counter.y, 0);
        EXPECT_LT(counter.center().y, footer().win->worldPosition().y);

        machine.hideFreeSpinNode();
        EXPECT_LE(machine.freeSpinNode->worldBox().top(), 0);
    }

    void tapTimes(std::string_view name, int times) {
        for (int tap = 0; tap < times; ++tap)
            game.tap(name);
    }
};

TEST_F(FooterTest, AWinCountsUpOnItsLabelsAndFadesWhenCleared) {
    enter();
    const auto mirror = footer().add<Label>();
    footer().addWinSyncLabel(mirror);

    // Counts 500 up from 1,000. Additions made while it runs move its end: 1,000 + 500 + 100 + 100
    // = 1,700.
    footer().setWinCoins(500, 1000, 50);
    game.wait(0.05);
    EXPECT_EQ(winText(), "$1,001");
    EXPECT_EQ(mirror->text(), "$1,001");
    footer().onlyAddCoins(100, 50);
    footer().onlyAddCoins(100, 50);
    game.wait(0.6);
    EXPECT_EQ(mirror->text(), "$1,700");

    // Clearing sets the value to 0 at once but leaves the old sum on the label while it fades;
    // "$0" is there by the time the label is invisible.
    footer().setWinCoins();
    EXPECT_EQ(footer().win->objString, 0);
    game.wait(0.08);
    EXPECT_EQ(winText(), "$1,700");
    EXPECT_EQ(footer().win->opacity(), 255);
    game.wait(0.3);
    EXPECT_EQ(winText(), "$0");
    EXPECT_EQ(footer().win->opacity(), 0);
}

TEST_F(FooterTest, AWinShownAtOnceOutlastsARunningCountAndAPendingFade) {
    enter();
    footer().setWinCoins(500, 0, 50);
    // Without a third argument the sum shows at once, and it has to stop the count started above,
    // which would otherwise write over it.
    footer().setWinCoins(500, 1000);
    game.wait(1);
    EXPECT_EQ(winText(), "$1,500");

    // Leaves a fade pending that the next win must cancel, or the $70 would vanish within the
    // second.
    footer().checkCleanCoinsAdd();
    footer().setWinCoins(0, 70);
    game.wait(1);
    EXPECT_EQ(winText(), "$70");
    EXPECT_EQ(footer().win->opacity(), 255);
}

TEST_F(FooterTest, TheFreeSpinCounterRisesIntoTheWinPanelAndCoversNoSymbol) {
    expectCounterClear("classic");
}

TEST_F(FooterTest, TheFreeSpinCounterAlsoFitsUnderTheHigherWin) {
    expectCounterClear("corvella");
}

TEST_F(FooterTest, TheBetButtonsFollowTheBet) {
    enter();
    offerBets(3);
    EXPECT_EQ(betControls(), "+M");
    const struct {
        const char *tap, *controls, *total;
    } steps[] = {{"jiaBet", "-+M", "100"},
                 {"jiaBet", "-*", "150"},
                 {"jianBet", "-+M", "100"},
                 {"jianBet", "+M", "50"},
                 {"maxBet", "-*", "150"}};
    for (const auto& step : steps) {
        game.tap(step.tap);
        EXPECT_EQ(betControls(), step.controls) << step.tap << " to " << step.total;
        EXPECT_EQ(game.text("totalBet"), step.total);
    }
    EXPECT_TRUE(game.sees("MaxBetLight"));

    // A higher bet becomes available, so 3 is no longer the top one: the mark goes, and "+" and
    // the max button return.
    ctl().updateUnlockBets({Bet::of(4)});
    EXPECT_EQ(betControls(), "-+M");
    footer().enableBtns(false);
    footer().enableBtns(true, true);
    EXPECT_EQ(betControls(), "") << "free spins keep the bet";
    EXPECT_TRUE(footer().spin->isTouchEnabled());

    offerBets(1);
    EXPECT_EQ(betControls(), "*");
}

TEST_F(FooterTest, TheSpinButtonOffersTheStopAndAHoldStartsAutoSpin) {
    enter();
    game.force("lose");
    game.spin();
    game.wait(0.5);
    EXPECT_TRUE(game.showsPicture("footer/stop.png"));
    EXPECT_FALSE(game.sees("SpinLight"));
    EXPECT_FALSE(footer().canChangeBet());
    game.playOut();
    EXPECT_TRUE(game.showsPicture("footer/spin.png"));
    EXPECT_TRUE(game.sees("SpinLight"));

    game.force("lose");
    game.press(game.centerOf("spin"));
    game.wait(0.7);
    game.release();
    EXPECT_TRUE(ctl().autoSpin);
    EXPECT_TRUE(game.showsPicture("footer/autospin.png"));
    game.spin();
    EXPECT_FALSE(ctl().autoSpin);
}

TEST_F(FooterTest, TheFirstGenerationStepsRoundTheBetsAndHasNoBetBar) {
    game.options.sets = {"first_generation"};
    enter({"res/highbet"});
    EXPECT_FALSE(Footer::eventPanel0OffsetY());
    EXPECT_FALSE(Footer::isDownloadHighBetRes());
    offerBets(2);
    // The single bet button goes round: from 1 to 2 and, with two bets on offer, back to 1.
    game.tap("bet");
    EXPECT_EQ(game.text("betLabel"), "$2");
    EXPECT_EQ(game.text("totalBet"), "$100");
    EXPECT_EQ(game.text("lineLabel"), "50");
    game.tap("bet");
    EXPECT_EQ(ctl().bet, 1);
    footer().enableAuto(true);
    EXPECT_FALSE(footer().canChangeBet());
}

TEST_F(FooterTest, ADownloadedSecondGenerationTakesOver) {
    game.options.sets = {"first_generation"};
    enter({"res/newheader", "res/newfooter"});
    EXPECT_EQ(Footer::eventPanel0OffsetY(), -20);
    EXPECT_TRUE(game.showsPicture("newfooter/footer/spin.png"));
}

TEST_F(FooterTest, ThePayTablePagesWithinItsPagesAndClosesOnce) {
    enter();
    game.tap("paytable");
    game.wait(0.5);
    EXPECT_TRUE(game.showsPicture("theme10084/paytable/01.png"));
    EXPECT_TRUE(game.sees("left2"));

    const int pages = ctl().theme->getPaytablePage().count;
    const Vec2 right = game.centerOf("right");
    // From the first page pages - 1 taps reach the last, so two are left over and must neither run
    // past it nor begin again at 01.
    for (int tap = 0; tap < pages + 1; ++tap)
        game.tap(right);
    EXPECT_TRUE(game.showsPicture(fmt::format("paytable/0{}.png", pages)));
    EXPECT_FALSE(game.showsPicture("paytable/01.png"));
    EXPECT_TRUE(game.sees("right2"));
    game.tap("left");
    EXPECT_TRUE(game.showsPicture(fmt::format("paytable/0{}.png", pages - 1)));

    game.tap("backtogame");
    // The back key comes right after the closing tap and must not leave the machine as well.
    game.back();
    game.wait(0.3);
    EXPECT_FALSE(game.sees("backtogame"));
    EXPECT_EQ(game.scene(), "PlayScene");
}

TEST_F(FooterTest, TheClassicFooterFollowsItsScriptAndATouchOnlyGreysIt) {
    using enum FooterClassic::SpinState;
    enter();
    footer().setNodeVisible(false);
    const auto classic = Scene::current()->layer()->add<FooterClassic>(ctl());
    classic->runByData({.btn_grey_time = 1, .roll_time = 3, .show_ending_time = 2, .times = 2});
    game.wait(0.5);
    EXPECT_EQ(classic->spinBtnState(), TouchSpin);
    game.tap("spin");
    EXPECT_FALSE(ctl().spinning);

    // The waits add up: the states are read 1.5, 5.5, 6.5, 8.5 and 11.5 seconds after the script
    // began, so changing one wait shifts those after it.
    const std::pair<double, FooterClassic::SpinState> script[] = {
        {1, NoTouchSpin}, {4, TouchSpin}, {1, TouchStop}, {2, NoTouchSpin}, {3, NoTouchSpin}};
    for (const auto& [wait, state] : script) {
        game.wait(wait);
        EXPECT_EQ(classic->spinBtnState(), state);
    }

    classic->addWinCoins(200);
    classic->addWinCoins(300);
    game.wait(0.6);
    EXPECT_EQ(classic->win->font->text(), "$500");
    EXPECT_EQ(classic->win->opacity(), 255);
    classic->resetStatus();
    EXPECT_EQ(classic->win->font->text(), "$");
}

TEST(BetPositionTest, ABetLiesBetweenOneAndAHundredPerCent) {
    // The bets spread evenly from 1 to 100: bet 4 of 10 gives 1 + 99 * 3 / 9 = 34. A single bet is
    // also the last and gives 100, and a position past the end, 12 of 10, is held at 100.
    EXPECT_EQ((BetPosition{1, 10}.percent()), 1);
    EXPECT_EQ((BetPosition{4, 10}.percent()), 34);
    for (const BetPosition last : {BetPosition{10, 10}, {1, 1}, {12, 10}})
        EXPECT_EQ(last.percent(), 100);
    EXPECT_TRUE((BetPosition{3, 10}.isLow()));
    EXPECT_FALSE((BetPosition{4, 10}.isLow() || BetPosition{4, 10}.isHigh()));
    EXPECT_TRUE((BetPosition{5, 10}.isHigh()));
}

TEST_F(FooterTest, TheBetBarFillsOnFromWhereItStandsAndThenFades) {
    enter({"res/highbet"});
    EXPECT_TRUE(Footer::isDownloadHighBetRes());
    offerBets(10);
    footer().initBetBar();
    EXPECT_FALSE(game.sees("betBar"));

    game.tap("jiaBet");
    game.wait(0.15);
    const auto bar = game.find("LoadingBar_1").as<Progress>();
    // The second tap comes while the bar is on its way to 12, the percentage of bet 2. It must go
    // on from here to 23, that of bet 3, and not start again from empty.
    const double midway = bar->percent();
    game.tap("jiaBet");
    EXPECT_GE(bar->percent(), midway);
    EXPECT_LT(bar->percent(), 12);
    game.wait(0.5);
    EXPECT_NEAR(bar->percent(), 23, 1e-6);
    EXPECT_NEAR(secondsUntil([&] { return !game.sees("betBar"); }), 3.1, kSlack);
}

TEST_F(FooterTest, TheHigherBetTipComesOnceAfterSixLowSpinsWithNoHighBetBetween) {
    enter({"res/highbet"});
    offerBets(10);
    footer().initBetBar();
    const Ref<Node> tip = footer().node->child("higherBetTip");
    const auto showsAfter = [&](int spins) {
        for (int spin = 0; spin < spins; ++spin)
            footer().countPaidSpin();
        game.wait(0.3);
        return tip->opacity() == 255;
    };

    EXPECT_FALSE(showsAfter(5));
    // Six spins at bet 10 bring no tip and wipe out the five low ones before. Seven steps down
    // lead to bet 3, which still counts as low, and there a full six are needed again.
    game.tap("maxBet");
    EXPECT_FALSE(showsAfter(6));
    tapTimes("jianBet", 7);
    EXPECT_FALSE(showsAfter(5));
    EXPECT_TRUE(showsAfter(1));
    game.wait(3);
    EXPECT_FALSE(showsAfter(6));
    // Once shown, the tip stays away until this call arms it again.
    footer().showBetBarFirstTime();
    EXPECT_TRUE(showsAfter(6));
}

}
}
