#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "Utils/NumberText.h"
#include "Utils/Stage.h"
#include "engine/Label.h"
#include "engine/audio/Audio.h"
#include "harness/Client.h"
#include "server/Account.h"
#include "shell/Files.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <algorithm>

namespace casino {
namespace {

using tools::json;

constexpr int kStacked = 7, kTurkeys = 9069, kBonusPrize = 30026, kWinMultiple = 30027, kWildMultiples = 40008,
              kJackpotScatters = 98;

class PlainModel7Test : public PlainMachineRig {
protected:
    /// The scatter blinks of the spin so far.
    std::vector<Ref<Sprite>> blinks() const {
        std::vector<Ref<Sprite>> found;
        if (const Ref<Node> holder = theme->animateNode().findChild("blinks"))
            for (const auto& child : holder->children())
                found.push_back(Ref<Node>(child).as<Sprite>());
        return found;
    }

    /// Of the reels that two scatters or bonus symbols before them mark for speed-up, those that the machine holds
    /// back.
    std::string waitedReels() {
        return reelsWhere(
            [&](int reel) { return reel >= 3 && theme->getReelStopDelay(reel, true, false).value_or(0) >= 1; });
    }

    int badges() const {
        return static_cast<int>(std::ranges::count_if(theme->animateNode().children(), [](const auto& child) {
            return child->name().starts_with("wildBadge_");
        }));
    }
};

// Of the plain machines only the jackpot scatters machine has base music: 1.5 s after an entry without free spins,
// and again after the free-spin super win. The others play none of their own.
TEST_F(PlainModel7Test, OnlyTheJackpotScattersMachineStartsItsBaseMusic) {
    struct Case {
        int id;
        bool music;
    };
    constexpr Case kCases[] = {{kJackpotScatters, true},
                               {kWinMultiple, false},
                               {kWildMultiples, false},
                               {kBonusPrize, false},
                               {kTurkeys, false},
                               {kStacked, false},
                               {94, false},
                               {95, false},
                               {30013, false}};
    for (const Case& check : kCases) {
        SCOPED_TRACE(check.id);
        open(check.id);
        const std::string music = theme->getPic("audio/s4.mp3");
        const auto started = [&] { return std::ranges::count(audio().takeStarted(), music) > 0; };
        started();
        Value reply = Value::map();
        theme->onEnterTheme(reply);
        game.wait(1.4);
        EXPECT_FALSE(started());
        game.wait(0.2);
        EXPECT_EQ(started(), check.music);
        theme->after_superWin();
        EXPECT_EQ(started(), check.music);
    }
}

// The two ways machines share the blink, and differ in what counts and where it is drawn.

TEST_F(PlainModel7Test, TheWildMultipliersMachineBlinksWiderAndCountsScattersAnywhere) {
    open(kWildMultiples);
    take("7 / 7 / 7 / s");
    theme->playTheItemNotifyEffect("s", {4, 1}, {});
    ASSERT_EQ(blinks().size(), 1U);
    EXPECT_DOUBLE_EQ(blinks()[0]->scaleX(), 1.1);
    EXPECT_NEAR(blinks()[0]->scaleY(), 0.75945, 1e-5);

    const auto needed = [&] { return static_cast<ThemeModel7&>(*theme).specialItemConfig.at("s").minCnt; };
    EXPECT_EQ(needed(), 3);
    ctl->freewin = 0;
    theme->enterFreeSpin();
    EXPECT_EQ(needed(), 2);
    theme->hideFreeSpinNode();
    EXPECT_EQ(needed(), 3);
}

// The blinks that can still bring the feature stay lit for 0.2 s after the last reel, then fade out over 0.2 s.
TEST_F(PlainModel7Test, TheBlinksOutlastTheLastReelByAFifthOfASecond) {
    struct Case {
        int machine;
        std::string board;
        int reel;
    };
    for (const Case& test : {Case{kWinMultiple, "s / s / s", 1}, Case{kWildMultiples, "s / s / s", 1},
                             Case{kBonusPrize, "s / s / s", 1}, Case{kJackpotScatters, "7 / s / s / s", 2}}) {
        open(test.machine);
        take(test.board);
        theme->playTheItemColNotify(test.reel, "s", {{test.reel, 1}}, ItemState::CanGrow);
        ASSERT_EQ(blinks().size(), 1U) << test.machine;
        game.wait(0.2);
        theme->stopAllItemNotifyWithFinalCol(theme->col);
        game.wait(0.15);
        EXPECT_EQ(blinks()[0]->opacity(), 255) << test.machine;
        game.wait(0.3);
        EXPECT_EQ(blinks()[0]->opacity(), 0) << test.machine;
    }
}

// A winning plain symbol of these line machines fades twice in 3 s with all the wins, and blinks once in 1 s with its
// line.
TEST_F(PlainModel7Test, AWinningPlainSymbolFadesWithAllWinsAndBlinksWithItsLine) {
    for (const int machine : {kWinMultiple, kTurkeys, kJackpotScatters, kStacked}) {
        open(machine);
        take("3 / 3 / 3");
        const WinShow opening{.allAtOnce = true, .stage = WinStage::Forever};
        const WinShow line{.cycling = true, .stage = WinStage::Skip};
        EXPECT_DOUBLE_EQ(theme->getItemAnimate(3, {1, 1}, opening).action.duration(), 3) << machine;
        EXPECT_DOUBLE_EQ(theme->getItemAnimate(3, {1, 1}, line).action.duration(), 1) << machine;
    }
}

TEST_F(PlainModel7Test, TheBonusPrizeMachineCountsOnlyARunOfScattersFromTheFirstReel) {
    open(kBonusPrize);
    // A scatter on reel 2 alone never blinks.
    take("7 / s");
    theme->playTheItemNotifyEffect("s", {2, 1}, {});
    EXPECT_TRUE(blinks().empty());

    take("s / s");
    theme->playTheItemNotifyEffect("s", {1, 1}, {});
    ASSERT_EQ(blinks().size(), 1U);
    EXPECT_DOUBLE_EQ(blinks()[0]->scaleX(), 1);
    EXPECT_NEAR(blinks()[0]->scaleY(), 0.75945, 1e-5);

    // Reels 1, 2 and 4: reel 3 waits, then the run is broken and reels 4 and 5 stop at once.
    take("s / s / 7 / s");
    EXPECT_EQ(waitedReels(), "3");
    take("s / s / s");
    EXPECT_EQ(waitedReels(), "34");
    // Two bonus symbols anywhere hold back the reels after them.
    take("b / 7 / b");
    EXPECT_EQ(waitedReels(), "45");
    EXPECT_EQ(theme->getReelStopDelay(3, true, true).value_or(0), 0);
}

TEST_F(PlainModel7Test, TheBonusPrizeMachinesFirstScreenHasAScatterAReelAtMostAndNoneRollsBy) {
    open(kBonusPrize);
    int firsts = 0;
    for (int reel : range(1, theme->col)) {
        firsts += dressed("s", {.col = reel, .initial = true}).key == "s" ? 1 : 0;
        EXPECT_NE(dressed("s", {.col = reel, .initial = true}).key, "s") << reel;
    }
    EXPECT_GE(firsts, 1);
    EXPECT_EQ(reelsWhere([&](int reel) { return dressed("s", {.col = reel}).key == "s"; }), "");
    EXPECT_EQ(dressed("s", {.col = 3, .index = 1}).key, "s");
}

TEST_F(PlainModel7Test, ABonusPrizeAboveTwoTotalBetsIsPaidByTheDialogAndAlwaysShowsAsAWay) {
    open(kBonusPrize);
    const Coins bet = ctl->getCurTotalBet();
    struct Case {
        Coins prize;
        bool dialog;
    };
    for (const Case& test : {Case{2 * bet, false}, Case{2 * bet + 1, true}}) {
        Value rets = json(R"({"item_list": [["b", 7, 7, 7], [7, "b", 7, 7], [7, 7, 7, 7], ["b", 7, 7, 7]],
                              "win_ways": [], "total_win": 0})");
        rets.set("total_win", test.prize + 500).set("theme_bonus_game", test.prize);
        theme->proAdjustRecData(rets);
        EXPECT_EQ(static_cast<bool>(rets["theme_bonus_game"]), test.dialog) << test.prize;
        EXPECT_EQ(rets["total_win"].asInt64(), test.dialog ? 500 : test.prize + 500) << test.prize;
        ASSERT_EQ(rets["win_ways"].size(), 1);
        EXPECT_EQ(rets["win_ways"][1]["win_pos"], json("[[1, 1], [2, 2], [4, 1]]"));
    }
    Value none = json(R"({"item_list": [["b"]], "theme_bonus_game": 0, "total_win": 10})");
    theme->proAdjustRecData(none);
    EXPECT_FALSE(none["theme_bonus_game"]);
    EXPECT_FALSE(none["win_ways"]);
}

TEST_F(PlainModel7Test, AWinningWildShowsItsMultiplierOnlyInFreeSpinsAndOnlyOnce) {
    open(kWildMultiples);
    const auto win = [&](std::string_view multiples) {
        std::string fields = R"({"win_lines": [], "wild_multiples": )" + std::string(multiples) + "}";
        take("w / w / w", fields);
        for (CellPos pos : {CellPos{1, 1}, CellPos{2, 1}, CellPos{3, 1}, CellPos{2, 1}})
            theme->runWildAction(pos, {});
    };
    win("[[3], [1], [5]]");
    EXPECT_EQ(badges(), 0);

    ctl->freewin = 0;
    win("[[3], [1], [5]]");
    // A multiplier of 1 is none; a wild that the ways come back to keeps its one badge.
    EXPECT_EQ(badges(), 2);
    EXPECT_TRUE(theme->animateNode().findChild("wildBadge_1_1"));
    EXPECT_FALSE(theme->animateNode().findChild("wildBadge_2_1"));
}

TEST_F(PlainModel7Test, AWinMultipleShowsItsPictureAndTheSpinGoesOnBeforeTheEffectEnds) {
    open(kWinMultiple);
    ctl->rets = json(R"({"theme_win_multiple": 0})");
    EXPECT_NEAR(runStep("theme_win_multiple"), 0, 0.02);

    ctl->rets = json(R"({"theme_win_multiple": 3})");
    EXPECT_NEAR(runStep("theme_win_multiple"), 2.0 / 9 + 3 - 1.3, 0.03);
    const Ref<Node> effect = quor::scene()->findChild("winMultiple");
    ASSERT_TRUE(effect);
    bool figure = false;
    for (const auto& child : effect->children())
        figure = figure || child->describe().picture.ends_with("effect_multiple/x3.png");
    EXPECT_TRUE(figure);
    // The mask has left with the figure from 2/9 + 1.5 s on, over 0.25 s.
    const Ref<Node> mask = effect->findChild("mask");
    ASSERT_TRUE(mask);
    EXPECT_NEAR(mask->opacity(), 170 * (1 - (2.0 / 9 + 3 - 1.3 - (2.0 / 9 + 1.5)) / 0.25), 12);
    game.wait(1.4);
    EXPECT_FALSE(quor::scene()->findChild("winMultiple"));
}

TEST_F(PlainModel7Test, OnlyALineOfFiveWildsKeepsTheWildsOwnAnimation) {
    open(kWinMultiple);
    Value rets = json(R"({"win_lines": [{"symbol": "w", "count": 4}, {"symbol": "w", "count": 5},
                                        {"symbol": 3, "count": 3}]})");
    theme->onSpinStop(rets);
    EXPECT_EQ(rets["win_lines"][1]["symbol"].asText(), "wd");
    EXPECT_EQ(rets["win_lines"][2]["symbol"].asText(), "w");
    EXPECT_EQ(rets["win_lines"][3]["symbol"].asInt(), 3);
}

TEST_F(PlainModel7Test, TheStackedMachineGoesOnWithWhatItsReelsRolledAndNeverWaits) {
    open(kStacked);
    dressed(5, {.col = 2});
    EXPECT_EQ(theme->getNormalKey(2), 5);
    // A result does not change what the reel rolls next.
    dressed("s", {.col = 2, .index = 1});
    EXPECT_EQ(theme->getNormalKey(2), 5);
    dressed("w", {.col = 2});
    EXPECT_EQ(theme->getNormalKey(2), "w");
    EXPECT_EQ(theme->getReelStopDelay(3, true, false), 0.05);

    // A result without win lines takes its free spins from the scatters. Six have no entry in the pay table, and the
    // server's count stands rather than being dropped.
    struct Case {
        std::string board;
        int spins;
    };
    for (const Case& test : {Case{"s / s / s", 5}, Case{"s s / s s / s s", 8}}) {
        take(test.board, R"({"free_spins": 8})");
        EXPECT_EQ(ctl->rets["free_spins"].asInt(), test.spins) << test.board;
    }
}

TEST_F(PlainModel7Test, TheSpinWaitsForTheLatestTurkeyDeal) {
    open(kTurkeys);
    take("7 / w / 7 / 7 / w", R"({"win_lines": [], "turkey_deal": ["None", {"turkey_type": 3, "data": 2000},
                                  "None", "None", {"turkey_type": 4, "data": 0}]})");
    theme->onReelStop(2);
    game.wait(1);
    theme->onReelStop(5);
    // The wild reel's 3.2 s count from the fifth reel's stop, not after the cash's 2 s.
    EXPECT_NEAR(runStep("theme_deal_delay"), 3.2, 0.05);
    EXPECT_TRUE(theme->spinLayer->findChild("wildReel"));

    take("7 / 7", R"({"win_lines": [], "turkey_deal": ["None", {"turkey_type": 4, "data": 0}]})");
    theme->onReelStop(2);
    // Without a wild on its column a deal shows nothing, but the spin still waits for it.
    EXPECT_NEAR(runStep("theme_deal_delay"), 3.2, 0.05);
}

// A turkey stands in the middle of its slot, and its tag sits at (55.5, 30) of it: under its middle, below its centre.
TEST_F(PlainModel7Test, ATurkeysTagHangsUnderItsMiddle) {
    open(kTurkeys);
    take("7", R"({"win_lines": [], "turkey_list": [3, false, false, false, false]})");
    const Ref<Node> row = theme->findDescendant("turkeys");
    ASSERT_TRUE(row);
    ASSERT_EQ(row->childCount(), 1);
    const Ref<Node> turkey = row->children().front();
    const Ref<Node> tag = turkey->children().front();
    ASSERT_TRUE(tag->describe().picture.ends_with("turkey/new_t_cash.png"));
    EXPECT_NEAR(tag->x(), turkey->size().width / 2, 3);
    EXPECT_NEAR(tag->y(), turkey->size().height / 2 - 8 * 3, 3);
}

// The title of a free-spin turkey and the amount of a cash one lie over the wild they turned, and stay within its cell.
TEST_F(PlainModel7Test, ATurkeysPrizeStaysOverItsOwnCell) {
    open(kTurkeys);
    for (const std::string deal : {R"({"turkey_type": 2, "data": 0})", R"({"turkey_type": 3, "data": 2000000})",
                                   R"({"turkey_type": 3, "data": 25000})"}) {
        take("7 / 7 / w", R"({"win_lines": [], "turkey_deal": ["None", "None", )" + deal + "]}");
        theme->onReelStop(3);
        game.wait(1);
        Ref<Node> prize;
        for (const auto& child : theme->retCell({3, 1})->children())
            if (child->describe().picture.ends_with("turkey/s_freespin.png") || Ref<Node>(child).as<Label>())
                prize = child;
        ASSERT_TRUE(prize) << deal;
        // The cell draws at the reels' scale, and what lies on it at the cell's.
        EXPECT_LE(prize->boundingBox().width, theme->cellw) << deal;
    }
}

}
}

namespace casino {
namespace {

/// The bonus prize is in the server's balance from the result on, and the dialog pays it on the device.
class BonusPrizeDialogTest : public tools::GameTest {
protected:
    void showPrize() {
        game.enter(kBonusPrize);
        game.force(tools::json(R"({"place": "3 b", "win": 0, "extra": "5x", "send": {"theme_bonus_game": "5x"}})"));
        game.spin();
        game.waitFor("btn_collect");
        game.wait(0.5);
    }
};

TEST_F(BonusPrizeDialogTest, TheCollectPaysThePrizeOnce) {
    showPrize();
    const Coins prize = 5 * tools::client::totalBet();
    EXPECT_EQ(game.text("lable_coins"), "$" + FONTS::formatFull(prize));
    const Coins before = game.coins();
    game.tap("btn_collect");
    game.playOut();
    EXPECT_EQ(game.coins(), before + prize);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(BonusPrizeDialogTest, ARestartWithTheDialogOpenLosesNothing) {
    showPrize();
    game.restart();
    game.enter(kBonusPrize);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}

namespace casino {
namespace {

class TurkeyCashTest : public tools::GameTest {
protected:
    /// The coins of a flight that have been on screen so far, by picture, and the scale of each as it set out. A
    /// spinning coin's frames lie on a node of their own inside it. Coins are told apart by weak handle, not by
    /// address: a coin that has landed is freed, and the next one may be made in its place.
    static void collectCoins(Node& node, std::vector<Ref<Node>>& seen, std::vector<double>& scales) {
        for (const Ref<Node>& child : node.children()) {
            const std::string picture = child->describe().picture;
            const bool known = std::ranges::any_of(seen, [&](const Ref<Node>& coin) { return coin.get() == &*child; });
            if ((picture.find("newcoins/") != std::string::npos || picture.ends_with("coin.png")) && !known) {
                seen.push_back(child);
                scales.push_back(node.scaleX() * child->scaleX());
            }
            collectCoins(*child, seen, scales);
        }
    }
};

TEST_F(TurkeyCashTest, TheCashFliesThirtySmallCoinsOrSevenPlainOnes) {
    game.enter(kTurkeys);
    game.force("turkey_cash");
    game.spin();
    std::vector<Ref<Node>> seen;
    std::vector<double> scales;
    game.waitUntil([&] {
        collectCoins(*quor::scene(), seen, scales);
        return !scales.empty();
    });
    const bool animated = files().exists("newcoins/1.png");
    for (int frame = 0; frame < 6 * 60; ++frame) {
        game.step();
        collectCoins(*quor::scene(), seen, scales);
    }
    EXPECT_EQ(scales.size(), animated ? 30U : 7U);
    if (animated)
        for (double each : scales)
            EXPECT_NEAR(each, 0.37, 0.04);
}

}
}
