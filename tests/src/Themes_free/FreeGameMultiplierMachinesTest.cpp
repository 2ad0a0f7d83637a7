/*
 * Checks two machines whose free games carry a growing multiplier, shown on a bar of five labels.
 * The count comes in with the entry reply through adjustTheme, and enterFreeSpin and
 * hideFreeSpinNode then switch the bar between its dimmed and its lit state. The same count picks
 * the badge that a wild wears in free spins. The remaining tests cover the reels: which symbols
 * may roll by, how free spins stack them, and when a reel is sped up.
 */
#include "src/Themes_free/PlainMachineRig.h"

#include "Themes_free/features/FreeGameMultiplier.h"
#include "engine/Sprite.h"
#include "engine/layout/Layout.h"

namespace casino {
namespace {

using namespace machines;

constexpr Machine kTwins[] = {ZadaVov, VozidAvevo};

class FreeGameMultiplierMachines : public PlainMachineRig {
protected:
    // A count of 3 is sent as {"theme_data": {"fs_count": 3}}. This has to come before labels() or
    // a tap on the bar, because the bar is made only for an entry with a count.
    void enterWithCount(int count) {
        Value reply = tools::json(fmt::format(R"({{"theme_data": {{"fs_count": {}}}}})", count));
        theme->adjustTheme(reply);
    }

    // Empty when the entry had no count.
    Ref<Node> bar() const { return theme->shakyNode->findChild(FreeGameMultiplier::kBar); }

    /// The labels of the bar as shown: "-" hidden, "d" dimmed, "L" lit, from x2 to x8.
    std::string labels() const {
        std::string shown;
        // The string follows the order of fsConfig, whose entries also name the sprites under
        // "bg". A visible label of any colour but white reads as dimmed.
        for (std::string_view name : FreeGameMultiplier::fsConfig) {
            const auto label = bar()->child<Sprite>(fmt::format("bg/{}", name));
            shown += !label->isVisible() ? '-' : label->color() == Color::white() ? 'L' : 'd';
        }
        return shown;
    }

    // A round is marked by freewin holding a value, even 0; an empty one means no free spins.
    // Setting it to 0 is therefore not the way to leave a round.
    void setFree(bool free) {
        if (free)
            ctl->freewin = 0;
        else
            ctl->freewin.reset();
    }
};

TEST_F(FreeGameMultiplierMachines, TheBarLightsTheCountsLabelOnlyInFreeSpins) {
    struct Case {
        int count;
        const char* outside;
        const char* inside;
    };
    // With a count of 3, three labels show dimmed outside free spins, and inside them only the
    // third is lit. Counts of 0 and 6 lie just off the five labels and show none at all.
    for (const Machine machine : kTwins)
        for (const auto& [count, outside, inside] : {Case{0, "-----", "-----"},
                                                     {1, "d----", "L----"},
                                                     {3, "ddd--", "ddL--"},
                                                     // The fifth game's x8 is spent once its free spins end.
                                                     {5, "-----", "ddddL"},
                                                     {6, "-----", "-----"}}) {
            SCOPED_TRACE(fmt::format("{} count {}", int(machine), count));
            open(machine);
            enterWithCount(count);
            EXPECT_EQ(labels(), outside);
            setFree(true);
            theme->enterFreeSpin();
            EXPECT_EQ(labels(), inside);
            setFree(false);
            theme->hideFreeSpinNode();
            // The end of the round must bring back exactly what the entry had shown, which for 5
            // is an empty bar.
            EXPECT_EQ(labels(), outside);
        }
}

// A count outside the bar's five, as a damaged answer may bring, points the tip at the first label.
TEST_F(FreeGameMultiplierMachines, TheTipOpensBesideTheFirstLabelForACountOffTheBar) {
    // Tries the nearest count on either side of 1 to 5 and one far below it.
    for (const int count : {-1000, 0, 6}) {
        SCOPED_TRACE(count);
        open(VozidAvevo);
        enterWithCount(count);
        game.tap(game.centerOf("fsBar/bg"));
        game.wait(0.1);
        EXPECT_TRUE(game.showsPicture("jackpot/tip.png"));
    }
}

TEST_F(FreeGameMultiplierMachines, WithoutACountInTheEntryThereIsNoBar) {
    for (const Machine machine : kTwins) {
        open(machine);
        Value reply = tools::json(R"({"theme_data": {}})");
        theme->adjustTheme(reply);
        EXPECT_FALSE(bar());
        // The scatters still take their three seconds.
        take("s / s / s");
        EXPECT_EQ(theme->animateItem("s", {1, 1}, true), 3);
    }
}

TEST_F(FreeGameMultiplierMachines, FillersKeepScattersAndWildsOffTheirReels) {
    struct Case {
        Symbol key;
        int reel;
        bool free;
        bool stays;
    };
    // A scatter may roll by on reel 3 outside free spins but not on reels 4 and 5, and in free
    // spins not on reel 1 either. A wild is kept off reels 1 and 5.
    for (const Machine machine : kTwins)
        for (const auto& [key, reel, free, stays] : {Case{"s", 3, false, true},
                                                     {"s", 4, false, false},
                                                     {"s", 5, false, false},
                                                     {"s", 1, true, false},
                                                     {"w", 1, false, false},
                                                     {"w", 5, false, false},
                                                     {"w", 3, true, true}}) {
            SCOPED_TRACE(fmt::format("{} {} reel {} free {}", int(machine), key.text(), reel, free));
            open(machine);
            setFree(free);
            // No index is given here, so the symbol is dressed as one that rolls by. The check
            // after it repeats the case for a cell of the result, where even a swapped symbol must
            // stay.
            EXPECT_EQ(dressed(key, {.col = reel, .free = free}).key == key, stays);
            // A result shows what the server sent.
            EXPECT_EQ(dressed(key, {.col = reel, .index = 1, .free = free}).key, key);
        }
}

TEST_F(FreeGameMultiplierMachines, FreeSpinsRollWholeStacksOfFourAndTheReelsLastSymbol) {
    for (const Machine machine : kTwins) {
        SCOPED_TRACE(int(machine));
        open(machine);
        enterWithCount(1);
        setFree(true);
        theme->enterFreeSpin();
        // Dressing a result cell has a side effect: its symbol becomes the reel's last one, which
        // getNormalKey then returns and which the strips below may use as filling.
        dressed(7, {.col = 2, .index = 1, .free = true});
        EXPECT_EQ(theme->getNormalKey(2), 7);
        // Looks at twenty strips, so that the rule doesn't rest on a single draw.
        for (int draw = 0; draw < 20; ++draw) {
            const SymbolList strip = theme->getFrames(2, 12);
            // Symbol lists count from 1, so the last symbol is at size() and both bounds include
            // it.
            for (int start = 1; start <= strip.size();) {
                const Symbol key = strip[start];
                int run = 0;
                while (start + run <= strip.size() && strip[start + run] == key)
                    ++run;
                // Two stacks of the same symbol may touch and make a run of 8, hence the remainder
                // and not a plain 4. The 7 is exempt as the reel's last symbol, which may come in
                // any number, and so are symbols that aren't numbers.
                if (key.isNumber() && key != 7) EXPECT_EQ(run % 4, 0) << key.text();
                start += run;
            }
        }
        setFree(false);
        theme->hideFreeSpinNode();
        // The stacks belong to the round and must not outlive it.
        EXPECT_TRUE(theme->stacked_pic.empty());
    }
}

TEST_F(FreeGameMultiplierMachines, OnlyTheThirdReelIsSpedUpAfterScattersOnTheFirstTwo) {
    for (const Machine machine : kTwins) {
        open(machine);
        // The two scatters have to stand on reels 1 and 2; one on reel 3 itself, with a gap or
        // without, speeds up nothing.
        for (const auto& [board, spedUp] : {std::pair("s / s", "3"), {"s / 1 / s", ""}, {"1 / s / s", ""}}) {
            SCOPED_TRACE(fmt::format("{} {}", int(machine), board));
            take(board);
            EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), spedUp);
        }
    }
}

TEST_F(FreeGameMultiplierMachines, AWildWearsTheCountsBadgeInFreeSpins) {
    struct Case {
        Machine machine;
        const char* board;
        CellPos wild;
        WinStage stage;
        /// The cells whose lower-left corners the badge's position averages; none for no badge.
        std::vector<CellPos> under;
    };
    // On ZadaVov a wild cell has a badge to itself, and none in the line steps. On VozidAvevo the
    // wilds of a reel form one bar with a single badge: for rows 2 to 4 it is centred on row 3,
    // while a bar of which only row 4 shows has it there.
    for (const auto& [machine, board, wild, stage, under] : {
             Case{ZadaVov, "1 w w w", {2, 3}, WinStage::Forever, {{2, 3}}},
             {ZadaVov, "1 w w w", {2, 3}, WinStage::Skip, {}},
             // The middle of a whole bar.
             {VozidAvevo, "1 w w w", {2, 3}, WinStage::Skip, {{2, 2}, {2, 3}, {2, 4}}},
             // A bar whose bottom part is on the top row.
             {VozidAvevo, "1 2 3 w", {2, 4}, WinStage::Plain, {{2, 4}}},
         }) {
        SCOPED_TRACE(fmt::format("{} {}", int(machine), board));
        open(machine);
        // The count of 5 leads to the x8 badge expected further down.
        enterWithCount(5);
        setFree(true);
        theme->enterFreeSpin();
        take(fmt::format("1 / {}", board), R"({"win_lines": []})");
        ctl->specials.w.add(wild);
        const int before = theme->animateNode().childCount();
        theme->runWildAction(wild, {.stage = stage});
        // The badge is recognised as the child that is a Layout.
        Ref<Layout> badge;
        for (const auto& child : theme->animateNode().children())
            if (auto layout = Ref<Node>(child).as<Layout>()) badge = layout;
        if (under.empty()) {
            EXPECT_FALSE(badge);
            continue;
        }
        ASSERT_TRUE(badge);
        // Averages the corners. The two-number getCellPos takes the row first, the other way round
        // from CellPos, and the half taken off each moves from the cell's centre to its lower-left
        // corner.
        Vec2 sum;
        for (CellPos pos : under)
            sum = sum + theme->getCellPos(pos.row - 0.5, pos.col - 0.5);
        EXPECT_EQ(badge->position(), sum * (1.0 / under.size()));
        EXPECT_EQ(badge->descendant<Sprite>("multiple")->describe().picture, theme->getPic("multiple/x8.png"));
        EXPECT_GT(theme->animateNode().childCount(), before);
    }
}

}
}
