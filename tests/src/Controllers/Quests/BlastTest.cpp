#include "Controllers/Quests/BlastController.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Quests/BlastDialogs.h"
#include "UI/Quests/BlastPurchase.h"
#include "UI/Quests/BlastThemeNode.h"
#include "UI/Slot/PlayScene.h"
#include "UI/Slot/SideRoom.h"
#include "Utils/NumberText.h"
#include "Utils/Socket.h"
#include "Utils/Stage.h"
#include "engine/Engine.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "server/Account.h"
#include "server/StoreEvents.h"
#include "shell/PersistentSocket.h"

#include <gmock/gmock.h>

namespace casino {
namespace {

using tools::json;

enum CellKind { Nothing = 1, CoinsCell = 2, Logo = 3 };
constexpr double kReplyLimit = platform::PersistentSocket::kReplyLimit;

class BlastTest : public tools::GameTest {
protected:
    void SetUp() override {
        game.options.events = {standin::kBlastEvent};
        game.toLobby();
        game.install("res/blast");
        ASSERT_TRUE(blast().isBlastAvailable());
        ASSERT_TRUE(blast().isResReady());
    }
    static BlastController& blast() { return BlastController::getInstance(); }
    Value board() { return game.account().state("blast"); }

    /// Fills the server's bar, as spins would, and fetches the record.
    void fillBar(int extraPicks = 0) {
        board().set("points", 100).set("extra", extraPicks);
        quor::potp().send("blast_info", Value::map());
        game.wait(0.2);
    }
    /// A cell of that kind that is not picked yet on this step.
    int cellOf(CellKind kind) {
        const Value cells = board()["cells"];
        for (int cell = 1; cell <= BlastController::kCells; ++cell)
            if (cells[cell][1].asInt() == kind && board()["picked"][cell].asInt() == 0) return cell;
        ADD_FAILURE() << "no cell of kind " << kind;
        return 1;
    }
    void openWithPick() {
        blast().openBlast(false, 1);
        game.wait(3.5);
        game.tap("info_enable/btn_pick");
        game.wait(0.5);
    }
    void pick(int cell) {
        game.tap(fmt::format("pick{}/btn_pick", cell));
        game.wait(0.2);
    }
    void collectCoins() {
        game.waitFor("btn_collect");
        game.wait(1);
        game.tap("btn_collect");
        game.wait(4);
    }
};

TEST_F(BlastTest, TheBoardIsPlayedToItsFinalPrizeAndEachPrizeIsPaidOnce) {
    for (int step = 1; step <= 4; ++step) {
        fillBar();
        openWithPick();
        pick(cellOf(Logo));
        collectCoins();
        EXPECT_EQ(game.coins(), game.account().coins()) << step;
        if (step < 4) {
            game.waitFor("info_finish/btn_back");
            game.wait(0.8);
            EXPECT_EQ(blast().getCurrentStep(), step);
            EXPECT_EQ(game.text("label_prize"), FONTS::formatFull(blast().getPrize()) + " COINS") << "rolled up";
            game.tap("info_finish/btn_back");
            game.wait(1);
            EXPECT_FALSE(blast().getUI());
        }
    }
    // The last logo opens the fortune box, then the final prize.
    game.waitFor("btn_confirm", 8);
    game.tap("btn_confirm");
    game.wait(0.5);
    EXPECT_TRUE(game.sent("blast_collect").empty()) << "nothing is sent without a choice";
    game.tap("prize_coins/btn_choose");
    game.tap("btn_confirm");
    game.wait(2);
    const Coins before = game.coins();
    game.tap("coins_node/btn_collect");
    game.wait(5);
    EXPECT_GT(game.coins(), before);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_FALSE(blast().getUI());
    EXPECT_EQ(blast().getCurrentStep(), 0) << "a new board";
    game.waitFor("btn_play");
    game.tap("btn_play");
    game.wait(1);
    EXPECT_FALSE(blast().getBraveFlag());
}

TEST_F(BlastTest, AnEmptyCellSpendsAnExtraPickAndTheLastOneLeavesTheOffer) {
    fillBar(1);
    openWithPick();
    const int empty = cellOf(Nothing);
    pick(empty);
    game.wait(1.5);
    // Turned over, the empty cell shows none of the prizes but still stands on the board.
    const Ref<Node> cell = game.find(fmt::format("pick{}", empty));
    ASSERT_TRUE(cell);
    bool shown = false;
    cell->walk(
        [&](const Node& part) { shown = shown || (part.isVisibleInTree() && !part.describe().picture.empty()); });
    EXPECT_TRUE(shown) << "the cell vanished";
    for (const char* face : {"prize2", "prize3", "prize4"})
        EXPECT_FALSE(cell->findDescendant(face)->isVisibleInTree()) << face;
    EXPECT_EQ(game.text("label_extra"), "0");
    game.wait(4);
    game.sent();
    pick(cellOf(Nothing));
    const Value sent = game.sent("blast_pick");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[sent.size()]["extra_pick"].asInt(), 1);
    game.wait(1.5);
    EXPECT_TRUE(game.sees("info_finish"));
    EXPECT_EQ(board()["extra"].asInt(), 0);
}

TEST_F(BlastTest, ABoardWithoutAFullBarOnlyShowsItsClosedPanel) {
    board().set("points", 60);
    quor::potp().send("blast_info", Value::map());
    game.wait(0.2);
    EXPECT_EQ(blast().getExpRatio(), 60);
    blast().openBlast(false, 1);
    game.wait(3.5);
    EXPECT_TRUE(game.sees("info_disable"));
    game.tap(game.centerOf("pick1/btn_pick"));
    EXPECT_TRUE(game.sent("blast_pick").empty());
}

TEST_F(BlastTest, ATapOnAnInformationPanelsBoxPicksNoCellBehindIt) {
    fillBar();
    blast().openBlast(false, 1);
    game.wait(3.5);
    ASSERT_TRUE(game.sees("info_enable/btn_pick"));
    // The box's middle, above its button, covers cells that already take taps.
    game.tap(game.centerOf("info_enable/tanban1"));
    game.wait(0.5);
    EXPECT_TRUE(game.sent("blast_pick").empty()) << "the tap on the pick panel picked a cell behind it";

    // The panel that ends a step other than the last stands over the new step's cells likewise.
    game.tap("info_enable/btn_pick");
    game.wait(0.5);
    pick(cellOf(Logo));
    collectCoins();
    game.waitFor("info_finish/btn_back");
    game.wait(1);
    game.sent("blast_pick");
    game.tap(game.centerOf("info_finish/info2"));
    game.wait(0.5);
    EXPECT_TRUE(game.sent("blast_pick").empty()) << "the tap on the step's panel picked a cell behind it";
    EXPECT_TRUE(game.sees("info_finish")) << "a tap on the box is not one on its button";
}

TEST_F(BlastTest, TheBackKeyClosesTheBoardOnlyWhereItsBackButtonWouldAndNeverReachesTheLobbyBeneath) {
    fillBar();
    openWithPick();
    game.back();
    game.wait(1);
    EXPECT_TRUE(game.sees("pick1/btn_pick")) << "a pick is waiting";
    EXPECT_FALSE(game.sees("yes")) << "the question before quitting";

    pick(cellOf(Nothing));
    game.waitFor("info_finish/btn_back");
    game.wait(1);
    game.back();
    game.wait(1);
    EXPECT_FALSE(game.sees("info_finish"));
    EXPECT_FALSE(game.sees("yes"));
}

TEST_F(BlastTest, APickWithoutAnAnswerOrWithAnUnknownOneLetsTheWaitingSpinGoOn) {
    for (const char* reply : {"", R"({"status": 1, "type": 9})"}) {
        fillBar();
        bool spinWentOn = false;
        blast().setBlastData(json(R"({"current_points": 100})"), true, blast().call([&] { spinWentOn = true; }));
        EXPECT_FALSE(spinWentOn) << "a full bar holds the spin";
        openWithPick();
        if (*reply)
            game.reply("blast_pick", json(reply));
        else
            game.link().ignored.insert("blast_pick");
        pick(cellOf(Nothing));
        if (!*reply) {
            game.wait(kReplyLimit - 4);
            EXPECT_TRUE(blast().getUI()) << "the board keeps no time of its own";
        }
        // A missing answer ends the connection at the reply limit, which closes the board.
        game.wait(*reply ? 1 : 5);
        EXPECT_FALSE(blast().getUI()) << reply;
        EXPECT_TRUE(spinWentOn) << reply;
        game.link().ignored.clear();
        if (!*reply) game.takeErrors();
        game.wait(10);
        if (game.sees("ConnectLostDialog")) game.tap("ConnectLostDialog/root/reconnect");
        game.waitUntil([] { return quor::potp().isConnected(); });
    }
}

// The answer to a pick that an earlier board gave up waiting for reaches the next board.
TEST_F(BlastTest, AnAnswerToNoPickOfTheBoardsIsPassedOver) {
    fillBar();
    openWithPick();
    game.push("blast_pick", json(R"({"status": 1, "type": 1})"));
    game.wait(2);
    EXPECT_TRUE(blast().getUI());
    EXPECT_TRUE(game.errors().empty()) << game.problems();
    pick(cellOf(Logo));
    collectCoins();
    EXPECT_EQ(blast().getCurrentStep(), 1);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(BlastTest, AFinishedBoardOpensOnItsFinalPrizeAfterARestartAndPaysPointsWithoutCoins) {
    board().set("step", 4);
    game.restart();
    game.toLobby();
    ASSERT_TRUE(blast().isFinalPrizeLeft());
    blast().openBlast(false, 1);
    game.waitFor("btn_confirm", 10);
    game.wait(0.5);
    game.tap("prize_mini/btn_choose");
    game.tap("btn_confirm");
    game.wait(2);
    const Coins before = game.coins();
    EXPECT_EQ(game.text("mini_node/label_coins"), "1,000");
    game.tap("mini_node/btn_collect");
    game.wait(2);
    EXPECT_EQ(game.coins(), before);
    EXPECT_EQ(game.account().coins(), before);
    EXPECT_FALSE(blast().getUI());
    EXPECT_FALSE(blast().isFinalPrizeLeft());
}

// The prize is the server's to pay: the collect is dead before its answer, a confirm sent again while the first
// answer was slow pays nothing more, and the server's balance that comes before the collect leaves the prize to it.
TEST_F(BlastTest, TheFinalPrizeIsPaidOnceWhateverIsTappedOrResentBeforeItsCollect) {
    for (const bool balanceBeforeCollect : {false, true}) {
        board().set("step", 4);
        game.restart();
        game.toLobby();
        blast().openBlast(false, 1);
        game.waitFor("btn_confirm", 10);
        game.wait(0.5);
        const Coins before = game.coins();
        game.tap("coins_node/btn_collect");
        game.wait(3);
        EXPECT_EQ(game.coins(), before) << "nothing is won yet";

        game.tap("prize_coins/btn_choose");
        game.link().latency = kReplyLimit - 3;
        game.sent("blast_collect");
        game.tap("btn_confirm");
        game.wait(3);
        game.tap(game.centerOf("btn_confirm"));
        EXPECT_EQ(game.sent("blast_collect").size(), 1) << "a confirm while the first waits sends nothing";
        game.wait(kReplyLimit - 3);
        game.link().latency = 0;
        game.waitFor("coins_node/btn_collect", 20);
        game.wait(1.5);
        game.sent("blast_collect");
        game.tap(game.centerOf("btn_confirm"));
        EXPECT_TRUE(game.sent("blast_collect").empty()) << "the choice is over once answered";
        if (balanceBeforeCollect) game.push("add_coins", Value::map({{"coins", game.account().coins()}}));
        game.tap("coins_node/btn_collect");
        game.wait(1);
        game.tap("coins_node/btn_collect");
        game.wait(6);
        EXPECT_EQ(game.coins(), game.account().coins()) << balanceBeforeCollect;
        EXPECT_GT(game.coins(), before) << balanceBeforeCollect;
        EXPECT_FALSE(blast().getUI()) << balanceBeforeCollect;
    }
}

// A collect whose answer never comes loses the connection: the new login's record tells whether the server paid the
// final prize, which is then offered no more, or never heard of it, which is then offered again.
TEST_F(BlastTest, AFinalPrizeWhoseAnswerWasLostIsOfferedAgainOnlyWhenTheServerDidNotPayIt) {
    for (const bool heard : {true, false}) {
        SCOPED_TRACE(heard ? "answer lost" : "never heard");
        board().set("step", 4);
        game.restart();
        game.toLobby();
        blast().openBlast(false, 1);
        game.waitFor("btn_confirm", 10);
        game.wait(0.5);
        const Coins before = game.account().coins();
        if (heard)
            game.link().loses = [](const Value& request, const std::vector<Value>&) {
                return request[1] == "blast_collect";
            };
        else
            game.link().ignored.insert("blast_collect");
        game.tap("prize_coins/btn_choose");
        game.tap("btn_confirm");
        game.wait(kReplyLimit + 10);
        game.link().loses = nullptr;
        game.link().ignored.clear();
        game.toLobby();
        game.wait(3);
        EXPECT_EQ(game.account().coins() > before, heard);
        EXPECT_EQ(game.coins(), game.account().coins());
        EXPECT_EQ(blast().isFinalPrizeLeft(), !heard);
    }
}

TEST_F(BlastTest, APicksCoinsAreLeftToTheServersBalanceThatComesBeforeTheirCollect) {
    fillBar();
    openWithPick();
    pick(cellOf(CoinsCell));
    game.waitFor("btn_collect");
    game.push("add_coins", Value::map({{"coins", game.account().coins()}}));
    collectCoins();
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(BlastTest, TheExtraPickOfferNamesItsWholeCoinsAndPriceDigits) {
    const Coins coins = BlastPurchase::offerCoins(1.5);
    EXPECT_GT(coins, 0);
    EXPECT_THAT(BlastPurchase::productId(coins, 9.99), testing::EndsWith(fmt::format("{}.999", coins)));
    EXPECT_THAT(BlastPurchase::productId(coins, 0.99), testing::EndsWith(".099"));
}

TEST_F(BlastTest, TheExtraPickOfferIsSentWithItsTagAndPlaceButNoSalePrefix) {
    create<BlastPurchase>(BlastPurchase::kExtraPicks)->show();
    game.wait(1);
    game.tap("btn_buy");
    game.waitFor("sandboxBuy");
    game.tap("sandboxBuy");
    game.wait(0.5);
    const Value sent = game.sent("new_pay")[1];
    EXPECT_EQ(sent["pay_tag"], "BlastEP");
    EXPECT_EQ(sent["where"], "BlastPurchase");
    EXPECT_FALSE(sent["pay_prefix_cache"]) << sent["pay_prefix_cache"].asText();
}

TEST_F(BlastTest, AnOfferWhosePriceOrValueIsNoAmountKeepsTheOneBeforeIt) {
    const double price = blast().getPayPrice();
    const double value = blast().getPayValue();
    ASSERT_GT(price, 0);
    for (const char* offer : {R"({"price": -1000, "value": -5})", R"({"price": 0, "value": 0})", R"({"price": "x"})"}) {
        game.push("blast_info", json(fmt::format(R"({{"blast_pay": {}}})", offer)));
        game.step();
        EXPECT_EQ(blast().getPayPrice(), price) << offer;
        EXPECT_EQ(blast().getPayValue(), value) << offer;
    }
    game.push("blast_info", json(R"({"blast_pay": {"price": 9.99}})"));
    game.step();
    EXPECT_EQ(blast().getPayPrice(), 9.99);
}

TEST_F(BlastTest, TheGuideTurnsItsPagesBySwipesOverThemAndStopsAtItsEdges) {
    create<BlastGuideDialog>()->show();
    game.wait(1);
    const auto swipe = [this](double dx) {
        const platform::Vec2 from = game.centerOf("btn_scroll");
        game.press(from);
        game.move({from.x + dx / 2, from.y});
        game.move({from.x + dx, from.y});
        game.release();
        game.wait(0.8);
    };
    const auto page = [this] {
        for (int mark = 1; mark <= 4; ++mark)
            if (game.sees(fmt::format("item{}/pick", mark))) return mark;
        return 0;
    };
    EXPECT_EQ(page(), 1);
    swipe(100);
    EXPECT_EQ(page(), 1) << "nothing before the first page";
    swipe(-100);
    EXPECT_EQ(page(), 2);
    swipe(-20);
    EXPECT_EQ(page(), 2) << "a short move is no swipe";
    swipe(60);
    EXPECT_EQ(page(), 1);
}

TEST_F(BlastTest, TheGuidesMarkFollowsEachPressAsItsPagesBeginToMove) {
    create<BlastGuideDialog>()->show();
    game.wait(1);
    const struct {
        const char* arrow;
        int page;
    } presses[] = {{"btn_right", 2}, {"btn_right", 3}, {"btn_left", 2}};
    for (const auto& press : presses) {
        game.tap(press.arrow);
        game.wait(0.1);
        for (int mark = 1; mark <= BlastGuideDialog::kPages; ++mark)
            EXPECT_EQ(game.sees(fmt::format("item{}/pick", mark)), mark == press.page) << press.arrow << " " << mark;
        game.wait(0.8);
    }
}

TEST_F(BlastTest, TheFirstCarouselPageOpensTheRulesOnATapButNotOnADrag) {
    const Ref<Node> cover = quor::scene()->add<Node>({.z = 5000});
    cover->setSize({800, 450});
    cover->addTouchListener({});
    const Ref<BlastBanner> page = cover->addChild(create<BlastBanner>(1));
    page->setPosition({300, 90});
    page->setPageTouchEnabled(true);
    game.wait(0.2);
    const platform::Vec2 middle = game.centerOf("back");
    game.press(middle);
    game.move({middle.x + 40, middle.y});
    game.release();
    game.wait(1);
    EXPECT_FALSE(game.sees("btn_close")) << "a drag of the carousel";
    game.tap("back");
    game.wait(1);
    EXPECT_TRUE(game.sees("btn_close")) << game.describeScreen();
}

constexpr double kFooterTop = 75, kHeaderHeight = 44;

// Where its column leaves the node no room, it stands as a tab at the screen's edge, most of it past the edge: the tip
// that the entry shows with it still stands whole on the screen, faded in and held, and clear of the reels.
TEST_F(BlastTest, ATabsTipShowsWholeOnTheScreenAsTheMachineOpens) {
    game.enter(30038);
    game.wait(1.5);
    Ref<BlastThemeNode> node;
    game.find("footer")->walk([&](Node& part) {
        if (auto* found = dynamic_cast<BlastThemeNode*>(&part)) node = found;
    });
    ASSERT_TRUE(node);
    const Rect tab = node->findControl("bg_node")->worldBox();
    const double width = quor::winSize().width;
    ASSERT_TRUE(tab.x < 0 || tab.right() > width) << "the node stands as a tab";
    const Ref<Node> tip = node->findControl("tips");
    ASSERT_TRUE(tip && tip->isVisibleInTree());
    EXPECT_EQ(tip->opacity(), 255);
    ASSERT_FALSE(tip->children().empty());
    for (const Ref<Node>& part : tip->children()) {
        const Rect box = part->worldBox();
        EXPECT_GE(box.x, 0) << part->path();
        EXPECT_LE(box.right(), width) << part->path();
        EXPECT_GE(box.y, kFooterTop) << part->path();
        EXPECT_LE(box.top(), quor::winSize().height - kHeaderHeight) << part->path();
    }
}

/// The node's parts that a tab's strip shows whole or not at all, and its time left, which shows whole or hides.
constexpr const char* kTabParts[] = {"bg_node/btn_info", "btn_logo", "extra_node/Button_12", "progress_node"};

/// What of the node stands on the screen, without its tip.
Rect shownOf(const BlastThemeNode& node) {
    Rect box;
    side::addDrawn(*node.findControl("tips")->parent(), box, "tips");
    const double from = std::max(box.x, 0.0), to = std::min(box.right(), quor::winSize().width);
    return {from, box.y, to - from, box.height};
}

/// Each part stands whole in the strip that shows, or wholly past the screen's edge; none is cut in half.
void expectNoPartCut(const BlastThemeNode& node, const Rect& strip, std::string_view edge) {
    for (const char* name : kTabParts) {
        const Ref<Node> part = node.findControl(name);
        ASSERT_TRUE(part) << name;
        Rect box;
        side::addDrawn(*part, box);
        if (part->width() > 0) box = side::unite(box, part->worldBox());
        const bool past = box.right() <= strip.x || box.x >= strip.right();
        const bool whole = box.x >= strip.x && box.right() <= strip.right();
        EXPECT_TRUE(past || whole) << edge << ": " << name << " at " << box.x << " to " << box.right() << ", the strip "
                                   << strip.x << " to " << strip.right();
    }
    const Ref<Node> time = node.findControl("bg_node/label_remaining");
    const Rect box = time->worldBox();
    EXPECT_TRUE(!time->isVisible() || box.right() <= strip.x || box.x >= strip.right() ||
                (box.x >= strip.x && box.right() <= strip.right()))
        << edge << ": the time left reads cut";
}

// A tab at either edge of the screen reads as a tab: its help button, its bomb, its extra-pick button and its bar
// show whole in the strip or not at all, and the strip covers what it covered with all of them cut.
TEST_F(BlastTest, ATabsStripShowsItsButtonsWholeOrNotAtAll) {
    game.enter(30038);
    game.wait(1.5);
    Ref<BlastThemeNode> node;
    game.find("footer")->walk([&](Node& part) {
        if (auto* found = dynamic_cast<BlastThemeNode*>(&part)) node = found;
    });
    ASSERT_TRUE(node);
    ASSERT_TRUE(node->tabStrip()) << "the node stands as a tab";
    const Rect left = shownOf(*node);
    expectNoPartCut(*node, left, "its placed tab");
    node->clearTabFace();
    EXPECT_EQ(shownOf(*node), left) << "it covers what it covered";
    // At the other edge, its strip as wide.
    const double width = quor::winSize().width;
    Rect box;
    side::addDrawn(*node->findControl("tips")->parent(), box, "tips");
    const Vec2 at = node->position();
    const double by = width - left.width - box.x;
    node->setX(node->x() + node->parent()->toLocal({by, 0}).x - node->parent()->toLocal({0, 0}).x);
    const Rect right = shownOf(*node);
    ASSERT_GT(right.x, width / 2);
    node->standTabFace();
    expectNoPartCut(*node, right, "a tab at the right edge");
    EXPECT_EQ(shownOf(*node), right) << "it covers what it covered";
    // Back on the screen whole, it stands as laid out.
    node->setPosition(at);
    game.wait(0.1);
    node->setX(node->x() + node->parent()->toLocal({-box.x + 50, 0}).x - node->parent()->toLocal({0, 0}).x);
    game.wait(0.1);
    EXPECT_FALSE(node->tabStrip());
    EXPECT_TRUE(node->findControl("bg_node/label_remaining")->isVisible());
}

// In a machine where the node slides, a tab at the screen's right edge slides out past that edge, not onto the
// screen: the arrow in its strip points right, and once it is out, left, bringing it back.
TEST_F(BlastTest, ATabAtTheRightEdgeSlidesOutPastThatEdge) {
    game.enter(40050);
    game.wait(1.5);
    Ref<BlastThemeNode> node;
    game.find("footer")->walk([&](Node& part) {
        if (auto* found = dynamic_cast<BlastThemeNode*>(&part)) node = found;
    });
    ASSERT_TRUE(node);
    const auto shows = [&node](const char* arrow) { return node->findControl(arrow)->isVisibleInTree(); };
    ASSERT_TRUE(shows("zuo")) << "the node slides in this machine";
    const double width = quor::winSize().width;
    Rect box;
    side::addDrawn(*node->findControl("tips")->parent(), box, "tips");
    const double by = width - 80 - box.x;
    node->setX(node->x() + node->parent()->toLocal({by, 0}).x - node->parent()->toLocal({0, 0}).x);
    game.wait(0.1);
    ASSERT_TRUE(node->tabStrip()) << "the node stands as a tab";
    const Ref<Node> arrow = node->findControl("zuo");
    const auto pointsRight = [&arrow] { return arrow->scaleX() < 0; };
    EXPECT_TRUE(shows("zuo") && pointsRight());
    EXPECT_FALSE(shows("you"));
    const double at = node->findControl("bg_node")->worldBox().x;
    game.tap("zuo");
    game.wait(1);
    EXPECT_GT(node->findControl("bg_node")->worldBox().x, at + 20) << "out past the right edge";
    EXPECT_TRUE(shows("zuo") && !pointsRight());
    EXPECT_LE(arrow->worldBox().right(), width) << "its arrow stays on the screen";
    game.tap("zuo");
    game.wait(1);
    EXPECT_NEAR(node->findControl("bg_node")->worldBox().x, at, 1) << "back where it stood";
    EXPECT_TRUE(shows("zuo") && pointsRight());
}

TEST(BlastThemeNodeTest, TheBarStopsShortOfItsTopUntilTheBarIsFull) {
    struct Case {
        int points;
        double height;
    };
    for (const Case& row : {Case{0, 6}, Case{50, 153}, Case{99, 297}, Case{100, 316}})
        EXPECT_EQ(BlastThemeNode::heightFor(row.points), row.height) << row.points;
}

TEST_F(BlastTest, ARecordChangesOnlyWhatItCarries) {
    const int step = blast().getCurrentStep();
    const Coins prize = blast().getPrize();
    blast().setBlastData(json(R"({"current_points": 120})"));
    EXPECT_EQ(blast().getExpRatio(), 100);
    EXPECT_EQ(blast().getCurrentStep(), step);
    EXPECT_EQ(blast().getPrize(), prize);
    blast().setBlastData(json(R"({"current_step": 0, "target_step": 0})"));
    EXPECT_FALSE(blast().isFinalPrizeLeft());
    blast().setBlastData(json(R"({"current_step": 4, "target_step": 4})"));
    EXPECT_TRUE(blast().isFinalPrizeLeft());
    blast().oncmd("blast_info", json(R"({"version": "1.01"})"));
    EXPECT_FALSE(blast().isBlastAvailable()) << "another version closes the event";
}

// A damaged reply can carry any number in any field. Each one that is out of range keeps what the record before it
// said, and the board still opens on it.
TEST_F(BlastTest, ADamagedFieldOfTheRecordKeepsWhatTheRecordBeforeItSaid) {
    const struct {
        const char* field;
        const char* value;
    } cases[] = {
        {"current_points", "-1e17"},
        {"current_points", "1e300"},
        {"current_step", "-1000000000"},
        {"current_step", "5"},
        {"current_step", "2147483647"},
        {"target_step", "-1"},
        {"target_step", "1000000001"},
        {"extra_pick", "-1"},
        {"extra_pick", "1e300"},
        {"prize", "-1e17"},
        {"prize", "1e300"},
        {"next_prize", "-9223372036854775808"},
        {"blast_pick_index", "28"},
        {"blast_pick_index", "-1"},
        {"left_time", "1e300"},
        {"price", "1e300"},
        {"price", "-1"},
        {"item_list", "[[2, -1e17]]"},
        {"pos_list", "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]"},
    };
    fillBar(1);
    const auto now = [] {
        const BlastController& ctl = blast();
        return std::tuple{ctl.getExpRatio(),
                          ctl.getCurrentStep(),
                          ctl.getTargetStep(),
                          ctl.getExtraPickCount(),
                          ctl.getPrize(),
                          ctl.getNextPrize(),
                          ctl.getPickIndex(),
                          ctl.isBlastAvailable(),
                          ctl.getPickPosList().size(),
                          ctl.getPickResultList().size(),
                          ctl.getWinCoinsPrize().price};
    };
    const auto before = now();
    for (const auto& [field, value] : cases) {
        SCOPED_TRACE(fmt::format("{}: {}", field, value));
        game.reply("blast_info", json(fmt::format(R"({{"blast": {{"{}": {}}}}})", field, value)));
        quor::potp().send("blast_info", Value::map());
        game.wait(0.2);
        EXPECT_EQ(now(), before);
    }
    const Coins coins = game.coins();
    openWithPick();
    pick(cellOf(Nothing));
    game.wait(1.5);
    EXPECT_EQ(game.text("label_extra"), "0");
    EXPECT_EQ(game.coins(), coins);
}

// A pick's or a final prize's amount that is no amount is neither shown nor paid, and the board closes.
TEST_F(BlastTest, APrizeOfADamagedAmountIsNeitherShownNorPaid) {
    for (const char* amount : {"-1e17", "1e300", "-1"}) {
        SCOPED_TRACE(amount);
        fillBar();
        openWithPick();
        const Coins coins = game.coins();
        game.patch("blast_pick", json(fmt::format(R"({{"reward_coins": {}}})", amount)));
        pick(cellOf(CoinsCell));
        game.wait(4);
        EXPECT_FALSE(blast().getUI());
        EXPECT_EQ(game.coins(), coins);
        game.wait(2);
    }
    board().set("step", 4);
    game.restart();
    game.toLobby();
    blast().openBlast(false, 1);
    game.waitFor("btn_confirm", 10);
    game.wait(0.5);
    const Coins coins = game.coins();
    game.tap("prize_coins/btn_choose");
    game.patch("blast_collect", json(R"({"reward_coins": 1e300})"));
    game.tap("btn_confirm");
    game.waitFor("coins_node/btn_collect", 20);
    game.wait(1.5);
    EXPECT_EQ(game.text("coins_node/label_coins"), "0");
    game.tap("coins_node/btn_collect");
    game.wait(6);
    EXPECT_EQ(game.coins(), coins);
    EXPECT_FALSE(blast().getUI());
}

TEST_F(BlastTest, ASpinWaitingForABoardThatCannotOpenGoesOn) {
    bool spinWentOn = false;
    blast().setBlastData(json(R"({"current_points": 100})"), true, blast().call([&] { spinWentOn = true; }));
    ASSERT_FALSE(spinWentOn);
    blast().setBlastData(json(R"({"left_time": 0})"));
    blast().openBlast(true);
    EXPECT_TRUE(spinWentOn);
    EXPECT_FALSE(blast().getUI());
}

// The full bar opens the board by itself while the player may tap its button: a second board over the first would
// take the first one's answers and leave its loading mask up for ever.
TEST_F(BlastTest, ABoardAskedForTwiceOpensOnceAndTheSpinWaitingForItGoesOn) {
    fillBar();
    bool spinWentOn = false;
    blast().setBlastData(json(R"({"current_points": 100})"), true, blast().call([&] { spinWentOn = true; }));
    blast().openBlast(true);
    blast().openBlast(false, 1);
    game.wait(0.5);
    int boards = 0;
    engine().runningScene()->walk([&](Node& node) { boards += dynamic_cast<BlastPickDialog*>(&node) != nullptr; });
    EXPECT_EQ(boards, 1);
    game.wait(3);
    game.tap("info_enable/btn_pick");
    game.wait(0.5);
    pick(cellOf(Nothing));
    game.wait(2);
    EXPECT_FALSE(game.sees("LoadingDialog"));
    game.tap("info_finish/btn_back");
    game.wait(1);
    EXPECT_FALSE(blast().getUI());
    EXPECT_TRUE(spinWentOn);
}

TEST_F(BlastTest, TheBoardClosesAtTheEventsEndAndTheSpinGoesOn) {
    fillBar();
    bool spinWentOn = false;
    blast().setBlastData(json(R"({"left_time": 3})"), true, blast().call([&] { spinWentOn = true; }));
    blast().openBlast(true);
    game.wait(4);
    EXPECT_FALSE(blast().getUI());
    EXPECT_TRUE(spinWentOn);
}

}
}

namespace casino {
namespace {

class BlastInMachineTest : public BlastTest {
protected:
    /// Takes the board's pick, finds nothing, closes the board and lets the spin end.
    void pickNothingAndPlayOut() {
        game.tap("info_enable/btn_pick");
        game.wait(0.5);
        pick(cellOf(Nothing));
        game.waitFor("info_finish/btn_back");
        game.wait(0.6);
        game.tap("info_finish/btn_back");
        game.wait(2);
        EXPECT_FALSE(blast().getUI());
        game.playOut();
        EXPECT_EQ(game.coins(), game.account().coins());
    }
    /// Opens the board by hand while the spin that fills the bar turns, and waits long enough for the node's full bar
    /// to have asked for the board, which the open one refused.
    void openByHandDuringTheFillingSpin() {
        board().set("points", 90);
        quor::potp().send("blast_info", Value::map());
        game.enter(10084);
        game.spin();
        game.wait(0.2);
        game.tap("btn_logo");
        game.waitUntil([] { return BlastController::getInstance().getExpRatio() == BlastController::kFullPoints; }, 20);
        game.wait(3.5);
    }
};

TEST_F(BlastInMachineTest, TheSpinThatFillsTheBarWaitsForTheBoardItOpens) {
    board().set("points", 90);
    quor::potp().send("blast_info", Value::map());
    game.enter(10084);
    game.sent();
    game.spin();
    game.waitUntil([] { return static_cast<bool>(BlastController::getInstance().getUI()); }, 20);
    game.wait(3.5);
    EXPECT_FALSE(game.atRest()) << "the spin waits for the board";
    pickNothingAndPlayOut();
}

// The board waits for the player in the middle of auto-spin, with the spin that filled the bar unfinished; however
// the turn ends, once the board closes that spin ends and auto-spin goes on by itself.
TEST_F(BlastInMachineTest, AutoSpinWaitsForTheBoardThatOpensInItAndGoesOnOnceItCloses) {
    game.enter(40077);
    ThemeControl& ctl = *Scene::current().as<PlayScene>()->ctl;
    ctl.enableAuto(true);
    for (const CellKind kind : {Nothing, CoinsCell, Logo}) {
        board().set("points", 90);
        game.waitUntil([] { return static_cast<bool>(BlastController::getInstance().getUI()); }, 120);
        game.wait(3.5);
        game.sent("batch_spin");
        game.wait(30);
        EXPECT_TRUE(game.sent("batch_spin").empty()) << "no spin while the board waits for the player: " << kind;
        EXPECT_FALSE(game.atRest()) << kind;

        game.tap("info_enable/btn_pick");
        game.wait(0.5);
        pick(cellOf(kind));
        if (kind != Nothing) collectCoins();
        if (kind != CoinsCell) {
            game.waitFor("info_finish/btn_back");
            game.wait(0.6);
            game.tap("info_finish/btn_back");
        }
        std::size_t spins = 0;
        game.waitUntil(
            [&] {
                spins += game.sent("batch_spin").size();
                return spins >= 2;
            },
            60);
        EXPECT_TRUE(ctl.autoSpin) << kind;
    }
}

// The player opens the board by hand while the spin that fills the bar turns, and closes it ("not yet"): that board
// was no fill's, so the fill's board opens after it, and the spin waits for that one.
TEST_F(BlastInMachineTest, ABoardOpenedByHandDuringTheFillingSpinHandsTheSpinToTheFillsBoard) {
    openByHandDuringTheFillingSpin();
    const Ref<BlastPickDialog> byHand = blast().getUI();
    ASSERT_TRUE(byHand);
    ASSERT_FALSE(byHand->canPick());
    game.tap("info_disable/btn_back");
    game.wait(1);
    EXPECT_FALSE(game.atRest()) << "the spin waits for the fill's board";
    const Ref<BlastPickDialog> fills = blast().getUI();
    ASSERT_TRUE(fills) << "the fill's board opens as the first one closes";
    EXPECT_NE(fills.get(), byHand.get());
    EXPECT_TRUE(fills->canPick());
    game.wait(3);
    EXPECT_FALSE(game.atRest());
    pickNothingAndPlayOut();
}

// A record that comes while the hand-opened board is up can take the bar below full again, as a new login's does when
// the server's board has been reset: the board that would follow could not be picked, and closing it would only open
// another. The spin goes on as the first one closes.
TEST_F(BlastInMachineTest, ABoardOpenedByHandLetsTheSpinGoOnWhenTheBarIsNoLongerFull) {
    openByHandDuringTheFillingSpin();
    ASSERT_TRUE(blast().getUI());
    board().set("points", 40);
    quor::potp().send("blast_info", Value::map());
    game.wait(0.2);
    ASSERT_EQ(blast().getExpRatio(), 40);
    game.tap("info_disable/btn_back");
    game.wait(1.5);
    EXPECT_FALSE(blast().getUI()) << "no board follows that could not be picked";
    game.playOut();
    EXPECT_TRUE(game.atRest());
}

}
}

namespace casino {
namespace {

using BlastLobbyTest = tools::GameTest;

// The lobby is built before the login's record comes, and before the art that the record sends for.
TEST_F(BlastLobbyTest, ItsPagesShowOnTheFirstVisit) {
    game.options.events = {standin::kBlastEvent};
    game.toLobby();
    BlastController& blast = BlastController::getInstance();
    game.waitUntil([&] { return blast.isBlastAvailable() && blast.isResReady(); });
    game.wait(2);
    EXPECT_TRUE(game.sees("Node_1/btn_play")) << game.describeScreen();
}

// A tablet stretches the lobby's page upwards: the banner stays below the header, beside the carousel.
TEST_F(BlastLobbyTest, OnATabletTheBannerStandsBelowTheHeaderBesideTheCarousel) {
    game.options.events = {standin::kBlastEvent};
    game.options.edition = "orvane-ios";
    game.options.tablet = true;
    game.options.frameSize = tools::kTabletWindow;
    game.toLobby();
    BlastController& blast = BlastController::getInstance();
    game.waitUntil([&] { return blast.isBlastAvailable() && blast.isResReady(); });
    game.wait(2);
    const Rect banner = game.find("Node_1/btn_touch")->worldBox(), carousel = game.find("carousel")->worldBox();
    EXPECT_LE(banner.top(), game.find("Header_Node")->worldBox().y);
    EXPECT_GT(banner.x, carousel.right());
    EXPECT_NEAR(banner.height, carousel.height, carousel.height * 0.1) << "its shape, as a phone shows it";
}

}
}
