/*
 * Checks who pays for a bonus game and what the next step is told, using games that finish the
 * moment they start or resume. A record goes in through startBonusGame or, for a saved one,
 * resumeBonusGame; the registered game collects and finishes, and the callback from done() stores
 * the amount passed on. Each outcome is then compared in three places: the player's coins, the
 * request to the server and that stored amount.
 */
#include "Controllers/Bonus/BonusGame.h"
#include "Controllers/Login/LoginControl.h"
#include "src/Model/Theme/MachineRig.h"

namespace casino {
namespace {

using tools::json;

constexpr int kThemeId = 90777, kSeveralGames = 90778;

/// Collects so many times its record's "win" as soon as it starts or resumes.
template <int times>
class InstantGame final : public BonusGame {
public:
    using BonusGame::BonusGame;

    void enterBonusGame() override { collect(); }
    void resumeBonusGame() override { collect(); }

private:
    void collect() {
        EXPECT_EQ(genPath, "theme_resource/theme10084/bonus_game/");
        // The record is marked as ended before any coins move, so that a saved game already paid
        // for is not played again.
        markEnded();
        const Coins win = times * data["win"].asInt64();
        ctl->collectFinalCoins(theme, {400, 225}, win);
        finish(win);
    }
};

// The first machine has one game without a type; the second has a game for type 1 that pays double
// and one for type 2 that pays triple, so the amount tells which one ran.
const RegisterBonusGame<InstantGame<1>> registered{kThemeId};
const RegisterBonusGame<InstantGame<2>> firstKind{kSeveralGames, 1};
const RegisterBonusGame<InstantGame<3>> secondKind{kSeveralGames, 2};

class Machine final : public Theme {
    void init() override {
        isNewBonusGame = true;
        Theme::init({.id = kThemeId, .grid = {.row = 4, .cellh = 83}});
    }
};

class BonusNewControlTest : public MachineRig {
protected:
    void SetUp() override {
        build<Machine>([](Machine&) {});
        before = game.coins();
    }

    BonusDone done() {
        return theme->call([this](Coins win) { told.push(win); });
    }

    void resume(const char* saved) {
        // The record has to be saved before the resume, which looks for it. The 7 is the game's id
        // that the record must match, and 900 is the server's amount if it is not played on.
        LoginControl::getInstance().saveBonus(kThemeId, json(saved));
        resumeBonusGame(*ctl, 7, 900, done());
        game.wait(0.5);
    }

    void expect(Coins credited, Coins reported, Coins passedOn) {
        game.wait(0.5);
        // The balance and the stored amounts are reset as they are read, so a test can call this
        // several times and each call sees just its own game.
        EXPECT_EQ(game.coins() - std::exchange(before, game.coins()), credited);
        EXPECT_EQ(game.sent("collect_bonus_game_coins"),
                  Value::list({Value::map({{"bonus_game_id", 7}, {"bonus_game_coins", reported}})}));
        EXPECT_EQ(std::exchange(told, {}), List<Coins>{passedOn});
    }

    Coins before = 0;
    List<Coins> told;
};

TEST_F(BonusNewControlTest, AGamePaysItselfExceptInFreeSpins) {
    startBonusGame(*ctl, json(R"({"bonus_game_id": 7, "win": 500})"), done());
    expect(500, 500, 500);
    EXPECT_TRUE(game.db("bonus_game_data90777")["end_game"]);

    // A value of 0 already counts as being in free spins: the game credits nothing itself, but the
    // 500 are still reported and passed on.
    ctl->freewin = 0;
    startBonusGame(*ctl, json(R"({"bonus_game_id": 7, "win": 500})"), done());
    expect(0, 500, 500);
}

TEST_F(BonusNewControlTest, TheRecordsTypeChoosesAmongAMachinesGames) {
    startBonusGame(*ctl, json(R"({"bonus_game_id": 7, "game_type": 2, "win": 500})"), done());
    expect(500, 500, 500) /* a machine with one game plays it for any type */;

    // Only the theme's id changes, which is enough to find the other machine's games: type 2 gives
    // 3 * 500 = 1500 and type 1 gives 2 * 500 = 1000.
    theme->themeid = kSeveralGames;
    for (auto [type, win] : {std::pair{2, 1500}, {1, 1000}}) {
        startBonusGame(*ctl, json(fmt::format(R"({{"bonus_game_id": 7, "game_type": {}, "win": 500}})", type)), done());
        expect(win, win, win);
    }
    startBonusGame(*ctl, json(R"({"bonus_game_id": 7, "game_type": 3, "win": 500})"), done());
    game.wait(0.5);
    EXPECT_EQ(told, List<Coins>{0}) << "a type that the machine has no game for ends the step";
    EXPECT_TRUE(game.sent("collect_bonus_game_coins").empty());
}

TEST_F(BonusNewControlTest, AResumedGamePaysItselfEvenInFreeSpins) {
    ctl->freewin = 0;
    resume(R"({"bonus_game_id": 7, "win": 500})");
    game.tap("play");
    // The player gets the record's 500 and not the server's 900, and free spins do not hold the
    // payment back as they do for a game just started.
    expect(500, 500, 500);
}

TEST_F(BonusNewControlTest, WhatIsNotPlayedOnPaysTheServersAmount) {
    // One record belongs to another game and the other has already ended, so neither is offered
    // for play. The server's 900 are credited and reported, and the next step is told 0.
    for (const char* unfit : {R"({"bonus_game_id": 6})", R"({"bonus_game_id": 7, "end_game": true})"}) {
        resume(unfit);
        EXPECT_FALSE(game.sees("play"));
        expect(900, 900, 0);
    }
    resume(R"({"bonus_game_id": 7})");
    // This record could be played, but going back from the offer declines it, which pays the
    // server's amount in the same way.
    game.back();
    expect(900, 900, 0);
}

TEST_F(BonusNewControlTest, AMachineWithoutAGameHandsOn) {
    theme->isNewBonusGame = false;
    startBonusGame(*ctl, json(R"({"bonus_game_id": 7})"), done());
    // The step is over before the call returns, so nothing has to be waited for.
    EXPECT_EQ(told, List<Coins>{0});
}

}
}
