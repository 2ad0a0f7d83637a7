/*
 * Checks the jar-picking jackpot game in two steps, first as a bare script and then on screen,
 * followed by the plates, the collect and the reels of the same machine. The script tests draw
 * from a seeded Random and look only at the returned lists. The screen tests shape the server's
 * reply first, then enter or spin, and judge by node names and elapsed seconds, so their waits add
 * up to fixed moments of an animation. The reel tests set a board directly and call the machine's
 * methods without a spin.
 */
#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/RedEzedor/RedEzedorPicks.h"
#include "UI/Header/Header.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/Stage.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace casino {
namespace {

using red_ezedor::makePickScript;
using red_ezedor::pickCount;

// The cast keeps the comparisons with `int` counts below free of mixed signedness.
int countOf(const std::vector<std::string>& keys, const std::string& key) {
    return static_cast<int>(std::ranges::count(keys, key));
}

// Nine jars hold three of each key. With 4 picks the script is three of the won key and one other,
// which leaves 5 closed; with 7 it is 3 + 2 + 2, which leaves 2. Seven is the most, since an
// eighth pick would give a losing key its third.
TEST(RedEzedorPickScript, TheWonJackpotCompletesAtTheLastPickAndTheJarsHoldThreeOfEach) {
    Random random(7);
    for (const std::string won : {"g", "ma", "mi"})
        for (int picks : {4, 5, 6, 7})
            for (int round = 0; round < 20; ++round) {
                const auto script = makePickScript(won, picks, random);
                ASSERT_EQ(static_cast<int>(script.picks.size()), picks);
                EXPECT_EQ(script.picks.back(), won);
                EXPECT_EQ(countOf(script.picks, won), 3);
                EXPECT_EQ(static_cast<int>(script.leftClosed.size()), 9 - picks);
                for (const std::string key : {"g", "ma", "mi"}) {
                    // A losing key seen three times would complete its row before the won one, so
                    // two is its limit.
                    if (key != won) EXPECT_LE(countOf(script.picks, key), 2) << key;
                    EXPECT_EQ(countOf(script.picks, key) + countOf(script.leftClosed, key), 3) << key;
                }
            }
}

// An empty count stands for a device that has not played yet, a number for one that has. The order
// of the later frequencies is tested, not their exact shares.
TEST(RedEzedorPickScript, AFirstGameOpensSixOrSevenJarsAndLaterOnesFourToSeven) {
    Random random(11);
    std::map<int, int> first, later;
    for (int round = 0; round < 2000; ++round) {
        ++first[pickCount(std::nullopt, random)];
        ++later[pickCount(3, random)];
    }
    // The size is read before the indexing below, because `operator[]` of a map adds a missing key
    // and would hide that a count was never drawn.
    EXPECT_EQ(first.size(), 2);
    // Nine in ten means about 1800 against 200 in 2000 draws, a ratio of nine; asking for five
    // leaves room for chance.
    EXPECT_GT(first[7], first[6] * 5) << "nine in ten";
    EXPECT_EQ(later.size(), 4);
    EXPECT_GT(later[7], later[6]);
    EXPECT_GT(later[6], later[5]);
    EXPECT_GT(later[5], later[4]);
}

constexpr int kRedEzedor = 9056, kDuzeve = 10021;

class RedEzedorTest : public tools::GameTest {
protected:
    // The outcome and the extra fields must be set before the spin, as they go into the reply it
    // receives. The forced loss keeps other wins out of the way.
    void spinInto(const Value& fields) {
        game.force("lose");
        game.patch("batch_spin", fields);
        game.spin();
    }

    // Only the keys vary between tests. The three values are fixed and appear on the pools as $5M,
    // $20M and $2M.
    static Value pickRecord(const Value& keys) {
        return Value::map(
            {{"jackpot_game_value", Value::list({5'000'000, 20'000'000, 2'000'000})}, {"jackpot_game_item", keys}});
    }
};

/// The twins differ in the size of their pick; both skip it when the server names no won jackpot.
struct Twin {
    int id;
    std::string lastTile;
};
// The last tile stands for the whole board: while it is seen the pick is open, so its name has to
// match each machine's number of tiles.
const Twin kTwins[] = {{kRedEzedor, "btn_9"}, {kDuzeve, "btn_16"}};

TEST_F(RedEzedorTest, APickWithoutAWonJackpotIsSkippedAndTheSpinGoesOn) {
    // Neither an empty list nor one that ends on "x" names a won jackpot; both must lead past the
    // pick.
    for (const Twin& twin : kTwins)
        for (const Value& keys : {Value::list(), Value::list({"g", "ma", "x"})}) {
            game.enter(twin.id);
            spinInto(Value::map({{"jackpot_game", pickRecord(keys)}}));
            game.playOut();
            EXPECT_FALSE(game.sees(twin.lastTile)) << twin.id << " " << keys.toJson();
            game.leave();
        }
}

TEST_F(RedEzedorTest, TheJarsOpenTheClientsScriptAndCountTheGamesOfTheDevice) {
    game.enter(kRedEzedor);
    spinInto(Value::map({{"jackpot_game", pickRecord(Value::list({"ma", "mi", "g"}))}}));
    game.waitFor("btn_9");
    for (const char* pool : {"$5M", "$20M", "$2M"})
        EXPECT_TRUE(game.showsText(pool)) << pool;
    // The board stays 7.1 s after the deciding pick, so at 2.6 s a tap up to two more jars are
    // tapped before `btn_9` goes. Those taps must change nothing.
    for (int jar = 1; jar <= 9 && game.sees("btn_9"); ++jar) {
        game.tap(fmt::format("btn_{}", jar));
        game.wait(2.6);
    }
    game.wait(6);
    EXPECT_FALSE(game.sees("btn_9")) << "seven picks at most close the game";
    // The count is kept per device and goes up once for the whole game, not once for each jar.
    EXPECT_EQ(LoginControl::getInstance().getDBWithKey("theme_9056_jackpot_game_cnt"), Value(1));
    EXPECT_EQ(game.sent("theme_jp_cmd").size(), 1) << "the game starts a new period";
}

// The list ends on "mi", so the minor row has to win. The waits after the loop are measured from
// the last tap.
TEST_F(RedEzedorTest, TheWonRowLightsItsThirdCoinAtTheLastPickAndCelebratesWhileTheOthersDarken) {
    game.enter(kRedEzedor);
    spinInto(Value::map({{"jackpot_game", pickRecord(Value::list({"g", "mi"}))}}));
    game.waitFor("btn_9");
    game.wait(1);
    // Counts the coins lit in one row, from 0 to 3.
    const auto coins = [this](const std::string& row) {
        int lit = 0;
        for (int coin : {1, 2, 3})
            lit += game.sees(fmt::format("pool_{}/coin_{}", row, coin)) ? 1 : 0;
        return lit;
    };
    const Ref<Header> header = HeaderControl::getInstance().header;
    EXPECT_EQ(header->zOrder(), 2) << "the header stays over the game";
    int picks = 0;
    // The script's length is not known here, so jars are opened until the third minor coin lights.
    // The limit of nine, one for each jar, ends the loop if that coin never comes.
    while (coins("minor") < 3 && picks < 9) {
        game.tap(fmt::format("btn_{}", ++picks));
        game.wait(1.7);
        for (const std::string row : {"grand", "major"})
            EXPECT_LE(coins(row), 2) << row;
    }
    // Four to seven is the full range that `pickCount` draws from.
    EXPECT_GE(picks, 4);
    EXPECT_LE(picks, 7);
    // The loop has already waited 1.7 s since the last tap, so this lands at 3.5 s, just after the
    // celebration is due at 3.4 s.
    game.wait(3.4 - 1.7 + 0.1);
    EXPECT_TRUE(game.sees("pool_minor/win_effect"));
    EXPECT_FALSE(game.sees("pool_grand/win_effect"));
    // Now 3.9 s after the last tap: the losing rows have been darkened, while the winner keeps its
    // plain white tint.
    game.wait(0.4);
    EXPECT_EQ(game.find("pool_grand")->color(), (Color{100, 100, 100}));
    EXPECT_EQ(game.find("pool_minor")->color(), Color::white());
    // 3.9 + 3.2 makes the 7.1 s at which the board is gone and the header drops back to its usual
    // order.
    game.wait(3.2);
    EXPECT_FALSE(game.sees("btn_9")) << "the game closes 7.1 s after the last pick";
    EXPECT_EQ(header->zOrder(), 0);
}

TEST_F(RedEzedorTest, TheOptionGlowsStartDarkAndLightOneAtATime) {
    game.enter(kRedEzedor);
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_5");
    // All five glows are counted, so two lit together would fail as surely as none.
    const auto lit = [this] {
        int count = 0;
        for (int tip : {1, 2, 3, 4, 5})
            count += game.sees(fmt::format("tip_{}", tip)) ? 1 : 0;
        return count;
    };
    game.wait(0.5);
    EXPECT_EQ(lit(), 0);
    game.wait(4);
    EXPECT_EQ(lit(), 1);
}

// On a tablet's taller screen the frame and the pool plates rise with the reels, so that the window still holds
// them and the plates stay above the top row.
TEST_F(RedEzedorTest, OnATabletTheFrameAndThePlatesRiseWithTheReels) {
    // The options have to be set before the machine is entered, since its layout is fitted to the
    // screen then.
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.enter(kRedEzedor);
    constexpr double kRowHeight = 73;
    // Both positions are compared in world coordinates. The window is four rows of 73 high,
    // counted upwards from the origin of the reels, so its middle is at 146 and its top at 292.
    const Rect frame = game.find("reels/frame")->worldBox();
    const Vec2 windowMiddle = game.find("reels")->toWorld({0, 2 * kRowHeight});
    // Without a positive offset nothing would have to rise and the comparisons below would prove
    // nothing.
    EXPECT_GT(quor::winFixY(), 0);
    EXPECT_NEAR(frame.center().y, windowMiddle.y, kRowHeight / 4);
    const Vec2 windowTop = game.find("reels")->toWorld({0, 4 * kRowHeight});
    EXPECT_GT(game.find("jackpotPanel/plateValue_2")->worldBox().center().y, windowTop.y);
    // The meter stands beside the first reel, on the screen.
    const Rect meter = game.find("shangceng")->worldBox();
    EXPECT_LE(meter.right(), game.find("reels")->toWorld({}).x);
    EXPECT_GE(meter.x, 0);
}

TEST_F(RedEzedorTest, ThePlatesLightsRunUpsideDownAtThreeQuartersOfAPlatesHeight) {
    game.enter(kRedEzedor);
    const Ref<Node> panel = game.find("jackpotPanel");
    ASSERT_TRUE(panel);
    // Finds the panel's direct children by a part of their picture's path.
    const auto pictured = [&](std::string_view part) {
        std::vector<Ref<Node>> found;
        for (const auto& child : panel->children())
            if (Ref<Node>(child)->describe().picture.find(part) != std::string::npos) found.push_back(child);
        return found;
    };
    // The light appears only after a while; taking `front()` of an empty list would be undefined.
    game.waitUntil([&] { return !pictured("jackpot/light_").empty(); }, 10);
    const Ref<Node> light = pictured("jackpot/light_").front();
    EXPECT_DOUBLE_EQ(light->scaleY(), -1);
    const std::vector<Ref<Node>> plates = pictured("jackpot/t_");
    ASSERT_EQ(plates.size(), 3u);
    // Which plate carries the light is left open. A quarter of the height above the plate's middle
    // is three quarters up: a plate 40 high centred on 100 spans 80 to 120, and its light sits at
    // 110.
    const bool onAPlate = std::ranges::any_of(plates, [&](const Ref<Node>& plate) {
        const double threeQuarters = plate->y() + 0.25 * plate->height() * plate->scaleY();
        return std::abs(light->y() - threeQuarters) < 0.01 && std::abs(light->x() - plate->x()) < 3;
    });
    EXPECT_TRUE(onAPlate) << light->x() << " " << light->y();
}

// The first period ends after 1 s and brings a reply without a base and with 2 s to go, so the
// next request falls at about 3 s.
TEST_F(RedEzedorTest, AResetWithoutABaseShowsNoPoolsUntilABaseComes) {
    game.patch("enter_theme", tools::json(R"({"theme_jackpot_other_data": {"jackpot_game_left_time": 1}})"));
    game.reply("theme_jp_cmd", tools::json(R"({"jackpot_game_left_time": 2})"));
    game.enter(kRedEzedor);
    game.wait(1.5);
    ASSERT_EQ(game.sent("theme_jp_cmd").size(), 1);
    for (int plate : {1, 2, 3})
        EXPECT_EQ(game.text(fmt::format("plateValue_{}", plate)), "$0") << plate;

    // Set at 1.5 s, in time for that second request; the wait below ends at 4 s. The second base,
    // 200000, reads $20,000,000 on its plate.
    game.reply("theme_jp_cmd", tools::json(R"({"jackpot_game_left_time": 3600,
        "jackpot_game_base": [50000, 200000, 20000]})"));
    game.wait(2.5);
    EXPECT_EQ(game.text("plateValue_2"), "$20,000,000") << "a base arrives with the next reset";
}

}
}

namespace casino {
namespace {

class RedEzedorCollectTest : public tools::GameTest {
protected:
    // Looked up at each call, so that it follows whatever play scene is current.
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }

    /// Seconds from the collect's start until the spin is at rest, tapping the layer once after `tapAfter`.
    double collect(std::optional<double> tapAfter) {
        game.force("collect");
        game.spin();
        // The key has to be seen before its removal can be awaited. It is also missing before the
        // reply arrives, so the second wait alone would pass at once.
        game.waitUntil([] { return ctl().rets.has("self_jackpot_item"); });
        game.waitUntil([] { return !ctl().rets.has("self_jackpot_item"); });
        const double start = game.elapsed();
        if (tapAfter) {
            game.wait(*tapAfter);
            game.tap({400, 225});
        }
        game.waitUntil([&] { return game.atRest(); });
        return game.elapsed() - start;
    }
};

// The order matters: the first collect leaves the tag that lets the next one be cut short. A tap
// at 1.0 s and an end 0.5 s later give about 1.5 s, well under the limit of 2.2.
TEST_F(RedEzedorCollectTest, TheFirstCollectOnADeviceRunsWholeAndLaterOnesEndAtATap) {
    game.enter(kRedEzedor);
    EXPECT_GE(collect(1.0), 4.5) << "the first collect cannot be skipped";
    EXPECT_EQ(game.db("theme_9056_first_tag"), Value(true));
    EXPECT_LT(collect(1.0), 2.2) << "a later one ends 0.5 s after the tap";
    EXPECT_EQ(ctl().theme->colJackItemNum, 2) << "one count a collect";
}

}
class RedEzedorReels : public PlainMachineRig {
protected:
    void SetUp() override { open(kRedEzedor); }

    /// The wild animations that play over the reels or on the cell, by their frames' folder.
    int wildAnimations(CellPos pos) {
        int count = 0;
        // An animation may hang on the shared layer or on the cell itself, so both trees are
        // walked with the same visitor and their finds are added up.
        const auto visit = [&count, folder = theme->getPic("wild/")](const Node& node) {
            if (node.describe().picture.starts_with(folder)) ++count;
        };
        theme->animateNode().walk(visit);
        theme->retCell(pos)->walk(visit);
        return count;
    }
};

TEST_F(RedEzedorReels, AWinningWildPlaysOneAnimationOutsideTheLinesAndNothingWhileTheyCycle) {
    take("1 1 1 1 / 1 w10 1 1 / 1 1 1 1", R"({"win_lines": [{"count": 3}]})");
    const CellPos wild{2, 2};
    theme->nextSpinInterval = 2;
    theme->runWildAction(wild, {.cycling = true, .stage = WinStage::Skip});
    EXPECT_EQ(wildAnimations(wild), 0) << "the line-by-line stage plays nothing";
    EXPECT_EQ(theme->nextSpinInterval, 2);

    for (const WinStage stage : {WinStage::Forever, WinStage::Plain}) {
        // Without clearing, the animation of the stage before would be counted again.
        theme->clearAnimate();
        theme->runWildAction(wild, {.allAtOnce = true, .stage = stage});
        EXPECT_EQ(wildAnimations(wild), 1) << static_cast<int>(stage);
        // The value is 2.7 after both stages, not 3.4 after the second, so a repeated call does
        // not stretch the pause further.
        EXPECT_EQ(theme->nextSpinInterval, 2.7) << static_cast<int>(stage);
    }
}

// The smaller scale must survive the cleaning between spins, yet leave the cell once another
// symbol lands there, as with the "3" below.
TEST_F(RedEzedorReels, AnExperienceCellIsDrawnSmallerAndKeepsItAcrossSpins) {
    take("d 1 1 1 / 1 w10 1 1 / 1 1 1 1");
    EXPECT_DOUBLE_EQ(theme->retCell({1, 1})->sprite->scale(), 0.9);
    theme->cleanStatus(false);
    EXPECT_DOUBLE_EQ(theme->retCell({1, 1})->sprite->scale(), 0.9);
    for (const CellPos pos : {CellPos{1, 2}, CellPos{2, 2}})
        EXPECT_DOUBLE_EQ(theme->retCell(pos)->sprite->scale(), 1) << pos.col << pos.row;
    take("3 1 1 1 / 1 1 1 1 / 1 1 1 1");
    EXPECT_DOUBLE_EQ(theme->retCell({1, 1})->sprite->scale(), 1);
}

TEST_F(RedEzedorReels, TheScattersBeforeTheChoiceKeepTheirLastFrame) {
    take("s 1 1 1 / s 1 1 1 / s 1 1 1", R"({"win_lines": [], "free_spins_game": true})");
    // The step is run by hand, without a spin; after 3.1 s the scatter animation is over and each
    // cell must still show its closing frame.
    theme->findStep("free_spins_game")(ctl->rets);
    game.wait(3.1);
    for (int reel : range(1, 3))
        EXPECT_EQ(theme->retCell({reel, 1})->sprite->describe().picture, theme->getPic("scatter/36.png")) << reel;
}

}
