/*
 * Tests the twin machines kZorarovovEdizode and kMermaidSecret, where the player takes one of four
 * eggs and the egg decides the number of free spins, their reel strips and the floor behind the
 * reels. The game tests play this through the full harness, including restarts while the eggs are
 * on offer, and compare the coins shown with the account at the end. The rules tests use the rig
 * to check resuming from a reply, the win sweep, the waiting reel and the symbols allowed on
 * rolling strips. One table holds what differs between the twins.
 */
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "engine/Sprite.h"
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kZorarovovEdizode = 10092, kMermaidSecret = 10085;

/// What the twins do differently.
struct Twin {
    int id;
    /// The reels' floor in free spins after each egg, from egg 1.
    std::array<std::string_view, 4> freeFloors;
    /// The symbols that swell in the win-notify sweep, of 0, 3, 4 and the wild.
    std::string_view swelling;
};

// The first twin has a floor for each egg and the second keeps floor1.png throughout. In neither
// does the wild swell.
const Twin kTwins[] = {
    {kZorarovovEdizode, {"floor_i_1.png", "floor_i_2.png", "floor_i_3.png", "floor_i_4.png"}, "034"},
    {kMermaidSecret, {"floor1.png", "floor1.png", "floor1.png", "floor1.png"}, "4"},
};

std::string floorName(const Theme& theme) {
    const std::string picture = theme.spinLayer->reelBack[1]->picture().name();
    // Keeps what follows the last slash. A name without one is returned whole, because npos + 1
    // wraps to 0.
    return picture.substr(picture.rfind('/') + 1);
}

class EggFreeSpinsGame : public tools::GameTest {
protected:
    // Looked up anew on each call, since entering, leaving and restarting replace the scene. It
    // may be called only while a play scene is current.
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }
    static Theme& theme() { return *ctl().theme; }
};

TEST_F(EggFreeSpinsGame, TheEggTakenSetsTheFreeSpinsTheirStripsAndTheirFloor) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.id);
        game.enter(twin.id);
        game.force("free_spins");
        game.spin();
        game.waitFor("egg_3");
        game.wait(1);
        // The press starts on egg 2 and is released 120 away from it, so it must not count as a
        // choice.
        game.press(game.centerOf("egg_2"));
        game.move(game.centerOf("egg_2") + platform::Vec2{0, 120});
        game.release();
        EXPECT_TRUE(game.sent("theme_fs_cmd").empty()) << "a press that leaves its egg takes none";
        game.tap(game.centerOf("egg_3"));
        game.tap(game.centerOf("egg_1"));
        const Value sent = game.sent("theme_fs_cmd");
        ASSERT_EQ(sent.size(), 1) << "a second tap sends nothing";
        // Lists count from 1, so this is the first and only command. It carries egg 3, the first
        // one tapped.
        EXPECT_EQ(sent[1], Value::map({{"theme_id", twin.id}, {"value", 3}}));
        EXPECT_EQ(ctl().rets["free_spins"], 6);
        game.waitFor("start");
        game.tap("start");
        // At least one of egg 3's 6 free spins has begun and some remain, so the strips and floor
        // read next are those of the free spins.
        game.waitUntil([] { return ctl().freespin > 0 && ctl().freespin < 6; });
        EXPECT_EQ(ctl().theme_reels["free_reel"], ctl().theme_reels["free_reel_3"]);
        EXPECT_EQ(floorName(theme()), twin.freeFloors[2]);
        game.playOut();
        EXPECT_EQ(floorName(theme()), "floor1.png") << "the base game's floor is back";
        game.leave();
    }
}

TEST_F(EggFreeSpinsGame, AChoiceLeftOpenIsOfferedAgainAfterARestartAndPaysOnce) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.id);
        game.enter(twin.id);
        game.force("free_spins");
        game.spin();
        game.waitFor("egg_2");
        game.restart();
        // The entry taps through what was left open: the eggs again, and the free spins of the one taken.
        game.enter(twin.id);
        game.playOut();
        EXPECT_TRUE(game.received("theme_fs_cmd")) << "an egg was taken after the restart";
        EXPECT_EQ(ctl().freespin, 0);
        EXPECT_EQ(game.coins(), game.account().coins());
        // This second restart comes after the free spins are over, and the eggs must not come
        // back.
        game.restart();
        game.enter(twin.id);
        game.playOut();
        EXPECT_FALSE(game.sees("egg_2")) << "the choice was taken once";
        game.leave();
    }
}

TEST_F(EggFreeSpinsGame, AChoiceLeftOpenInFreeSpinsIsOfferedAgainAndAddsItsSpins) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.id);
        game.enter(twin.id);
        game.force("free_spins");
        game.spin();
        game.waitFor("egg_1");
        game.wait(1);
        game.tap(game.centerOf("egg_1"));
        game.waitFor("start");
        // Forced before the start is tapped, so that the new eggs turn up within the free spins
        // and not in a base spin.
        game.force("more_spins");
        game.tap("start");
        game.waitFor("egg_4");
        game.wait(1);
        const int left = ctl().freespin;
        // Read only to clear egg 1's command, so that the later check finds egg 4's alone.
        game.sent("theme_fs_cmd");
        game.restart();
        // Opened without tapping through what is pending, as enter would do, so the eggs stay on
        // offer for the test.
        game.open(twin.id);
        game.waitFor("egg_4");
        EXPECT_EQ(ctl().freespin, left) << "the free spins wait for the egg";
        game.wait(1);
        game.tap(game.centerOf("egg_4"));
        game.waitUntil([&] { return ctl().freespin > left; });
        EXPECT_EQ(game.sent("theme_fs_cmd"), Value::list({Value::map({{"theme_id", twin.id}, {"value", 4}})}));
        // One spin may already be used when the wait ends, hence the 1 taken off: with 5 left, at
        // least 11 must show.
        EXPECT_GE(ctl().freespin, left + 7 - 1) << "egg 4 adds its 7 free spins to those left";
        game.playOut();
        EXPECT_EQ(ctl().freespin, 0);
        EXPECT_EQ(game.coins(), game.account().coins());
        game.leave();
    }
}

class EggFreeSpinsRules : public PlainMachineRig {};

TEST_F(EggFreeSpinsRules, ResumedFreeSpinsTakeTheirEggOrTheLastOne) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.id);
        // Without an egg_index the machine falls back to egg 4.
        for (const auto& [reply, egg] :
             {std::pair(R"({"free_spins": 3, "egg_index": 2})", 2), {R"({"free_spins": 3})", 4}}) {
            open(twin.id);
            Value entry = tools::json(reply);
            theme->adjustTheme(entry);
            // Each free strip holds only its egg's number, so free_reel shows which one was
            // copied. The entry must be read first, because it supplies the egg.
            Value reels = tools::json(R"({"main_reel": [[1]], "free_reel_1": [[1]], "free_reel_2": [[2]],
                                          "free_reel_3": [[3]], "free_reel_4": [[4]]})");
            theme->modifyThemeReels(reels);
            EXPECT_EQ(reels["free_reel"], Value::list({Value::list({egg})}));
            theme->spinLayer->updateFreeBack(true);
            EXPECT_EQ(floorName(*theme), twin.freeFloors[egg - 1]);
        }
    }
}

TEST_F(EggFreeSpinsRules, OnlyTheirOwnSymbolsSwellInTheSweepAndReelFourAloneSpeedsUp) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.id);
        open(twin.id);
        // Reel 1 holds the four candidate symbols in rows 1 to 4, in the order of the string that
        // turns a row back into its symbol. The scatters on reels 2 and 3 make reel 4 wait.
        take("0 3 4 w / s / s");
        std::string swelling;
        for (int row : range(1, 4))
            if (theme->checkIsPlayNotify({1, row})) swelling += "034w"[row - 1];
        EXPECT_EQ(swelling, twin.swelling);
        EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), "4");
        // With scatters on reels 3 and 4 only, no reel waits, not even reel 5.
        take("3 / 3 / s / s");
        EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), "");
    }
}

TEST_F(EggFreeSpinsRules, ScattersKeepToReelsTwoToFourAndWildsOutOfFreeSpinsRolls) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.id);
        open(twin.id);
        EXPECT_NE(dressed("s", {.col = 1}).key, "s");
        EXPECT_NE(dressed("s", {.col = 5}).key, "s");
        EXPECT_EQ(dressed("s", {.col = 3}).key, "s");
        // Without an index the cell is part of the rolling strip, where a free-spin wild is
        // swapped for another symbol.
        EXPECT_NE(dressed("w", {.col = 3, .free = true}).key, "w");
        EXPECT_EQ(dressed("w", {.col = 3, .index = 2, .free = true}).key, "w") << "a result keeps its wild";
    }
}

}
}
