#include "CashRespinRig.h"

namespace casino {
namespace {

class LinkedCashTest : public CashRespinRig {
protected:
    void setRank(int machine, int rank) {
        game.account().state("machines").table(std::to_string(machine)).table("variables").set("rank", rank);
    }

    /// "o" for an open box, "x" for a closed one and "-" for one not shown, from box 1.
    std::string boxes() {
        const Ref<Node> bar = theme().findDescendant<Node>("boxBar");
        std::string shown;
        for (int box : range(1, 10)) {
            const Ref<Node> node = bar->child(fmt::format("ProjectNode_{}", box));
            shown += !node->isVisible() ? '-' : node->descendant("open")->isVisible() ? 'o' : 'x';
        }
        return shown;
    }
};

// What a twin draws differently: the tint of what is not cash in the respin, what lies behind a held symbol, and
// the lightning's clips.
TEST_F(LinkedCashTest, TheTwinsDrawTheirRespinsInTheirOwnWay) {
    struct Twin {
        int machine;
        int grey;
        std::string_view heldBack;
        std::string_view sideBolt;
    };
    for (const Twin& twin :
         {Twin{kCamel, 75, "j_bg.png", "thunder/line"}, Twin{kPearlPower, 105, "symbolBG.png", "thunder/shu"},
          Twin{kDavodOvovora2, 105, "j_bg.png", "thunder/shu"}}) {
        SCOPED_TRACE(twin.machine);
        game.enter(twin.machine);
        spinInto(board("22 22 / 5"), Value::list({board("22 22 / 5"), board("22 22 / 5")}), 5);
        game.waitUntil([] { return theme().spinLayer->spins[2]->running; });
        game.wait(1);
        for (const auto& cell : theme().spinLayer->spins[2]->cells)
            if (cell->key != "j") EXPECT_EQ(cell->sprite->color(), Color::grey(twin.grey));
        EXPECT_EQ(countOf(twin.heldBack), 0);
        int backs = 0;
        const std::string back = theme().getPic(twin.heldBack);
        theme().walk([&](const Node& node) { backs += node.describe().picture == back; });
        EXPECT_EQ(backs, 2);
        EXPECT_GT(countOf(twin.sideBolt), 0);
        game.playOut();
        game.leave();
    }
}

TEST_F(LinkedCashTest, EachStartGameBringsAKeyAndTheTenthOpensTheChest) {
    setRank(kPearlPower, 3);
    game.enter(kPearlPower);
    EXPECT_EQ(boxes(), "oooxxxxxxx");
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_zuo");
    EXPECT_EQ(boxes(), "ooooxxxxxx");
    game.playOut();
    game.leave();

    setRank(kPearlPower, 9);
    game.enter(kPearlPower);
    game.force("free_spins");
    game.spin();
    game.waitFor("node_start_super");
    EXPECT_EQ(boxes(), "ooooooooo-") << "the chest has opened";
    game.playOut();
    EXPECT_EQ(boxes(), "xxxxxxxxxx") << "the next round starts from none";
    EXPECT_EQ(game.coins(), game.account().coins());
}

// After a restart in a saved game the player plays it on or takes its win. Either way the win is credited once and
// the server is told once, whether the game was played on or not.
TEST_F(LinkedCashTest, ASavedRespinIsPlayedOnOrTakenAndPaidOnce) {
    for (std::string_view answer : {"saved/play", "beituo/close"}) {
        SCOPED_TRACE(answer);
        game.enter(kDavodOvovora2);
        game.force(
            tools::json(R"({"place": ["4 22 reels 1", "2 9 reels 4"], "win": 0, "respin": {"series": [1, 0, 0]}})"));
        const Coins before = game.coins(), bet = ctl().getCurTotalBet();
        game.spin();
        game.waitUntil([] { return theme().isRespinning() && theme().respinCount == 1; }, 60);
        const Coins won = theme().respinWinCoins;
        ASSERT_GT(won, 0);
        game.restart();
        game.open(kDavodOvovora2);
        game.waitFor(answer, 60);
        EXPECT_EQ(countOf("held"), 0) << "nothing is played before the answer";
        game.wait(0.5);
        game.tap(answer);
        if (answer == "saved/play") {
            game.waitUntil([] { return theme().isRespinning(); }, 30);
            EXPECT_EQ(game.coins(), before - bet) << "not before the total's page";
        }
        game.playOut();
        EXPECT_EQ(game.coins(), before - bet + won);
        EXPECT_EQ(game.account().coins(), game.coins());
        EXPECT_EQ(game.sent("collect_respin_win").size(), 1);
        game.leave();
        game.enter(kDavodOvovora2);
        EXPECT_EQ(game.coins(), before - bet + won) << "nothing is owed at the next entry";
        game.leave();
    }
}

// The count reaches 25 at the super game, and an entry with that game still open announces it by a count of 0.
TEST_F(LinkedCashTest, TheBuffaloCountMakesTheSuperGameAtItsCapAndOnEntry) {
    setRank(kDavodOvovora2, 23);
    game.enter(kDavodOvovora2);
    EXPECT_EQ(game.text("label_count"), "23/25");
    game.force("free_spins");
    game.spin();
    game.waitFor("node_start_super", 60);
    EXPECT_EQ(game.text("label_count"), "25/25");
    game.restart();
    game.open(kDavodOvovora2);
    game.waitFor("node_start_super", 60);
    EXPECT_EQ(game.text("label_count"), "0/25");
    game.wait(2);
    game.tap("node_start_super/btn_zuo");
    game.wait(2);
    EXPECT_TRUE(game.sees("averageBet"));
    game.playOut();
    EXPECT_FALSE(game.sees("averageBet"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
