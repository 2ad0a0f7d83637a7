#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl4.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Events/EventScreens4.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Stage.h"
#include "engine/Sprite.h"
#include "harness/Client.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "server/Account.h"

namespace casino {
namespace {

using tools::json;
using Button = EventControl4::Button;

class TournamentTest : public tools::GameTest {
protected:
    EventControl& events() { return EventControl::getInstance(); }
    EventControl4& tournament() { return EventControl4::getInstance(); }

    void expectPanelClearOfBuffalosCounter() {
        const Ref<Node> counter = game.find("ProjectNode_1/label_count");
        ASSERT_TRUE(counter);
        for (const char* part : {"best_d", "cur_d", "up_2_d", "in_left_time", "btn_back"}) {
            const Ref<Node> shown = game.find(fmt::format("EventDataPanel/{}", part));
            ASSERT_TRUE(shown) << part;
            EXPECT_FALSE(shown->worldBox().intersects(counter->worldBox())) << part;
        }
    }

    int countNamed(std::string_view name) {
        int count = 0;
        for (const Value& node : game.tree())
            if (node["path"].asText() == name) ++count;
        return count;
    }
};

TEST_F(TournamentTest, TheMainButtonFollowsTheJoinsAndTheClock) {
    game.startBare();
    struct Case {
        const char* record;
        std::optional<Button> button;
    };
    const Case cases[] = {
        {R"({"dk_is_in_event": false, "dk_left_time": 900})", std::nullopt},
        {R"({"dk_is_in_event": true, "dk_left_time": 0})", std::nullopt},
        {R"({"dk_is_in_event": true, "dk_left_time": 900, "dk_is_join": true})", Button::btnSPINNOW},
        {R"({"dk_is_in_event": true, "dk_left_time": 900, "dk_left_join_time": -1})", Button::btnGOODLUCK},
        {R"({"dk_is_in_event": true, "dk_left_time": 900, "dk_left_join_time": 600})", Button::btnJOINFREE},
        {R"({"dk_is_in_event": true, "dk_left_time": 900, "dk_left_join_time": 600, "dk_join_count": 1})",
         Button::btnJOINC99},
        {R"({"dk_is_in_event": true, "dk_left_time": 900, "dk_left_join_time": 600, "dk_join_count": 2,
             "dk_is_all_free": 1})",
         Button::btnJOINFREE},
    };
    for (const Case& expected : cases) {
        events().setEvent(json(expected.record).set("event", 4));
        EXPECT_EQ(tournament().getBtnType(), expected.button) << expected.record;
    }
    events().removeEvent(4);
    EXPECT_FALSE(tournament().getBtnType());
}

TEST_F(TournamentTest, RanksShowFromOneTo499) {
    for (const auto& [rank, text] : {std::pair{0, "NO.500+"}, std::pair{1, "NO.1"}, std::pair{499, "NO.499"},
                                     std::pair{500, "NO.500+"}, std::pair{-3, "NO.500+"}})
        EXPECT_EQ(rankText(Value(rank)), text) << rank;
    EXPECT_EQ(rankText(Value()), "NO.500+");
}

// The introduce dialog's prize table reads as the fixed table gives it, row by row; a tournament that ended on a best
// round of place 200 is still paid by the stand-in.
TEST_F(TournamentTest, ThePrizeTableReadsItsSixFixedRows) {
    game.options.events = {4};
    game.account().state("tournament").set("start", 0).set("best", 3000);
    game.toLobby();
    Value prize;
    for (const Value& record : game.received("login")["event_list"])
        if (record["event"].asInt() == 4) prize = record["dk_pop_win"];
    ASSERT_EQ(prize["dk_cur_rank"].asInt(), 200);

    create<EventIntroduce4>(tournament(), json(R"({"event": 4, "dk_is_in_event": true, "dk_left_time": 900})"))->show();
    game.wait(1);
    const std::pair<std::string_view, std::string_view> rows[] = {
        {"NO.1", "500,000,000 coins"},    {"NO.2-5", "20,000,000 coins"},  {"NO.6-20", "5,000,000 coins"},
        {"NO.21-100", "1,000,000 coins"}, {"NO.101-199", "200,000 coins"}, {"NO.201-500", "50,000 coins"}};
    for (int index = 1; index <= 6; ++index) {
        EXPECT_EQ(game.text(fmt::format("EventIntroduce4/t{}", index)), rows[index - 1].first) << index;
        EXPECT_EQ(game.text(fmt::format("EventIntroduce4/{}", index)), rows[index - 1].second) << index;
    }
    EXPECT_EQ(prize["coins"].asInt64(), 200'000);
}

TEST_F(TournamentTest, DiamondCountsKeepTwoDecimals) {
    for (const auto& [count, text] : {std::pair{0, "0.00"}, std::pair{5, "5.00"}, std::pair{40, "40.00"},
                                      std::pair{1234, "1.23K"}, std::pair{1200, "1.20K"}})
        EXPECT_EQ(diamondsText(Value(count)), text) << count;
    EXPECT_EQ(diamondsText(Value()), "0.00");
}

TEST_F(TournamentTest, AFreeJoinTurnsTheOfferIntoSpinning) {
    game.options.events = {4};
    game.toLobby();
    ASSERT_TRUE(events().getEvent(4));
    tournament().showEventStart(tournament().getEvent());
    game.waitFor("EventIntroduce4");
    game.wait(1);
    game.tap("EventIntroduce4/goto_btn");
    game.wait(2);
    EXPECT_FALSE(game.sees("EventIntroduce4"));
    EXPECT_EQ(game.sent("dk_buy_time"), json(R"([{"count": 1}])"));
    const Value record = events().getEvent(4);
    EXPECT_TRUE(record["dk_is_join"]);
    EXPECT_EQ(record["dk_join_count"], 1);
    EXPECT_EQ(tournament().getBtnType(), Button::btnSPINNOW);
    EXPECT_TRUE(game.sees("EventIcon4"));
}

// Both lobby icons let touches pass. Where the tournament's badge lies over the pool event's calendar, a tap opens the
// badge's dialog only; the badge is laid over the calendar here, wherever the holders stand.
TEST_F(TournamentTest, ATapWhereTwoEventIconsOverlapOpensOnlyTheUpperOnesDialog) {
    game.options.events = {0, 4};
    game.toLobby();
    game.waitFor("EventIcon4/btn1");
    game.waitFor("EventIcon0/tuo/1");
    game.wait(1);
    const Ref<Node> badge = game.find("EventIcon4/btn1");
    const Ref<Node> calendar = game.find("EventIcon0/tuo/1");
    const Ref<Node> icon = badge->parent()->parent();
    const Vec2 shift = calendar->worldBox().center() - badge->worldBox().center() + Vec2{5, 5};
    icon->setPosition(icon->position() + shift);
    const Rect overlap = intersection(badge->worldBox(), calendar->worldBox());
    ASSERT_GT(overlap.width * overlap.height, 0);

    game.tap(overlap.center());
    game.wait(1);
    EXPECT_TRUE(game.sees("EventIntroduce4"));
    EXPECT_FALSE(game.sees("EventDialog0_0")) << "the calendar lies under the badge";
}

// In the lobby the tournament's icon stands in the footer's holder, under every dialog: a dialog's mask dims it with
// the tiles. It stands right of the star strip of the tile beside it.
TEST_F(TournamentTest, TheLobbyIconIsDimmedUnderADialogAndClearOfTheStarStrips) {
    game.options.events = {4};
    game.toLobby();
    game.waitFor("EventIcon4/btn1");
    tournament().showEventStart(tournament().getEvent());
    game.waitFor("EventIntroduce4");
    game.wait(1);
    std::optional<int> icon, mask;
    std::optional<Rect> badge;
    std::vector<Rect> strips;
    const Value nodes = game.tree();
    for (int index : range(1, nodes.size())) {
        const Value& node = nodes[index];
        const std::string path = node["path"].asText();
        const Value& box = node["box"];
        const Rect shown{box[1].asDouble(), box[2].asDouble(), box[3].asDouble(), box[4].asDouble()};
        if (path.ends_with("EventIcon4/btn1") && !icon) {
            icon = index;
            badge = shown;
        }
        if (path == "EventIntroduce4/mask") mask = index;
        if (node["picture"].asText() == "lobby/main/starbg.png" && shown.right() > 0 && shown.x < 800)
            strips.push_back(shown);
    }
    ASSERT_TRUE(icon && mask && badge);
    EXPECT_LT(*icon, *mask) << "the icon is drawn over the dialog's mask";
    ASSERT_FALSE(strips.empty());
    for (const Rect& strip : strips)
        EXPECT_FALSE(strip.intersects(*badge)) << "a star strip at " << strip.x << ", " << strip.y;
}

TEST_F(TournamentTest, EachPrizeOfTheListIsClaimedOnItsOwn) {
    game.toLobby();
    events().setEvent(json(R"({"event": 4, "dk_is_in_event": true, "dk_left_time": 900})"));
    game.push("event_other", json(R"({"event": 4, "type": 4, "collect_list": [
        {"dk_get_coins_id": 11, "coins": 50000, "dk_cur_rank": 300},
        {"dk_get_coins_id": 12, "coins": 200000, "dk_cur_rank": 150}]})"));
    game.wait(1.5);
    EXPECT_EQ(countNamed("EventClaim4/mask"), 2);
    EXPECT_FALSE(events().getEvent(4));
    const Coins before = game.coins();
    game.sent();
    for (int claim = 0; claim < 2; ++claim) {
        game.back();
        game.wait(4);
    }
    EXPECT_EQ(game.sent("collect_event_bonus"),
              json(R"([{"event": 4, "dk_get_coins_id": 12}, {"event": 4, "dk_get_coins_id": 11}])"));
    EXPECT_EQ(game.coins(), before + 250000);
    game.wait(4);
    EXPECT_FALSE(game.sees("EventClaim4"));
}

// The server pays in the order that it is asked: a prize claimed while an entry waits for its answer is not in the
// entry's balance, which must not take it back from the player, nor the next entry pay it again.
TEST_F(TournamentTest, APrizeClaimedWhileAnEntryWaitsForItsAnswerStaysWithThePlayer) {
    game.options.events = {4};
    game.enter(10001);
    game.leave();
    // The server's tournament is over, with a best round of 1,500 diamonds: rank 500, whose prize is 50,000.
    game.account().state("tournament").set("start", 1).set("best", 1500).set("joined", false);
    const Coins before = game.account().coins();
    game.link().latency = 3;
    tools::client::openMachine(10001);
    game.wait(0.5);
    game.push("event_other", json(R"({"event": 4, "type": 4, "collect_list": [
        {"dk_get_coins_id": 1, "coins": 50000, "dk_cur_rank": 500}]})"));
    game.waitFor("EventClaim4", 2);
    game.sent();
    game.back();
    game.link().latency = 0;
    game.wait(3);
    EXPECT_EQ(game.sent("collect_event_bonus"), json(R"([{"event": 4, "dk_get_coins_id": 1}])"));
    EXPECT_EQ(game.account().coins(), before + 50000);
    EXPECT_EQ(game.coins(), game.account().coins());
    // The next entry's balance holds the prize: it is not added again.
    game.leave();
    game.enter(10001);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(TournamentTest, AnEndedTournamentWithoutAPopUpLeavesNoRecord) {
    game.startBare();
    events().oncmd("login", json(R"({"event_list": [{"event": 4, "dk_is_in_event": false}]})"));
    EXPECT_FALSE(events().getEvent(4));
}

TEST_F(TournamentTest, AnEndedParticipationThanksAndOffersTheNextJoinNeverSpinning) {
    game.options.events = {4};
    game.toLobby();
    ASSERT_TRUE(events().getEvent(4));
    game.push("event_other", json(R"({"event": 4, "type": 1, "dk_join_count": 1, "dk_in_left_time": 600})"));
    ASSERT_EQ(tournament().getBtnType(), Button::btnSPINNOW);
    game.push("event_other", json(R"({"event": 4, "type": 3, "dk_cur_diamonds": 1234})"));
    game.waitFor("EventThank4");
    EXPECT_EQ(game.text("EventThank4/diamonds"), "1.23K");
    EXPECT_EQ(game.text("EventThank4/desc"),
              "The result will be ready by tomorrow and\nWinners will get notifications and rewards.");
    EXPECT_TRUE(game.sees("EventThank4/join3"));
    EXPECT_FALSE(game.sees("EventThank4/spinnow3"));
    EXPECT_EQ(events().getEvent(4)["dk_cur_diamonds"], 0);
    EXPECT_TRUE(events().getEvent(4)["dk_is_join"]);
}

// The end of a participation that comes while the machine plays its respins waits for them, as what an event shows
// after a spin does: the thank dialog opens over reels at rest.
TEST_F(TournamentTest, AParticipationThatEndsDuringRespinsIsThankedOnceTheyAreOver) {
    game.options.events = {4};
    game.enter(40048);
    game.push("event_other", json(R"({"event": 4, "type": 1, "dk_join_count": 1, "dk_in_left_time": 600})"));
    game.wait(1);
    const Ref<ThemeControl> control = events().themeCtl;
    game.force("respin");
    game.spin();
    game.waitFor("respinLayer");
    game.push("event_other", json(R"({"event": 4, "type": 3, "dk_cur_diamonds": 80})"));
    game.waitFor("respinDialog/btn_collect", 120);
    EXPECT_FALSE(game.sees("EventThank4"));
    game.waitUntil([&] {
        // The collect takes a tap once its dialog has opened.
        if (game.sees("respinDialog/btn_collect")) {
            game.wait(0.5);
            if (game.sees("respinDialog/btn_collect")) game.tap("respinDialog/btn_collect");
        }
        return game.sees("EventThank4") || !control->spinning;
    });
    EXPECT_FALSE(control->spinning);
    game.waitFor("EventThank4");
    EXPECT_EQ(game.text("EventThank4/diamonds"), "80.00");
    EXPECT_FALSE(game.sees("respinLayer"));
}

TEST_F(TournamentTest, TheLobbyRemindsOfAnOpenJoinAtMostOnceInTenMinutes) {
    game.options.events = {4};
    game.toLobby();
    ASSERT_TRUE(events().getEvent(4));
    game.wait(1);
    while (game.sees("EventIntroduce4")) {
        game.back();
        game.wait(1);
    }
    tournament().onEnterLobby();
    game.wait(1);
    EXPECT_FALSE(game.sees("EventIntroduce4"));
    game.skip(601);
    tournament().onEnterLobby();
    game.waitFor("EventIntroduce4");
    game.back();
    game.wait(1);
    tournament().onEnterLobby();
    game.wait(1);
    EXPECT_FALSE(game.sees("EventIntroduce4"));
}

TEST_F(TournamentTest, PrizesWaitForTheRunningSpin) {
    game.options.events = {4};
    game.enter(10001);
    ASSERT_TRUE(events().getEvent(4));
    game.spin();
    ASSERT_TRUE(events().themeCtl && events().themeCtl->spinning);
    game.push("event_other", json(R"({"event": 4, "type": 4, "collect_list": [
        {"dk_get_coins_id": 11, "coins": 50000, "dk_cur_rank": 300}]})"));
    game.step();
    EXPECT_FALSE(game.sees("EventClaim4"));
    EXPECT_TRUE(events().getEvent(4));
    game.waitFor("EventClaim4");
    EXPECT_FALSE(events().getEvent(4));
    EXPECT_EQ(game.text("EventClaim4/rank"), "You are No. 300 in Diamond Dava");
    EXPECT_EQ(game.text("EventClaim4/coins"), "50,000 Coins");
}

TEST_F(TournamentTest, AParticipationThatRunsOutInAMachineSlidesThePanelAwayAndGreysTheRankFace) {
    game.options.events = {4};
    game.enter(10001);
    ASSERT_TRUE(events().getEvent(4));
    game.push("event_other", json(R"({"event": 4, "type": 1, "dk_join_count": 1, "dk_in_left_time": 5})"));
    game.waitFor("EventDataPanel");
    game.wait(1);
    const Ref<Node> panel = game.find("EventDataPanel");
    EXPECT_EQ(panel->position().x, 717);
    game.wait(6);
    EXPECT_FALSE(events().getEvent(4)["dk_is_join"]);
    EXPECT_EQ(panel->position().x, 850);
    EXPECT_EQ(game.text("EventDataPanel/in_left_time"), "00:00:00");
    const Ref<Node> rankFace = game.find("EventIcon4/btn2");
    EXPECT_EQ(rankFace->color(), (Color{100, 100, 100}));
}

// Where the machine's own pictures fill every column beside its reels, the rank panel stays shut: the tournament's icon
// then opens the introduce dialog, and greys its rank face itself once the participation runs out.
TEST_F(TournamentTest, ARankPanelLeftNoRoomStaysShutAndTheIconStandsInForIt) {
    constexpr double kTile = 40;
    game.options.events = {4};
    game.enter(10001);
    ASSERT_TRUE(events().getEvent(4));
    const Ref<Theme> machine = EventControl::getInstance().themeCtl->theme;
    ASSERT_TRUE(machine);
    for (double x = 0; x + kTile <= quor::resSize.width; x += kTile)
        for (double y = 0; y + kTile <= quor::resSize.height; y += kTile) {
            Owned<Sprite> tile = create<Sprite>("coin.png");
            tile->setAnchor({0, 0});
            tile->setScale(kTile / tile->width(), kTile / tile->height());
            tile->setPosition(x, y);
            machine->addChild(std::move(tile));
        }
    game.push("event_other", json(R"({"event": 4, "type": 1, "dk_join_count": 1, "dk_in_left_time": 5})"));
    game.waitFor("EventDataPanel");
    game.wait(1);
    const Ref<Node> panel = game.find("EventDataPanel");
    EXPECT_EQ(panel->position().x, 850);
    EXPECT_FALSE(game.sees("EventIntroduce4"));
    game.tap("EventIcon4/btn1");
    game.waitFor("EventIntroduce4");
    EXPECT_EQ(panel->position().x, 850);
    game.wait(6);
    EXPECT_FALSE(events().getEvent(4)["dk_is_join"]);
    EXPECT_EQ(game.find("EventIcon4/btn2")->color(), (Color{100, 100, 100}));
}

TEST_F(TournamentTest, AnIntroduceDialogWhoseTournamentRunsOutClosesAndTheQueueGoesOn) {
    game.toLobby();
    Value record = json(R"({"event": 4, "dk_is_in_event": true, "dk_left_time": 1, "dk_left_join_time": 1})");
    events().setEvent(record);
    bool handedOn = false;
    create<EventIntroduce4>(tournament(), events().getEvent(4), events().call([&handedOn] { handedOn = true; }),
                            Button::btnJOINFREE)
        ->show();
    game.wait(1.2);
    EXPECT_EQ(game.text("EventIntroduce4/timer"), "00:00:00");
    game.wait(1.5);
    EXPECT_FALSE(game.sees("EventIntroduce4"));
    EXPECT_TRUE(handedOn);
}

// Buffalo's counter fills the column right of the reels: the tournament's badge, which shows the joined player's rank,
// stands in the column left of them rather than leave, clear of the reels and of what the machine shows there.
TEST_F(TournamentTest, ABadgeLeftNoRoomRightOfTheReelsStandsLeftOfThem) {
    game.options.events = {4};
    game.enter(40062);
    game.push("event_other", json(R"({"event": 4, "type": 1, "dk_join_count": 1, "dk_in_left_time": 600})"));
    game.waitFor("EventDataPanel");
    game.wait(1);
    ASSERT_TRUE(game.sees("EventIcon4/btn2/rank"));
    const Rect badge = game.find("EventIcon4/btn2")->worldBox();
    const Ref<Theme> machine = EventControl::getInstance().themeCtl->theme;
    EXPECT_LE(badge.right(), machine->spinLayer->toWorld({}).x);
    EXPECT_FALSE(badge.intersects(game.find("ProjectNode_1/label_count")->worldBox()));
}

// The rank panel's spot right of the reels lies over the pool box at the column's foot: the pool box keeps its spot and
// shows whole, the panel opening only where it leaves it so, and the badge shows the rank meanwhile.
TEST_F(TournamentTest, TheRankPanelLeavesThePoolBoxWhole) {
    game.options.events = {0, 4};
    game.enter(10001);
    game.push("event_other", json(R"({"event": 4, "type": 1, "dk_join_count": 1, "dk_in_left_time": 600})"));
    game.waitFor("EventDataPanel");
    game.wait(2);
    ASSERT_TRUE(game.sees("EventThemePanel0"));
    EXPECT_TRUE(game.sees("EventIcon4/btn2/rank"));
    const Ref<EventDataPanel> panel = game.find("EventDataPanel").as<EventDataPanel>();
    ASSERT_TRUE(panel);
    if (!panel->isOpen()) return;
    const Rect pool = game.find("EventThemePanel0/13")->worldBox();
    for (const char* part : {"best_d", "best_r", "cur_d", "up_1_r", "up_2_r", "in_left_time", "btn_sm", "btn_back"})
        EXPECT_FALSE(game.find(fmt::format("EventDataPanel/{}", part))->worldBox().intersects(pool)) << part;
}

// A machine whose own panel fills the column at its right edge, as Buffalo's counter does, has the rank panel open
// elsewhere beside its reels, clear of that counter.
TEST_F(TournamentTest, TheRankPanelOpensClearOfTheMachinesCounterAtItsRightEdge) {
    game.options.events = {4};
    game.enter(40062);
    ASSERT_TRUE(events().getEvent(4));
    game.push("event_other", json(R"({"event": 4, "type": 1, "dk_join_count": 1, "dk_in_left_time": 600})"));
    game.waitFor("EventDataPanel");
    game.wait(1);
    const Ref<Node> panel = game.find("EventDataPanel");
    ASSERT_NE(panel->position().x, 850);
    expectPanelClearOfBuffalosCounter();
}

// The panel finds its spot around the reels that stand when it opens. Where they change their layout later, as a
// round's board gives the base reels back, the pass of the widgets beside the reels finds it another spot, or shuts
// it, rather than leave it over the cells.
TEST_F(TournamentTest, ThePassOfTheSideWidgetsMovesAnOpenPanelOffReelsThatNowReachUnderIt) {
    game.options.events = {4};
    game.enter(10001);
    game.push("event_other", json(R"({"event": 4, "type": 1, "dk_join_count": 1, "dk_in_left_time": 600})"));
    game.waitFor("EventDataPanel");
    game.wait(1);
    const Ref<EventDataPanel> panel = game.find("EventDataPanel").as<EventDataPanel>();
    ASSERT_TRUE(panel && panel->isOpen());
    const Ref<Theme> machine = events().themeCtl->theme;
    const auto reels = [&] {
        const Vec2 low = machine->spinLayer->toWorld({}),
                   high = machine->spinLayer->toWorld({machine->getWidth(), machine->getHeight()});
        return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    };
    // The reels now reach a little way under the panel's left half.
    const double under = game.find("EventDataPanel/best_d")->worldBox().x + 20 - reels().right();
    ASSERT_GT(under, 0);
    const Node& space = *machine->spinLayer->parent();
    machine->spinLayer->setX(machine->spinLayer->x() + space.toLocal({under, 0}).x - space.toLocal({0, 0}).x);
    placeSideWidgets(*machine);
    game.wait(1);
    if (!panel->isOpen()) return;
    for (const char* part : {"best_d", "cur_d", "up_2_d", "in_left_time", "btn_back"})
        EXPECT_FALSE(game.find(fmt::format("EventDataPanel/{}", part))->worldBox().intersects(reels())) << part;
}

// A panel that stood smaller for want of room opens at its own size again where the room comes back, rather than
// shrink from the size it stood at.
TEST_F(TournamentTest, ARankPanelShrunkForRoomGrowsBackWhereTheRoomComesBack) {
    game.options.events = {4};
    game.enter(10001);
    game.push("event_other", json(R"({"event": 4, "type": 1, "dk_join_count": 1, "dk_in_left_time": 600})"));
    game.waitFor("EventDataPanel");
    game.wait(1);
    const Ref<EventDataPanel> panel = game.find("EventDataPanel").as<EventDataPanel>();
    ASSERT_TRUE(panel && panel->isOpen());
    ASSERT_EQ(panel->scaleX(), 1);
    panel->setScale(0.8);
    panel->findRoomAgain();
    game.wait(1);
    ASSERT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->scaleX(), 1);
}

// A player who joined in one machine meets the panel in the next as that machine's entry brings it, before the
// machine's own panels stand: there too it keeps off Buffalo's counter, where it opens or stays shut.
TEST_F(TournamentTest, APanelThatComesWithAnEntryOpensClearOfTheMachinesCounter) {
    game.options.events = {4};
    game.enter(40063);
    game.push("event_other", json(R"({"event": 4, "type": 1, "dk_join_count": 1, "dk_in_left_time": 3600})"));
    game.waitFor("EventDataPanel");
    game.wait(1);
    game.enter(40062);
    game.waitFor("EventDataPanel");
    game.wait(4);
    expectPanelClearOfBuffalosCounter();
}

}
}

namespace casino {
namespace {

// Buffalo leaves the panel that comes with the entry no room; a tap on the badge finds it some, smaller, beside the
// first reel. A scatter that lands there grows past the reel's edge towards it: the panel keeps the room that the tap
// found it, moving aside rather than shutting, until the player sends it away.
TEST_F(TournamentTest, ARankPanelOpenedByATapStaysOpenThroughTheWinsThatFollow) {
    game.options.events = {4};
    game.enter(40063);
    game.push("event_other", json(R"({"event": 4, "type": 1, "dk_join_count": 1, "dk_in_left_time": 3600})"));
    game.waitFor("EventDataPanel");
    game.wait(1);
    game.enter(40062);
    game.waitFor("EventDataPanel");
    game.wait(4);
    const Ref<EventDataPanel> panel = game.find("EventDataPanel").as<EventDataPanel>();
    ASSERT_TRUE(panel && !panel->isOpen());
    game.tap("EventIcon4/btn1");
    game.wait(1);
    ASSERT_TRUE(panel->isOpen());
    EXPECT_FALSE(game.sees("EventIntroduce4"));
    for (int spin = 0; spin < 3; ++spin) {
        game.force(json(R"({"board": ["0 w 1 3 4", "2 w 2 0 w", "s 3 3 3 w", "16 7 13 7 w"]})"));
        game.spin();
        game.playOut();
        EXPECT_TRUE(panel->isOpen()) << "after spin " << spin + 1;
    }
    game.tap("EventDataPanel/btn_back");
    game.wait(1);
    EXPECT_FALSE(panel->isOpen());
}

}
}
