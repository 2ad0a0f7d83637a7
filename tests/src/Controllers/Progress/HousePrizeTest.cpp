#include "Controllers/Progress/HousePrizeControl.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "UI/Progress/HousePrizeIcon.h"
#include "UI/Screen.h"
#include "Utils/Stage.h"
#include "dataconfig/ThemeMatch.h"
#include "harness/Link.h"
#include "server/StoreEvents.h"
#include "src/ThemeControls/SpinRig.h"

namespace casino {
namespace {

constexpr int kMachine = 10084;

class HousePrizeTest : public SpinRig {
protected:
    void enterWithPack(int spinsPlayed) {
        game.startBare({"res/houseprize"});
        game.account().state("houseprize").set("spins", spinsPlayed);
        game.enter(kMachine);
        game.wait(1);
        if (game.sees("btn_close")) game.tap("btn_close"); // the detail page opens once by itself
    }

    Ref<HousePrizeIcon> icon() { return game.find("houseprize").as<HousePrizeIcon>(); }
};

// The icon keeps clear of the reels on machines whose first reel starts well left of the usual 115: beside the last
// reel, or shrunk into the narrow column left of the first (the phoenix and the gorillas start theirs at 71.5).
TEST_F(HousePrizeTest, TheIconStandsLeftOfTheFirstReel) {
    game.startBare({"res/houseprize"});
    for (const int machine : {kMachine, 30043, 40039, 40079, 30030, 40072, 30047}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.wait(1);
        if (game.sees("btn_close")) game.tap("btn_close");
        const Theme& theme = *ctl().theme;
        const double reelsLeft = theme.spinLayer->toWorld({}).x,
                     reelsRight = theme.spinLayer->toWorld({theme.getWidth(), 0}).x;
        const Rect icon = game.find("houseprize/btn_bg")->worldBox();
        // The card machine's album button holds the spot, so the icon goes beside the last reel.
        EXPECT_TRUE(icon.right() <= reelsLeft || icon.x >= reelsRight) << icon.x;
        EXPECT_GE(icon.x, 0);
        EXPECT_GE(icon.width, 80 * 0.7 - 1e-6);
        game.leave();
    }
}

// A meter beside the reels that is taller than half the screen is the machine's own panel, not scenery: the icon does
// not stand over the wolves' free-game bar.
TEST_F(HousePrizeTest, TheIconKeepsOffATallMeter) {
    game.startBare({"res/houseprize"});
    game.enter(10064);
    game.wait(1);
    if (game.sees("btn_close")) game.tap("btn_close");
    const Rect bar = game.find("fsBar")->worldBox();
    ASSERT_GT(bar.height, 450 / 2);
    EXPECT_FALSE(game.find("houseprize/btn_bg")->worldBox().intersects(bar));
}

// The card machine's album holds the icon's spot, so the icon stands at the top of the right-hand column, where the
// header's first tip about the pay table hangs: the tip moves beside it.
TEST_F(HousePrizeTest, TheIconStandsClearOfThePaytableTip) {
    game.toLobby();
    game.install("res/houseprize");
    game.enter(40079);
    game.wait(1);
    const Ref<Node> tip = game.find("paytableTip");
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->worldBox().intersects(game.find("houseprize/btn_bg")->worldBox()));
}

// While the blast event runs, its node stands in the footer over the left-hand column, where the star would: the icon
// goes beside it.
TEST_F(HousePrizeTest, TheIconKeepsOffTheBlastNode) {
    game.options.events = {standin::kBlastEvent};
    game.toLobby();
    game.install("res/blast");
    game.install("res/houseprize");
    game.enter(kMachine);
    game.wait(1);
    if (game.sees("btn_close")) game.tap("btn_close");
    const Rect icon = game.find("houseprize/btn_bg")->worldBox();
    for (const char* part : {"progress", "label_remaining"}) {
        SCOPED_TRACE(part);
        const Ref<Node> found = game.find(part);
        ASSERT_TRUE(found);
        EXPECT_FALSE(icon.intersects(found->worldBox()));
    }
}

// Where the reels leave no column wide enough on either side, as the fire dog's first reel at 42.5 and its jackpots in
// the right-hand column do, a phone leaves the icon out rather than cover a reel.
TEST_F(HousePrizeTest, APhoneWithNoRoomBesideTheReelsLeavesTheIconOut) {
    game.startBare({"res/houseprize"});
    game.enter(30017);
    game.wait(1);
    const Ref<Node> shown = ctl().theme->findChild("houseprize");
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->isVisible());
}

// On a tablet a machine is shown no larger than its table scale, and small enough that its framed reels and the house
// prize stay on the screen and clear of the side bar: a plain machine, a wide one, a narrow one, one that shifts
// itself to the right and one with a scale of its own in the table.
TEST_F(HousePrizeTest, OnATabletTheReelsAndTheHousePrizeFitBesideTheSideBar) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.startBare({"res/houseprize", "res/padBar"});
    constexpr double kRim = 15;
    for (const int machine : {kMachine, 30043, 40060, 30016, 40050}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        game.wait(1.5);
        if (game.sees("btn_close")) game.tap("btn_close");
        const Theme& theme = *ctl().theme;
        const double scale = theme.scaleX(), left = game.find("houseprize/btn_bg")->worldBox().x,
                     reelsLeft = theme.spinLayer->toWorld({}).x - kRim * scale,
                     reelsRight = theme.spinLayer->toWorld({theme.getWidth(), 0}).x + kRim * scale,
                     bar = game.find("padBar")->worldBox().x;
        EXPECT_LE(scale, ThemeMatch(machine).x + 1e-9);
        EXPECT_GE(std::min(left, reelsLeft), 0);
        EXPECT_LE(reelsRight, bar + 1e-6);
        EXPECT_NEAR(bar, quor::winSize().width - 100, 1e-6); // the painted bar's width, at its own size
        game.leave();
    }
}

// A collect meter stands where the house prize would: on a phone, whose left column has no more room, the prize
// stands smaller at the top of the right one and opens its page towards the reels; on a tablet's taller screen it
// stands above the meter.
class HousePrizeBesideAMeterTest : public HousePrizeTest {
protected:
    static constexpr int kGenie = 10004;

    void enterGenie() {
        game.startBare({"res/houseprize", "res/padBar"});
        game.enter(kGenie);
        game.wait(1);
        icon = game.find("houseprize/btn_bg")->worldBox();
        gauge = game.find("collectValue")->worldBox();
        EXPECT_FALSE(icon.intersects(game.find("itemNum")->worldBox()) || icon.intersects(gauge));
        EXPECT_GE(icon.x, 0);
        EXPECT_LE(icon.top(), quor::winSize().height - 44);
    }

    Rect icon, gauge;
};

TEST_F(HousePrizeBesideAMeterTest, OnAPhoneTheIconStandsInTheRightColumn) {
    enterGenie();
    EXPECT_NEAR(icon.width, 64, 1e-6);
    EXPECT_GT(icon.x, ctl().theme->spinLayer->toWorld({ctl().theme->getWidth(), 0}).x);
    game.tap("houseprize/btn_bg");
    game.wait(0.5);
    const Rect page = game.find("houseprize").as<HousePrizeIcon>()->findControl("panel_desc")->worldBox();
    EXPECT_LE(page.right(), icon.x);
    EXPECT_GE(page.x, 0);
    game.tap("btn_close");
}

TEST_F(HousePrizeBesideAMeterTest, OnATabletTheIconStandsAboveTheMeter) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    enterGenie();
    EXPECT_NEAR(icon.width, 80 * ctl().theme->scaleX(), 1e-6);
    EXPECT_GT(icon.y, gauge.top());
}

TEST_F(HousePrizeTest, TheFiftiethSpinStopsAutoSpinUntilTheRewardIsCollectedOnce) {
    enterWithPack(47);
    ctl().enableAuto(true);
    game.waitFor("btn_collect", 120);
    EXPECT_FALSE(ctl().autoSpin);
    EXPECT_EQ(game.text("label_progress"), "50/50");
    const std::string reward = game.text("label_reward");

    game.back(); // the back key collects as the button does
    game.back();
    game.wait(1);
    EXPECT_FALSE(game.sees("btn_collect"));
    EXPECT_TRUE(ctl().autoSpin) << "collecting gives the automatic spins back";
    ctl().enableAuto(false);
    game.playOut();
    expectSettled();
    EXPECT_FALSE(reward.empty());
}

TEST_F(HousePrizeTest, WithoutThePackARewardIsPaidAtOnceAndAutoSpinGoesOn) {
    game.startBare();
    game.downloads().waits = [](const std::string& path) { return path.find("houseprize") != std::string::npos; };
    game.account().state("houseprize").set("spins", 48);
    game.enter(kMachine);
    ctl().enableAuto(true);
    game.waitUntil([] { return HousePrizeControl::getInstance().getData().roundOver; }, 120);
    game.wait(0.5);
    EXPECT_TRUE(ctl().autoSpin);
    ctl().enableAuto(false);
    game.playOut();
    expectSettled();
}

TEST_F(HousePrizeTest, TheBarWrapsPastAHundredAndTheCounterCountsDown) {
    enterWithPack(10);
    HousePrizeControl& prize = HousePrizeControl::getInstance();
    prize.updateData(Value::map({{"hp_level", 1}, {"hp_spin_count", 12}, {"hp_goal", 1000}, {"hp_win", 1300}}), true);
    game.wait(2);
    EXPECT_NEAR(icon()->getPercent(), 30, 0.5);
    EXPECT_EQ(game.text("label_progress"), "38/50");

    // A jump of a thousand levels steps through its last few only.
    prize.updateData(Value::map({{"hp_level", 1001}, {"hp_spin_count", 13}, {"hp_goal", 1000}, {"hp_win", 500}}), true);
    game.wait(6);
    EXPECT_EQ(game.text("label_level"), "1001");
    EXPECT_NEAR(icon()->getPercent(), 50, 0.5);
}

TEST_F(HousePrizeTest, ARoundOverEmptiesRefillsAndEmptiesTheBarWithinItsOwnTimes) {
    enterWithPack(10);
    HousePrizeControl& prize = HousePrizeControl::getInstance();
    prize.updateData(Value::map({{"hp_level", 1}, {"hp_spin_count", 12}, {"hp_goal", 1000}, {"hp_win", 300}}), true);
    game.wait(2);
    ASSERT_NEAR(icon()->getPercent(), 30, 0.5);

    // At 30 % each move takes 30^0.05, about 1.19 s: a third of it to empty, 0.15 s, a refill, 0.15 s, an emptying.
    prize.updateData(Value::map({{"hp_level", 1}, {"hp_spin_count", 0}, {"hp_goal", 2000}, {"hp_win", 0}}), true);
    game.wait(1.8);
    EXPECT_NEAR(icon()->getPercent(), 30, 1) << "refilled";
    EXPECT_EQ(game.text("label_goal"), "$2K");
    game.wait(1.5);
    EXPECT_NEAR(icon()->getPercent(), 0, 0.5) << "and emptied once more";
}

}
}
