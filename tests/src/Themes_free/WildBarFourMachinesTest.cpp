/*
 * Tests two twin machines whose wilds form vertical bars on four-row reels. Bar measuring is
 * checked without a machine; the other tests open a twin, feed it a board through take and then
 * look at the renamed symbols, the reel states or the nodes put on the spin layer. Boards are
 * written reel by reel, parted by slashes, with each reel's symbols from top to bottom. Reels and
 * rows count from 1.
 */
#include "Themes_free/WildBarFour/WildBarFamily.h"
#include "engine/layout/Clip.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using wild_bar_four::WildBarFamily;

constexpr int kVovizErAdi = 40019, kVizovAzAdedod = 40027;

// The distance is 75 for each cell that the bar lacks of a full reel, negative when the bar
// touches the bottom. One wild at the bottom lacks three cells, giving -225; three at the top lack
// one, giving 75. A full reel counts as cutAtTop with distance 0. In all these cases lastRow is
// the row of the bar's uppermost wild.
TEST(WildBarFour, ABarIsMeasuredFromTheEdgeOfTheWindowThatItTouches) {
    const struct {
        const char* reel;
        int count;
        bool cutAtTop;
        int lastRow;
        double distance;
    } cases[] = {{"w w w w", 4, true, 1, 0},
                 {"1 2 3 w", 1, true, 4, -225},
                 {"1 2 w w", 2, true, 3, -150},
                 {"w 1 2 3", 1, false, 1, 225},
                 {"w w w 1", 3, false, 1, 75}};
    for (const auto& c : cases) {
        const auto bar = WildBarFamily::measureBar(symbolBoard(c.reel).front(), {"w"});
        ASSERT_TRUE(bar) << c.reel;
        EXPECT_EQ(bar->count, c.count) << c.reel;
        EXPECT_EQ(bar->cutAtTop, c.cutAtTop) << c.reel;
        EXPECT_EQ(bar->lastRow, c.lastRow) << c.reel;
        EXPECT_DOUBLE_EQ(bar->distance, c.distance) << c.reel;
    }
    // A reel without a wild has no bar, and the result is empty.
    EXPECT_FALSE(WildBarFamily::measureBar(symbolBoard("1 2 3 4").front(), {"w"}));
}

class WildBarFourRules : public PlainMachineRig {
protected:
    // Reads the symbol from the result held by the controller, so it shows the names after the
    // machine has rewritten them, not the plain "w" of the board.
    Symbol sentKey(CellPos pos) const { return Symbol::fromValue(ctl->rets["item_list"][pos.col][pos.row]); }
};

// The first twin names each reel's wild after it; the second has one kind on every reel.
TEST_F(WildBarFourRules, TheWildsAreRenamedAndRollOnlyWhereTheirKindMay) {
    open(kVovizErAdi);
    take("1 2 3 4 / w w 1 1 / 1 1 w w / w w w w");
    EXPECT_EQ(sentKey({2, 1}), "w2");
    EXPECT_EQ(sentKey({3, 4}), "w3");
    EXPECT_EQ(sentKey({4, 2}), "w4");
    EXPECT_EQ(dressed("w2", {.col = 2, .index = 0}).key, "w2");
    // A wild that may not roll on a reel is swapped for a numbered symbol: w3 belongs to reel 3
    // and is turned away from reel 2.
    EXPECT_TRUE(dressed("w3", {.col = 2, .index = 0}).key.isNumber());
    EXPECT_TRUE(dressed("w2", {.col = 1, .index = 0}).key.isNumber());

    open(kVizovAzAdedod);
    take("1 2 3 4 / w w 1 1 / 1 1 w w");
    EXPECT_EQ(sentKey({2, 1}), "wl");
    EXPECT_EQ(sentKey({3, 4}), "wl");
    EXPECT_EQ(dressed("wl", {.col = 3, .index = 0}).key, "wl");
    // The shared name does not open every reel to it: wl rolls on reel 3 but is replaced on reels
    // 1 and 5.
    EXPECT_TRUE(dressed("wl", {.col = 1, .index = 0}).key.isNumber());
    EXPECT_TRUE(dressed("wl", {.col = 5, .index = 0}).key.isNumber());
}

// At the trigger each scatter lights the bars beside it, every bar once, up to a reel that breaks the run.
TEST_F(WildBarFourRules, TheTriggerLightsTheBarsJoinedToEachScatter) {
    // Finds the lit bars by the file names of the clips two levels below the spin layer, taking
    // the one character after "wild/w" as the reel. The result is sorted because the nodes may
    // come in another order than the reels, and a bar lit twice would show its digit twice.
    const auto litBars = [&] {
        std::string reels;
        for (const auto& node : theme->spinLayer->children())
            for (const auto& child : node->children())
                if (const auto clip = Ref<Node>(child).as<Clip>())
                    if (const std::string& file = clip->file(); file.find("wild/w") != std::string::npos)
                        reels += file.substr(file.find("wild/w") + 6, 1);
        std::ranges::sort(reels);
        return reels;
    };
    open(kVovizErAdi);
    take("s 1 1 1 / w w 1 1 / 1 1 w w / s 2 2 2 / 3 3 3 3");
    for (const int reel : {1, 4})
        EXPECT_EQ(theme->animateItem("s", {reel, 1}, true), 2.9) << reel;
    // The scatters on reels 1 and 4 both reach the bars on reels 2 and 3, yet the answer is "23"
    // and not "2233".
    EXPECT_EQ(litBars(), "23");
    // A scatter on the last reel with nothing beside it plays nothing.
    take("s 1 1 1 / 2 2 2 2 / 3 3 3 3 / 4 4 4 4 / s 1 1 1");
    EXPECT_EQ(theme->animateItem("s", {5, 1}, true), std::nullopt);
}

TEST_F(WildBarFourRules, TheSecondTwinsChainRunsFromAScatterOnTheFirstReelThroughScattersAndWilds) {
    // Lists the reels that have entries in the stop state, in the order in which that state is
    // walked.
    const auto chain = [&] {
        std::string reels;
        for (const auto& [reel, entries] : theme->getStopNotifyState())
            if (!entries.empty()) reels += std::to_string(reel);
        return reels;
    };
    open(kVizovAzAdedod);
    take("s 1 1 1 / w w 1 1 / 1 1 w w / s 2 2 2 / 3 3 3 3");
    EXPECT_EQ(chain(), "1234");
    take("s 1 1 1 / 2 2 2 2 / s 1 1 1");
    // Reel 2 has neither a scatter nor a wild, so the chain ends at reel 1 and the scatter on reel
    // 3 is not joined.
    EXPECT_EQ(chain(), "1");
    take("1 1 1 1 / w w 1 1 / s 1 1 1");
    EXPECT_EQ(chain(), "");
}

// The first twin writes a round's total in full up to a hundred billion, the second up to a billion.
TEST_F(WildBarFourRules, TheCollectDialogShortensTheTotalPastEachTwinsLimit) {
    const struct {
        int machine;
        // The limit itself is still written in full; a single coin more switches to the short
        // form, which then drops that coin from the text.
        Coins coins;
        const char* shown;
    } cases[] = {{kVovizErAdi, 100'000'000'000, "$100,000,000,000"},
                 {kVovizErAdi, 100'000'000'001, "$100B"},
                 {kVizovAzAdedod, 1'000'000'000, "$1,000,000,000"},
                 {kVizovAzAdedod, 1'000'000'001, "$1B"}};
    for (const auto& [machine, coins, shown] : cases) {
        open(machine);
        theme->getFreeSpinCollectDialog({.kind = FreeSpinKind::Collect, .coins = coins, .sum_count = 8});
        game.wait(0.1);
        EXPECT_EQ(game.text("label_coins"), shown) << machine << " " << coins;
    }
}

// A bar with three cells on win lines: the first twin adds a copy of its loop for each, with one frame and badge; the
// second animates it once.
TEST_F(WildBarFourRules, EachTwinAnimatesAWinningBarItsOwnWay) {
    const auto pictures = [&](std::string_view part) {
        int count = 0;
        for (const auto& node : theme->spinLayer->children())
            for (const auto& child : node->children()) {
                const Ref<Node> found = child;
                // Stays empty for a node that is neither a clip nor a sprite, so such a node
                // matches no part.
                std::string file;
                if (const auto clip = found.as<Clip>()) file = clip->file();
                if (const auto sprite = found.as<Sprite>()) file = sprite->picture().name();
                if (file.find(part) != std::string::npos) ++count;
            }
        return count;
    };
    const struct {
        int machine;
        const char *bar, *frame, *badge;
        int bars, frames;
    } cases[] = {{kVovizErAdi, "wild/w2/spine", "icon_frame/w2_3.png", "icon_frame/w2_0.png", 3, 1},
                 {kVizovAzAdedod, "wild/wild", "", "/wild.png", 1, 0}};
    for (const auto& c : cases) {
        open(c.machine);
        take("1 2 3 4 / w w w 1");
        for (int row : {1, 2, 3})
            theme->getItemAnimate(sentKey({2, row}), {2, row}, {.stage = WinStage::Forever});
        EXPECT_EQ(pictures(c.bar), c.bars) << c.machine;
        // An empty frame name means there is nothing to count. It has to be skipped, since an
        // empty string is found in every file name and would count all the nodes.
        if (*c.frame) EXPECT_EQ(pictures(c.frame), c.frames) << c.machine;
        EXPECT_EQ(pictures(c.badge), 1) << c.machine;
    }
}

}
}
