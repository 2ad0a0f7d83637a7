/*
 * Runs one set of checks over three machines whose flying wilds share a step but differ in landing
 * point, timing and clean-up. A test opens a machine, takes a board together with a reply that
 * lists flights, and runs FlyingWilds::kStep, which leaves fixed wilds in a layer of the theme's
 * shaky node. The helpers then find those wilds by position and read their badges from the
 * sprites' pictures. What is expected comes from the machine's row in a table, so a machine's
 * change of behaviour belongs in its row and not in the tests. The last two tests cover which
 * scatters roll by and which reel is sped up.
 */
#include "src/Themes_free/PlainMachineRig.h"

#include "Themes_free/features/FlyingWilds.h"
#include "Utils/Motion.h"
#include "engine/Sprite.h"

namespace casino {
namespace {

using namespace machines;

// One row of expected differences; whatever is not a field here is checked as equal on all three
// machines.
struct Twin {
    Machine machine;
    /// From the target cell's centre to where the flying wild lands.
    Vec2 targetOffset;
    /// Where a fixed wild's win frames and badge sit on its picture.
    Vec2 wildCentre;
    // Concerns the cell's own sprite only: the matrix keeps its symbol either way, and the next
    // spin must make the sprite visible again.
    bool hidesSymbolUnder;
    /// The flight's time for each 400 units, and the wait between two launches.
    double flightTime;
    // Two flights with a step of 0.2 s make the whole show 0.2 s longer than one flight of the
    // same length.
    double staggerStep;
    /// What a symbol 0 under a new fixed wild turns into.
    Symbol underZero;
    // The fixed wild is looked for twice, right after hideFreeSpinNode and 0.35 s later. Stays is
    // found both times, Fades only the first time, Vanishes neither time.
    enum class FreeSpinsEnd { Stays, Fades, Vanishes } freeSpinsEnd;
};

// The order matters: the test of winning lines picks its machines from here by index.
const Twin kTwins[] = {
    {VurivaZuriv, {5, 10}, {100, 100}, false, 0.5, 0.2, 0, Twin::FreeSpinsEnd::Stays},
    {RaziraduzuruRov, {0, 0}, {83.5, 100}, true, 0.5, 0.2, 0, Twin::FreeSpinsEnd::Fades},
    {VizeVurave, {0, 0}, {85, 85}, false, 0.2, 0.35, 2, Twin::FreeSpinsEnd::Vanishes},
};

class FlyingWildMachines : public PlainMachineRig {
protected:
    // Builds the reply for take. One pair {2, 1}, {4, 3} gives "wild_fly_list": [[{"col": 2,
    // "row": 1}, {"col": 4, "row": 3}]]. The doubled braces are fmt's escape for a literal one,
    // and the comma is left out while the list is still empty.
    static std::string flights(std::initializer_list<std::pair<CellPos, CellPos>> list) {
        std::string json;
        for (const auto& [from, to] : list)
            json += fmt::format(R"({}[{{"col": {}, "row": {}}}, {{"col": {}, "row": {}}}])", json.empty() ? "" : ", ",
                                from.col, from.row, to.col, to.row);
        return fmt::format(R"({{"win_lines": [], "wild_fly_list": [{}]}})", json);
    }

    // Cuts the theme's picture folder off by its length alone, so the sprite must show a picture
    // from that folder; a path shorter than the folder's makes substr throw.
    std::string pictureOf(const Sprite& sprite) const {
        return sprite.describe().picture.substr(theme->getPic("").size());
    }

    Ref<Node> fixedLayer() const { return theme->shakyNode->findChild(FlyingWilds::kFixedLayer); }

    /// The fixed wild that stands over a cell, if one does.
    Ref<Sprite> fixedWild(CellPos pos) const {
        // No layer means no fixed wild, so callers can ask at any moment, even in the middle of a
        // flight.
        if (!fixedLayer()) return {};
        // Positions are compared exactly. A wild has to rest on the cell's own position, even on
        // the machine whose flights aim {5, 10} away from it.
        for (const auto& child : fixedLayer()->children())
            if (child->position() == theme->getCellPos(pos)) return Ref<Node>(child).as<Sprite>();
        return {};
    }

    /// The badge of a fixed wild: its child at the picture's centre.
    std::string fixedBadge(CellPos pos, Vec2 centre) const {
        // Needs a fixed wild on the cell, since the result of fixedWild is used unchecked; a test
        // that is unsure asks fixedWild first.
        for (const auto& child : fixedWild(pos)->children())
            if (child->position() == centre) return pictureOf(*Ref<Node>(child).as<Sprite>());
        return "";
    }

    // An empty string covers both a cell that is no BadgedCell and one that has no flag at
    // present.
    std::string cellBadge(CellPos pos) const {
        const auto* cell = dynamic_cast<const BadgedCell*>(&*theme->retCell(pos));
        return cell && cell->flag ? pictureOf(*cell->flag) : "";
    }
};

TEST_F(FlyingWildMachines, OneFlightLeavesItsWildAndHandsOnAfterTheLongestFlight) {
    const CellPos source{2, 1}, target{4, 3};
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(int(twin.machine));
        open(twin.machine);
        take("1 1 1 / w 2 2 / 3 3 3 / 4 4 5", flights({{source, target}}));
        ASSERT_TRUE(ctl->rets.has(FlyingWilds::kStep));

        // The time grows with the distance to the landing point, not to the cell's centre: at 0.5
        // s for 400 units, 600 units take 0.75 s.
        const double distance =
            quor::getDistance(theme->getCellPos(source), theme->getCellPos(target) + twin.targetOffset);
        const double flight = twin.flightTime * distance / 400;
        const double start = game.elapsed();
        double landed = 0;
        bool handedOn = false;
        // The flying step ends by handing on to another step. This one only raises a flag, and its
        // entry in rets is what gives the flying step somewhere to go; without it the wait below
        // would not end.
        theme->defineStep("self_jackpot_item", [&handedOn](Value&) { handedOn = true; });
        ctl->rets.set("self_jackpot_item", true);
        theme->findStep(FlyingWilds::kStep)(ctl->rets);
        // The step takes its own entry out as it starts, not when the flights are over.
        EXPECT_FALSE(ctl->rets.has(FlyingWilds::kStep));
        game.waitUntil([&] {
            // Only the first sighting is kept, as landed is no longer 0 afterwards.
            if (!landed && fixedWild(target)) landed = game.elapsed() - start;
            return handedOn;
        });
        // The wild stands 1.51 s plus the flight after the start and the next step follows at 2.51
        // s plus the flight, so one second passes between landing and handing on.
        EXPECT_NEAR(landed, 1.51 + flight, 0.04);
        EXPECT_NEAR(game.elapsed() - start, flight + 0.01 + 2.5, 0.04);

        EXPECT_EQ(fixedBadge(target, twin.wildCentre), "modify/wild.png");
        // Reel 4 was taken as "4 4 5", so row 3 still holds its 5 beneath the wild.
        EXPECT_EQ(theme->retSymbol(target), 5);
        EXPECT_EQ(theme->retCell(target)->sprite->isVisible(), !twin.hidesSymbolUnder);
    }
}

TEST_F(FlyingWildMachines, EachFurtherFlightLeavesLaterAndAZeroUnderANewFixedWildMayChange) {
    const CellPos source{2, 1}, near{2, 2}, zero{3, 1};
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(int(twin.machine));
        open(twin.machine);
        // Both flights go to the same cell: the first leaves a fixed wild there and the second,
        // one stagger later, raises its badge to 2.
        take("1 1 1 / w 2 2 / 0 3 3 / 4 4 5", flights({{source, near}, {source, near}}));
        const double flight =
            twin.flightTime *
            quor::getDistance(theme->getCellPos(source), theme->getCellPos(near) + twin.targetOffset) / 400;
        const double start = game.elapsed();
        runStep(FlyingWilds::kStep);
        EXPECT_NEAR(game.elapsed() - start, flight + 0.01 + twin.staggerStep + 2.5, 0.04);
        EXPECT_EQ(fixedBadge(near, twin.wildCentre), "modify/2.png");

        // The target is now row 1 of reel 3, which holds the 0. Two machines leave it at 0 and
        // VizeVurave turns it into 2.
        take("1 1 1 / w 2 2 / 0 3 3 / 4 4 5", flights({{source, zero}}));
        runStep(FlyingWilds::kStep);
        EXPECT_EQ(theme->retSymbol(zero), twin.underZero);
    }
}

TEST_F(FlyingWildMachines, TheEndOfFreeSpinsClearsTheFixedWildsAsEachTwinDoes) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(int(twin.machine));
        open(twin.machine);
        take("w 1 1 / 2 2 2 / 3 3 3", flights({{{1, 1}, {3, 3}}}));
        runStep(FlyingWilds::kStep);
        ASSERT_TRUE(fixedWild({3, 3}));
        theme->hideFreeSpinNode();
        EXPECT_EQ(bool(fixedWild({3, 3})), twin.freeSpinsEnd != Twin::FreeSpinsEnd::Vanishes);
        game.wait(0.35);
        EXPECT_EQ(bool(fixedWild({3, 3})), twin.freeSpinsEnd == Twin::FreeSpinsEnd::Stays);
    }
}

TEST_F(FlyingWildMachines, LandingsRaiseTheMultiplierOfAWildOrOfAFixedWild) {
    const CellPos reelWild{2, 1}, plain{3, 2};
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(int(twin.machine));
        open(twin.machine);
        // The five flights are mixed: three go to the wild on reel 2 and two to the plain 3 on
        // reel 3, so each target has to keep a count of its own.
        take("w 1 1 / w 2 2 / 3 3 3",
             flights({{{1, 1}, reelWild}, {{1, 1}, plain}, {{1, 1}, reelWild}, {{1, 1}, plain}, {{1, 1}, reelWild}}));
        EXPECT_EQ(cellBadge(reelWild), "modify/wild.png");
        runStep(FlyingWilds::kStep);

        // A wild on the reels starts at one, and three landings make it 4. On the plain cell the
        // first landing only places the fixed wild, so two landings make 2.
        EXPECT_EQ(cellBadge(reelWild), "modify/4.png");
        EXPECT_EQ(fixedBadge(plain, twin.wildCentre), "modify/2.png");
        // A landing on a wild raises that wild's own badge and puts no fixed wild over it.
        EXPECT_FALSE(fixedWild(reelWild));
        EXPECT_EQ(cellBadge({1, 1}), "modify/wild.png");

        // A new skin takes the badge's multiplier away.
        theme->updateCellSprite(*theme->retCell(reelWild), "w", {.col = reelWild.col, .index = reelWild.row});
        EXPECT_EQ(cellBadge(reelWild), "modify/wild.png");
    }
}

// A missing list and an empty one must act alike: no entry for the step in rets.
TEST_F(FlyingWildMachines, WithoutFlightsNoStepRuns) {
    for (const Twin& twin : kTwins)
        for (const char* fields : {R"({"win_lines": []})", R"({"win_lines": [], "wild_fly_list": []})"}) {
            SCOPED_TRACE(fmt::format("{} {}", int(twin.machine), fields));
            open(twin.machine);
            take("w 1 1 / 2 2 2", fields);
            EXPECT_FALSE(ctl->rets.has(FlyingWilds::kStep));
        }
}

TEST_F(FlyingWildMachines, AFixedWildOnALinePlaysTheWildAndSparesTheCellUnderIt) {
    const CellPos target{3, 2};
    struct Case {
        Twin twin;
        WinStage stage;
        bool plays;
    };
    for (const auto& [twin, stage, plays] : {Case{kTwins[0], WinStage::Plain, true},
                                             {kTwins[1], WinStage::Forever, true},
                                             // The line steps leave the opening's loop running.
                                             {kTwins[1], WinStage::Skip, false},
                                             {kTwins[2], WinStage::Forever, true},
                                             {kTwins[2], WinStage::Skip, false}}) {
        SCOPED_TRACE(fmt::format("{} {}", int(twin.machine), int(stage)));
        open(twin.machine);
        take("w 1 1 / 2 2 2 / 3 3 3", flights({{{1, 1}, target}}));
        runStep(FlyingWilds::kStep);
        // Starts from a known 2, so that both outcomes show: a wild that plays sets 2.9, one that
        // doesn't leaves the 2.
        theme->nextSpinInterval = 2;
        const int before = fixedWild(target)->childCount();

        const ItemAnimation animation = theme->getItemAnimate(3, target, {.stage = stage});
        // The cell under the fixed wild gets no action even in the stages where the wild itself
        // doesn't play.
        EXPECT_FALSE(animation.action);
        EXPECT_EQ(fixedWild(target)->childCount(), before + (plays ? 1 : 0));
        EXPECT_EQ(theme->nextSpinInterval, plays ? 2.9 : 2);
        // Any other winner still animates.
        EXPECT_TRUE(theme->getItemAnimate(2, {2, 1}, {.stage = stage}).action);
    }
}

TEST_F(FlyingWildMachines, TheNextSpinFadesTheFixedWildsOut) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(int(twin.machine));
        open(twin.machine);
        take("w 1 1 / 2 2 2 / 3 3 3", flights({{{1, 1}, {3, 3}}}));
        runStep(FlyingWilds::kStep);
        ASSERT_TRUE(fixedWild({3, 3}));
        theme->onSpinStart();
        game.wait(0.35);
        EXPECT_FALSE(fixedWild({3, 3}));
        // Matters on the machine that hides the symbol underneath: once the wild is gone, the cell
        // must not stay blank.
        EXPECT_TRUE(theme->retCell({3, 3})->sprite->isVisible());
    }
}

TEST_F(FlyingWildMachines, ScattersRollOnlyOnTheMiddleReelsAndNeverInFreeSpins) {
    struct Case {
        int reel;
        bool free;
        bool result;
        bool stays;
    };
    // Index 1 is a cell of the result and index 0 a symbol that rolls by. In free spins a scatter
    // on reel 3 is swapped while it rolls by but kept in a result.
    for (const Twin& twin : kTwins)
        for (const auto& [reel, free, result, stays] : {Case{1, false, false, false},
                                                        {5, false, false, false},
                                                        {3, false, false, true},
                                                        {3, true, false, false},
                                                        {3, true, true, true}}) {
            SCOPED_TRACE(fmt::format("{} reel {} free {} result {}", int(twin.machine), reel, free, result));
            open(twin.machine);
            const Symbol shown = dressed("s", {.col = reel, .index = result ? 1 : 0, .free = free}).key;
            EXPECT_EQ(shown == "s", stays);
            EXPECT_EQ(dressed("w", {.col = reel, .free = free}).key, "w");
        }
}

TEST_F(FlyingWildMachines, OnlyTheFourthReelIsSpedUpAfterScattersOnTheSecondAndThird) {
    for (const Twin& twin : kTwins) {
        open(twin.machine);
        // Two scatters are not enough by themselves: on reels 1 and 2 they speed up nothing, and
        // neither does a lone one on reel 2.
        for (const auto& [board, spedUp] :
             {std::pair("1 / s / s / 2", "4"), {"s / s / 1 / 2", ""}, {"1 / s / 2", ""}}) {
            SCOPED_TRACE(fmt::format("{} {}", int(twin.machine), board));
            take(board);
            EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), spedUp);
        }
    }
}

}
}
