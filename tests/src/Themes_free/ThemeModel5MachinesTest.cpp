#include "src/Themes_free/PlainMachineRig.h"

#include "ThemeControls/ThemeControl.h"
#include "Themes_free/GreatBolt/GreatBoltBonusGame.h"
#include "Utils/NumberText.h"
#include "engine/Label.h"
#include "engine/particles/Particles.h"
#include "harness/GameTest.h"
#include "harness/Tapper.h"

#include <set>

namespace casino {
namespace {

using tools::json;

enum Machine { VadavavoZezid = 30012, GreatBolt = 30017, GoldWolf = 30022, RhinoRun = 30023, IceQueen = 30025 };

class ThemeModel5Machines : public PlainMachineRig {
protected:
    /// The result's matrix, written as `take` reads it, less the rows above `rows`.
    std::string matrixWords() const {
        std::string words;
        for (const SymbolList& reel : ctl->getRetMatrix()) {
            if (!words.empty()) words += " / ";
            for (int index : reel.indices())
                words += (index > 1 ? " " : "") + reel[index].text();
        }
        return words;
    }
};

// What the four twins of the fifth model do differently while the scatters are waited for.

TEST_F(ThemeModel5Machines, TheFifthModelMachinesDifferInHowTheyWaitForScatters) {
    struct Case {
        Machine machine;
        bool waitsInFreeSpins;
        /// The notice over a landed scatter is kept, to be hidden when the feature is out of reach.
        bool keepsNotice;
        bool noticeInFreeSpins;
    };
    for (const Case& test : {Case{VadavavoZezid, true, false, false}, Case{GoldWolf, false, true, false},
                             Case{IceQueen, false, false, false}, Case{RhinoRun, false, true, true}}) {
        SCOPED_TRACE(int(test.machine));
        open(test.machine);
        take("s / s / 3");
        EXPECT_EQ(theme->getReelStopDelay(3, true, false), 1.0);
        EXPECT_EQ(bool(theme->playTheItemNotifyEffect("s", {1, 1}, ItemState::CanComplete)), test.keepsNotice);
        ctl->freewin = 0;
        theme->cleanItemListCheckCache();
        EXPECT_EQ(theme->getReelStopDelay(3, true, false).has_value(), test.waitsInFreeSpins);
        EXPECT_EQ(bool(theme->playTheItemNotifyEffect("s", {1, 1}, ItemState::CanComplete)), test.noticeInFreeSpins);
        ctl->freewin.reset();
        game.wait(1.5);
    }
}

// Ice Queen: a row holding two wilds apart turns wild between them, scatters excepted.

TEST_F(ThemeModel5Machines, IceQueenTurnsTheCellsBetweenTwoWildsOfARowWild) {
    struct Case {
        const char* board;
        double seconds;
        const char* after;
    };
    const Case cases[] = {
        // Side by side: nothing turns, and the step takes no time.
        {"w / w / 4 / 5 / 6", 0, "w 7 7 7 / w 7 7 7 / 4 7 7 7 / 5 7 7 7 / 6 7 7 7"},
        // A scatter between stays.
        {"w / 3 / s / 5 / w", 3.375, "w 7 7 7 / w 7 7 7 / s 7 7 7 / w 7 7 7 / w 7 7 7"},
        {"w / 3 / w / 5 / w", 3.375, "w 7 7 7 / w 7 7 7 / w 7 7 7 / w 7 7 7 / w 7 7 7"},
        // Two rows: the upper starts a tenth later.
        {"w 2 2 w / 3 3 3 3 / w 4 4 w / 5 5 5 5 / 6 6 6 6", 3.475, "w 2 2 w / w 3 3 w / w 4 4 w / 5 5 5 5 / 6 6 6 6"},
    };
    open(IceQueen);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.board);
        take(test.board);
        ASSERT_TRUE(ctl->rets.has("theme_deal_delay"));
        EXPECT_NEAR(runStep("theme_deal_delay"), test.seconds, 0.05);
        EXPECT_EQ(matrixWords(), test.after);
    }
    take("w / 3 / 4 / 5 / 6");
    EXPECT_FALSE(ctl->rets.has("theme_deal_delay"));
}

TEST_F(ThemeModel5Machines, IceQueenDrawsTheBarOfTheRowsSpanAndPaysAsTheServerSent) {
    open(IceQueen);
    take("w / 3 / 4 / 5 / w", R"({"win_lines": [], "total_win": 500})");
    theme->findStep("theme_deal_delay")(ctl->rets);
    game.wait(0.75);
    EXPECT_TRUE(game.showsPicture("effect_c5/"));
    EXPECT_EQ(ctl->rets["total_win"].asInt64(), 500);
}

// Its symbol stays hidden under a winning wild's frames, so a single run ends on its last frame, not on an empty cell.
TEST_F(ThemeModel5Machines, IceQueenKeepsAWinningWildInSightAfterASingleRun) {
    open(IceQueen);
    take("w / 3 / 4");
    theme->runWildAction({1, 1}, {.stage = WinStage::Plain});
    game.wait(54.0 / 18 + 0.5);
    EXPECT_FALSE(theme->retCell({1, 1})->sprite->isVisible());
    EXPECT_TRUE(game.showsPicture("wild/54.png"));
    // The line steps leave the wild hidden under its frames.
    theme->showAllItem(true);
    EXPECT_FALSE(theme->retCell({1, 1})->sprite->isVisible());
    theme->showAllItem(false);
    EXPECT_TRUE(theme->retCell({1, 1})->sprite->isVisible());
}

// Rhino Run: a gold rhino on reel 2 or 4 turns its reel wild, and from the middle row both neighbours too.

TEST_F(ThemeModel5Machines, RhinoRunTurnsTheReelsThatItsGoldRhinosMarkWild) {
    struct Case {
        const char* board;
        double seconds;
        const char* after;
    };
    constexpr double kRun = 32.0 / 18;
    const Case cases[] = {
        // A scatter on a marked reel stays.
        {"s 4 5 / 6 w2 7 / 8 9 10 / 1 2 3 / 4 5 6", 1 + 0.9 + kRun, "s w w / w w w / w w w / 1 2 3 / 4 5 6"},
        // Reel 3 is marked by both, and runs once.
        {"1 2 3 / 4 w2 5 / 6 7 8 / 9 w2 10 / 1 2 3", 1 + 1.5 + kRun, "w w w / w w w / w w w / w w w / w w w"},
        {"1 2 3 / 4 5 6 / 7 8 9 / 10 1 w2 / 2 3 4", 1 + 0.3 + kRun, "1 2 3 / 4 5 6 / 7 8 9 / w w w / 2 3 4"},
        // Elsewhere it does nothing.
        {"1 2 3 / 4 5 6 / 7 w2 9 / 10 1 2 / 2 3 4", 0, "1 2 3 / 4 5 6 / 7 w2 9 / 10 1 2 / 2 3 4"},
    };
    open(RhinoRun);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.board);
        take(test.board);
        EXPECT_NEAR(runStep("theme_deal_delay"), test.seconds, 0.05);
        EXPECT_EQ(matrixWords(), test.after);
    }
}

TEST_F(ThemeModel5Machines, RhinoRunDrawsScattersOnItsRhinoReelsAsPlainSymbolsAndWaitsOnlyForReelFive) {
    open(RhinoRun);
    take("s / s / s / s / 5");
    EXPECT_EQ(theme->retCell({1, 1})->key, "s");
    EXPECT_TRUE(theme->retCell({2, 1})->key.isNumber());
    EXPECT_EQ(ctl->getRetMatrix()[2][1], "s");
    // Only the result is drawn plain: what rolls by on those reels keeps its scatters.
    EXPECT_EQ(dressed("s", {.col = 4, .index = 0}).key, "s");
    EXPECT_TRUE(dressed("s", {.col = 4, .index = 1}).key.isNumber());
    // A scatter on reel 2 drawn plain still turns wild when a rhino runs over it.
    take("1 / s w2 / 3");
    runStep("theme_deal_delay");
    EXPECT_EQ(ctl->getRetMatrix()[2][1], "w");

    take("s / 4 / s / 6 / 7");
    theme->cleanItemListCheckCache();
    EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), "5");
}

// Vadavavo Zezid: reel 1 turns into a gold copy of a symbol, which flies to the reels that the server names.

TEST_F(ThemeModel5Machines, VadavavoZezidCopiesTheFirstReelOntoTheNamedReelsAndFliesOffPastTheLast) {
    // The first reel takes 110/60 s after its 0.01 s; a copy from a to b flies (b - a - 0.55) x 114 at 80 a second,
    // rises a third, falls 0.125 and rests 85/60; one that flies off falls 0.5 and does not rest.
    const auto landing = [](int from, int to) { return (to - from - 0.55) * 114 / 80 + 1.0 / 3 + 0.125 + 85.0 / 60; };
    const auto flyingOff = [](int from) { return (6 - from - 0.55) * 114 / 80 + 1.0 / 3 + 0.5; };
    const double firstReel = 0.01 + 110.0 / 60;
    struct Case {
        const char* record;
        double seconds;
        const char* after;
    };
    const Case cases[] = {
        {R"({"key": 7, "col_list": [3, 5]})", firstReel + landing(1, 3) + landing(3, 5),
         "7 7 7 / 3 4 5 / s 7 7 / 8 9 0 / 7 7 7"},
        {R"({"key": 2, "col_list": [2]})", firstReel + landing(1, 2) + flyingOff(2),
         "2 2 2 / 2 2 2 / s 6 7 / 8 9 0 / 1 2 3"},
        {R"({"key": "w", "col_list": []})", firstReel + flyingOff(1), "w w w / 3 4 5 / s 6 7 / 8 9 0 / 1 2 3"},
    };
    open(VadavavoZezid);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.record);
        // A scatter on reel 1 is replaced, one on a reel that the copy lands on stays.
        take("s 1 2 / 3 4 5 / s 6 7 / 8 9 0 / 1 2 3",
             fmt::format(R"({{"win_lines": [], "theme_feature_data": {}}})", test.record));
        EXPECT_FALSE(ctl->rets.has("theme_feature_data"));
        EXPECT_NEAR(runStep("theme_deal_show"), test.seconds, 0.05);
        EXPECT_EQ(matrixWords(), test.after);
        EXPECT_EQ(theme->retCell({1, 1})->sprite->describe().picture,
                  theme->getPic(fmt::format("i_{}_g.png", ctl->getRetMatrix()[1][1].text())));
    }
}

TEST_F(ThemeModel5Machines, VadavavoZezidTagsTheHighSymbolsReelsByTheGame) {
    struct Case {
        int key;
        bool free;
        const char* tag;
    };
    open(VadavavoZezid);
    for (const auto& [key, free, tag] : {Case{4, false, "floor1_tag.png"},
                                         {4, true, "floor2_tag.png"},
                                         {9, false, "floor1_tag.png"},
                                         {2, true, "floor_tag.png"}}) {
        SCOPED_TRACE(key);
        if (free)
            ctl->freewin = 0;
        else
            ctl->freewin.reset();
        take("1 / 2 / 3",
             fmt::format(R"({{"win_lines": [], "theme_feature_data": {{"key": {}, "col_list": [5]}}}})", key));
        runStep("theme_deal_show");
        const Ref<Node> back = theme->spinLayer->reelBack[1];
        ASSERT_FALSE(back->children().empty());
        EXPECT_EQ(Ref<Node>(back->children().back()).as<Sprite>()->describe().picture, theme->getPic(tag));
    }
}

TEST_F(ThemeModel5Machines, VadavavoZezidShowsARunOfMysteryCellsAsOneSymbol) {
    open(VadavavoZezid);
    const Symbol first = dressed("c", {.col = 2}).key;
    EXPECT_TRUE(first.isNumber() || first == "w");
    for (int cell = 0; cell < 5; ++cell)
        EXPECT_EQ(dressed("c", {.col = 2}).key, first);
    // Another key ends the run; the next one draws again, from what the draw list holds.
    dressed(3, {.col = 2});
    std::set<Symbol> drawn;
    for (int run = 0; run < 200; ++run) {
        drawn.insert(dressed("c", {.col = 2}).key);
        dressed(3, {.col = 2});
    }
    EXPECT_GT(drawn.size(), 5U);
    for (Symbol key : drawn)
        EXPECT_TRUE(key == "w" || (key.isNumber() && key.number() <= 9)) << key.text();
}

TEST_F(ThemeModel5Machines, VadavavoZezidWaitsForReelsOneToThreeOnlyAndInFreeSpinsToo) {
    open(VadavavoZezid);
    take("s / s / 3 / 4 / 5");
    theme->cleanItemListCheckCache();
    EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), "3");
    ctl->freewin = 0;
    EXPECT_EQ(theme->getReelStopDelay(3, true, false), 1.0);
}

// Gold Wolf: wild multipliers, and a collect meter in free spins whose levels turn symbols into the wolf.

class GoldWolfMachine : public ThemeModel5Machines {
protected:
    /// Enters with the meter's thresholds 3, 6, 10 and 15, and free spins left when `count` is given.
    void enter(std::optional<int> count = {}) {
        open(GoldWolf);
        Value reply = json(R"({"theme_data": {"collect_cnt_config": [3, 6, 10, 15]}})");
        if (count) {
            reply.set("free_spins", 5);
            reply["theme_data"].set("curCnt", *count);
            ctl->freewin = 0;
        }
        theme->adjustTheme(reply);
        if (count) theme->enterFreeSpin();
        game.step();
    }

    std::string picture(std::string_view name) {
        return game.find(name).as<Sprite>()->describe().picture.substr(theme->getPic("").size());
    }
};

TEST_F(GoldWolfMachine, TheSpinThatWinsFreeSpinsShowsNoBigWin) {
    enter();
    take("1 / 2 / 3", R"({"win_lines": [], "free_spins": 8, "big_win": 1, "mega_win": 1})");
    EXPECT_FALSE(ctl->rets.has("big_win"));
    EXPECT_FALSE(ctl->rets.has("mega_win"));
    // Outside free spins a collect symbol stays as it is.
    take("c 1 / 2 / 3");
    runStep("theme_deal_delay");
    EXPECT_EQ(ctl->getRetMatrix()[1][1], "c");
}

TEST_F(GoldWolfMachine, EachCollectFillsTheMeterAndALevelReachedTurnsItsSymbolIntoTheWolfFromThenOn) {
    enter(2);
    EXPECT_EQ(game.text("collect_cnt"), "2");
    EXPECT_EQ(game.text("obj_cnt"), "3");
    EXPECT_EQ(picture("obj_item"), "i_1.png");

    take("c 1 2 3 / 1 4 5 6 / c 2 7 8 / 9 10 1 2 / 3 4 5 6", R"({"win_lines": [], "cur_collect_cnt": 4})");
    runStep("theme_deal_delay");
    EXPECT_EQ(matrixWords(), "0 0 2 3 / 0 4 5 6 / 0 2 7 8 / 9 10 0 2 / 3 4 5 6");
    EXPECT_EQ(game.text("collect_cnt"), "4");
    EXPECT_EQ(game.text("obj_cnt"), "6");
    EXPECT_EQ(picture("obj_item"), "i_2.png");

    // The next spin lands them as the wolf, and so does what rolls by.
    take("1 1 2 3 / 2 3 4 5 / 6 7 8 9", R"({"win_lines": [], "cur_collect_cnt": 4})");
    EXPECT_EQ(ctl->getRetMatrix()[1][1], 0);
    EXPECT_EQ(ctl->getRetMatrix()[1][3], 2);
    EXPECT_EQ(dressed(1, {.col = 2}).key, 0);

    // The end of the round forgets the upgrades.
    theme->hideFreeSpinNode();
    ctl->freewin.reset();
    EXPECT_EQ(dressed(1, {.col = 2}).key, 1);
}

// On a tablet the meter rises with the frame, 75 above its phone point, and each collect's sparks fly to it there.
TEST_F(GoldWolfMachine, OnATabletTheSparksFlyToTheRaisedMeter) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    enter(2);
    take("c 1 2 3 / 1 4 5 6 / 7 2 7 8 / 9 10 1 2 / 3 4 5 6", R"({"win_lines": [], "cur_collect_cnt": 3})");
    theme->defineStep("self_jackpot_item", [](Value&) {});
    ctl->rets.set("self_jackpot_item", true);
    theme->findStep("theme_deal_delay")(ctl->rets);
    std::optional<Vec2> landed;
    for (int step = 0; step < 400; ++step) {
        theme->walk([&](Node& node) {
            if (dynamic_cast<Particles*>(&node) && node.isVisible() && node.parent() == theme.get())
                landed = node.position();
        });
        game.wait(0.02);
    }
    ASSERT_TRUE(landed);
    constexpr Vec2 kMeter{85.77, 371.2 + 75};
    EXPECT_NEAR(landed->x, kMeter.x, 1e-6);
    EXPECT_NEAR(landed->y, kMeter.y, 1e-6);
}

TEST_F(GoldWolfMachine, TheScattersThatAreWaitedForBlinkAsOneGroupOutsideFreeSpins) {
    enter();
    take("s / s / 3");
    const HideSelf first = theme->playTheItemNotifyEffect("s", {1, 1}, ItemState::CanComplete);
    const HideSelf second = theme->playTheItemNotifyEffect("s", {2, 1}, ItemState::CanComplete);
    const Ref<Node> group = theme->animateNode().findChild("blinks");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->children().size(), 2U);
    // At the next look, up to 200 in 0.3 s, held 0.2 s, down in 0.3 s.
    game.wait(0.45);
    EXPECT_EQ(group->opacity(), 200);
    game.wait(0.5);
    EXPECT_LT(group->opacity(), 50);
    // Hiding a blink only takes it out of the pulse; with none left the group stays dark.
    first(false);
    second(false);
    game.wait(1.5);
    EXPECT_EQ(group->opacity(), 0);
    EXPECT_EQ(group->children().size(), 2U);

    ctl->freewin = 0;
    theme->cleanItemListCheckCache();
    EXPECT_FALSE(theme->playTheItemNotifyEffect("s", {1, 1}, ItemState::CanComplete));
}

TEST_F(GoldWolfMachine, WithEveryLevelReachedTheMeterAimsAtTheLast) {
    enter(20);
    EXPECT_EQ(game.text("obj_cnt"), "15");
    EXPECT_EQ(picture("obj_item"), "i_4.png");
}

TEST_F(GoldWolfMachine, WildsShowTheirMultipliersInReelOrderAndThenTheirProduct) {
    enter();
    take("w / 2 / w w / 4 / 5", R"({"win_lines": [], "wild_multiples": [2, 3, 2]})");
    bool handedOn = false;
    theme->defineStep("self_jackpot_item", [&handedOn](Value&) { handedOn = true; });
    ctl->rets.set("self_jackpot_item", true);
    theme->findStep("theme_deal_delay")(ctl->rets);
    game.wait(0.2 + 1.8 * 3 + 0.6);
    EXPECT_TRUE(game.showsText("X3"));
    EXPECT_TRUE(game.showsText("X12"));
    EXPECT_NEAR(secondsUntil([&handedOn] { return handedOn; }), 7.6 - 6.2, 0.05);

    // A product of 1 shows no total; a wild beyond the list gets none.
    take("w w / 2 / 3", R"({"win_lines": [], "wild_multiples": [1]})");
    EXPECT_NEAR(runStep("theme_deal_delay"), 0.2 + 1.8, 0.05);
}

// Great Bolt: the dog strikes columns, whose picked covers leave the server's wilds before the reels stop.

class GreatBoltMachine : public ThemeModel5Machines {
protected:
    /// The covers that take a tap now.
    std::vector<Ref<Node>> activeCovers() const {
        std::vector<Ref<Node>> covers;
        for (const auto& child : theme->animateNode().children())
            if (child->name() == "pick_cover" && tools::isWithinReach(Ref<Node>(child)))
                covers.push_back(Ref<Node>(child));
        return covers;
    }
    void tapCover(const Ref<Node>& cover) { game.tap(cover->worldBox().center()); }
};

TEST_F(GreatBoltMachine, TheStrikeWaitsForAPickInEachColumnInTurnAndLeavesTheServersWilds) {
    open(GreatBolt);
    take("1 2 3 / 4 5 6 / 7 8 9 / 1 2 3 / 4 5 6",
         R"({"win_lines": [], "theme_feature_data": [[2, 3, [1, 3]], [4, 1, []]]})");
    EXPECT_FALSE(theme->checkCanSetStopBtn(ctl->rets));
    bool went = false;
    theme->stopControl(ctl->rets, theme->call([&went] { went = true; }));
    // The covers come 1.5 + 7/12 s after the result, and only the first column's take a tap.
    game.wait(1.5 + 7.0 / 12 + 0.35);
    EXPECT_EQ(countNamed(theme->animateNode(), "pick_cover"), 6);
    ASSERT_EQ(activeCovers().size(), 3U);
    for (const auto& cover : activeCovers())
        EXPECT_LT(cover->worldBox().center().x, theme->getCellScenePos({3, 1}).x);

    tapCover(activeCovers()[1]);
    EXPECT_TRUE(activeCovers().empty());
    game.wait(1.35);
    ASSERT_EQ(activeCovers().size(), 3U);
    tapCover(activeCovers()[2]);
    EXPECT_FALSE(went);
    EXPECT_NEAR(secondsUntil([&went] { return went; }), 2.8, 0.05);
    EXPECT_EQ(matrixWords(), "1 2 3 / w 5 w / 7 8 9 / 1 2 3 / 4 5 6");
    EXPECT_EQ(countNamed(theme->animateNode(), "pick_cover"), 2);
}

TEST_F(GreatBoltMachine, AnEmptyStrikeOnlyTeasesAndASpinWithoutOneGoesAtOnce) {
    open(GreatBolt);
    take("1 / 2 / 3", R"({"win_lines": [], "theme_feature_data": []})");
    bool went = false;
    theme->stopControl(ctl->rets, theme->call([&went] { went = true; }));
    const double tease = secondsUntil([&went] { return went; });
    EXPECT_GE(tease, 2.3 - 0.02);
    EXPECT_LE(tease, 2.6 + 0.02);

    take("1 / 2 / 3");
    went = false;
    theme->stopControl(ctl->rets, theme->call([&went] { went = true; }));
    EXPECT_TRUE(went);
    EXPECT_TRUE(theme->checkCanSetStopBtn(ctl->rets));
}

TEST_F(GreatBoltMachine, ScattersOnReelsTwoAndThreeSpeedUpReelFourOnly) {
    open(GreatBolt);
    take("1 / s / s / 4 / 5");
    EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), "4");
    EXPECT_FALSE(theme->checkCanFastStopCol(4));
    take("1 / b / b / 4 / 5");
    EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), "4");
    take("1 / s / b / 4 / 5");
    EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), "");
}

using GreatBoltPlay = tools::GameTest;

// On a phone the idle dog stands whole between the frame and the event's pool box, above the footer.
TEST_F(GreatBoltPlay, TheDogStandsClearOfThePoolAndTheFooter) {
    constexpr double kFooterHeight = 75;
    game.options.events = {0};
    game.enter(GreatBolt);
    game.wait(1);
    const Ref<Node> dog = game.find("dog_effect_1"), pool = game.find("EventThemePanel0");
    ASSERT_TRUE(dog && pool);
    const Rect box = dog->worldBox();
    EXPECT_FALSE(box.intersects(pool->worldBox()));
    EXPECT_GE(box.y, kFooterHeight);
    EXPECT_GE(box.x, game.find("reels")->worldBox().right());
}

TEST_F(GreatBoltMachine, TheJackpotsFollowTheBetGrandInFull) {
    open(GreatBolt);
    Value reply = json(R"({"theme_data": {"grand_mul": 2000, "major_mul": 200, "minor_mul": 50}})");
    theme->adjustTheme(reply);
    EXPECT_THAT(game.find("bg_grand/coins").as<Label>()->text(), testing::MatchesRegex(R"(\$[0-9]{1,3}(,[0-9]{3})+)"));
    for (const char* name : {"bg_major/coins", "bg_minor/coins"})
        EXPECT_THAT(game.find(name).as<Label>()->text(), testing::MatchesRegex(R"(\$[0-9.]+[KMBTQ])")) << name;
}

TEST(GreatBoltWheels, EveryStopRestsOnASegmentOfItsOwnValue) {
    using namespace great_bolt;
    for (int count : {40000, 200, 560, 160, 640, 800, 1200, 1000, 12000, 480, 720, 240, 400, 4000, 120, 80, 320}) {
        ASSERT_TRUE(cntStopRotation(count)) << count;
        EXPECT_EQ(segmentAt(cntSegmentList(), *cntStopRotation(count)).value, count);
    }
    // 4000 has two segments and stops in the second.
    EXPECT_EQ(segmentAt(cntSegmentList(), *cntStopRotation(4000)).highlight, 15);
    for (int multiple : {20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15}) {
        ASSERT_TRUE(mulStopRotation(multiple)) << multiple;
        EXPECT_EQ(segmentAt(mulSegmentList(), *mulStopRotation(multiple)).value, multiple);
    }
    // The back-swing reads the first segment of each.
    EXPECT_EQ(segmentAt(cntSegmentList(), -5).value, 40000);
    EXPECT_EQ(segmentAt(mulSegmentList(), -5).value, 20);
    EXPECT_FALSE(cntStopRotation(7));
}

TEST_F(GreatBoltMachine, AWheelRestsOnItsTargetAfterFiveOrSixTurns) {
    open(GreatBolt);
    const Ref<Node> wheel = theme->add<Node>();
    bool done = false;
    const double seconds = great_bolt::RollControl::getInstance().rollThePanelToTheRotation(
        *wheel, 278, theme->call([&done] { done = true; }));
    EXPECT_GE(seconds, 5.31);
    EXPECT_LE(seconds, 8.75);
    EXPECT_NEAR(secondsUntil([&done] { return done; }), seconds, 0.05);
    EXPECT_NEAR(std::fmod(wheel->rotation(), 360), 278, 1e-6);
    EXPECT_GE(wheel->rotation(), 5 * 360);
}

TEST_F(GreatBoltMachine, TheBonusPaysTheServersPoolOnceBothWheelsRest) {
    struct Case {
        int cnt, mul;
        const char* countShown;
        const char* multipleShown;
    };
    // A value that a wheel lacks rests on its first segment, and the pool is still paid.
    for (const Case& test : {Case{4000, 20, "4000", "20"}, Case{7, 11, "40000", "20"}}) {
        SCOPED_TRACE(test.cnt);
        open(GreatBolt);
        const Coins before = game.coins();
        bool finished = false;
        create<great_bolt::GreatBoltBonusGame>(
            *theme, great_bolt::BonusTable{.bet = 100, .cnt = test.cnt, .mul = test.mul, .pool = 12345}, "bonus_game/",
            theme->call([&finished] { finished = true; }))
            ->show();
        game.wait(0.5);
        game.tap("roll_cnt/roll_btn");
        game.tap("roll_cnt/roll_btn");
        game.wait(3);
        game.tap("roll_mul/roll_btn");
        // Both rest on the server's values, and the win lights up.
        game.waitFor("win_effect", 40);
        EXPECT_EQ(game.text("cnt_label"), test.countShown);
        EXPECT_EQ(game.text("mul_label"), test.multipleShown);
        EXPECT_EQ(game.coins(), before);
        game.waitUntil([&finished] { return finished; });
        // The pool, whatever the product on the labels.
        EXPECT_EQ(game.coins() - before, 12345);
    }
}

}
}
