/*
 * Drives the leaderboard through a running test game: the tests tap nodes by name, let game time
 * pass with game.wait(), then compare node texts, sent requests and the state of
 * LeaderboardControl. LeaderboardControl::show() opens either board, and the pack installed before
 * it decides which: res/newleaderboard for the newer one, res/gift for the older one. Replies can
 * be held back or pushed by hand, which is how the timeout and late answer cases arise. The layout
 * tests read boxes from game.tree() instead, where y grows upwards.
 */
#include "Controllers/Events/EventControl4.h"
#include "Controllers/Social/LeaderboardControl.h"
#include "UI/Screen.h"
#include "UI/Social/LeaderboardDialog.h"
#include "engine/Image.h"
#include "harness/GameTest.h"
#include "harness/Link.h"

#include <optional>

namespace casino {
namespace {

class LeaderboardTest : public tools::GameTest {
protected:
    // The base SetUp runs first because the lines after it already use the game. The pack has to
    // be in place before a test calls open(), since show() picks the board by it.
    void SetUp() override {
        tools::GameTest::SetUp();
        game.toLobby();
        game.install("res/newleaderboard");
    }

    static double now() { return Runtime::current().clock().elapsed(); }
    static LeaderboardControl& boards() { return LeaderboardControl::getInstance(); }

    // The second of waiting lets the reply arrive, unless a test has put the request into
    // game.link().ignored.
    void open() {
        boards().show();
        game.wait(1);
    }

    void close() {
        game.tap("btn_close");
        game.wait(1);
    }
};

TEST_F(LeaderboardTest, TheCoinBoardIsKeptForFiveMinutesAndTheOtherTabsAskOnce) {
    // sent() hands out the requests made since it was last asked for that name, so this call
    // discards earlier ones and the check after open() sees the dialog's request alone.
    game.sent("get_lb_coin");
    open();
    const double repliedBy = now();
    EXPECT_EQ(game.sent("get_lb_coin"), tools::json(R"([{"is_force_refresh": 1}])"));
    EXPECT_EQ(game.text("label_time"), "0 mins ago");
    EXPECT_EQ(boards().getCurrentPlayers().size(), 150);
    // The diamonds tab is shown twice with the coins tab in between, yet one request is expected:
    // the second visit is served from the first reply.
    game.tap("touch_panel_2");
    game.wait(1);
    game.tap("touch_panel_1");
    game.tap("touch_panel_2");
    game.wait(1);
    EXPECT_EQ(game.sent("get_lb_diamond"), tools::json(R"([{"is_force_refresh": 0}])"));
    close();

    // Counted from repliedBy, the board reopens 2 seconds before kCacheSeconds is over. open() and
    // close() take a second each, so the 3 second wait after them leads to about 3 seconds past
    // the limit, where a new request is due.
    game.wait(repliedBy + LeaderboardControl::kCacheSeconds - 2 - now());
    open();
    EXPECT_TRUE(game.sent("get_lb_coin").empty());
    EXPECT_EQ(game.text("label_time"), "4 mins ago");
    close();

    game.wait(3);
    open();
    // Asking again after expiry carries 0, while the first request of the session carried 1.
    EXPECT_EQ(game.sent("get_lb_coin"), tools::json(R"([{"is_force_refresh": 0}])"));
}

TEST_F(LeaderboardTest, ALostReplyLetsThePlayerGoOnAfterATimeOut) {
    game.link().ignored.insert("get_lb_coin");
    open();
    // With the reply outstanding, the close button must do nothing. It works again once
    // kReplyTimeout has passed, so a lost reply cannot lock the player in.
    game.tap("btn_close");
    game.wait(1);
    EXPECT_TRUE(game.sees("btn_close"));
    game.wait(LeaderboardControl::kReplyTimeout);
    game.tap("btn_close");
    game.wait(1);
    EXPECT_FALSE(game.sees("btn_close"));
}

TEST_F(LeaderboardTest, ALateAnswerForATabThatWasLeftDoesNotRedrawTheTabShown) {
    open();
    game.link().ignored.insert("get_lb_diamond");
    game.tap("touch_panel_2");
    // Waiting past the timeout ends the wait for the diamonds reply, so that the tabs take taps
    // again and the answer pushed later counts as late.
    game.wait(LeaderboardControl::kReplyTimeout + 1);
    game.tap("touch_panel_1");
    game.wait(1);
    game.tap("btn_history");
    game.wait(0.5);
    // One tap on btn_history moves timePoint to 2. This is the value a wrong redraw would disturb,
    // so the test stops here if it was not reached.
    ASSERT_EQ(boards().ui->timePoint, 2);

    // All three periods get the same ranking, so rank 3 is expected whichever period the diamonds
    // tab shows.
    const Value ranking = tools::json(R"({"rank": 3, "score": 900, "players": [[7, 900]]})");
    game.push("get_lb_diamond", Value::map({{"today", ranking}, {"yesterday", ranking}, {"total", ranking}}));
    game.wait(0.5);
    EXPECT_EQ(boards().ui->index, 1);
    EXPECT_EQ(boards().ui->timePoint, 2) << "the coins tab keeps the period the player chose";
    game.tap("touch_panel_2");
    game.wait(0.5);
    EXPECT_EQ(boards().getRank(), 3) << "the late answer serves the tab when it is shown";
}

// Unlike the close button, the back key has to work while the reply is still outstanding, so there
// is no wait for the timeout here.
TEST_F(LeaderboardTest, TheBackKeyClosesTheBoardUnderItsBusyLayer) {
    game.link().ignored.insert("get_lb_coin");
    open();
    game.back();
    game.wait(1);
    EXPECT_FALSE(game.sees("btn_close"));
    EXPECT_FALSE(game.sees("panel_rank"));
}

// The text shrinks as it grows longer: 0.8075 is 0.85 x 0.95 for three digits, and 0.68 is 0.85 x
// 0.8 for ">999". A rank of -1 is written as a dash.
TEST_F(LeaderboardTest, TheOwnRankHasAShortFormForEveryRange) {
    const struct {
        int rank;
        std::string text;
        double scale;
    } cases[] = {{-1, "-", 0.85}, {57, "57", 0.85}, {150, "150", 0.8075}, {1000, ">999", 0.68}, {4321, ">999", 0.68}};
    for (const auto& expected : cases) {
        const NewLeaderboardDialog::RankText text = NewLeaderboardDialog::ownRankText(expected.rank);
        EXPECT_EQ(text.text, expected.text) << expected.rank;
        EXPECT_DOUBLE_EQ(text.scale, expected.scale) << expected.rank;
    }
    EXPECT_EQ(LeaderboardDialog::updatedText(1), "Updated 1 min ago");
    EXPECT_EQ(LeaderboardDialog::updatedText(4), "Updated 4 mins ago");
    // A player entry is a list whose third and fourth items, name and picture, may be absent.
    // Without a name the first item is used, so 7 gives "Player7"; without a picture the url stays
    // empty.
    EXPECT_EQ(LeaderboardControl::getPlayerName(Value::list({7, 500})), "Player7");
    EXPECT_TRUE(LeaderboardControl::getPlayerPicture(Value::list({7, 500})).url.empty());
    EXPECT_FALSE(LeaderboardControl::getPlayerPicture(Value::list({7, 500, "Al", "123"})).url.empty());
}

}
}

namespace casino {
namespace {

using FooterSocialTest = tools::GameTest;
using OlderLeaderboardTest = tools::GameTest;
using LeaderboardDiamondsTest = tools::GameTest;

// Takes entries 1 to 4 of the node's box; entry 0 is not part of the rectangle.
Rect boxOf(const Value& node) {
    const Value& box = node["box"];
    return {box[1].asDouble(), box[2].asDouble(), box[3].asDouble(), box[4].asDouble()};
}

/// The lowest point on the screen that the dialog's red title ribbon reaches, read from the body's picture: the
/// ribbon is the band of red rows that starts at its top.
std::optional<double> ribbonBottom(const Value& body) {
    // A file that cannot be read becomes empty data, which then fails to decode and ends in
    // nullopt like a damaged picture.
    const auto image = platform::Image::decode(files().read(body["picture"].asText()).value_or(""));
    if (!image) return std::nullopt;
    // A pixel counts as red if it is mostly opaque and red clearly outweighs both other channels:
    // (200, 60, 50) passes, since 1.6 x 60 is 96, but (200, 150, 40) does not, since 1.6 x 150 is
    // 240.
    const auto hasRed = [&](int y) {
        for (int x = 0; x < image->width(); ++x)
            if (const Color pixel = image->at(x, y);
                pixel.a > 128 && pixel.r > 80 && pixel.r > 1.6 * pixel.g && pixel.r > 1.6 * pixel.b)
                return true;
        return false;
    };
    std::optional<int> lowest;
    // Rows run from the top of the picture down, and the first row without red after the band ends
    // the search, so red further down is not counted.
    for (int y = 0; y < image->height(); ++y) {
        if (hasRed(y))
            lowest = y;
        else if (lowest)
            break;
    }
    if (!lowest) return std::nullopt;
    const Rect box = boxOf(body);
    // Converts picture rows to screen units. With a picture 400 rows high in a box 200 high, a
    // last red row of 99 gives 100 x 200 / 400, so the ribbon ends 50 below the box's top. The + 1
    // includes the last row itself.
    return box.top() - (*lowest + 1) * box.height / image->height();
}

// The tabs stand under the title: none of them covers the ribbon that carries "LEADERBOARD".
TEST_F(LeaderboardTest, TheTabsStandUnderTheTitle) {
    open();
    std::optional<double> bottom;
    std::vector<std::pair<std::string, Rect>> tabs;
    for (const Value& node : game.tree()) {
        const std::string path = node["path"].asText();
        // Root sprites are tried in tree order until one has a red band; that one is taken as the
        // body.
        if (path == "root" && node["kind"].asText() == "sprite" && !bottom) bottom = ribbonBottom(node);
        if (path.starts_with("root/tabs/")) tabs.emplace_back(path, boxOf(node));
    }
    ASSERT_TRUE(bottom);
    // The exact count keeps the loop below from passing because tabs are missing from the tree.
    ASSERT_EQ(tabs.size(), 7) << "three backs, the coins tab and three tap areas";
    for (const auto& [path, box] : tabs)
        EXPECT_LE(box.top(), *bottom) << path;
}

// The Diamonds tab counts the diamonds that the tournament's spins earned: the player's own row shows what the rank
// panel shows, today and all time; yesterday is still empty.
TEST_F(LeaderboardDiamondsTest, TheDiamondsTabListsWhatTheTournamentEarned) {
    game.options.events = {4};
    game.enter(10084);
    EventControl4::getInstance().runAction(EventControl4::Button::btnJOINFREE, {});
    game.waitFor("EventDataPanel/cur_d");
    // The outcome is forced before each spin. Losing spins are enough, as the tournament must
    // still credit diamonds for them.
    for (int spins = 3; spins > 0; --spins) {
        game.force("lose");
        game.spin();
        game.playOut();
    }
    game.wait(1);
    const double earned = std::stod(game.text("EventDataPanel/cur_d"));
    ASSERT_GT(earned, 0);
    ASSERT_LT(earned, 1000) << "the rank panel and the board shorten a thousand and more differently";
    game.leave();
    game.install("res/newleaderboard");
    game.wait(2);
    LeaderboardControl::getInstance().show();
    game.wait(1);
    game.tap("touch_panel_2");
    game.wait(1);
    EXPECT_EQ(game.text("node_myself/label_num"), fmt::format("{}", earned));
    game.tap("btn_yesterday");
    game.wait(0.5);
    EXPECT_EQ(game.text("node_myself/label_num"), "0");
    game.tap("btn_time");
    game.wait(0.5);
    EXPECT_EQ(game.text("node_myself/label_num"), fmt::format("{}", earned));
}

// The older board's "Updated" line stands in the left column under the time points: over neither the list's rows nor
// the panel's rim.
TEST_F(OlderLeaderboardTest, TheUpdatedLineStandsClearOfTheListAndInsideThePanel) {
    game.toLobby();
    game.install("res/gift");
    LeaderboardControl::getInstance().show();
    game.wait(1.5);
    // Each box stays empty until its node is found, and the ASSERT after the loop must come before
    // they are dereferenced. For the panel the first match is kept, for the others the last.
    std::optional<Rect> updated, list, panel, history;
    for (const Value& node : game.tree()) {
        const std::string path = node["path"].asText();
        if (node["text"].asText().starts_with("Updated")) updated = boxOf(node);
        if (node["kind"].asText() == "scrollView") list = boxOf(node);
        if (path.ends_with("tuo1/leaderboard") && !panel) panel = boxOf(node);
        if (node["text"].asText() == "HISTORY") history = boxOf(node);
    }
    ASSERT_TRUE(updated && list && panel && history);
    EXPECT_FALSE(updated->intersects(*list));
    EXPECT_FALSE(updated->intersects(*history));
    constexpr double kRim = 20;
    EXPECT_GE(updated->y, panel->y + kRim);
    // Stricter than not overlapping: the line has to end left of the list's left edge at any
    // height.
    EXPECT_LE(updated->right(), list->x);
}

// The top three's picture frames stand in rows 45 high: each keeps clear of the next one's.
TEST_F(OlderLeaderboardTest, TheTopThreesFramesKeepClearOfEachOther) {
    game.toLobby();
    game.install("res/gift");
    LeaderboardControl::getInstance().show();
    game.wait(1.5);
    std::vector<Rect> frames;
    for (const Value& node : game.tree())
        if (node["picture"].asText().ends_with("gift/wanjia.png")) frames.push_back(boxOf(node));
    // Three frames give three pairs to compare. Without this check, a missing picture would leave
    // fewer pairs and the test could pass on nothing.
    ASSERT_EQ(frames.size(), 3);
    for (std::size_t i = 0; i < frames.size(); ++i)
        for (std::size_t j = i + 1; j < frames.size(); ++j)
            EXPECT_FALSE(frames[i].intersects(frames[j])) << frames[i].y << " and " << frames[j].y;
}

TEST_F(FooterSocialTest, TheFootersGiftAndRankingButtonsOpenTheirScreens) {
    game.toLobby();
    game.install("res/newleaderboard");
    game.tap("background/liwu");
    game.wait(1);
    EXPECT_TRUE(game.sees("node_connect"));
    game.tap("closeBtn");
    game.wait(1);
    // The gift screen is closed first, so that panel_rank can come from this tap on the lobby's
    // footer.
    game.tap("background/paihang");
    game.wait(1.5);
    EXPECT_TRUE(game.sees("panel_rank"));
}

}
}
