/*
 * Sets the reels of three machines by hand, calls the theme directly and reads the outcome from
 * the scene's nodes. The first fixture covers wilds that stay on a reel, reel speed-up, how single
 * cells are dressed and the timing of a bonus overlay. The second builds on it for the Greek
 * machine's meter, where one running count fills three stages in turn. Only the last test makes
 * real spins and checks the coins paid.
 */
#include "UI/common/CollectJackpot.h"
#include "engine/Label.h"
#include "server/Account.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using testing::EndsWith;

constexpr int kGreece = 10001, kMermaid = 10019, kSparta = 10070;

class HeldWildMachinesTest : public PlainMachineRig {
protected:
    // Asks the theme about reels 2 to 5, both included, and lists those that would speed up.
    List<int> spedUpReels() const {
        List<int> reels;
        for (int reel : range(2, 5))
            if (theme->checkSpeedUp(reel)) reels.push(reel);
        return reels;
    }

    int heldWilds() const {
        return static_cast<int>(std::ranges::count_if(
            theme->spinLayer->children(), [](const Ref<Node>& node) { return node->name() == "heldWild"; }));
    }

    // Needs a held wild on the layer, since the child is dereferenced without a check.
    std::string wildPicture() const { return theme->spinLayer->child("heldWild")->describe().picture; }

    // Setting freewin is what makes the wild stay: the same take and animateWild without it leave
    // no heldWild node, as the growth test checks first.
    void holdThirdReel() {
        ctl->freewin = 0;
        take("7 / 7 / w");
        theme->animateWild(3, {1});
    }
};

TEST_F(HeldWildMachinesTest, PairsSpeedReelsUpAndOnlySpartaDoesSoOnAHeldReel) {
    for (const int id : {kGreece, kMermaid, kSparta}) {
        SCOPED_TRACE(id);
        open(id);
        // The pair on reels 1 and 2 speeds up reel 3 alone; the 7 there ends the chase, so the s
        // on reel 4 does not speed up reel 5.
        take("s / s / 7 / s");
        EXPECT_EQ(spedUpReels(), List<int>{3});
        // One s and one b make no pair, and an s on reel 3 does not make up for it.
        take("s / b / s");
        EXPECT_EQ(spedUpReels(), List<int>{});
        holdThirdReel();
        take("b / b");
        EXPECT_EQ(spedUpReels(), (id == kSparta ? List<int>{3, 4, 5} : List<int>{4, 5}));
    }
}

TEST_F(HeldWildMachinesTest, AWildGrowsOnceIsReplayedByLaterWinsAndGoesWithTheRound) {
    const struct {
        int id;
        const char* last;
        // The folder stays in the expected ending so that "wild/5.png" cannot match a picture such
        // as 15.png.
        const char* replayFrom;
    } machines[] = {{kGreece, "wild/48.png", "wild/13.png"},
                    {kMermaid, "wild/40.png", "wild/5.png"},
                    {kSparta, "wild/49.png", "wild/13.png"}};
    for (const auto& [id, last, replayFrom] : machines) {
        SCOPED_TRACE(id);
        open(id);
        take("7 / 7 / w");
        theme->animateWild(3, {1});
        EXPECT_EQ(heldWilds(), 0);

        holdThirdReel();
        // Four wins in a row must still leave one node, resting on its last picture; a fifth win
        // then starts from replayFrom.
        for (int second = 0; second < 4; ++second) {
            theme->drawPayLineItem({3, 2}, {});
            game.wait(1.05);
        }
        EXPECT_EQ(heldWilds(), 1);
        EXPECT_THAT(wildPicture(), EndsWith(last));
        theme->drawPayLineItem({3, 2}, {});
        game.wait(0.05);
        EXPECT_THAT(wildPicture(), EndsWith(replayFrom));

        theme->hideFreeSpinNode();
        EXPECT_EQ(heldWilds(), 0);
    }
}

TEST_F(HeldWildMachinesTest, FillersAndDrawingOrder) {
    const struct {
        int id;
        bool rollsScatterOnReel4;
        int scatterZ, bonusAboveZ, plainZ;
    } machines[] = {{kGreece, false, 18, 16, 0}, {kMermaid, false, 18, 16, 0}, {kSparta, true, 28, 21, 8}};
    for (const auto& [id, rollsScatter, scatterZ, bonusAboveZ, plainZ] : machines) {
        SCOPED_TRACE(id);
        open(id);
        // A w without an index is replaced on reel 5, while one given a place on reel 1 is kept.
        EXPECT_NE(dressed("w", {.col = 5}).key, "w");
        EXPECT_EQ(dressed("w", {.col = 1, .index = 1}).key, "w");
        EXPECT_EQ(dressed("s", {.col = 4}).key == "s", rollsScatter);
        EXPECT_EQ(dressed("s", {.col = 1, .index = 2}).zOrder(), scatterZ);
        EXPECT_EQ(dressed("b", {.col = 1, .index = CellSlot::kAbove}).zOrder(), bonusAboveZ);
        EXPECT_EQ(dressed(3, {.col = 1, .index = 2}).zOrder(), plainZ);
    }
}

TEST_F(HeldWildMachinesTest, SpartasBonusWaitsForItsOverlay) {
    open(kSparta);
    take("b");
    // The overlay is up at 3.1 s and gone at 4.7 s, just after the 4.383 s that the call returns.
    EXPECT_NEAR(*theme->animateItem("b", {1, 1}, true), 4.383, 0.001);
    game.wait(3.1);
    EXPECT_TRUE(game.sees("bonusOverlay"));
    game.wait(1.6);
    EXPECT_FALSE(game.sees("bonusOverlay"));
}

class GreekMeterTest : public HeldWildMachinesTest {
protected:
    // The stage sizes 7, 8 and 10 add up to the target of 25, so a count of 24 shows as 7/7, 8/8
    // and 9/10.
    void enterWith(int count) {
        open(kGreece);
        Value reply =
            tools::json(R"({"theme_jackpot_symbol_target": 25, "theme_jackpot_items": [[5, 7], [6, 8], [7, 10]]})");
        theme->initCollectJackpot(reply.set("theme_jackpot_symbol_count", count));
    }

    /// The three counts, with a star on the stage that is framed.
    std::string meterAfter(const std::string& firstReel) {
        take(firstReel);
        theme->onReelStop(1);
        game.wait(2);
        std::string text;
        for (const char* slot : {"item1", "item2", "item3"}) {
            const Ref<Node> stage = theme->collectJackpot->control(slot);
            // Each stage's text ends in a space, so the expected strings do too.
            text += stage->child<Label>("num")->text() + (stage->child("kuang")->opacity() > 0 ? "* " : " ");
        }
        return text;
    }
};

TEST_F(GreekMeterTest, OnlyTheStagesSymbolInTheCornerCounts) {
    enterWith(6);
    // The two 5s below the corner's 6 add nothing; the next reel's 5 fills stage one and moves the
    // frame on to symbol 6.
    EXPECT_EQ(meterAfter("6 5 5"), "6/7* 0/8 0/10 ");
    EXPECT_EQ(meterAfter("5"), "7/7 0/8* 0/10 ");
    EXPECT_EQ(meterAfter("5"), "7/7 0/8* 0/10 ");
    EXPECT_EQ(meterAfter("6"), "7/7 1/8* 0/10 ");
}

TEST_F(GreekMeterTest, AFullMeterStaysFull) {
    enterWith(24);
    EXPECT_EQ(meterAfter("7"), "7/7 8/8 10/10* ");
    EXPECT_EQ(meterAfter("7"), "7/7 8/8 10/10* ");
    enterWith(30);
    EXPECT_EQ(meterAfter("7"), "7/7 8/8 10/10* ");
    // Only the display is capped at 25; the count itself keeps the 30 it was given.
    EXPECT_EQ(theme->colJackItemNum, 30);
}

TEST_F(GreekMeterTest, TheJackpotIsPaidAndTheNextSpinShowsTheEmptyMeter) {
    game.enter(kGreece);
    game.account().state("machines").table("10001").set("meter", tools::json(R"({"count": 11, "pool": 5000000})"));
    const Coins before = game.coins();
    for (const char* corner : {"2", "9"}) {
        // The doubled braces come out as single ones, and the lone pair takes the corner symbol.
        // Both boards win 0, so the gain in coins comes from the meter.
        game.force(
            tools::json(fmt::format(R"({{"board": [". . . . .", ". . . . .", "{} . . . ."], "win": 0}})", corner)));
        game.spin();
        game.playOut();
    }
    game.wait(3);
    EXPECT_GT(game.coins(), before);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_EQ(game.text("item1/num"), "0/3");
}

}
}
