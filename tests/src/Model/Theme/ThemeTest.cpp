/*
 * Checks the base machine as a player meets it: scanning results, showing wins, resetting cells,
 * sounds, the side bar, rooms and components. Many tests feed a JSON result to a plain machine of
 * three rows that notes the cells drawn for wins, let game time pass and then look at the notes,
 * the nodes or the sounds started. Setting a result also scans it, and the presentations that
 * follow work on what the scan left in the controller. The typed tests at the end ask the same
 * hooks of two base classes that carry a component.
 */
#include "Controllers/Events/EventControl1.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ThemeFeature.h"
#include "Model/Theme/ThemeModel7.h"
#include "Model/User.h"
#include "UI/Events/EventScreens1.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/audio/Audio.h"
#include "src/Model/Theme/MachineRig.h"

namespace casino {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Five reels of three rows whose first lines are the middle, the bottom and the top row.
class Plain final : public Theme {
public:
    struct Drawn {
        CellPos pos;
        WinShow show;
    };
    List<Drawn> drawn;
    Cells wilds;

    void init() override { Theme::init({.id = 90002, .count = 10, .lines = 3}); }
    // The cell is noted before the base draws it, so the notes keep the order of the calls.
    Owned<Node> drawPayLineItem(CellPos pos, const WinShow& show) override {
        drawn.push({pos, show});
        return Theme::drawPayLineItem(pos, show);
    }
    void runWildAction(CellPos pos, const WinShow&) override { wilds.push(pos); }

    Cells takeDrawn() {
        Cells cells;
        // Taking the notes empties the list, so the next check sees only what was drawn since.
        for (const Drawn& item : std::exchange(drawn, {}))
            cells.push(item.pos);
        return cells;
    }
};

class ThemeTest : public MachineRig {
protected:
    Plain& open() {
        return build<Plain>([](Plain&) {});
    }
};

// Reels are listed from the left and their rows from the bottom. The shorter win comes first on
// purpose, so that sorting shows, and the last position lies outside the board, so that it has to
// be left out.
constexpr const char* kTwoWins = R"({
    "item_list": [[1, 2, 3], ["w", 2, 4], [1, 2, 5], [6, "w", 7], [8, 9, "w"]],
    "win_lines": [{"line": 2, "count": 3, "symbol": 1}, {"line": 1, "count": 4, "symbol": 2}],
    "win_pos_list": [[2, 1], [4, 2], [9, 9]]})";

TEST_F(ThemeTest, TheScanSortsTheWinsAndMarksOnlyTheWildsThatTheLongestReaches) {
    open();
    setResult(kTwoWins);
    // The win of four reels has moved to the front.
    EXPECT_EQ(ctl->rets["win_lines"][1]["count"], 4);
    // The longest win reaches reel 4, so the wild on reel 5 is not marked.
    EXPECT_EQ(ctl->specials.w.cells(), (Cells{{2, 1}, {4, 2}}));

    // With ways the reach of a line no longer limits the scan, and the wild on reel 5 counts too.
    theme->isWayTheme = true;
    theme->genSpecials();
    EXPECT_TRUE(ctl->specials.w.has({5, 3}));
}

TEST_F(ThemeTest, AResultWithoutWinLinesIsCompletedOnTheDevice) {
    open();
    // Two lines are played, the middle and the bottom row.
    ctl->payline = 2;
    const char* board = R"("item_list": [["b", "s", "s"], ["b", 1, "b"], [1, "s", "b"], ["b", "s", 1], [1, 1, 1]])";
    setResult(fmt::format("{{{}}}", board));
    // The middle row reads s, 1, s, s, 1, and its three scatters give the free spins.
    EXPECT_EQ(ctl->rets["free_spins"], 10);
    EXPECT_EQ(ctl->rets["bonus_game"], tools::json("[2, [[1, 1], [2, 1], [4, 1]]]"));
    EXPECT_EQ(ctl->specials.b.cells(), (Cells{{1, 1}, {2, 1}, {4, 1}})) << "the top row is on no line that is played";
    // Reel 1 shows an s in rows 2 and 3. This scan keeps only the upper one, while genSpecials_2
    // below notes both.
    EXPECT_THAT(ctl->specials.s.rows(1), ElementsAre(3));
    // Up to reel 2 only reel 1 has an s; reel 3 brings the second.
    EXPECT_FALSE(theme->checkSpeedUp(2));
    EXPECT_TRUE(theme->checkSpeedUp(3));

    theme->bonusNotNeedOnLine = true;
    // The result names its win lines, if only an empty list, so nothing is worked out on the
    // device, though the board is the same.
    setResult(fmt::format(R"({{"win_lines": [], {}}})", board));
    EXPECT_FALSE(ctl->rets["free_spins"] || ctl->rets["bonus_game"]);
    // Without the need to be on a line, the b in the top row counts as well.
    EXPECT_THAT(ctl->specials.b.rows(2), ElementsAre(1, 3));
    theme->genSpecials_2();
    EXPECT_THAT(ctl->specials.s.rows(1), ElementsAre(2, 3));
}

TEST_F(ThemeTest, LinesAreShownInTurnUntilTheEffectsAreCleared) {
    Plain& machine = open();
    setResult(kTwoWins);
    audio().takeStarted();
    theme->lines[3][2] = 3;
    theme->drawAnimate({{.line = 2, .count = 3}, {.line = 1, .count = 2, .reverse = true}, {3, 3}, {77, 5}});
    EXPECT_EQ(machine.takeDrawn(), (Cells{{1, 1}, {2, 1}, {3, 1}}));
    game.wait(3.1);
    // A reversed win counts its reels from the right: two cells are reels 5 and 4.
    EXPECT_EQ(machine.takeDrawn(), (Cells{{5, 2}, {4, 2}}));
    game.wait(3);
    EXPECT_EQ(machine.takeDrawn(), (Cells{{1, 3}, {3, 3}})) << "a row above the window is passed over";
    // Six seconds cover two turns. The unknown line takes its own turn and draws nothing, and then
    // the first line comes round again.
    game.wait(6);
    EXPECT_EQ(machine.takeDrawn(), (Cells{{1, 1}, {2, 1}, {3, 1}})) << "so is a line that the machine has not got";
    EXPECT_EQ(machine.wilds, (Cells{{2, 1}, {4, 2}, {2, 1}}));
    // The wild action ran three times, yet its sound started only once.
    EXPECT_THAT(audio().takeStarted(), ElementsAre(theme->getPic("audio/w1.mp3")));

    // The lines would go on in turn for ever; clearing has to cancel the turn that is already
    // waiting.
    theme->clearAnimate();
    game.wait(4);
    EXPECT_THAT(machine.takeDrawn(), IsEmpty());
}

TEST_F(ThemeTest, TheFastPresentationOpensWithAllCellsAndThenMovesOnlyTheFrames) {
    Plain& machine = open();
    theme->isShowFastWinEffect = true;
    setResult(kTwoWins);
    theme->drawAnimate({{.line = 2, .count = 1}});
    EXPECT_EQ(machine.drawn[1].show.stage, WinStage::Forever);
    // The opening draws the winning positions of the result, not the cell of the line that was
    // passed in, and leaves out the position outside the board.
    EXPECT_EQ(machine.takeDrawn(), (Cells{{2, 1}, {4, 2}}));

    game.wait(4.1);
    ASSERT_EQ(machine.drawn.size(), 6);
    // Later turns split the work: one item draws the frame alone, another belongs to a cell that
    // gets no frame and whose animation is skipped.
    EXPECT_EQ(machine.drawn[1].show.lineMode, LineMode::OnlyLine);
    EXPECT_EQ(machine.drawn[2].show.lineMode, LineMode::NoLine);
    EXPECT_EQ(machine.drawn[2].show.stage, WinStage::Skip);
}

TEST_F(ThemeTest, WaysOpenWithAllCellsAndEndWithTheOtherEffects) {
    Plain& machine = open();
    setResult(kTwoWins);
    const WinWays ways{{{1, 1}}, {{3, 3}}};
    theme->drawWaysThemeAnimate(ways);
    game.wait(6.1);
    // First come the winning positions of the result, then one way after the other.
    EXPECT_EQ(machine.takeDrawn(), (Cells{{2, 1}, {4, 2}, {1, 1}, {3, 3}}));

    theme->drawWaysThemeAnimate(ways);
    // Cleared before any time has passed, not even the opening may be drawn.
    theme->clearAnimate();
    game.wait(4);
    EXPECT_THAT(machine.takeDrawn(), IsEmpty());
}

TEST_F(ThemeTest, TheSweepDimsTheBoardLightsTheWinsAndRestoresIt) {
    open();
    setResult(kTwoWins);
    const Sweep sweep{.pattern = theme->checkTheNotifyRes().value()};
    // With no cells to light, only the start delay is returned.
    EXPECT_EQ(theme->drawAllWinItemsNotify({}, {.startDelay = 0.4}), 0.4);
    EXPECT_NEAR(theme->drawAllWinItemsNotify(theme->winningCells(), sweep), 0.63, 1e-9);
    EXPECT_EQ(theme->nextSpinInterval, 2.8);

    // Now the sweep is in its middle: the winner is enlarged and white while a losing cell is
    // dimmed.
    game.wait(0.3);
    const Ref<ReelCell> winner = theme->retCell({4, 2}), other = theme->retCell({1, 1});
    EXPECT_EQ(other->sprite->color(), Color::grey(150));
    EXPECT_EQ(winner->sprite->color(), Color::white());
    EXPECT_NEAR(winner->scale(), 1.1, 1e-9);
    game.wait(0.8);
    EXPECT_EQ(other->sprite->color(), Color::white());
    EXPECT_NEAR(winner->scale(), 1, 1e-9);
    // The sweep's own picture must not stay on the board.
    EXPECT_FALSE(game.showsPicture("commonWinNotify"));
}

TEST_F(ThemeTest, TheResetUndoesWhatWinsDidToTheCellsAndRemovesTrackedEffects) {
    open();
    const Ref<ReelCell> cell = theme->retCell({1, 1});
    // Both effects are added in the same way, and only the second is then taken out of what the
    // reset removes.
    const Ref<Node> tracked = theme->addAnimateNode(cell), retained = theme->addAnimateNode(cell);
    theme->retainAnimateNode(*retained);
    cell->run(getItemOrbitAnimation());
    theme->hideTheItem({1, 1});
    // The orbit lasts 2.75 seconds, so the reset meets the cell while it is still turning.
    game.wait(0.5);

    theme->clearAnimate();
    theme->cleanStatus(false);
    // Waiting again shows that no leftover action turns or scales the cell after the reset.
    game.wait(0.5);
    EXPECT_EQ(cell->scale(), 1);
    EXPECT_EQ(cell->flipAngle(), 0);
    EXPECT_TRUE(cell->sprite->isVisible());
    EXPECT_FALSE(tracked);
    EXPECT_TRUE(retained);
}

TEST_F(ThemeTest, TheStockAnimationsHaveTheirLengths) {
    open();
    const std::pair<Action, double> lengths[] = {
        {getItemOrbitAnimation(), 2.75},      {getItemScaleAnimation(), 3},      {getItemScaleAnimation(3, 2), 6},
        {getItemScaleAnimation_2(), 3.2},     {getItemOpacityAnimation(), 3},    {getItemOpacityAnimation_2(), 3},
        {getItemOpacityAnimation_3(), 3},     {theme->getItemAnimate_3(1), 3},   {theme->getItemAnimate_4(1), 3},
        {theme->getItemAnimate_5(1), 3},      {theme->getItemAnimate_4("s"), 0}, {theme->getSingleItemAnimate(), 1},
        {theme->getItemAnimate_3_adjust(), 3}};
    for (const auto& [action, seconds] : lengths)
        EXPECT_NEAR(action.duration(), seconds, 1e-9);
    // This has to be read before free spins begin, as the same animation then sets 2.8.
    EXPECT_EQ(theme->nextSpinInterval, 2);

    ctl->freewin = 0;
    EXPECT_NEAR(theme->getItemAnimate_3(1).duration(), 3.27, 0.01);
    EXPECT_EQ(theme->nextSpinInterval, 2.8);
}

TEST_F(ThemeTest, TheDiamondShowsACappedExperienceAndLosesItsLabelToAnotherSymbol) {
    open();
    const User& user = User::getInstance();
    EXPECT_EQ(theme->getDiamondExp(1, Bet::of(1), 64), 23);
    // A step from 64 to 65 changes nothing, while 400 gives more.
    EXPECT_EQ(theme->getDiamondExp(1, Bet::of(1), 65), 23);
    EXPECT_EQ(theme->getDiamondExp(1, Bet::of(1), 400), 30);
    // The huge bet of the next call must be held to this share of the way from level 10 to level
    // 11.
    const double cap = (user.getDiamondLevel(11) - user.getDiamondLevel(10)) / 2.5;
    const std::string capped = std::to_string(theme->getDiamondExp(50, Bet::of(1e12), 10));
    // The value is cut to two digits and zeros. Such a cut loses less than a tenth, hence the
    // lower bound of 0.9 of the cap.
    EXPECT_THAT(capped, testing::MatchesRegex("[0-9]{2}0*"));
    EXPECT_THAT(std::stod(capped), testing::AllOf(testing::Le(cap), testing::Gt(0.9 * cap)));

    theme->pics["d"] = "common/5X3_d.png";
    ReelCell& cell = *theme->retCell({1, 1});
    theme->updateCellSprite(cell, "d", {.col = 1});
    const auto label = cell.child<Label>(ReelCell::kOverlay);
    // Dressing the cell as a diamond again keeps the label: the reference taken before still shows
    // the text that is set next.
    theme->updateCellSprite(cell, "d", {.col = 1});
    theme->updateDiamondExp(40, Bet::of(2), 100);
    EXPECT_EQ(label->text(), "2,400");
    theme->updateCellSprite(cell, 3, {.col = 1});
    // Another symbol removes the label, and the reference becomes empty.
    EXPECT_FALSE(label);
}

TEST_F(ThemeTest, OnlyPlainSymbolsOutsideTheClassesTurnIntoDiamondsOrJackpotSymbols) {
    open();
    theme->pics["d"] = theme->pics["a"] = "common/5X3_d.png";
    theme->commonJackpotTag = true;
    theme->big_pic = {0};
    const auto outcomes = [this](Symbol key) {
        std::set<Symbol> seen;
        // A thousand draws make it very unlikely that a possible outcome is missed.
        for (int draw = 0; draw < 1000; ++draw)
            seen.insert(theme->tryGenerateRandomKey(key));
        return seen;
    };
    // The set puts the number before the text keys, so the expected order is fixed.
    EXPECT_THAT(outcomes(1), ElementsAre(1, "a", "d"));
    EXPECT_THAT(outcomes(0), ElementsAre(0));
    EXPECT_THAT(outcomes("w"), ElementsAre("w"));
    // In free spins the jackpot symbol no longer turns up, but the diamond still does.
    ctl->freewin = 0;
    EXPECT_THAT(outcomes(1), ElementsAre(1, "d"));
}

TEST_F(ThemeTest, SoundsComeFromTheMachineOrTheAppAndSomeAreMusic) {
    open();
    audio().takeStarted();
    theme->bgm = {"n1"};
    // The names cover a sound that only the app has, one of the machine asked for twice, one that
    // nobody has and one that is listed as music.
    for (const char* name : {"n5-2", "w1", "w1", "absent", "n1"})
        theme->playMusic(name, true);
    EXPECT_EQ(audio().currentMusic(), theme->getPic("audio/n1.mp3"));
    // Once stopped, the sound may start again, which gives the second wild in the list below.
    theme->stopMusic("w1");
    theme->playMusic("w1", true);
    const std::string wild = theme->getPic("audio/w1.mp3");
    EXPECT_THAT(audio().takeStarted(), ElementsAre("audio/n5-2.mp3", wild, theme->getPic("audio/n1.mp3"), wild));
}

TEST_F(ThemeTest, CopiesOfBigSymbolsRunDownToTheFirstPlainOne) {
    open();
    theme->big_pic = {0};
    setResult(R"({"item_list": [[1, 0, 0]], "win_lines": []})");
    // Rows 3 and 2 hold the big 0 and row 1 a plain 1, so two copies are made. They live for the
    // half second given here.
    theme->addExtraItem_below(theme->animateNode(), {1, 3}, 0.5);
    EXPECT_EQ(theme->animateNode().childCount(), 2);
    game.wait(0.6);
    EXPECT_EQ(theme->animateNode().childCount(), 0);
}

TEST_F(ThemeTest, AFullReelAnimationStartsNoPhaseAfterItsResultHasGone) {
    open();
    setResult(kTwoWins);
    const auto sprite = theme->add<Sprite>();
    theme->runFullReelAnimation(*sprite, {.firstLoop = 13, .lastLoop = 24});
    game.wait(0.5);
    // The result goes away while the opening pictures still play.
    ctl->rets = {};
    theme->cleanStatus(false);
    game.wait(2);
    // Picture 12 is the last before the loop from 13 to 24: the opening ran to its end, and the
    // loop did not begin.
    EXPECT_EQ(sprite->picture().name(), theme->getPic("wild/12.png"));
}

TEST_F(ThemeTest, TheStopOrderNamesTheNextColumns) {
    open();
    theme->stopOrder = {3, 2, 1, 4, 5};
    // Reel 1 stops third in this order, so reels 4 and 5 are still to come, and after reel 5 there
    // is none.
    EXPECT_EQ(theme->getNextCols(1).next, 4);
    EXPECT_EQ(theme->getNextCols(1).afterNext, 5);
    EXPECT_EQ(theme->getNextCols(5).next, NextCols::kNone);
}

TEST_F(ThemeTest, AFrameAnimationMayStartInTheMiddleAndAParticleFliesAtItsSpeed) {
    open();
    int ended = 0;
    const auto [seconds, sprite] = addSelfFrameAnimation(
        theme,
        {.pattern = theme->getPic("wild/%d.png"), .count = 12, .fps = 24, .firstFrame = 5, .done = theme->call([&] {
             ++ended;
         })});
    // Twelve pictures at 24 a second take half a second, wherever the animation starts.
    EXPECT_EQ(seconds, 0.5);
    EXPECT_EQ(sprite->picture().name(), theme->getPic("wild/5.png"));
    game.wait(0.48);
    // After 0.48 seconds eleven pictures have passed: from 5 up to 12, and then on from 1 to 4.
    EXPECT_EQ(sprite->picture().name(), theme->getPic("wild/4.png"));
    game.wait(0.1);
    // The sprite removes itself at the end, which empties the reference.
    EXPECT_FALSE(sprite);
    EXPECT_EQ(ended, 1);

    game.install("res/Default");
    const auto flight = flyParticle(
        theme, {.file = "Default/defaultParticle.plist", .to = {300, 0}, .arrived = theme->call([&] { ++ended; })});
    // The counter stands at 1 from the animation above, so 2 means that the particle has arrived.
    // It covers 300 units in about three seconds.
    EXPECT_NEAR(secondsUntil([&] { return ended == 2; }), 3.01, 0.04);
    game.wait(0.5);
    // The particle's node does not outlive its arrival for long.
    EXPECT_FALSE(flight.node);
}

TEST_F(ThemeTest, TheSideBarStacksIconsInSlotOrderWhateverTheirArrival) {
    open();
    game.install("res/padBar");
    // The bar needs its own pack, so the test ends here if that was not installed.
    ASSERT_TRUE(PadBar::checkPack());
    theme->padBar = theme->add<PadBar>(*theme);
    const auto sale = theme->add<Node>(), box = theme->add<Node>();
    theme->moveIconToPadBar(theme->star, PadBarItem::Star);
    theme->moveIconToPadBar(sale, PadBarItem::HappyHourIcon);
    EXPECT_EQ(sale->parent(), theme.get()) << "it waits for the treasure box";
    theme->moveIconToPadBar(box, PadBarItem::AdsBox);
    // The box takes its place at a height of 295, and the waiting icon now joins the bar below it
    // at 202.
    EXPECT_EQ(box->position(), (Vec2{-50, 450 - 155}));
    EXPECT_EQ(sale->position(), (Vec2{-60, 450 - 95 - 153}));

    theme->hidePadBarOnSpin = true;
    theme->onSpinStart();
    game.wait(0.5);
    // The request holds for one spin start: the bar has slid away and the flag is cleared.
    EXPECT_FALSE(theme->padBar->isShowing() || theme->hidePadBarOnSpin);
}

// The machine narrows beside a panel that slides in as the player slides the side bar away: slid back in, the bar
// stands at the screen's edge again, and not past its left one.
TEST_F(ThemeTest, TheSideBarComesBackToTheScreensEdgeAfterTheMachineNarrowedAsItSlid) {
    open();
    game.install("res/padBar");
    ASSERT_TRUE(PadBar::checkPack());
    theme->padBar = theme->add<PadBar>(*theme);
    game.wait(1.1);
    // Measured on the screen and not in the machine, whose scale is about to change.
    const double edge = theme->padBar->worldBox().right();

    theme->padBar->hide();
    // The scale falls from 0.99 to 0.80 in a third of a second, and it starts together with the
    // slide so that the two overlap.
    for (int frame = 1; frame <= 20; ++frame) {
        theme->setScale(1 - 0.01 * frame);
        game.wait(1.0 / 60);
    }
    game.wait(1);
    theme->padBar->show();
    game.wait(1);
    EXPECT_TRUE(theme->padBar->isShowing());
    EXPECT_NEAR(theme->padBar->worldBox().right(), edge, 0.5);
}

/// The screen's box round what the node shows.
std::optional<Rect> shownBox(const Node& node) {
    std::optional<Rect> box;
    // Only pictures and labels show something themselves. A plain node counts through its children
    // alone, so an empty one gives no box.
    if (dynamic_cast<const Sprite*>(&node) || dynamic_cast<const Label*>(&node)) box = node.worldBox();
    for (const Ref<Node>& child : node.children()) {
        // A hidden child is passed over with all that is below it. The node first passed in is not
        // asked whether it is visible.
        const std::optional<Rect> inner = child->isVisible() ? shownBox(*child) : std::nullopt;
        if (!inner) continue;
        if (!box) {
            box = inner;
            continue;
        }
        const double x = std::min(box->x, inner->x), y = std::min(box->y, inner->y);
        // The smallest box round both: from 0 to 10 and from 5 to 20 it starts at 0 and is 20
        // wide.
        box = Rect{x, y, std::max(box->right(), inner->right()) - x, std::max(box->top(), inner->top()) - y};
    }
    return box;
}

struct ArrivalOrder {
    const char* name;
    bool rankFirst;
};

class SideBarOrderTest : public ThemeTest, public testing::WithParamInterface<ArrivalOrder> {};

// The rank ball draws its goal bar beside it and its goal above: the challenge's icon below it must not reach them.
TEST_P(SideBarOrderTest, TheIconsStandApartWhicheverArrivesFirst) {
    // The edition and the screen have to be chosen before open() builds the machine.
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    open();
    game.install("res/padBar");
    game.install("res/themeRank2");
    game.install("res/event/event1");
    theme->padBar = theme->add<PadBar>(*theme);
    // Without this the challenge's icon could wait for a slot that nothing fills, and would not be
    // in the bar when the checks run.
    theme->padBar->giveUp(PadBarItem::HappyHourIcon);
    const auto rank = theme->add<ThemeRankIcon>();
    const auto icon = theme->add<EventIcon1>(EventControl1::getInstance(),
                                             tools::json(R"({"event": 1, "type": 0, "left_time": 40000})"));
    icon->show();
    theme->moveIconToPadBar(theme->star, PadBarItem::Star);
    if (GetParam().rankFirst) theme->moveIconToPadBar(rank, PadBarItem::RankIcon);
    theme->moveIconToPadBar(icon, PadBarItem::Event24Hour);
    if (!GetParam().rankFirst) theme->moveIconToPadBar(rank, PadBarItem::RankIcon);
    ASSERT_EQ(rank->parent(), theme->padBar.get());
    ASSERT_EQ(icon->parent(), theme->padBar.get());
    // Exact places are checked for this order only; that the icons keep apart is checked for both.
    if (GetParam().rankFirst) {
        EXPECT_EQ(rank->position(), (Vec2{-65, 450 - 175}));
        EXPECT_EQ(icon->x(), -60);
        EXPECT_LE(icon->y(), 450 - 100 - 160) << "below its slot's place, never above";
    }
    const List<Ref<Node>> icons{theme->star, rank, icon};
    // The list counts from 1, and starting b after a compares each pair once.
    for (int a = 1; a <= icons.size(); ++a)
        for (int b = a + 1; b <= icons.size(); ++b) {
            const std::optional<Rect> first = shownBox(*icons[a]), second = shownBox(*icons[b]);
            ASSERT_TRUE(first && second);
            EXPECT_FALSE(first->intersects(*second)) << a << " meets " << b;
        }
}

INSTANTIATE_TEST_SUITE_P(Tablet, SideBarOrderTest,
                         testing::Values(ArrivalOrder{"RankFirst", true}, ArrivalOrder{"ChallengeFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThemeTest, AnIconBelowASlotThatWasGivenUpWaitsForNoOther) {
    open();
    game.install("res/padBar");
    theme->padBar = theme->add<PadBar>(*theme);
    // Giving a slot up counts as settling it, so the icon below goes into the bar at once.
    theme->padBar->giveUp(PadBarItem::HappyHourIcon);
    const auto event = theme->add<Node>();
    theme->moveIconToPadBar(event, PadBarItem::Event24Hour);
    EXPECT_EQ(event->parent(), theme->padBar.get());
}

TEST_F(ThemeTest, OnTheWidestPhonesTheSidePicturesReachTheScreensEdges) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {2340, 1080};
    open();
    const Image frame = engine().capture();
    ASSERT_EQ(frame.width(), 2340);
    // Two heights on the first and the last pixel column are sampled. A sum of red, green and blue
    // above 60 tells a picture from a black border.
    for (const int y : {frame.height() / 3, frame.height() * 2 / 3})
        for (const int x : {0, frame.width() - 1})
            EXPECT_GT(frame.at(x, y).r + frame.at(x, y).g + frame.at(x, y).b, 60) << "at " << x << ", " << y;
}

TEST_F(ThemeTest, AnEventRoomPlaysAMachineUnderItsOwnId) {
    game.startBare({"theme_resource/theme10084"});
    // Nothing can be built under this id until a room has been added for it.
    EXPECT_FALSE(THEME_LIST().build(27001));
    THEME_LIST().addRoom({.id = 27001, .artId = kArtId, .closeRank = true});
    mount(THEME_LIST().build(27001));
    EXPECT_EQ(theme->themeid, 27001);
    // Pictures still come from the art id's folder, though the machine carries the room's id.
    EXPECT_EQ(theme->getPic("i_0.png"), "theme_resource/theme10084/i_0.png");
    EXPECT_TRUE(theme->close_rank);
    // Closing the rank belongs to the room: the machine built under its own id keeps it open.
    EXPECT_FALSE(THEME_LIST().build(kArtId)->close_rank);
}

/// Answers every hook that a component may answer, and notes the others.
class Answering final : public ThemeFeature {
public:
    class OwnCell final : public ReelCell {};

    using ThemeFeature::ThemeFeature;

    std::vector<std::string> heard;

    Owned<ReelCell> makeCell() override { return create<OwnCell>(); }
    /// None, where the base would turn or pulse the symbol.
    std::optional<ItemAnimation> getItemAnimate(Symbol, CellPos, const WinShow&) override { return ItemAnimation(); }
    // Takes over row 1 only, so that one test can see both the component's answer and the base's
    // own way.
    bool drawPayLineItem(CellPos pos, const WinShow&) override { return pos.row == 1; }
    std::optional<double> animateWild(int reel, const Rows&) override { return reel * 0.5; }
    std::optional<double> animateItem(Symbol, CellPos, bool) override { return 4; }
    std::optional<HideSelf> playTheItemNotifyEffect(Symbol, CellPos, ItemState) override {
        heard.emplace_back("notify");
        return HideSelf();
    }
    bool mutesReel(int reel) const override { return reel == 2; }
    bool skipsStopDelay(int reel, bool, bool) const override { return reel == 3; }
    bool createCollectJackpot(int, const Value&) override { return true; }
    void setItemList(const SymbolMatrix& kept, bool) override { heard.push_back(fmt::format("kept {}", kept.size())); }
    void adjustFreeSpinScreen(FreeSpinScreen& screen) override { screen.count = 99; }
    void dealRespinResult(const SymbolMatrix&) override { heard.emplace_back("respin"); }
};

template <class Model>
class WithComponent final : public Model {
public:
    // The component is bound to its machine as a member, so it already exists when init() runs and
    // makes the cells.
    Answering answering{*this};

private:
    void init() override {
        // Only the seventh model has this call, so the branch must be dropped at compile time for
        // the plain base.
        if constexpr (std::same_as<Model, ThemeModel7>) this->openNewScatterEffect();
        Model::init({.id = 90003, .count = 10, .lines = 3});
    }
};

template <class Model>
class ComponentHooks : public ThemeTest {};

using Models = testing::Types<Theme, ThemeModel7>;
TYPED_TEST_SUITE(ComponentHooks, Models);

TYPED_TEST(ComponentHooks, TheBasesAskTheComponentsSoThatNoMachinePassesTheirHooksOn) {
    auto& machine = this->template build<WithComponent<TypeParam>>([](auto&) {});
    Theme& theme = machine;
    Answering& component = machine.answering;
    this->setResult(kTwoWins);

    // The cells on the reels are of the component's own type, so the base asked it when it made
    // them.
    EXPECT_TRUE(dynamic_cast<Answering::OwnCell*>(theme.retCell({1, 1}).get()));
    EXPECT_EQ(theme.animateWild(3, {1}), 1.5);
    EXPECT_EQ(theme.animateItem("s", {1, 1}, true), 4);
    // An answer without an action still counts as an answer: the base must not put its own
    // animation in its place.
    EXPECT_FALSE(theme.getItemAnimate(1, {1, 1}, {}).action);
    theme.playTheItemNotifyEffect("s", {1, 1}, ItemState::Reachable);

    const Owned<Node> lineOnly = theme.drawPayLineItem({1, 1}, {.lineMode = LineMode::NoLine});
    EXPECT_EQ(lineOnly->children().size(), 1u) << "the component animated the cell, and the frame is drawn";
    // In row 2 the component declines, and without a line nothing is drawn there.
    EXPECT_TRUE(theme.drawPayLineItem({1, 2}, {.lineMode = LineMode::NoLine})->children().empty());

    theme.setItemList(SymbolMatrix::filled(5, {}), false);
    theme.createCollectJackpot(10, {});
    // The component said that it had dealt with the jackpot, so the base creates none.
    EXPECT_FALSE(theme.collectJackpot);

    audio().takeStarted();
    theme.playReelStopMusic(2, {});
    // The component mutes reel 2, while reel 1 below still makes its one sound.
    EXPECT_THAT(audio().takeStarted(), IsEmpty());
    theme.playReelStopMusic(1, {});
    EXPECT_THAT(audio().takeStarted(), testing::SizeIs(1));

    if constexpr (std::same_as<TypeParam, ThemeModel7>) {
        // The component skips the delay of reel 3; reel 4 is waited for in the same way and keeps
        // its second.
        EXPECT_EQ(theme.getReelStopDelay(3, true, false), std::nullopt);
        EXPECT_EQ(theme.getReelStopDelay(4, true, false), 1);
        machine.dealRespinResult({});
        // The respin is passed on by this model and comes last, as the notes keep the order of the
        // calls.
        EXPECT_THAT(component.heard, ElementsAre("notify", "kept 5", "respin"));
    } else {
        EXPECT_THAT(component.heard, ElementsAre("notify", "kept 5"));
    }
}

}
}
