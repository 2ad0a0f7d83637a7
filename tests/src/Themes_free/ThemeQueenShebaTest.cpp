/*
 * Checks how machine 10086 joins its three middle reels in free spins: which part of a block each
 * row shows, which parts are fed in as the reels stop, how a block's win is drawn, and how the
 * reels are timed. The tests put the theme into free spins, hand it a result with one block key
 * per row, and read back the cells, effects and delays. The last test covers random cells, which
 * need no free spins.
 */
#include "Model/Theme/ReelCell.h"
#include "ThemeControls/ThemeControl.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kQueenSheba = 10086;

/// Blocks of one symbol over the three middle reels in free spins, drawn by the middle one.
class QueenShebaBlocks : public PlainMachineRig {
protected:
    QueenShebaBlocks() { open(kQueenSheba); }

    void freeSpin(const std::string& words, std::string_view rows) {
        // Holding a value, even 0, is what marks free spins, so it is set before the spin starts
        // and the result is read. In `rows`, -1 leaves a row without a block.
        ctl->freewin = 0;
        theme->onSpinStart();
        take(words, fmt::format(R"({{"win_lines": [], "row_rect_list": {}}})", rows));
    }

    /// What the middle reel shows on a row: the block's key and the height at which its picture hangs.
    std::pair<std::string, double> middle(int row) const {
        const Ref<ReelCell> cell = theme->retCell({3, row});
        return {cell->key.text(), cell->anthor};
    }

    /// The first keys that the middle reel is fed once the reels decide to stop, plain ones as ".".
    std::vector<std::string> fed(std::size_t count) {
        // Each call for a key moves the feed on by one, so the order of the list is the order in
        // which the cells roll in.
        theme->checkColEnterStop(reelOf("7 7 7"), 2);
        std::vector<std::string> keys;
        while (keys.size() < count) {
            const Symbol key = theme->getAppointedKey(3);
            keys.push_back(key.isNumber() ? "." : key.text());
        }
        return keys;
    }
};

TEST_F(QueenShebaBlocks, EachShapeOfTheRowsShowsItsPartsAndFeedsTheHiddenOnes) {
    // The centres of the lower, middle and upper third of a picture three rows tall. Rows count
    // from the bottom, so a whole block hangs at 1/6 on row 1 and at 5/6 on row 3.
    constexpr double kLow = 1.0 / 6, kMid = 0.5, kHigh = 5.0 / 6;
    struct Case {
        std::string rows;
        std::vector<std::pair<std::string, double>> shown;
        std::vector<std::string> fed;
    };
    // Parts are numbered from the bottom too. With [2, -1, -1] only the top third shows, on row 1,
    // so parts 1 and 2 are fed after two plain keys. With [1, 1, 3] the lower block lacks its part
    // 1 and the upper one its parts 2 and 3, fed in that order.
    for (const Case& test :
         {Case{"[2, 2, 2]", {{"2_r", kLow}, {"2_r", kMid}, {"2_r", kHigh}}, {".", "."}},
          Case{"[2, -1, -1]", {{"2_r", kHigh}, {"7", kMid}, {"7", kMid}}, {".", ".", "2_r_1", "2_r_2"}},
          Case{"[-1, -1, \"w\"]", {{"7", kMid}, {"7", kMid}, {"w_r", kLow}}, {".", ".", "w_r_2", "w_r_3"}},
          Case{"[-1, 4, 4]", {{"7", kMid}, {"4_r", kLow}, {"4_r", kMid}}, {".", ".", "4_r_3"}},
          Case{"[1, 1, 3]", {{"1_r", kMid}, {"1_r", kHigh}, {"3_r", kLow}}, {".", ".", "1_r_1", "3_r_2", "3_r_3"}}}) {
        SCOPED_TRACE(test.rows);
        freeSpin("7 / 7 / 7 7 7 / 7 / 7", test.rows);
        for (int row : range(1, 3)) {
            EXPECT_EQ(middle(row).first, test.shown[row - 1].first) << row;
            EXPECT_NEAR(middle(row).second, test.shown[row - 1].second, 1e-9) << row;
        }
        EXPECT_EQ(fed(test.fed.size()), test.fed);
    }
}

TEST_F(QueenShebaBlocks, AWinOnABlockPlaysOneEffectAtItsCentreInPlaceOfTheCells) {
    // The centre is that of the whole block, seen or not: a full one centres on row 2, while one
    // showing only its top on row 1 centres on row 0, below the visible rows.
    for (const auto& [rows, effect, centre] :
         {std::tuple("[0, 0, 0]", "action_4x4/", 2), {"[\"w\", -1, -1]", "wild_rect/", 0}}) {
        SCOPED_TRACE(rows);
        freeSpin("7 / 7 / 7 / 7 / 7", rows);
        // Drops the effects of the case before, or the count of one picture below would include
        // them.
        theme->clearAnimate();
        const WinShow opening{.stage = WinStage::Forever};
        // Three winning cells of the same block are asked for in turn; none gets an action of its
        // own, and together they leave a single effect.
        for (CellPos pos : {CellPos{2, 1}, CellPos{3, 1}, CellPos{4, 1}})
            EXPECT_FALSE(theme->getItemAnimate(0, pos, opening).action);
        const auto pictures = effectPictures();
        ASSERT_EQ(pictures.size(), 1U);
        EXPECT_TRUE(pictures[0].starts_with(effect));
        const auto effectNode = theme->animateNode().children().front();
        EXPECT_EQ(effectNode->position(), theme->getCellPos({3, centre}));
        EXPECT_FALSE(theme->checkIsPlayNotify({3, 1}));
    }
    // Outside a block a winner blinks as a plain symbol, whatever its key; in free spins the line steps show nothing.
    EXPECT_TRUE(theme->getItemAnimate("s", {1, 1}, {.stage = WinStage::Forever}).action);
    // Still in free spins here, as the last case left the count set.
    EXPECT_FALSE(theme->getItemAnimate(5, {1, 1}, {.stage = WinStage::Skip}).action);
}

TEST_F(QueenShebaBlocks, InFreeSpinsTheMiddleReelsStartAndStopTogether) {
    const auto delays = [this] {
        std::vector<std::optional<double>> found;
        for (int reel : range(1, 5))
            found.push_back(theme->getSpinDelay(reel));
        return found;
    };
    const auto stops = [this] {
        std::vector<std::optional<double>> found;
        for (int reel : range(1, 5))
            found.push_back(theme->getReelStopDelay(reel, false, false));
        return found;
    };
    // Outside free spins the theme gives no delay at all, which differs from the 0 that the middle
    // reels get later.
    EXPECT_EQ(delays(), std::vector<std::optional<double>>(5));
    EXPECT_EQ(stops(), std::vector<std::optional<double>>(5));
    take("7 / 7 / 7");
    EXPECT_EQ(theme->stopOrder, (List<int>{1, 2, 3, 4, 5}));

    // No row holds a block, yet the timing changes: free spins alone decide it.
    freeSpin("7 / 7 / 7", "[-1, -1, -1]");
    EXPECT_EQ(delays(), (std::vector<std::optional<double>>{0.2, 0, 0, 0, 0.4}));
    EXPECT_EQ(stops(), (std::vector<std::optional<double>>{1.5, 0, 0, 0, 0.3}));
    // The middle reels come first in the order, then reel 1 with its 1.5 and reel 5 with its 0.3.
    EXPECT_EQ(theme->stopOrder, (List<int>{2, 3, 4, 1, 5}));
}

TEST_F(QueenShebaBlocks, ARunOfRandomCellsShowsOneSymbol) {
    const Symbol first = dressed("c", {.col = 2}).key;
    EXPECT_TRUE(first.isNumber() || first == "w");
    for (int cell = 0; cell < 5; ++cell)
        EXPECT_EQ(dressed("c", {.col = 2}).key, first);
    // Another key on the same reel ends the run, so the next random cell draws afresh.
    dressed(7, {.col = 2});
    std::set<std::string> drawn;
    for (int run = 0; run < 40; ++run) {
        drawn.insert(dressed("c", {.col = 2}).key.text());
        dressed(7, {.col = 2});
    }
    EXPECT_GT(drawn.size(), 3U);
}

}
}
