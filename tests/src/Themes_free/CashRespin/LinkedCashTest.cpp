#include "CashRespinRig.h"

namespace casino {
namespace {

constexpr int kPearlPower = 40043;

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
         {Twin{kCamel, 75, "j_bg.png", "thunder/line"}, Twin{kPearlPower, 105, "symbolBG.png", "thunder/shu"}}) {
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

}
}
