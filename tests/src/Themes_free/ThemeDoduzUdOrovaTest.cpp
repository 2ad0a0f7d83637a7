#include "Themes_free/features/CashFace.h"
#include "engine/Label.h"
#include "engine/layout/Clip.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kDoduzUdOrova = 40025;

class WildMultipleRules : public PlainMachineRig {
protected:
    void openAtLineBet(double lineBet) {
        open(kDoduzUdOrova);
        ctl->unlockBets = {Bet::of(lineBet)};
        ctl->bet = 1;
    }

    /// The value that a cell shows, or "" while its label is hidden.
    std::string valueAt(CellPos pos) const {
        const CashFace& face = CashCell::faceOf(*theme->retCell(pos));
        return face.isVisible() ? face.label->text() : "";
    }

    /// Of the wild animations that the effect layer holds: how many, and how many of the valued kind.
    std::pair<int, int> wildClips() const {
        std::pair<int, int> counts;
        for (const auto& node : theme->animateNode().children())
            for (const auto& child : node->children())
                if (const auto clip = Ref<Node>(child).as<Clip>()) {
                    ++counts.first;
                    if (clip->file().find("wild2/wild2") != std::string::npos) ++counts.second;
                }
        return counts;
    }
};

TEST_F(WildMultipleRules, AValuedWildShowsTheLineBetTimesItsMultiple) {
    const struct {
        double lineBet;
        int multiple;
        const char* shown;
    } cases[] = {{1000, 50, "$50K"}, {10, 50, "$500"}, {10, 250, "$2.5K"}, {4.9, 50, "$245"}};
    for (const auto& [lineBet, multiple, shown] : cases) {
        openAtLineBet(lineBet);
        take("w w w w / 1 2 3 4", fmt::format(R"({{"win_lines": [], "wild_multiples": [[0, {}, 0, 0]]}})", multiple));
        EXPECT_EQ(theme->retCell({1, 2})->key, "w2") << lineBet;
        EXPECT_EQ(valueAt({1, 2}), shown) << lineBet;
        // A wild without a multiple stays plain, and so does a plain symbol.
        EXPECT_EQ(theme->retCell({1, 1})->key, "w");
        EXPECT_EQ(valueAt({1, 1}), "");
        EXPECT_EQ(valueAt({2, 1}), "");
    }
}

TEST_F(WildMultipleRules, AWildSentAsTheValuedKindShowsARandomValue) {
    openAtLineBet(10);
    take("w2 1 2 3");
    const std::string shown = valueAt({1, 1});
    EXPECT_TRUE(shown == "$500" || shown == "$1K" || shown == "$1.5K" || shown == "$2K" || shown == "$2.5K") << shown;
}

// Only the valued wilds that won nothing start their loop after the celebrations; the others start it as their win
// is shown.
TEST_F(WildMultipleRules, TheAfterWinStepAnimatesTheValuedWildsOffTheWins) {
    openAtLineBet(10);
    take("w w 1 1 / w 2 2 2 / 3 3 3 3 / 4 4 4 w",
         R"({"win_lines": [], "wild_multiples": [[50, 100, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 150]],
             "win_pos_list": [[1, 1], [2, 1]]})");
    EXPECT_EQ(runStep("theme_deal_delay_after_win"), 0);
    EXPECT_EQ(wildClips(), std::pair(2, 2));

    take("w 1 1 1", R"({"win_lines": []})");
    EXPECT_EQ(runStep("theme_deal_delay_after_win"), 0);
    EXPECT_EQ(wildClips(), std::pair(0, 0));
}

// Eight pictures are loaded ahead, two of them with a blank in their names, and the machine's art has each.
TEST_F(WildMultipleRules, ItLoadsItsPicturesAhead) {
    open(kDoduzUdOrova);
    const std::vector<std::string> expected = {"scatter/scatter.png",      "wild/wild.png",
                                               "wild2/wild2.png",          "tishi/tishi.png",
                                               "fs/biaoti/biaoti.png",     "fs/freespin/free spin.png",
                                               "fs/xingxing/xingxing.png", "fs/youwin/you win.png"};
    EXPECT_EQ(theme->specialPicFileList, expected);
    for (const std::string& name : expected)
        EXPECT_TRUE(Picture::exists(theme->getPic(name))) << name;
}

}
}
