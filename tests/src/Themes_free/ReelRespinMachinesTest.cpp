// The rules of the machines on which the server respins reels and multiplies the wilds of the middle reel.

#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using namespace machines;

constexpr Machine kFamily[] = {Romantic, Ladybug, MayanTreasure, NewMascots, Aztec, Egypt};

class ReelRespinRules : public PlainMachineRig {
protected:
    /// The pictures anywhere on the machine whose names end so, visible or not.
    static int picturesEndingIn(const Node& node, std::string_view ending) {
        int found = node.describe().picture.ends_with(ending) ? 1 : 0;
        for (const auto& child : node.children())
            found += picturesEndingIn(*child, ending);
        return found;
    }

    SymbolList itemColumn(int reel) const { return toSymbols(ctl->rets["item_list"][reel]); }
};

// A scatter that a respin takes away is no longer celebrated, and one that it brings is, at its lowest row.
TEST_F(ReelRespinRules, ARespinLandsTheServersColumnsAndTheScanFollowsThem) {
    for (Machine machine : kFamily) {
        SCOPED_TRACE(machine);
        open(machine);
        take("s 5 5 5 / 6 6 6 6 / 7 7 7 7 / 8 8 8 8 / 9 9 9 9", R"({"win_lines": [{"line": 1, "count": 5}]})");
        ctl->rets.set("theme_egypt_respin", tools::json(R"({"1": [5, 6, 7, 8], "3": [4, "s", "w", "s"]})"));

        EXPECT_NEAR(runStep("theme_egypt_respin"), 4, 0.05);
        EXPECT_FALSE(ctl->rets.has("theme_egypt_respin"));
        EXPECT_EQ(itemColumn(1), reelOf("5 6 7 8"));
        EXPECT_EQ(itemColumn(3), reelOf("4 s w s"));
        EXPECT_EQ(shown(3, 1, 4), reelOf("4 s w s"));
        EXPECT_FALSE(ctl->specials.s.has(1));
        EXPECT_EQ(ctl->specials.s.rows(3), Rows{2});
        EXPECT_TRUE(ctl->specials.w.has({3, 3}));
        EXPECT_FALSE(theme->spinLayer->spins[3]->running);
    }
}

TEST_F(ReelRespinRules, AnEmptyRespinStillShowsTheTipAndWaits) {
    open(Romantic);
    take("1");
    ctl->rets.set("theme_egypt_respin", Value::map());
    EXPECT_NEAR(runStep("theme_egypt_respin"), 4, 0.05);
    EXPECT_FALSE(theme->animateNode().children().empty());
}

TEST_F(ReelRespinRules, EachMachineShowsTheMultiplierOnTheNamedCellWhateverItHolds) {
    struct Case {
        Machine machine;
        double wait;
        /// What shows the multiplier on the cell as the step starts; empty where nothing is drawn then.
        const char* picture;
    };
    for (const auto& [machine, wait, picture] : {Case{Romantic, 0, "multiple/x3.png"},
                                                 {Ladybug, 0, "multiple/x3.png"},
                                                 {MayanTreasure, 110.0 / 60, "wild/01x3.png"},
                                                 {NewMascots, 110.0 / 60, "wild_multiple/01x3.png"},
                                                 {Aztec, 0, "free/3x.png"},
                                                 {Egypt, 0, ""}}) {
        SCOPED_TRACE(machine);
        open(machine);
        take("1 / 1 / 4 4 4 4");
        bool handedOn = false;
        theme->defineStep("self_jackpot_item", [&handedOn](Value&) { handedOn = true; });
        ctl->rets.set("self_jackpot_item", true);
        ctl->rets.set("theme_egypt_wild_multiple", tools::json(R"({"2": 3})"));
        theme->findStep("theme_egypt_wild_multiple")(ctl->rets);
        game.step();

        const std::string shown = *picture ? picture : "x3.png";
        EXPECT_EQ(picturesEndingIn(*theme->retCell({3, 2}), shown), *picture ? 1 : 0);
        EXPECT_EQ(picturesEndingIn(*theme->retCell({3, 1}), shown), 0);
        EXPECT_NEAR(secondsUntil([&handedOn] { return handedOn; }), wait, 0.05);
    }
}

TEST_F(ReelRespinRules, EgyptShowsTheMultiplierInTheWinLayoutOfThatWildOnly) {
    open(Egypt);
    take("1 / 1 / w w 4 4");
    ctl->rets.set("theme_egypt_wild_multiple", tools::json(R"({"2": 3})"));
    runStep("theme_egypt_wild_multiple");
    for (const int row : {1, 2})
        theme->runWildAction({3, row}, {});
    int shownFigures = 0, hiddenFigures = 0;
    for (const auto& layout : theme->animateNode().children())
        if (const auto figure = Ref<Node>(layout)->descendant<Sprite>("01x2"))
            (figure->isVisible() ? shownFigures : hiddenFigures)++;
    EXPECT_EQ(shownFigures, 1);
    EXPECT_EQ(hiddenFigures, 1);
}

TEST_F(ReelRespinRules, TheTwinsDifferInDrawingOrderFirstWildsAndTheWildsPicture) {
    struct Case {
        Machine machine;
        /// The order of "s", "0", "7" and "w" in the cell that a stop fills last.
        std::array<int, 4> lastCell;
        /// The reels on which the first board may show a wild.
        const char* firstWilds;
        bool hidesWild;
    };
    for (const auto& [machine, lastCell, firstWilds, hidesWild] : {Case{Romantic, {24, 14, 4, 14}, "135", true},
                                                                   {Ladybug, {24, 4, 4, 14}, "135", false},
                                                                   {MayanTreasure, {32, 12, 12, 12}, "135", false},
                                                                   {NewMascots, {24, 4, 4, 4}, "135", false},
                                                                   {Aztec, {32, 12, 0, 22}, "12345", false}}) {
        SCOPED_TRACE(machine);
        open(machine);
        std::array<int, 4> orders{};
        for (int index = 0; Symbol key : {Symbol("s"), Symbol(0), Symbol(7), Symbol("w")})
            orders[index++] = dressed(key, {.col = 1, .index = CellSlot::kSecondAbove}).zOrder();
        EXPECT_EQ(orders, lastCell);
        EXPECT_EQ(
            reelsWhere([&](int reel) { return dressed("w", {.col = reel, .index = 1, .initial = true}).key == "w"; }),
            firstWilds);

        take("w 1 1 1");
        theme->runWildAction({1, 1}, {});
        EXPECT_EQ(theme->retCell({1, 1})->sprite->isVisible(), !hidesWild);
    }
}

// A big symbol that a stop leaves just below the window stays drawn there until its reel starts again.
TEST_F(ReelRespinRules, ABigSymbolBelowTheWindowKeepsItsCopyWhereTheMachineDrawsIt) {
    struct Case {
        Machine machine;
        bool inStrip;
        /// The orders of copies of "s" and "0"; 0 where the symbol leaves none.
        std::array<int, 2> orders;
    };
    for (const auto& [machine, inStrip, orders] :
         {Case{Romantic, true, {30, 20}}, {Ladybug, false, {0, 0}}, {MayanTreasure, false, {2, 2}}}) {
        SCOPED_TRACE(machine);
        open(machine);
        for (int index = 0; Symbol key : {Symbol("s"), Symbol(0)}) {
            const int expected = orders[index++];
            ReelCell& cell = dressed(key, {.col = 2, .index = 1});
            const Node& host = inStrip ? *cell.parent() : static_cast<const Node&>(*theme->spinLayer);
            const std::vector<Ref<Node>> before = host.children();
            dressed(7, {.col = 2, .index = CellSlot::kSecondAbove});
            std::vector<Ref<Node>> added;
            for (const Ref<Node>& child : host.children())
                if (std::ranges::find(before, child) == before.end()) added.push_back(child);
            if (!expected) {
                EXPECT_TRUE(added.empty());
                continue;
            }
            ASSERT_EQ(added.size(), 1u);
            const Node& copy = *added.front();
            EXPECT_EQ(copy.zOrder(), expected);
            if (inStrip) EXPECT_NEAR(copy.y(), cell.y() - 6 * theme->getColHeight(), 0.01);
            theme->onReelStart(2);
            EXPECT_EQ(host.childCount(), std::ssize(before));
        }
    }
}

}
}

namespace casino {
namespace {

using namespace machines;

// A reel whose result holds a wild or a scatter rolls one plain symbol more before it lands, and lands between plain
// symbols that are not drawn over others (2 to 9). A plain result lands as it comes, and so does a respun reel.
TEST_F(ReelRespinRules, AztecLandsAWildOrAScatterBetweenPlainSymbols) {
    open(Aztec);
    struct Case {
        const char* result;
        bool respun;
        /// What enters the reel from the bottom up: "." is any symbol, "n" one from 2 to 9.
        const char* entered;
    };
    for (const auto& [result, respun, entered] : {Case{"5 w 6 7", false, ". n 5 w 6 7 n"},
                                                  {"s 5 6 7", false, ". n s 5 6 7 n"},
                                                  {"5 6 7 8", false, ". 5 6 7 8 0"},
                                                  {"5 w 6 7", true, ". 5 w 6 7 0"}}) {
        SCOPED_TRACE(result);
        if (respun) land(2, reelOf("5 6 7 8"));
        ctl->caches[2] = reelOf("0 0 0 0");
        const SymbolList seen = land(2, reelOf(result), respun);
        const SymbolList wanted = reelOf(entered);
        ASSERT_GE(seen.size(), wanted.size());
        for (int index : wanted.indices()) {
            if (wanted[index] == "n")
                EXPECT_TRUE(seen[index].isNumber() && seen[index].number() >= 2) << index;
            else if (wanted[index] != ".")
                EXPECT_EQ(seen[index], wanted[index]) << index;
        }
    }
}

}
}
