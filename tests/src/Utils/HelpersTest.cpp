/*
 * Checks small helpers that have little to do with each other: server time, events, the log's text
 * form, weighted draws, node trees and dialogs. The fixture only starts a bare game, and each test
 * builds what it needs. Time tests steer the clock through the user's login data, the tree and
 * dialog tests work on real nodes.
 */
#include "Event/Event.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "Utils/Lists.h"
#include "Utils/Log.h"
#include "Utils/ServerTime.h"
#include "Utils/Text.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

class HelpersTest : public tools::GameTest {
protected:
    void SetUp() override { game.startBare(); }
};

TEST_F(HelpersTest, ServerTimeRunsOnFromTheLogin) {
    User& user = User::getInstance();
    user.serverTime = "2018-11-22 05:00:00";
    // A login 30 seconds ago makes the server's clock read 05:00:30 now, so 05:01:00 is 30 seconds
    // away. Other separators are accepted too.
    user.loginTime = unixTime() - 30;
    EXPECT_EQ(quor::subServerTime("2018-11-22 05:01:00"), 30);
    EXPECT_EQ(quor::subServerTime("2018/11/23T05:00:30"), 86'400);
    // A time that has passed, cannot be read, lacks its hours or has an impossible year gives 0,
    // the same as no time left.
    for (const char* text : {"2018-11-22 05:00:10", "", "tomorrow", "2019-01-01", "99999999999-1-1 0:0:0"})
        EXPECT_EQ(quor::subServerTime(text), 0) << text;
    EXPECT_EQ(quor::serverTimetoNum("2018-11-22 05:00:00"), 20181122050000);

    // Server texts are read as eight hours ahead of UTC, so this one is second 0, and 30 have
    // passed since the login.
    user.serverTime = "1970-01-01 08:00:00";
    EXPECT_EQ(quor::getServerTime(), 30);
    user.serverTime = "";
    EXPECT_EQ(quor::subServerTime("2999-01-01 00:00:00"), 0);
    EXPECT_EQ(quor::getServerTime(), quor::getServerTimeStamp());
}

TEST_F(HelpersTest, ATimeBeyondTheCalendarReadsAsNoText) {
    // Only the length is compared, because the local year at second 0 is 1969 or 1970, depending
    // on the time zone.
    EXPECT_EQ(quor::localTimeText("%Y", 0).size(), 4);
    EXPECT_EQ(quor::localTimeText("%b %d %Y, %I:%M", 100'000'000'000'000'000), "");
}

TEST_F(HelpersTest, AnEventHasOneListenerInTheWholeApp) {
    Object first, second;
    std::string heard;
    constexpr auto kName = EventNames::NTF_START_DOWNLOAD;
    events::addEventListener(kName, first.call([&] { heard += "first"; }));
    // The second listener takes the place of the first. It removes itself while it runs and still
    // uses its captures afterwards, so the callback must survive its own removal.
    events::addEventListener(kName, second.call([&](const Value& id) {
        events::removeAllEventListeners();
        heard += id.asText();
    }));
    events::dispatchEvent(kName, 7);
    events::dispatchEvent(kName, 8);
    EXPECT_EQ(heard, "7");
}

TEST_F(HelpersTest, TheLogIndentsTablesAndEndsACycle) {
    EXPECT_EQ(log::dump({"coins", {}, Value::map({{"bet", 200}})}), "\ncoins\nnil\ttable{\n\tbet:200\n\t}\n");

    Value cycle = Value::map();
    cycle.set("self", cycle);
    EXPECT_LT(log::dump({cycle}).size(), 1000u);
    // Breaks the loop again, so that the map does not keep itself alive.
    cycle.erase("self");
}

TEST_F(HelpersTest, TheFirstWeightCountsOneLess) {
    std::set<int> drawn;
    // The first weight drops from 1 to 0 and the third is 0 already, so 10 and 30 cannot come. 20
    // and 40 stand at 1 to 2, and a hundred draws as good as surely bring both.
    for (int draw = 0; draw < 100; ++draw)
        drawn.insert(quor::suanQuan<int>({{10, 20, 30, 40}}, {{1, 1, 0, 2}})[1]);
    EXPECT_EQ(drawn, (std::set{20, 40}));
}

TEST_F(HelpersTest, TreeHelpersGoDepthFirstAndSpareMarkedBranches) {
    const auto panel = quor::scene()->add<Node>();
    const auto deep = panel->add<Node>()->add<Node>({.name = "twin"});
    const auto shallow = panel->add<Node>({.name = "twin"});
    // The search goes to the bottom of the first child before it looks at the second, so the
    // deeper twin is found first.
    EXPECT_EQ(quor::deepFind(*panel, "twin"), deep);

    // Marking the parent spares all that hangs below it, so `deep` keeps its delay while `shallow`
    // loses its own.
    quor::ignoreStopAllActions(*deep->parent());
    for (const auto& node : {deep, shallow})
        node->run(act::delay(5));
    quor::stopAllActions(*panel);
    EXPECT_EQ(deep->actionCount(), 1);
    EXPECT_EQ(shallow->actionCount(), 0);

    quor::changeParent(*deep, *shallow);
    // Moving a node to another parent must not stop its actions.
    EXPECT_EQ(deep->actionCount(), 1);
}

TEST_F(HelpersTest, ADialogClosesOnce) {
    const auto owned = create<LayoutNode>();
    owned->root = owned->add<Node>();
    quor::showDialog(*owned);
    game.wait(1);
    EXPECT_NEAR(quor::closeDialog(*owned).value_or(0), 0.41, 1e-9);
    // The second call finds the dialog closing and returns no duration, so a caller can tell that
    // it was not the one to close it.
    EXPECT_EQ(quor::closeDialog(*owned), std::nullopt);
    game.wait(0.5);
    EXPECT_FALSE(owned->parent());
}

}
}
