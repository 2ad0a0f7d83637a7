/*
 * Exercises two twin machines whose respins hold landed symbols, along with a few machines
 * compared to them. KingGame runs the whole game: it forces an episode, spins, waits for the
 * respin matrices and compares the board at rest with the reply the server sent.
 * ThanksgiviingRules and KingRules open their machine on the rig in SetUp and mostly call theme
 * methods on boards given to take. A respin result carries three matrices, item_list,
 * theme_buffalo_item_list_1 and theme_buffalo_item_list_2, and the last is the board that stays.
 */
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "UI/common/CollectJackpot.h"
#include "Utils/Stage.h"
#include "engine/particles/Particles.h"
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kKing = 10037, kThanksgiviing = 10031;

class KingGame : public tools::GameTest {
protected:
    // Looked up anew at each call, so after a test leaves one machine and enters the next, these
    // helpers give the machine now on screen. They need a PlayScene to be the current scene.
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }
    static Theme& theme() { return *ctl().theme; }

    /// Plays a spin of the episode through its respins, and gives the result as the server sent it.
    Value playRespins(std::string_view episode) {
        game.enter(kKing);
        game.force(std::string(episode));
        game.spin();
        // The second respin's matrix in rets shows that the result has arrived; only then is the
        // reply read. Lists count from 1, so [1] is the batch's first spin, and the clone stays as
        // sent while the respins play.
        game.waitUntil([] { return ctl().rets.has("theme_buffalo_item_list_2"); });
        const Value sent = game.received("batch_spin")["list"][1].clone();
        game.waitUntil([&] { return game.atRest(); }, 60);
        return sent;
    }
};

TEST_F(KingGame, TwoRespinsHoldWhatLandsAndEndOnTheLastMatrix) {
    const Value sent = playRespins("two_respins");
    ASSERT_TRUE(sent.has("theme_buffalo_item_list_1"));
    const SymbolMatrix first = toMatrix(sent["item_list"]);
    const SymbolMatrix between = toMatrix(sent["theme_buffalo_item_list_1"]);
    const SymbolMatrix last = toMatrix(sent["theme_buffalo_item_list_2"]);
    for (int reel : range(1, 5))
        for (int row : range(1, 4)) {
            const CellPos pos{reel, row};
            SCOPED_TRACE(fmt::format("reel {} row {}", reel, row));
            EXPECT_EQ(theme().retSymbol(pos), last[reel][row]);
            EXPECT_EQ(theme().retCell(pos)->key, last[reel][row]) << "a held cell shows its held symbol again";
            if (reel == 1) EXPECT_EQ(first[1][row], last[1][row]) << "reel 1 never respins";
            const Symbol held = first[reel][row];
            if (held == 0 || held == "w") EXPECT_EQ(between[reel][row], held);
            // Copies carry the tag reel * 10 + row, so reel 3 row 4 is looked up as 34; with rows
            // up to 4, no two cells share a tag.
            EXPECT_FALSE(theme().animateNode().findChildByTag(reel * 10 + row)) << "the held copies are gone";
        }
}

TEST_F(KingGame, AReelHeldWholeIsNotSpunAgain) {
    playRespins("held_reel");
    EXPECT_EQ(theme().retSymbol({3, 1}), 0);
    EXPECT_EQ(theme().retSymbol({4, 4}), "w");
}

// The twins on the same respin: the size of their held copies and how those come.
TEST_F(KingGame, TheTwinsHoldTheirCopiesEachInItsOwnWay) {
    struct Twin {
        int machine;
        double scale;
        bool fades;
    };
    for (const Twin& twin : {Twin{kKing, 1, true}, Twin{kThanksgiviing, 0.3333, false}}) {
        SCOPED_TRACE(twin.machine);
        game.enter(twin.machine);
        game.force("two_respins");
        game.spin();
        Ref<Node> copy;
        game.waitUntil([&] {
            // Tags of held copies start at 11, for reel 1 row 1, so tags up to 10 are passed over.
            // The wait ends on the first look that finds a copy, which lets the opacity below be
            // read while a fade is still under way.
            for (const auto& child : theme().animateNode().children())
                if (child->tag() > 10) copy = child;
            return static_cast<bool>(copy);
        });
        EXPECT_NEAR(copy->scaleX(), twin.scale, 0.001);
        EXPECT_EQ(copy->opacity() < 255, twin.fades);
        game.waitUntil([&] { return game.atRest(); }, 60);
        game.leave();
    }
}

class ThanksgiviingRules : public PlainMachineRig {
protected:
    void SetUp() override {
        PlainMachineRig::SetUp();
        open(kThanksgiviing);
    }
};

TEST_F(ThanksgiviingRules, TheSeparatorsStandOnTheirFootNearTheirMiddle) {
    Value reply = tools::json("{}");
    theme->adjustTheme(reply);
    int separators = 0;
    for (const Ref<Sprite>& separator : theme->spinLayer->sepLines)
        if (separator) {
            // Null entries are skipped, so the count is what proves that at least one separator
            // was checked.
            ++separators;
            EXPECT_NEAR(separator->anchor().x, 0.46, 1e-9);
            EXPECT_EQ(separator->anchor().y, 0);
        }
    EXPECT_GT(separators, 0);
}

// Its spin start only lets go of the cells a respin held: a collect meter that the server gives it does not grow.
TEST_F(ThanksgiviingRules, ItsSpinStartOnlyLetsGoOfTheHeldCells) {
    // The meter as the server may give one, in the art of the machine that has one.
    constexpr int kMeterMachine = 10051;
    game.install(fmt::format("theme_resource/theme{}", kMeterMachine));
    const auto meter =
        create<CollectJackpot>(theme, fmt::format("theme_resource/theme{}/jackpot/", kMeterMachine), Vec2{0, 77});
    theme->collectJackpot = meter;
    theme->isHasCollectJackpot = true;
    theme->colJackPercentage = 50;
    theme->colJackCollectPool = 1000;
    take("0 0 0 0 / 2 / 2 / 2 / 2", R"({"win_lines": [], "theme_buffalo_item_list_2":
                                         [[0, 0, 0, 0], [1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 1]]})");
    // Runs the respin step directly on the result taken above, whose reel 1 is all 0 and therefore
    // held.
    theme->findStep("theme_buffalo_item_list_2")(ctl->rets);
    game.wait(1.6);
    // A held cell rolls a plain symbol in place of its 0: its copy above shows the real one.
    const CellSlot held{.col = 1, .index = 1};
    ASSERT_NE(dressed(0, held).key, Symbol(0));

    theme->onSpinStart();
    EXPECT_EQ(dressed(0, held).key, Symbol(0));
    // With 50 percent set on a pool of 1000, a meter that grew would change this number.
    EXPECT_EQ(theme->colJackCollectPool, 1000);
}

TEST_F(ThanksgiviingRules, TheFreeSpinsStartThreeEmittersOnceAtTheTopOfTheScreen) {
    const auto emitters = [&] {
        std::vector<Vec2> found;
        for (const Ref<Node>& child : theme->children())
            if (const auto emitter = child.as<Particles>()) found.push_back(emitter->position());
        return found;
    };
    // The second call must add nothing: three positions are expected, not six. Their heights move
    // with winFixY, so the lift is added to each y.
    theme->enterFreeSpin();
    theme->enterFreeSpin();
    const double lift = quor::winFixY();
    const std::vector<Vec2> expected{{0, 475 + lift}, {800, 476 + lift}, {400, 487 + lift}};
    EXPECT_EQ(emitters(), expected);
    theme->hideFreeSpinNode();
    EXPECT_TRUE(emitters().empty());
}

// Both buffaloes: a winner blinks hard once a line in the cycle (1 s), and fades out and in twice in the opening (3 s).
TEST_F(ThanksgiviingRules, TheBuffaloesWinnersBlink) {
    for (int machine : {kThanksgiviing, 40014}) {
        SCOPED_TRACE(machine);
        open(machine);
        take("3 3 / 3 / 3");
        for (const auto& [cycling, seconds] : {std::pair{true, 1.0}, {false, 3.0}}) {
            const ItemAnimation animation = theme->getItemAnimate(3, {1, 1}, {.cycling = cycling});
            ASSERT_TRUE(animation.action);
            EXPECT_NEAR(animation.action.duration(), seconds, 0.02);
        }
    }
}

class KingRules : public PlainMachineRig {
protected:
    void SetUp() override {
        PlainMachineRig::SetUp();
        open(kKing);
    }
};

TEST_F(KingRules, AScatterCountsOnlyInAnUnbrokenRunFromReelOne) {
    struct Case {
        const char* board;
        const char* counted;
        const char* spedUp;
    };
    // Each group between slashes is a reel, from reel 1 on. With s on reels 1 and 2 the third is
    // sped up; in 3 / s / s the run never begins, and in s / 3 / s it breaks after reel 1, so the
    // s on reel 3 does not count.
    for (const auto& [words, counted, spedUp] :
         {Case{"s / s / s", "123", "3"}, {"3 / s / s", "", ""}, {"s / 3 / s", "1", ""}, {"s s / s", "12", "3"}}) {
        SCOPED_TRACE(words);
        take(words);
        EXPECT_EQ(reelsWhere([&](int reel) { return ctl->specials.s.has(reel); }), counted);
        EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), spedUp);
    }
    take("s s / s");
    EXPECT_EQ(ctl->specials.s.rows(1), Rows({2})) << "the upper scatter is the reel's";
}

TEST_F(KingRules, RollingCellsKeepWildsOffReelOneAndScattersOffReelsFourAndFive) {
    struct Case {
        Symbol key;
        CellSlot slot;
        bool stays;
    };
    // A slot without an index is a rolling cell, where a symbol that may not roll there is swapped
    // for another; with index 1 the s on reel 5 is kept as part of a result.
    for (const auto& [key, slot, stays] : {Case{"w", {.col = 1}, false},
                                           {"w", {.col = 2}, true},
                                           {"s", {.col = 4}, false},
                                           {"s", {.col = 3}, true},
                                           {"s", {.col = 5, .index = 1}, true}}) {
        SCOPED_TRACE(fmt::format("{} reel {} index {}", key.text(), slot.col, slot.index));
        EXPECT_EQ(dressed(key, slot).key == key, stays);
    }
}

/// Machines whose own spin start replaces the base's leave a tablet's side bar out; the red machine's slides it away.
TEST_F(KingGame, OnATabletTheSideBarStaysOutOnlyWhereTheSpinStartIsTheMachinesOwn) {
    struct Case {
        int id;
        bool staysOut;
    };
    for (const Case& machine :
         {Case{kKing, true}, Case{kThanksgiviing, true}, Case{20047, true}, Case{10090, true}, Case{9056, false}}) {
        SCOPED_TRACE(machine.id);
        game.options.edition = "orvane-ios";
        game.options.frameSize = {1024, 768};
        game.options.tablet = true;
        game.enter(machine.id);
        ASSERT_TRUE(game.sees("padBar"));
        const double out = game.find("padBar")->worldBox().right();
        game.force("lose");
        game.spin();
        game.wait(0.5);
        // The right edge is compared exactly with the one read before the spin: a bar left alone
        // gives the same number, and half a second is enough for a slide to change it.
        EXPECT_EQ(game.find("padBar")->worldBox().right() == out, machine.staysOut);
        game.playOut();
        game.leave();
    }
}

}
}
