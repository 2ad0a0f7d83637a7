// Each model played by taps against the server, as a small machine that only these tests have.

#include "Model/Theme/ThemeModel2.h"
#include "Model/Theme/ThemeModel5.h"
#include "Model/Theme/ThemeModel6.h"
#include "Themes_free/ThemeEmpty.h"
#include "UI/Slot/PlayScene.h"
#include "engine/audio/Audio.h"
#include "engine/widgets/Button.h"
#include "shell/TempFolder.h"
#include "src/Model/Theme/MachineRig.h"

namespace casino {
namespace {

using testing::Contains;
using testing::ElementsAre;

// The respin and meter machines are numbered after the template, which keeps them out of the range
// that EveryModel runs through.
constexpr int kTemplateId = 90108, kRespinId = 90109, kMeterId = 90110;

// Machines missing here are added in SetUp as likenesses of 90101 or 90105. In the respin series
// the third of six respins lands one more 9, which is what the counts expected further down rest
// on.
constexpr const char* kRecipes = R"(
machine: 90101
title: Model
grid: 5x4
cell: 114x83
faces: 🍒 🍋
play: {fill: [0 tall 2, 1 tall 3, 2..9, w reels 2-4]}
---
machine: 90105
like: 90101
cell: 109x73
scale: 0.3333
files:
  wild/{1..54}.png: $i_w 109x73
  scatter/{1..54}.png: $i_s 109x73
  scatter_notify/blink.png: glow 110
---
machine: 90108
title: Template
grid: 5x3
like: framed
cell: 109.5x100
scale: 0.3125
faces: 🍒 🍋
files:
  theme_frame/ scale=0.625:
    floor.png: reels
    bg.png: stage bare
    frame.png: bezel
play: {symbols: 9}
---
machine: 90109
like: 90105
play:
  respin: {land: 9, cash: {9: 2}, fill: 2..8}
episodes:
  respin: {weight: 0, place: 6 9, respin: {series: [0, 0, 1, 0, 0, 0]}}
---
machine: 90110
like: 90101
files:
  jackpot/: use collectMeter icon=🍒
play:
  meter: {stages: [[5, 500]], percent: 2}
)";

// Gives any model the least it needs to run. Bars, stacks and pictures are set before Model::init,
// so that it finds them in place. Members are reached through this-> because the base class
// depends on the template parameter.
template <class Model>
class Small : public Model {
protected:
    void init() override {
        this->addBar(0, {0.5, 0.5});
        this->addStack(1, 3);
        this->up_pic = this->specials_pic = {"s"};
        // The branch is discarded for other models, so they need not have this method.
        if constexpr (std::same_as<Model, ThemeModel7>) this->openNewScatterEffect();
        Model::init({.count = 10, .lines = 50});
    }
};

/// Holds every 9, and collects with one button.
class Respinner final : public Small<ThemeModel7> {
public:
    // Every count the model announces, in order; the tests read the course of a respin game from
    // it.
    List<int> counts;

private:
    void init() override {
        // Set ahead of Small::init, so that the model's own init already sees it.
        isElectricLink = true;
        Small::init();
    }
    // Holds the 9s on a reel and tells whether any is new. emplace refuses a place already held,
    // so a 9 from an earlier respin doesn't count as a landing.
    bool holdNines(int reel) {
        bool landed = false;
        for (int place : range(1, row))
            if (retSymbol({reel, place}) == 9) landed |= respinList[reel].emplace(place, 9).second;
        return landed;
    }
    double showRespinLayer() override {
        // The 9s of the board that set off the feature are held at once; whether they are new
        // doesn't matter here.
        for (int reel : range(1, col))
            holdNines(reel);
        return 0;
    }
    void onReelStop(int reel) override {
        // RESET counts as playing too: when one reel has landed a 9, later reels of the same
        // respin must still have theirs held.
        const bool playing = respinState == RESPIN_STATE::PLAY || respinState == RESPIN_STATE::RESET;
        // The order of the condition matters, as holdNines changes the held list and must not run
        // on ordinary spins.
        if (playing && holdNines(reel)) respinState = RESPIN_STATE::RESET;
    }
    void setRespinCount(int left) override { counts.push(left); }
    void prepareRespinCollectDialogs(Callback<> finish) override {
        const auto button = respinLayer->add<Button>({.position = {270, 150}, .name = "collect"}, getPic("i_w.png"));
        // Hiding the button first keeps a second tap from collecting again while the coins fly.
        // The game goes on only after their flight.
        button->onClick(call([this, button, finish] {
            button->setVisible(false);
            after(flyRespinCoinsOnButton(*button), finish);
        }));
    }
};

// Static objects, so the machines are registered before a test body runs. Each id must match one
// in the recipes.
const RegisterTheme<Small<ThemeModel1>> first{90101};
const RegisterTheme<Small<ThemeModel2>> second{90102};
const RegisterTheme<Small<ThemeModel3>> third{90103};
const RegisterTheme<Small<ThemeModel4>> fourth{90104};
const RegisterTheme<Small<ThemeModel5>> fifth{90105};
const RegisterTheme<Small<ThemeModel6>> sixth{90106};
const RegisterTheme<Small<ThemeModel7>> seventh{90107};
const RegisterTheme<Small<ThemeModel2>> metered{kMeterId};
const RegisterTheme<ThemeEmpty> pattern{kTemplateId};
const RegisterTheme<Respinner> respinner{kRespinId};

class ModelPlayTest : public MachineRig {
protected:
    // Only prepares the recipes; a test starts the game itself through open().
    void SetUp() override {
        std::string recipes = kRecipes;
        // 90102 to 90104 take after 90101, and 90106 and 90107 after 90105. Each is added as a
        // YAML document of its own.
        for (int id : {90102, 90103, 90104, 90106, 90107})
            recipes += fmt::format("---\nmachine: {}\nlike: {}\n", id, id < 90105 ? 90101 : 90105);
        folder.write("Models.yaml", recipes);
        game.options.recipeFolders = {folder.path()};
    }

    void open(int id) {
        game.startBare({"res/speedup", "res/commonLayout"});
        reopen(id);
    }
    // Enters a machine in a game that already runs, as after a restart. The theme reference has to
    // be taken anew, since the scene has a new machine.
    void reopen(int id) {
        game.open(id);
        theme = Scene::current().as<PlayScene>()->ctl->theme;
    }
    // Whatever is still playing is finished first, and the outcome is forced before the spin that
    // is to use it.
    void play(std::string_view episode) {
        game.playOut();
        game.force(episode);
        game.spin();
    }

    TempFolder folder;
};

class EveryModel : public ModelPlayTest, public testing::WithParamInterface<int> {};

TEST_P(EveryModel, LandsOnTheServersBoardWithAndWithoutAFastStopAndPaysItsFreeSpins) {
    open(GetParam());
    for (int spin : range(1, 6)) {
        // Spins 3 and 6 win. The even ones are tapped again after 0.7 seconds to stop the reels
        // early, so wins and losses are each seen with and without a fast stop.
        play(spin % 3 == 0 ? "win" : "lose");
        if (spin % 2 == 0) {
            game.wait(0.7);
            game.spin();
        }
        game.playOut();
        for (int reel : range(1, theme->col))
            ASSERT_EQ(shown(reel, 1, theme->row), theme->ctl->getRetMatrix()[reel]) << spin;
    }
    game.wait(5);
    play("free_spins");
    // Makes sure that the free spins really start; otherwise the coins could agree without any
    // having been played.
    game.waitUntil([this] { return theme->inFreeSpins(); });
    game.playOut();
    // The client's balance must equal the one in the server's account, so a win paid twice or not
    // at all shows here.
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The end of Range is exclusive, hence the + 1: the ids run from 90101 to 90108.
INSTANTIATE_TEST_SUITE_P(, EveryModel, testing::Range(90101, kTemplateId + 1));

TEST_F(ModelPlayTest, ScattersBlinkAndRingWhileTheFeatureIsInReach) {
    open(90107);
    game.playOut();
    // Two scatters on the first two reels, with no win to add sounds or delays of its own.
    game.force(tools::json(R"({"place": "2 s reels 1-2", "win": 0})"));
    game.spin();
    // Discards the sounds started so far, so that the later call returns just those from here on.
    audio().takeStarted();
    game.waitUntil([this] { return !theme->spinLayer->spins[2]->running; });
    // Reel 3 is held back for over a second after reel 2 has stopped.
    EXPECT_GT(secondsUntil([this] { return !theme->spinLayer->spins[3]->running; }), 1);
    EXPECT_THAT(audio().takeStarted(), testing::IsSupersetOf({"audio/n5-1.mp3", "audio/n5-2.mp3"}));
    const auto blinks = game.find("blinks")->children();
    // An assertion that ends the test, since the list is indexed below.
    ASSERT_EQ(blinks.size(), 2u);
    EXPECT_EQ(blinks[0]->opacity(), 255);
    game.playOut();
    EXPECT_EQ(blinks[0]->opacity(), 0);
}

TEST_F(ModelPlayTest, TheTemplateShowsTheSpeedUpItself) {
    open(kTemplateId);
    game.playOut();
    game.force(tools::json(R"({"place": "2 s reels 1-2", "win": 0})"));
    game.spin();
    game.waitFor("speedup");
    EXPECT_THAT(audio().playingEffects(), Contains("audio/b1.mp3"));
    game.playOut();
    // The sound must have been stopped by the time the spin is played out, not merely started.
    EXPECT_THAT(audio().playingEffects(), testing::Not(Contains("audio/b1.mp3")));
}

TEST_F(ModelPlayTest, TheCollectMeterGrowsWithEachBetAndEmptiesAfterItHasPaid) {
    open(kMeterId);
    game.playOut();
    // Read before the spin, because the pool grows as soon as the bet is placed.
    const Coins pool = theme->colJackCollectPool;
    play("lose");
    // The 2 is the recipe's percent. A total bet of 10,000 adds 200, and the integer division
    // drops any fraction.
    EXPECT_EQ(theme->colJackCollectPool, pool + theme->ctl->getCurTotalBet() * 2 / 100);
    game.playOut();
    game.wait(theme->checkoutDelay);
    EXPECT_EQ(game.text("itemNum"),
              fmt::format("{}/500", game.received("batch_spin")["list"][1]["theme_jackpot_symbol_count"].asInt()));

    game.force(tools::json(R"({"meter": "full", "win": 0})"));
    game.spin();
    // The full meter has to be seen before it empties, which is timed from here.
    game.waitUntil([this] { return game.text("itemNum") == "500/500"; });
    EXPECT_NEAR(secondsUntil([this] { return game.text("itemNum") == "0/500"; }), 1.7, 0.1);
    EXPECT_EQ(game.text("collectValue"), "0");
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(ModelPlayTest, ARespinGameCountsDownStartsOverAtALandingAndIsCollectedOnce) {
    open(kRespinId);
    play("respin");
    game.waitFor("collect", 60);
    // Respins one and two show 2 and 1. The third shows 0 but lands a 9, so the count goes back to
    // 3, and the last three run it down to 0. One more 0 is announced at the end.
    EXPECT_THAT(theme.as<Respinner>()->counts, ElementsAre(2, 1, 0, 3, 2, 1, 0, 0));
    EXPECT_EQ(game.db("respin_game_data_90109")["respinCount"], 0);
    // Taken while the collect button is still waiting, to compare with what is sent once it is
    // tapped.
    const Coins win = theme.as<Respinner>()->respinWinCoins;
    game.playOut();
    const Value collected = Value::map({{"theme_id", kRespinId}, {"str_respin_win", std::to_string(win)}});
    // The whole list is compared, so a second collect message would fail the test.
    EXPECT_EQ(game.sent("collect_respin_win"), Value::list({collected}));
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(ModelPlayTest, AKillInARespinPlaysThatRespinAgainAndPaysOnce) {
    open(kRespinId);
    play("respin");
    // Two counts mean that the second respin is under way when the game is killed.
    game.waitUntil([this] { return theme.as<Respinner>()->counts.size() == 2; });
    game.restart();
    reopen(kRespinId);
    game.waitFor("collect", 60);
    // The new machine's list starts empty. 1 appears twice because the interrupted second respin
    // is played again; from there the counts go as in an unbroken game.
    EXPECT_THAT(theme.as<Respinner>()->counts, ElementsAre(1, 1, 0, 3, 2, 1, 0, 0));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(ModelPlayTest, AKillAfterTheLastRespinPaysAtTheNextEntry) {
    open(kRespinId);
    play("respin");
    game.waitFor("collect", 60);
    game.restart();
    reopen(kRespinId);
    game.playOut();
    // No respin is played again: the game was already over, and entering the machine sends the win
    // and pays it.
    EXPECT_TRUE(theme.as<Respinner>()->counts.empty());
    EXPECT_EQ(game.sent("collect_respin_win").size(), 1);
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
