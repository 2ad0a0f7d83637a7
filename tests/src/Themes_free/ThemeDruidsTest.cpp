/*
 * Times the show step of machines 75 and 10098, which share a board of scatter values beside the
 * reels. A test opens a machine, may enter free spins, hands in a result with take, and then
 * starts "theme_deal_show" itself. The helpers put a recorder in place of the following step, so
 * the seconds they return tell when the machine hands on. Scene conditions are polled during the
 * same wait, which is why the moments are compared with a tolerance of a few hundredths. The board
 * keeps its values from one spin to the next, and tests that enter twice hide it in between.
 */
#include "src/Themes_free/PlainMachineRig.h"

#include "Themes_free/features/ScatterValueBoard.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/Layout.h"

namespace casino {
namespace {

constexpr int kDruids = 75;

class ThemeDruidsRules : public PlainMachineRig {
protected:
    void SetUp() override {
        PlainMachineRig::SetUp();
        open(kDruids);
    }

    Ref<Node> board() const { return theme->findChild(ScatterValueBoard::kBoard); }
    Ref<Label> value(int slot) const { return board()->child<Label>(fmt::format("bg/node_{}/value", slot)); }
    Ref<Label> adjust() const { return board()->child<Label>("bg/adjust"); }

    /// The slots as shown: "-" empty, "g" a grey value, "W" a value in full colour.
    std::string slots() const {
        // Slot 1 comes first, and a hidden label gives "-" whatever its colour. "g-gW-" thus
        // reads: slots 1 and 3 grey, slot 4 lit, slots 2 and 5 empty.
        std::string shown;
        for (int slot : range(1, ScatterValueBoard::boardCnt))
            shown += !value(slot)->isVisible() ? '-' : value(slot)->color() == Color::white() ? 'W' : 'g';
        return shown;
    }

    // The reply passes through adjustTheme before the free spins are entered, so that the slots it
    // restores belong to this entry. A freewin of 0 is a set value, different from the empty one
    // that reset leaves.
    void enterFreeSpins(std::string_view reply = R"({})") {
        Value entry = tools::json(reply);
        theme->adjustTheme(entry);
        ctl->freewin = 0;
        theme->enterFreeSpin();
    }

    /// Starts the machine's step, and calls `watch` with the seconds since until it hands on.
    double runShow(const std::function<void(double)>& watch) {
        bool handedOn = false;
        // The hand-on shows only through the next step, so that step is redefined to raise a flag,
        // and its key is put into rets for the machine to go on to.
        theme->defineStep("self_jackpot_item", [&handedOn](Value&) { handedOn = true; });
        ctl->rets.set("self_jackpot_item", true);
        const double start = game.elapsed();
        theme->findStep("theme_deal_show")(ctl->rets);
        game.waitUntil([&] {
            // The watcher runs before the flag is read, so it also sees the scene at the check
            // that ends the wait.
            watch(game.elapsed() - start);
            return handedOn;
        });
        return game.elapsed() - start;
    }
};

TEST_F(ThemeDruidsRules, AScatterValueFliesIntoTheNextSlotOnTheBoardsClock) {
    enterFreeSpins();
    EXPECT_TRUE(board()->isVisible());
    take("1 / 2 / s 3", R"({"win_lines": [], "free_spin_scatter": 6})");
    ASSERT_TRUE(ctl->rets.has("theme_deal_show"));
    double lit = 0, popped = 0;
    const double handOn = runShow([&](double now) {
        // Zero stands for "not seen yet", so the first moment is kept and later checks leave it
        // alone.
        if (!lit && slots() == "W----") lit = now;
        if (!popped && adjust()->isVisible()) popped = now;
    });
    EXPECT_NEAR(lit, 3.55, 0.04);
    EXPECT_NEAR(popped, 4.55, 0.04);
    EXPECT_NEAR(handOn, 5.3, 0.04);
    EXPECT_EQ(value(1)->text(), "6");
    // The step uses up its field, so running it again would find no value to fly.
    EXPECT_FALSE(ctl->rets.has("free_spin_scatter"));

    // The free-spin step does not animate the scatters again, and the board dims.
    EXPECT_EQ(theme->animateItem("s", {3, 1}, true), 0);
    EXPECT_EQ(slots(), "g----");
}

TEST_F(ThemeDruidsRules, ChangersOpenFirstAndTheNewWildsFollow) {
    // Slashes part the reels and blanks the rows, so reel 1 holds three changers. The server's
    // pair [2, 0] counts from zero and means cell {3, 1}, on a reel that the words leave out.
    take("c c c / 1 2 3", R"({"win_lines": [], "change_to_symbol": 4, "symbol_update_to_wild": [[2, 0]]})");
    double changed = 0, wild = 0;
    const double handOn = runShow([&](double now) {
        const auto picture = [&](CellPos pos) { return theme->retCell(pos)->sprite->describe().picture; };
        if (!changed && picture({1, 2}) == theme->getPic("i_4.png")) changed = now;
        if (!wild && picture({3, 1}) == theme->getPic("i_w.png")) wild = now;
    });
    EXPECT_NEAR(changed, 0, 0.04);
    // The changers take the first 2 s. The wild's picture follows 1/6 s later, at about 2.17 s,
    // and the step ends at about 2.83 s.
    EXPECT_NEAR(wild, 2 + 1.0 / 6, 0.04);
    EXPECT_NEAR(handOn, 2 + 10.0 / 12, 0.04);
    // The changers keep their key in the matrix; the server's wins stand.
    EXPECT_EQ(theme->retSymbol({1, 2}), "c");
    EXPECT_EQ(theme->retSymbol({3, 1}), "w");
    EXPECT_FALSE(ctl->rets.has("symbol_update_to_wild"));
}

TEST_F(ThemeDruidsRules, WithNothingToShowTheStepHandsOnAtOnce) {
    take("1 / 2 / 3");
    EXPECT_LT(runShow([](double) {}), 0.05);
}

TEST_F(ThemeDruidsRules, AnEntryInFreeSpinsBringsTheBoardBack) {
    // The pairs are slot and value. Slot 9 lies beyond the five slots and is dropped without
    // disturbing the others.
    enterFreeSpins(R"({"free_spins": 4, "free_spin_data": [[1, 5], [3, 7], [9, 2]]})");
    EXPECT_EQ(slots(), "g-g--");
    EXPECT_EQ(value(3)->text(), "7");
    // The new value goes to slot 4, after the last filled one; the gap at slot 2 stays open.
    take("s / 2", R"({"win_lines": [], "free_spin_scatter": 3})");
    runShow([](double) {});
    EXPECT_EQ(value(4)->text(), "3");
    EXPECT_EQ(slots(), "g-gW-");

    // A full board takes no more, and the step still waits.
    enterFreeSpins(R"({"free_spins": 4, "free_spin_data": [[1, 1], [2, 2], [3, 3], [4, 4], [5, 5]]})");
    theme->hideFreeSpinNode();
    enterFreeSpins(R"({"free_spins": 4, "free_spin_data": [[1, 1], [2, 2], [3, 3], [4, 4], [5, 5]]})");
    take("s / 2", R"({"win_lines": [], "free_spin_scatter": 9})");
    EXPECT_NEAR(runShow([](double) {}), 5.3, 0.04);
    EXPECT_EQ(slots(), "ggggg");
    EXPECT_EQ(value(5)->text(), "5");

    theme->hideFreeSpinNode();
    EXPECT_FALSE(board()->isVisible());
}

TEST_F(ThemeDruidsRules, FillersKeepScattersOffTheOuterReelsAndWildsOffTheFirst) {
    // The last member tells whether the key survives on that reel. The first entry names
    // std::tuple because the element type is deduced from it; the braces after it are converted.
    for (const auto& [key, reel, stays] : {std::tuple(Symbol("s"), 1, false),
                                           {Symbol("s"), 5, false},
                                           {Symbol("s"), 3, true},
                                           {Symbol("w"), 1, false},
                                           {Symbol("w"), 5, true}}) {
        SCOPED_TRACE(fmt::format("{} {}", key.text(), reel));
        EXPECT_EQ(dressed(key, {.col = reel}).key == key, stays);
    }
    // Fillers repeat the reel's last plain symbol.
    dressed(6, {.col = 2, .index = 1});
    EXPECT_EQ(theme->getNormalKey(2), 6);
}

}
}

namespace casino {
namespace {

constexpr int kZivarAR = 10098;

class ScatterValueBoardTwins : public PlainMachineRig {
protected:
    /// Starts the step, and gives the moments since at which each of the conditions first held, and the hand-on last.
    std::vector<double> momentsOf(const std::vector<std::function<bool()>>& conditions) {
        bool handedOn = false;
        theme->defineStep("self_jackpot_item", [&handedOn](Value&) { handedOn = true; });
        ctl->rets.set("self_jackpot_item", true);
        // Here -1 marks a condition that has not held yet, so a moment of 0 s counts as seen and a
        // condition that never holds fails its check. With no conditions, the hand-on is the sole
        // entry.
        std::vector<double> moments(conditions.size(), -1);
        const double start = game.elapsed();
        theme->findStep("theme_deal_show")(ctl->rets);
        game.waitUntil([&] {
            for (size_t index = 0; index < conditions.size(); ++index)
                if (moments[index] < 0 && conditions[index]()) moments[index] = game.elapsed() - start;
            return handedOn;
        });
        moments.push_back(game.elapsed() - start);
        return moments;
    }

    std::string picture(CellPos pos) const { return theme->retCell(pos)->sprite->describe().picture; }
};

TEST_F(ScatterValueBoardTwins, TheTwinsKeepTheirOwnTimesAndTheTornadoItsCrossing) {
    // Times are seconds from the start of the step. For the twin's wild: 2 s of changers, 3 x
    // 0.285 = 0.855 s of crossing, 1 s more and 20/18 s give about 4.97 s, while the hand-on comes
    // at 5.8 s.
    struct Case {
        int id;
        double valueLit, wildShown, wildsHandOn, emptyHandOn;
        double changedScale;
    };
    // The sixth model's twin sends its spark sooner, and its tornado reaches reel 3 after 3 x 0.285 + 1 s.
    for (const auto& [id, valueLit, wildShown, wildsHandOn, emptyHandOn, changedScale] :
         {Case{75, 3.55, 2 + 1.0 / 6, 2 + 10.0 / 12, 10.0 / 12, 1},
          {kZivarAR, 2.75, 2 + 3 * 0.285 + 1 + 20.0 / 18, 2 + 3.8, 3.8, 0.3333}}) {
        SCOPED_TRACE(id);
        open(id);
        ctl->freewin = 0;
        theme->enterFreeSpin();
        take("1 / 2 / s 3", R"({"win_lines": [], "free_spin_scatter": 6})");
        const Ref<Label> first = theme->findChild(ScatterValueBoard::kBoard)->child<Label>("bg/node_1/value");
        const auto collect = momentsOf({[&] { return first->isVisible(); }});
        EXPECT_NEAR(collect[0], valueLit, 0.04);
        EXPECT_NEAR(collect[1], 5.3, 0.04);
        theme->hideFreeSpinNode();
        // Emptying freewin ends the free spins for the controller, so the next results are taken
        // as base game ones.
        ctl->freewin.reset();

        take("c c c / 1 2 3 / 4 5 6", R"({"win_lines": [], "change_to_symbol": 4, "symbol_update_to_wild": [[2, 0]]})");
        const auto wilds = momentsOf({[&] { return picture({3, 1}) == theme->getPic("i_w.png"); }});
        EXPECT_NEAR(wilds[0], wildShown, 0.05);
        EXPECT_NEAR(wilds[1], wildsHandOn, 0.04);
        EXPECT_NEAR(theme->retCell({1, 2})->sprite->scale(), changedScale, 1e-3);
        EXPECT_EQ(theme->retSymbol({3, 1}), "w");

        // An empty list still takes the whole time of the wilds' show, 10/12 s or 3.8 s. Without
        // changers the 2 s in front of it fall away.
        take("1 / 2 / 3", R"({"win_lines": [], "symbol_update_to_wild": []})");
        EXPECT_NEAR(momentsOf({}).back(), emptyHandOn, 0.04);
    }
}

}
}
