#include "Themes_free/VududUrer/ThemeVududUrer.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/VududUrer/CardRewards.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/WinLabel.h"
#include "Utils/Screens.h"
#include "Utils/Stage.h"
#include "dataconfig/themeCardAct_Def.h"
#include "engine/widgets/Control.h"
#include "harness/Client.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "harness/Tapper.h"
#include "server/Levels.h"
#include "shell/PersistentSocket.h"

#include <gtest/gtest.h>

#include <limits>

namespace casino {
namespace {

using tools::json;
using vudud_urer::CardAlbum;
using vudud_urer::ThemeVududUrer;

constexpr int kCards = 40079;

std::string rowsOf(const PayLine& line) {
    std::string rows;
    for (int row : line)
        rows += std::to_string(row);
    return rows;
}

// Each layout's own table: its count, its first line, one from the middle and its last.
TEST(VududUrerRules, EachLayoutHasItsOwnLines) {
    const struct {
        int type;
        int count;
        int middle;
        std::string first, atMiddle, last;
    } cases[] = {{0, 80, 37, "111111", "321000", "203031"},
                 {1, 50, 5, "111111", "321123", "203302"},
                 {2, 30, 26, "11111", "00200", "02120"},
                 {3, 40, 27, "11111", "10121", "33321"},
                 {4, 50, 14, "00000", "00100", "01232"}};
    for (const auto& [type, count, middle, first, atMiddle, last] : cases) {
        const PayLines lines = vudud_urer::linesOf(type);
        ASSERT_EQ(lines.size(), count) << type;
        EXPECT_EQ(rowsOf(lines[1]), first) << type;
        EXPECT_EQ(rowsOf(lines[middle]), atMiddle) << type;
        EXPECT_EQ(rowsOf(lines.back()), last) << type;
        EXPECT_EQ(static_cast<int>(lines[1].size()), vudud_urer::layoutOf(type).grid.col) << type;
    }
}

TEST(VududUrerRules, PointsAndCoinsShortenFromTheirOwnBounds) {
    EXPECT_EQ(vudud_urer::pointText(99'999), "99,999");
    EXPECT_EQ(vudud_urer::pointText(123'456), "123K");
    EXPECT_EQ(vudud_urer::coinText(9'999'999), "9,999,999");
    EXPECT_EQ(vudud_urer::coinText(12'345'678), "12.35M");
}

TEST(VududUrerRules, TheBoxOpensByVersionAndPack) {
    EXPECT_EQ(vudud_urer::boxAnimationOf(1, 1), "lan");
    EXPECT_EQ(vudud_urer::boxAnimationOf(1, 3), "hong");
    EXPECT_EQ(vudud_urer::boxAnimationOf(2, 4), "5_fen");
    EXPECT_EQ(vudud_urer::boxAnimationOf(2, 5), "5_jin");
    EXPECT_EQ(vudud_urer::cardTier(60), 1);
    EXPECT_EQ(vudud_urer::cardTier(61), 2);
    EXPECT_EQ(vudud_urer::cardTier(71), 3);
}

// 73 cards on 8 pages, ten a page but the last; each set on one page; the rare ones close pages 1 to 6.
TEST(VududUrerRules, TheCardTableHoldsTheAlbum) {
    const List<CardDef>& cards = cardsData_Def();
    ASSERT_EQ(cards.size(), 73);
    std::map<int, int> perPage;
    std::map<int, std::set<int>> pagesOfSet;
    for (int id : range(1, 73)) {
        EXPECT_EQ(cards[id].id, id);
        ++perPage[cards[id].page];
        pagesOfSet[cards[id].set].insert(cards[id].page);
        EXPECT_EQ(cards[id].desr.empty(), id <= 60) << id;
    }
    for (int page : range(1, 7))
        EXPECT_EQ(perPage[page], 10) << page;
    EXPECT_EQ(perPage[8], 3);
    EXPECT_EQ(pagesOfSet.size(), 29u);
    for (const auto& [set, pages] : pagesOfSet)
        EXPECT_EQ(pages.size(), 1u) << set;
    EXPECT_EQ(pageOfSet(13), 4);
    EXPECT_EQ(pageOfSet(30), 1);
    // A set's place among its page's sets, bounded by the album's own sets whatever number a reply names.
    EXPECT_EQ(vudud_urer::setPlaceInPage(1), 1);
    EXPECT_LE(vudud_urer::setPlaceInPage(std::numeric_limits<int>::max()), 29);
    const std::set<int> rare{9, 10, 19, 20, 29, 30, 38, 39, 40, 48, 49, 50, 57, 58, 59, 60};
    for (int id : range(1, 73))
        EXPECT_EQ(cards[id].rate, rare.contains(id) || id > 60) << id;
    EXPECT_EQ(cards[21].name, "Sweater Ziror");
    EXPECT_EQ(cards[73].name, "Mrs. Clause's Teapot");
}

class VududUrerPlay : public tools::GameTest {
protected:
    ThemeVududUrer& machine() { return *game.find("theme").as<ThemeVududUrer>(); }
    int heldCount() {
        int count = 0;
        for (const Ref<Node>& child : machine().spinLayer->child("hold_layer")->children())
            if (child->tag() != Node::kNoTag) ++count;
        return count;
    }
    /// With every card and set owned, a pack's three cards are all duplicates.
    void ownEveryCard() {
        Value owned = game.account().state("albums").table("owned");
        Value completed = game.account().state("albums").table("completed_sets");
        for (int id : range(1, 73))
            owned.set(std::to_string(id), 1);
        for (int set : range(1, 29))
            completed.set(std::to_string(set), true);
    }
    /// Gives the duplicates' layer of a pack bought at rest.
    void buyThreeDuplicates() {
        game.enter(kCards);
        ownEveryCard();
        game.tap("btn_hezi");
        game.waitFor("storeNode1", 10);
        game.tap("storeNode1/Gift1");
        game.wait(4.5);
        // The footer lies above the reveal: a spin now would close it before its cards reach the album.
        EXPECT_FALSE(tools::isWithinReach(tools::client::spinButton()));
        game.tap("btn_collect");
        game.waitFor("com_dul", 10);
    }
    /// Taps through the series as a player would, until the condition holds.
    void playUntil(const std::function<bool()>& condition, double timeout = 200) {
        game.tapper().begin(game.elapsed());
        const double end = game.elapsed() + timeout;
        while (!condition()) {
            ASSERT_LT(game.elapsed(), end) << game.describeScreen();
            if (const auto point = game.tapper().next(game.elapsed())) game.tap(*point);
            game.wait(0.1);
        }
    }
    std::int64_t serverPoints() { return game.account().state("albums")["balance"].asInt64(); }
    int ownedCards() {
        int owned = 0;
        for (const auto& [id, count] : game.account().state("albums")["owned"].entries())
            owned += count.asInt();
        return owned;
    }
};

// The two s2 scatters of the award are held on the start's press, stay through the series and go with its collect.
TEST_F(VududUrerPlay, ListedScattersAreHeldUntilTheSeriesEnds) {
    game.enter(kCards);
    game.force(json(R"({"board": ["3 . . . . .", "s1 s2 s2 . . .", ". . . . . .", ". . . . . ."],
                        "free_spins": 2, "win": 0})"));
    game.spin();
    game.waitFor("btn_start", 30);
    game.wait(2);
    EXPECT_EQ(heldCount(), 0);
    game.tap("btn_start");
    game.wait(2);
    EXPECT_EQ(heldCount(), 2);
    game.waitUntil([&] { return game.sees("btn_collect"); }, 120);
    EXPECT_EQ(heldCount(), 2);
    game.wait(1);
    EXPECT_EQ(heldCount(), 0);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Coupons on the reels fly into the box, which then shows the server's balance.
TEST_F(VududUrerPlay, CouponsRaiseTheBoxToTheServersBalance) {
    game.enter(kCards);
    EXPECT_EQ(game.text("btn_hezi/label_coins"), "150");
    game.patch("batch_spin", json(R"({"albums_collect_map": [[0, 0, 0, 0], [0, 3, 0, 0], [0, 0, 0, 0],
        [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 2]], "albums_balance": 155})"));
    game.spin();
    game.waitUntil([&] { return game.sees("label_count"); }, 10);
    game.waitUntil([&] { return !game.sees("label_count"); }, 10);
    // 5 at 34 a second over 2 s is 56 values, 2/56 s apart: three frames each.
    game.wait(3.3);
    EXPECT_EQ(game.text("btn_hezi/label_coins"), "155");
    game.playOut();
}

// A special layout is a reel layer of its own, with its grid and lines; the normal one comes back unchanged.
TEST_F(VududUrerPlay, SpecialLayoutsSwapTheReelLayer) {
    game.enter(kCards);
    ThemeVududUrer& theme = machine();
    const Ref<SpinLayer> normal = theme.spinLayer;
    theme.changeSpinLayer(2);
    game.wait(0.5);
    EXPECT_NE(theme.spinLayer, normal);
    EXPECT_EQ(theme.col, 5);
    EXPECT_EQ(theme.row, 3);
    EXPECT_EQ(theme.lines.size(), 30);
    theme.changeSpinLayer(4);
    game.wait(0.5);
    EXPECT_EQ(theme.row, 5);
    EXPECT_EQ(theme.lines.size(), 50);
    theme.changeSpinLayer(0);
    game.wait(0.5);
    EXPECT_EQ(theme.spinLayer, normal);
    EXPECT_EQ(theme.col, 6);
    EXPECT_EQ(theme.lines.size(), 80);
    game.spin();
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Packs open below the balance only; a pack bought is revealed, and its points and cards are the server's.
// The store and its reveal stand clear of the frame's card corner at the left and of the footer, which lies above
// them, on a phone, a wide phone and a tablet; the revealed cards stand clear of the collect button.
class VududUrerScreens : public tools::GameTest, public testing::WithParamInterface<int> {};

TEST_P(VududUrerScreens, TheStoreStandsClearOfTheCardCornerAndTheFooter) {
    if (GetParam() > 0) game.options.edition = "orvane-ios";
    if (GetParam() == 1) game.options.frameSize = {2340, 1080};
    if (GetParam() == 2) {
        game.options.frameSize = {1024, 768};
        game.options.tablet = true;
    }
    game.enter(kCards);
    game.wait(0.5);
    double cornerRight = 0;
    for (const char* part : {"cardNode/btn_hezi", "cardNode/btn_jiangbei", "cardNode/tf_banzi"})
        cornerRight = std::max(cornerRight, game.find(part)->worldBox().right());
    const double footerTop = game.find("footer/Sprite_1")->worldBox().top();
    const auto expectClear = [&](const Rect& panel) {
        EXPECT_GT(panel.x, cornerRight) << panel.x << " " << cornerRight;
        EXPECT_GT(panel.y, footerTop) << panel.y << " " << footerTop;
    };
    game.tap("btn_hezi");
    game.waitFor("storeNode1", 10);
    game.wait(1);
    expectClear(game.find("storeNode1/storeBox")->worldBox());
    game.tap("storeNode1/Gift1");
    game.wait(4.5);
    ASSERT_TRUE(game.sees("card3/card"));
    expectClear(game.find("collect/storeBox")->worldBox());
    const Rect collect = game.find("collect/btn_collect")->worldBox();
    for (const char* card : {"card1/card", "card2/card", "card3/card"})
        EXPECT_FALSE(game.find(card)->worldBox().intersects(collect)) << card;
    game.tap("btn_collect");
    game.wait(1);
    EXPECT_FALSE(game.sees("card_store"));
}

INSTANTIATE_TEST_SUITE_P(Screens, VududUrerScreens, testing::Values(0, 1, 2));

TEST_F(VududUrerPlay, APackBoughtIsRevealedAndGoesToTheAlbum) {
    game.enter(kCards);
    game.tap("btn_hezi");
    game.waitFor("storeNode1", 10);
    EXPECT_TRUE(game.find("storeNode1/Gift2").as<Control>()->isTouchEnabled());
    // 150 points: the 120 pack still opens, one priced at the balance does not.
    game.reply("albums_pack_info", json(R"({"albums_pack_list": [{"pack_price": 20}, {"pack_price": 150},
                                            {"pack_price": 149}], "albums_gold_left": 1})"));
    game.tap("card_store/btn_close");
    game.wait(2);
    game.tap("btn_hezi");
    game.waitFor("storeNode1", 10);
    EXPECT_FALSE(game.find("storeNode1/Gift2").as<Control>()->isTouchEnabled());
    EXPECT_TRUE(game.find("storeNode1/Gift3").as<Control>()->isTouchEnabled());
    game.tap("storeNode1/Gift1");
    game.wait(4.5);
    EXPECT_EQ(game.text("collect/node_bj/label_coins"), "130");
    EXPECT_EQ(game.text("btn_hezi/label_coins"), "130");
    EXPECT_TRUE(game.sees("card3/card"));
    game.tap("btn_collect");
    game.wait(1);
    EXPECT_FALSE(game.sees("card_store"));
    EXPECT_EQ(serverPoints(), 130);
    EXPECT_EQ(ownedCards(), 3);
}

// A kill after the purchase has gone out: the next entry shows the balance that the server took it from, once.
TEST_F(VududUrerPlay, APackIsPaidForOnceAcrossAKill) {
    game.enter(kCards);
    game.tap("btn_hezi");
    game.waitFor("storeNode1", 10);
    game.tap("storeNode1/Gift2");
    game.restart();
    game.enter(kCards);
    EXPECT_EQ(serverPoints(), 90);
    EXPECT_EQ(ownedCards(), 3);
    EXPECT_EQ(game.text("btn_hezi/label_coins"), "90");
    EXPECT_FALSE(game.sees("card_store"));
    // The cards that the lost reply would have revealed stand in the album.
    machine().album.show();
    game.wait(1);
    ASSERT_TRUE(machine().album.isShow());
    for (const auto& [id, count] : game.account().state("albums")["owned"].entries()) {
        const CardDef& card = cardsData_Def()[std::stoi(id)];
        const Ref<Node> picture = game.find(fmt::format("panel_{}/{}/sp", card.page, card.id));
        ASSERT_TRUE(picture) << id;
        EXPECT_TRUE(picture->isVisible()) << id;
    }
    machine().album.hide();
    game.wait(1);
    game.spin();
    game.playOut();
    EXPECT_GE(serverPoints(), 90);
    EXPECT_EQ(ownedCards(), 3);
}

// A purchase whose answer is slow keeps the spin button away until it comes, since a spin closes the store: the cards
// bought are revealed and reach the album. A refused one gives the button back with the store gone.
TEST_F(VududUrerPlay, ASlowPurchaseIsRevealedBeforeTheNextSpin) {
    game.enter(kCards);
    game.tap("btn_hezi");
    game.waitFor("storeNode1", 10);
    game.link().latency = 1;
    game.tap("storeNode1/Gift1");
    game.wait(0.3);
    EXPECT_FALSE(tools::isWithinReach(tools::client::spinButton()));
    game.link().latency = 0;
    game.wait(6.5);
    EXPECT_TRUE(game.sees("card3/card"));
    EXPECT_FALSE(tools::isWithinReach(tools::client::spinButton()));
    game.tap("btn_collect");
    game.wait(1);
    EXPECT_FALSE(game.sees("card_store"));
    EXPECT_EQ(game.text("btn_hezi/label_coins"), "130");
    for (const auto& [id, count] : game.account().state("albums")["owned"].entries()) {
        const CardDef& card = cardsData_Def()[std::stoi(id)];
        EXPECT_TRUE(game.find(fmt::format("panel_{}/{}/sp", card.page, card.id))->isVisible()) << id;
    }
    EXPECT_TRUE(tools::isWithinReach(tools::client::spinButton()));
    EXPECT_EQ(game.coins(), game.account().coins());

    game.wait(2);
    game.tap("btn_hezi");
    game.waitFor("storeNode1", 10);
    game.reply("buy_albums", json(R"({"error": "refused"})"));
    game.link().latency = 1;
    game.tap("storeNode1/Gift1");
    game.wait(0.3);
    EXPECT_FALSE(tools::isWithinReach(tools::client::spinButton()));
    game.link().latency = 0;
    game.wait(1.5);
    EXPECT_FALSE(game.sees("card_store"));
    EXPECT_TRUE(tools::isWithinReach(tools::client::spinButton()));
    game.spin();
    game.playOut();
}

// A pack bought during a spin that wins free spins: the series' first spin closes the store, before the answer comes
// or while the cards are on show. The pack is revealed once the series has been collected, and its cards reach the
// album.
TEST_F(VududUrerPlay, APackBoughtAsASpinWinsFreeSpinsIsRevealedAfterTheirCollect) {
    for (const double latency : {8.0, 0.0}) {
        SCOPED_TRACE(latency);
        game.enter(kCards);
        game.force(json(R"({"board": ["3 . . . . .", "s1 s2 s1 . . .", ". . . . . .", ". . . . . ."],
                            "free_spins": 1, "win": 0})"));
        game.spin();
        game.tap("btn_hezi");
        game.waitFor("storeNode1", 10);
        const Coins points = serverPoints();
        const int owned = ownedCards();
        game.link().latency = latency;
        game.tap("storeNode1/Gift1");
        game.link().latency = 0;
        game.waitFor("btn_start", 30);
        game.wait(2);
        game.tap("btn_start");
        game.wait(3);
        ASSERT_FALSE(game.sees("card_store")) << game.describeScreen();
        game.waitUntil([&] { return game.sees("btn_collect"); }, 120);
        game.wait(2);
        game.tap("btn_collect");
        game.waitUntil([&] { return game.sees("card_store/panel/collect/btn_collect"); }, 30);
        game.wait(4.5);
        EXPECT_TRUE(game.sees("card3/card"));
        game.tap("card_store/panel/collect/btn_collect");
        game.wait(2);
        EXPECT_FALSE(game.sees("card_store"));
        EXPECT_EQ(serverPoints(), points - 20);
        EXPECT_EQ(ownedCards(), owned + 3);
        EXPECT_EQ(game.text("btn_hezi/label_coins"), std::to_string(points - 20));
        for (const auto& [id, count] : game.account().state("albums")["owned"].entries()) {
            const CardDef& card = cardsData_Def()[std::stoi(id)];
            EXPECT_TRUE(game.find(fmt::format("panel_{}/{}/sp", card.page, card.id))->isVisible()) << id;
        }
        game.playOut();
        EXPECT_EQ(game.coins(), game.account().coins());
        game.restart();
    }
}

// A purchase whose answer never comes on a live connection leads to a new login: the machine opens again on the points
// and cards that the server took and gave, with the spin button within reach.
TEST_F(VududUrerPlay, APurchaseWhoseAnswerNeverComesLeavesNothingStuck) {
    game.enter(kCards);
    game.tap("btn_hezi");
    game.waitFor("storeNode1", 10);
    game.link().loses = [](const Value& request, const std::vector<Value>&) { return request[1] == "buy_albums"; };
    game.tap("storeNode1/Gift1");
    game.wait(platform::PersistentSocket::kReplyLimit + 3);
    game.link().loses = nullptr;
    game.waitUntil(quor::isInLobby, 60);
    game.enter(kCards);
    EXPECT_EQ(game.text("btn_hezi/label_coins"), "130");
    EXPECT_TRUE(tools::isWithinReach(tools::client::spinButton()));
    game.spin();
    game.playOut();
    EXPECT_EQ(serverPoints(), 130);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A refused purchase, or a pack list of another length, leaves no store up with nothing that answers.
TEST_F(VududUrerPlay, AStoreThatCannotGoOnCloses) {
    game.enter(kCards);
    game.tap("btn_hezi");
    game.waitFor("storeNode1", 10);
    game.reply("buy_albums", json(R"({"error": "refused"})"));
    game.tap("storeNode1/Gift1");
    game.wait(1);
    EXPECT_FALSE(game.sees("card_store"));

    game.wait(2);
    game.reply("albums_pack_info", json(R"({"albums_pack_list": [{"pack_price": 20}, {"pack_price": 60}]})"));
    game.tap("btn_hezi");
    game.wait(1);
    EXPECT_FALSE(game.sees("card_store"));
    game.wait(2);
    game.tap("btn_hezi");
    game.waitFor("storeNode1", 10);
    game.spin();
    game.wait(0.5);
    EXPECT_FALSE(game.sees("card_store"));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// With every card owned, a pack brings three duplicates: their layer opens on the album and pays what the server paid.
TEST_F(VududUrerPlay, DuplicatesPayTheirCoinsOnceWhenCollected) {
    buyThreeDuplicates();
    game.wait(1.5);
    EXPECT_EQ(game.text("com_dul/label_count"), "3");
    EXPECT_EQ(game.text("com_dul/label_coins"), "$150,000");
    EXPECT_TRUE(machine().album.isShow());
    EXPECT_EQ(game.coins() + 150'000, game.account().coins());
    game.tap("com_dul/btn_collect");
    game.tap("com_dul/btn_collect");
    game.waitUntil([&] { return !game.sees("com_dul"); }, 10);
    EXPECT_EQ(game.coins(), game.account().coins());
    game.spin();
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The box answers during a spin too: the spin's end leaves the spin button away while the pack is revealed and its
// duplicates' coins wait to be collected, since a spin would close the reveal and the coins would be paid twice.
TEST_F(VududUrerPlay, APackBoughtDuringASpinKeepsTheSpinButtonAwayUntilItsRewardsArePaid) {
    game.enter(kCards);
    ownEveryCard();
    game.force("lose");
    game.spin();
    game.tap("btn_hezi");
    game.waitFor("storeNode1", 10);
    game.tap("storeNode1/Gift1");
    game.wait(4.5);
    ASSERT_TRUE(tools::client::isMachineIdle());
    EXPECT_FALSE(tools::isWithinReach(tools::client::spinButton()));
    game.tap("btn_collect");
    game.waitFor("com_dul", 10);
    game.wait(1.5);
    EXPECT_FALSE(tools::isWithinReach(tools::client::spinButton()));
    game.tap("com_dul/btn_collect");
    game.waitUntil([&] { return !game.sees("com_dul"); }, 10);
    game.wait(1);
    EXPECT_TRUE(tools::isWithinReach(tools::client::spinButton()));
    EXPECT_EQ(game.coins(), game.account().coins());
}

// While a pack's rewards play, the store stays shut: a second pack would start a chain of its own over the first.
TEST_F(VududUrerPlay, TheStoreStaysShutWhileRewardsPlay) {
    game.enter(kCards);
    game.force("pack_page");
    game.spin();
    playUntil([&] { return game.sees("com_set_nor/btn_collect"); });
    game.wait(2);
    game.tap("com_set_nor/btn_collect");
    game.wait(2);
    machine().store.requestOpen();
    game.wait(1);
    EXPECT_FALSE(machine().store.isOpen());
    game.playOut(300);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A kill with the duplicates' layer up: the next entry's balance holds their coins, and nothing pays them again.
TEST_F(VududUrerPlay, ARestartInTheRewardsPaysThemOnce) {
    buyThreeDuplicates();
    game.restart();
    game.enter(kCards);
    EXPECT_FALSE(game.sees("com_dul"));
    EXPECT_EQ(game.coins(), game.account().coins());
    game.spin();
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A pack that the last free spin brings is revealed after the collect, goes into the album, and then the game goes on.
TEST_F(VududUrerPlay, AFreeSpinPackIsRevealedAfterTheCollect) {
    game.enter(kCards);
    game.force(json(R"({"board": ["3 . . . . .", "s1 s2 s1 . . .", ". . . . . .", ". . . . . ."],
                        "free_spins": 1, "win": 0})"));
    game.spin();
    game.waitFor("btn_start", 30);
    game.patch("batch_spin", json(R"({"albums_freespin_pack": {"pack_id": 1, "albums_balance": 150,
        "albums_gain_cards": [{"id": 3, "ty": 1}, {"id": 4, "ty": 1}, {"id": 61, "ty": 1}],
        "albums_info": [{"id": 3, "num": 1}, {"id": 4, "num": 1}, {"id": 61, "num": 1}]}})"));
    game.wait(2);
    game.tap("btn_start");
    game.waitUntil([&] { return game.sees("btn_collect"); }, 120);
    game.wait(2);
    game.tap("btn_collect");
    // Until its cards come, the pack's shelf shows the player's points, as the box does, and no pack answers.
    game.waitUntil([&] { return game.sees("card_store/panel/storeNode1"); }, 30);
    EXPECT_NE(game.text("btn_hezi/label_coins"), "0");
    EXPECT_EQ(game.text("storeNode1/node_bj/label_coins"), game.text("btn_hezi/label_coins"));
    EXPECT_FALSE(game.find("storeNode1/Gift1").as<Control>()->isTouchEnabled());
    game.waitUntil([&] { return game.sees("card_store/panel/collect/btn_collect"); }, 30);
    game.wait(4.5);
    EXPECT_TRUE(game.sees("card3/card"));
    // The footer lies above the reveal: a spin now would close it before its cards reach the album.
    EXPECT_FALSE(tools::isWithinReach(tools::client::spinButton()));
    game.tap("card_store/panel/collect/btn_collect");
    game.wait(2);
    EXPECT_FALSE(game.sees("card_store"));
    EXPECT_TRUE(machine().album.isShow());
    // Those of the page on view are looked at already.
    EXPECT_EQ(CardAlbum::getCardNewStatus(), List<int>({61}));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A level that the series' spin reaches waits for the round's end; a pack's rewards end that round, and the level
// shows then, its bonus paid, with no spin after it.
TEST_F(VududUrerPlay, ALevelReachedInASeriesThatEndsInAPackShowsAfterTheRewards) {
    game.enter(kCards);
    game.force(json(R"({"board": ["3 . . . . .", "s1 s2 s1 . . .", ". . . . . .", ". . . . . ."],
                        "free_spins": 1, "win": 0})"));
    game.spin();
    game.waitFor("btn_start", 30);
    game.patch("batch_spin", json(R"({"albums_freespin_pack": {"pack_id": 1, "albums_balance": 150,
        "albums_gain_cards": [{"id": 3, "ty": 1}, {"id": 4, "ty": 1}, {"id": 61, "ty": 1}],
        "albums_info": [{"id": 3, "num": 1}, {"id": 4, "num": 1}, {"id": 61, "num": 1}]}})"));
    standin::Account& account = game.account();
    const int reached = account.level() + 1;
    account.record().set("experience", standin::levelStart(account.economy(), reached) - 1);
    game.wait(2);
    game.tap("btn_start");
    game.waitUntil([&] { return game.sees("btn_collect"); }, 120);
    ASSERT_EQ(account.level(), reached);
    game.wait(2);
    game.tap("btn_collect");
    game.waitUntil([&] { return game.sees("card_store/panel/collect/btn_collect"); }, 30);
    game.wait(4.5);
    game.tap("card_store/panel/collect/btn_collect");
    game.playOut();
    EXPECT_EQ(User::getInstance().level, reached);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The events that end during a series that ends in a pack wait for the rewards too: the pool's result is collected
// and shown, and the tournament's prize is offered, after the level reached, the prize first since it came last.
TEST_F(VududUrerPlay, EventsHeldForASeriesThatEndsInAPackShowAfterTheRewards) {
    game.install("res/event/event0");
    game.enter(kCards);
    EventControl& events = EventControl::getInstance();
    events.setEvent(json(R"({"event": 0, "type": 0, "pool": 500, "left_time": 3600, "event_status": 1})"));
    events.setEvent(json(R"({"event": 4, "dk_is_in_event": true, "dk_left_time": 900})"));
    game.force(json(R"({"board": ["3 . . . . .", "s1 s2 s1 . . .", ". . . . . .", ". . . . . ."],
                        "free_spins": 1, "win": 0})"));
    game.spin();
    game.waitFor("btn_start", 30);
    game.patch("batch_spin", json(R"({"albums_freespin_pack": {"pack_id": 1, "albums_balance": 150,
        "albums_gain_cards": [{"id": 3, "ty": 1}, {"id": 4, "ty": 1}, {"id": 61, "ty": 1}],
        "albums_info": [{"id": 3, "num": 1}, {"id": 4, "num": 1}, {"id": 61, "num": 1}]}})"));
    game.push("event_stop", json(R"({"event": 0, "pool": 500, "event_status": 3})"));
    game.push("event_other", json(R"({"event": 4, "type": 4, "collect_list": [
        {"dk_get_coins_id": 11, "coins": 50000, "dk_cur_rank": 300}]})"));
    game.step();
    game.sent();
    game.wait(2);
    game.tap("btn_start");
    game.waitUntil([&] { return game.sees("btn_collect"); }, 120);
    game.wait(2);
    game.tap("btn_collect");
    game.waitUntil([&] { return game.sees("card_store/panel/collect/btn_collect"); }, 30);
    EXPECT_FALSE(game.sees("EventClaim4"));
    EXPECT_TRUE(game.sent("collect_event_bonus").empty());
    game.wait(4.5);
    game.tap("card_store/panel/collect/btn_collect");
    game.waitFor("EventClaim4", 30);
    game.waitFor("EventDialog0_2", 30);
    EXPECT_EQ(game.sent("collect_event_bonus"), json(R"([{"event": 0}])"));
    EXPECT_FALSE(events.getEvent(0));
    EXPECT_FALSE(events.getEvent(4));
}

Value savedBonus() {
    return LoginControl::getInstance().getBonus(kCards);
}

// A page completed at the end of free spins: its card bonus on the layout of its free spins, every card picked once,
// then the special series on that layout, whose collect pays the bonus's coins with the spins' wins.
TEST_F(VududUrerPlay, APageRewardPlaysItsCardBonusThenItsSpecialFreeSpins) {
    game.enter(kCards);
    game.force("page_bonus_2");
    game.spin();
    playUntil([&] { return game.sees("node_room/color2"); });
    EXPECT_FALSE(game.sees("node_room/color1"));
    EXPECT_EQ(machine().shownLayout(), 2);
    game.wait(2.2);
    game.tap("panel/btn_start");
    game.wait(1.5);
    const int cards = savedBonus()["items"].size();
    ASSERT_EQ(cards, 8);
    game.tap("b1/bg");
    game.tap("b2/bg");
    game.wait(1);
    game.tap("b1/bg");
    game.wait(1);
    EXPECT_EQ(savedBonus()["clicked_items"].asInts(), List<int>({1}));
    EXPECT_TRUE(savedBonus()["end_game"]);
    for (int card : range(2, cards)) {
        game.tap(fmt::format("b{}/bg", card));
        game.wait(0.9);
    }
    EXPECT_EQ(savedBonus()["clicked_items"].size(), cards);
    game.wait(3);
    EXPECT_FALSE(game.sees("node_game"));
    game.waitUntil([&] { return machine().ctl->rets["item_list"].size() == 5; }, 30);
    EXPECT_EQ(machine().ctl->rets["item_list"][1].size(), 3);
    EXPECT_EQ(machine().spinLayer->spins.size(), 5);
    game.playOut(300);
    EXPECT_EQ(machine().shownLayout(), 0);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The five-reel layouts' coupons fly from their last reel, as those of six reels do: they left no counter hanging over
// the reels, and the box kept a balance below the server's, by which the store then closed packs that it could pay.
TEST_F(VududUrerPlay, CouponsOfAFiveReelLayoutFlyFromItsLastReel) {
    game.enter(kCards);
    game.force("page_bonus_2");
    game.spin();
    playUntil([&] { return game.sees("node_room/color2"); });
    game.wait(2.2);
    game.tap("panel/btn_start");
    game.wait(1.5);
    for (int card : range(1, savedBonus()["items"].size())) {
        game.tap(fmt::format("b{}/bg", card));
        game.wait(0.9);
    }
    game.waitUntil([&] { return machine().ctl->rets["item_list"].size() == 5; }, 30);
    const Coins balance = machine().shownPoints() + 5;
    game.patch("batch_spin", json(fmt::format(R"({{"albums_collect_map": [[0, 0, 2], [0, 0, 0], [0, 1, 0], [0, 0, 0],
        [2, 0, 0]], "albums_balance": {}}})",
                                              balance)));
    game.waitUntil([&] { return machine().shownPoints() == balance; }, 10);
    game.playOut(300);
    const Ref<Node> counters = game.find("fly_layer");
    ASSERT_TRUE(counters);
    EXPECT_TRUE(counters->children().empty());
    EXPECT_EQ(machine().shownPoints(), serverPoints());
}

// The card bonus's pace: its start answers from 2 s, the hint comes 6 s after the board opens while no card is picked,
// and the board goes 3 s after the last pick (0.3 s, 0.5 s, 2 s, then 0.2 s).
TEST_F(VududUrerPlay, TheCardBonusKeepsItsPace) {
    game.enter(kCards);
    game.force("page_bonus_1");
    game.spin();
    playUntil([&] { return game.sees("node_room/color1"); });
    game.tap("panel/btn_start");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("node_game"));
    game.wait(1.7);
    game.tap("panel/btn_start");
    game.wait(5.8);
    EXPECT_FALSE(game.sees("node_game/tishi"));
    game.wait(0.4);
    EXPECT_TRUE(game.sees("node_game/tishi"));
    const int cards = savedBonus()["items"].size();
    ASSERT_EQ(cards, 6);
    for (int card : range(1, cards - 1)) {
        game.tap(fmt::format("b{}/bg", card));
        game.wait(0.9);
    }
    game.tap(fmt::format("b{}/bg", cards));
    game.wait(2.9);
    EXPECT_TRUE(game.sees("node_game"));
    game.wait(0.2);
    EXPECT_FALSE(game.sees("node_game"));
    EXPECT_EQ(savedBonus()["clicked_items"].asInts(), List<int>({1, 2, 3, 4, 5, 6}));
}

// A kill in the middle of the card bonus: the next entry goes on with the page's special series, whose balance holds
// the bonus's coins already, and nothing pays them again.
TEST_F(VududUrerPlay, ARestartInTheCardBonusGoesOnWithItsFreeSpins) {
    game.enter(kCards);
    game.force("page_bonus_3");
    game.spin();
    playUntil([&] { return game.sees("node_room/color3"); });
    game.wait(2.2);
    game.tap("panel/btn_start");
    game.wait(1.5);
    game.tap("b1/bg");
    game.wait(1);
    game.restart();
    game.open(kCards);
    game.waitUntil([&] { return game.sees("theme") && machine().ctl && machine().ctl->freespin > 0; });
    EXPECT_FALSE(game.sees("node_game"));
    EXPECT_EQ(machine().shownLayout(), 3);
    EXPECT_EQ(machine().spinLayer->spins.size(), 5);
    // The page's two cells come back held, on the page's layout alone.
    EXPECT_EQ(heldCount(), 2);
    int shownHeld = 0;
    machine().walk([&](Node& node) {
        if (node.name() == "hold_layer") shownHeld += static_cast<int>(node.children().size());
    });
    EXPECT_EQ(shownHeld, 2);
    game.playOut(300);
    EXPECT_EQ(machine().shownLayout(), 0);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A page reward that lists no cells holds none on its layout, whatever the last series held.
TEST_F(VududUrerPlay, ASpecialSeriesWithoutListedCellsHoldsNone) {
    game.enter(kCards);
    machine().held.setFirstList(Cells{{6, 4}, {2, 2}});
    machine().changeSpinLayer(2);
    machine().toSpeFreeSpin(json(R"({"page_id": 2, "albums_free_type": 2, "albums_free_spins": 3, "bonus_value": 0})"));
    game.wait(0.5);
    EXPECT_TRUE(machine().held.firstList().empty());
    const Ref<Node> layer = machine().spinLayer->child("hold_layer");
    EXPECT_TRUE(!layer || layer->children().empty());
}

// A page of the normal layout has no card bonus: its free spins start on the 6 x 4 reels with their own dialog, and
// the win on view at the hand-over stays on view.
TEST_F(VududUrerPlay, ANormalPageStartsNormalFreeSpins) {
    game.enter(kCards);
    game.force("page_free_spins");
    game.spin();
    playUntil([&] { return game.sees("node_collect/label_coins"); });
    ASSERT_TRUE(machine().ctl->rets["albums_page_reward"]);
    Footer& footer = *machine().ctl->footer;
    footer.setWinCoins(0, 5000);
    playUntil([&] { return !machine().ctl->rets["albums_page_reward"] && game.sees("btn_start"); });
    EXPECT_EQ(footer.win->objString, 5000);
    EXPECT_EQ(footer.win->opacity(), 255);
    game.playOut(300);
    EXPECT_FALSE(game.sees("node_game"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A free pack that completes a page of the normal layout: after its sets, normal free spins with no card bonus.
TEST_F(VududUrerPlay, APackThatCompletesANormalPageStartsNormalFreeSpins) {
    game.enter(kCards);
    game.force("pack_page_free_spins");
    game.spin();
    playUntil([&] { return game.sees("com_set_nor/btn_collect") || game.sees("com_set_dul/btn_collect"); });
    bool boardShown = false;
    playUntil([&] {
        boardShown = boardShown || game.sees("node_game");
        return machine().ctl->freewin.has_value();
    });
    EXPECT_FALSE(boardShown);
    EXPECT_EQ(machine().shownLayout(), 0);
    game.playOut(300);
    EXPECT_FALSE(machine().album.cs_showing_price);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Each entry shows the album's tips over the reels; their close button stands in view on the dialog, where a tap at
// its place closes them.
TEST_F(VududUrerPlay, TheTipsAtEntryCloseFromTheirOwnCorner) {
    game.enter(kCards);
    const Ref<Node> close = game.find("com_tanban/btn_close");
    ASSERT_TRUE(close);
    const Rect button = close->worldBox(), dialog = game.find("com_tanban/panel")->children().front()->worldBox();
    const Size screen = quor::winSize();
    EXPECT_TRUE((Rect{0, 0, screen.width, screen.height}).contains(button.center()));
    EXPECT_TRUE(dialog.contains(button.center()));
    game.tap(button.center());
    game.wait(0.5);
    EXPECT_FALSE(game.sees("com_tanban"));
}

// The header's tip about the pay table, shown at a first entry, hangs where the store has its close button: it goes
// when the store opens.
TEST_F(VududUrerPlay, TheStoreOpensWithNoTipOverItsClose) {
    game.enter(kCards);
    if (game.sees("com_tanban")) game.tap("com_tanban/btn_close");
    ASSERT_TRUE(game.sees("paytableTip"));
    game.tap("btn_hezi");
    game.waitFor("storeNode1", 10);
    EXPECT_TRUE(game.sees("card_store/btn_close"));
    EXPECT_FALSE(game.sees("paytableTip"));
}

TEST_F(VududUrerPlay, TheAlbumOpensWithNoTipOverItsButtons) {
    game.enter(kCards);
    if (game.sees("com_tanban")) game.tap("com_tanban/btn_close");
    ASSERT_TRUE(game.sees("paytableTip"));
    machine().album.show();
    game.wait(1);
    ASSERT_TRUE(machine().album.isShow());
    EXPECT_FALSE(game.sees("paytableTip"));
}

// An owned card opens its description with its name in capitals; an empty slot opens nothing.
TEST_F(VududUrerPlay, ATapOnAnOwnedCardDescribesIt) {
    game.enter(kCards);
    machine().album.initCardStatusByData(json(R"([{"id": 3, "num": 2}])"));
    if (game.sees("com_tanban")) game.tap("com_tanban/btn_close");
    game.tap("cardNode/btn_jiangbei");
    game.wait(1);
    EXPECT_EQ(game.text("panel_1/3/count"), "2");
    game.tap("panel_1/4/btn");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("card_description"));
    game.tap("panel_1/3/btn");
    game.wait(0.5);
    EXPECT_EQ(game.text("card_description/title"), "FRUITCAKE TRADITION");
}

// The store's replies are the machine's: once it has gone, a late one is not handled.
TEST_F(VududUrerPlay, AReplyAfterTheMachineHasGoneFindsNoHandler) {
    game.enter(kCards);
    game.leave();
    game.push("albums_pack_info", json(R"({"albums_pack_list": [{"pack_price": 20}, {"pack_price": 60},
                                           {"pack_price": 120}]})"));
    game.push("buy_albums", json(R"({"pack_id": 1, "albums_balance": 10, "albums_gain_cards": []})"));
    game.wait(1);
    EXPECT_FALSE(game.sees("card_store"));
}

}
}
