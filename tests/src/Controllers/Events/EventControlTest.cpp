/*
 * Follows event records from a login, a push or a spin into EventControl and on to the controller
 * registered for their id, then checks the holders in which event icons take turns, and last the
 * pools that the test server runs and pays. A probe controller with an id of its own logs the
 * hooks that reach it. The tests set options and server replies before the game starts, since the
 * login already uses them, then let game time pass with `game.wait` before they read the outcome.
 * Coins are compared on the client and in the server's account. Lists and JSON arrays count from 1
 * here.
 */
#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl4.h"
#include "Controllers/Events/EventIconControl.h"
#include "Edition.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Stage.h"
#include "engine/Label.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "server/Account.h"

namespace casino {
namespace {

using tools::json;

// The JSON texts below write this id out as 25, so the two have to change together.
constexpr int kProbeId = 25;

/// Stands for an event's controller and writes down each hook that reaches it.
class ProbeEvent final : public Singleton<ProbeEvent, EventControlInterface> {
public:
    ProbeEvent() { id = kProbeId; }

    // Keeps the whole record as text, so that a test can look for a field that was filled in
    // before the hook ran.
    void handleLogin(const Value& record) override { calls.push("login " + record.toJson()); }
    void handleEventStop(const Value& data) override { calls.push("stop"); }
    // `n` tells apart records of the same event, which makes their order visible in the log.
    void handleSpinEvent(ThemeControl&, const Value& record) override { calls.push("spin " + record["n"].asText()); }
    // Reports that nothing was shown and leaves `next` uncalled.
    bool tryShowEventStart(Callback<> next) override { return false; }

    // Hooks in the order of their arrival. The tests compare the list as a whole, so it has to be
    // empty when a test begins.
    List<std::string> calls;
};

// An object at namespace scope, so that the probe is registered by its constructor before a test
// hands it any record.
const RegisterEvent<ProbeEvent> registered{kProbeId};

class EventControlTest : public tools::GameTest {
protected:
    // Also called for its effect alone, where the singleton has to exist before a push arrives.
    EventControl& events() { return EventControl::getInstance(); }
};

// Event 25 comes without type, pool and start time and gets all three; event 3 brings a pool of 7,
// which the default of 0 must not overwrite.
TEST_F(EventControlTest, TheLoginStoresEachRecordWithItsDefaultsAndHandsItToItsController) {
    game.startBare();
    // Keeps event 29, which a login can add by itself, out of this list.
    edition().EVENT29_CLOSED = true;
    events().oncmd("login", json(R"({"event_list": [{"event": 25, "left_time": 100}, {"event": 3, "pool": 7}]})"));

    const Value probe = events().getEvent(kProbeId);
    EXPECT_EQ(probe["type"], 0);
    EXPECT_EQ(probe["pool"], 0);
    EXPECT_TRUE(probe["startTime"]);
    EXPECT_EQ(events().getEvent(3)["pool"], 7);
    ASSERT_EQ(ProbeEvent::getInstance().calls.size(), 1);
    EXPECT_NE(ProbeEvent::getInstance().calls[1].find("startTime"), std::string::npos)
        << "stored before it is handed on";

    game.wait(10);
    // 100 s given at the login less the 10 s waited leave 90. Event 6 has no record, so its time
    // is empty and not 0.
    EXPECT_NEAR(*events().getLeftTime(kProbeId), 90, 0.1);
    EXPECT_FALSE(events().getLeftTime(6));
}

// The events' screens show and pay a record's pool: one that is no amount, whichever way the record comes, becomes
// none, and a won pool of that kind pays nothing.
TEST_F(EventControlTest, APoolThatIsNoAmountIsNoneWhereverTheRecordComesFrom) {
    game.enter(10084);
    edition().EVENT29_CLOSED = true;
    // Negative amounts, amounts far past what 64 bits hold, such as 1e300, and a text: each has to
    // end as a pool of 0.
    for (const char* pool : {"-1", "-1e17", "1e300", "-1e300", "\"many\""}) {
        SCOPED_TRACE(pool);
        // Doubled braces are literal ones to fmt, and the single pair takes the pool: "-1" gives
        // {"event_list": [{"event": 25, "pool": -1}]}.
        events().oncmd("login", json(fmt::format(R"({{"event_list": [{{"event": 25, "pool": {}}}]}})", pool)));
        EXPECT_EQ(events().getEvent(kProbeId)["pool"], 0);
        // The second way in, with an event that has its own controller. A push needs a moment to
        // arrive, whereas `oncmd` has stored its record when it returns.
        game.push("event_start", json(fmt::format(R"({{"event": 3, "pool": {}}})", pool)));
        game.wait(0.1);
        EXPECT_EQ(events().getEvent(3)["pool"], 0);
    }
    const Coins coins = game.coins();
    bool wentOn = false;
    // Were the -1000 paid out as it stands, the balance would fall by 1000.
    events().handleEvent(json(R"({"event": 1, "type": 1, "pool": -1000})"), events().call([&] { wentOn = true; }));
    game.wait(5);
    EXPECT_EQ(game.coins(), coins);
    // Either the callback has run or the dialog is up and still holds it. With neither, whatever
    // waits for the event would hang.
    EXPECT_TRUE(wentOn || game.sees("EventDialog1")) << game.describeScreen();
}

TEST_F(EventControlTest, TheNewPlayersQuestJoinsEveryLoginOnlyInItsFamily) {
    game.startBare();
    edition().EVENT29_CLOSED = false;
    // The list is empty, so a record of event 29 can only be the one that the login adds.
    events().oncmd("login", json(R"({"event_list": []})"));
    EXPECT_EQ(events().getEvent(29)["type"], 0);
    EXPECT_EQ(events().getEvent(29)["pool"], 0);

    // Drops the record of the first login, so that only the second could bring it back.
    events().removeEvent(29);
    edition().EVENT29_CLOSED = true;
    events().oncmd("login", json(R"({"event_list": []})"));
    EXPECT_FALSE(events().getEvent(29));
}

TEST_F(EventControlTest, PushesReachTheirControllerAndOnlyTheStartStores) {
    game.startBare();
    events();
    // No login has listed event 3 in this test, so the 60 read back below comes from the push.
    game.push("event_start", json(R"({"event": 3, "left_time": 60})"));
    game.wait(0.1);
    EXPECT_EQ(events().getEvent(3)["left_time"], 60);

    game.push("event_start", json(R"({"event": 25, "left_time": 60})"));
    game.push("event_stop", json(R"({"event": 25, "pool": 0})"));
    game.wait(0.1);
    // The start of event 25 leaves no entry, as the probe logs no such hook; the stop leaves
    // exactly one.
    EXPECT_EQ(ProbeEvent::getInstance().calls, (List<std::string>{"stop"}));
    EXPECT_TRUE(events().getEvent(kProbeId)) << "the controller forgets its record itself";
}

// Two records of one event in a single spin are neither merged nor reordered.
TEST_F(EventControlTest, ASpinHandsEachRecordOnInOrderWhetherStoredOrNot) {
    game.enter(10084);
    // `themeCtl` is dereferenced here, which is why the test enters a machine first.
    events().handleSpinEvent(*events().themeCtl, json(R"([{"event": 25, "n": 1}, {"event": 25, "n": 2}])"));
    EXPECT_EQ(ProbeEvent::getInstance().calls, (List<std::string>{"spin 1", "spin 2"}));
}

TEST_F(EventControlTest, AnEventThatShowsNothingLetsTheLevelUpGoOnAtOnce) {
    game.startBare();
    int resumed = 0;
    // Makes the callbacks and stays alive to the end of the test.
    const Owned<Node> owner = create<Node>();
    // Three events, one callback each. No game time passes before the count is read, so each
    // callback has to run inside its `handleEvent`.
    for (const int eventId : {3, 25, 14})
        events().handleEvent(Value::map({{"event", eventId}}), owner->call([&resumed] { ++resumed; }));
    EXPECT_EQ(resumed, 3);
    // A false return means that the callback was not taken: the count stays at 3 below, and the
    // caller goes on by itself.
    EXPECT_FALSE(events().tryShowEventStart(owner->call([&resumed] { ++resumed; })));
    EXPECT_FALSE(events().tryExitGame());
    EXPECT_EQ(resumed, 3);
}

TEST_F(EventControlTest, TheQuestJackpotIsOfferedAtLoginAndCollectedOnce) {
    // Patched before the start, because the offer is read from the login's reply.
    game.patch("login", json(R"({"quest_jp_coins": 5000000})"));
    game.start();
    game.waitFor("FreecoinsDialog", 60);
    game.wait(0.6);
    EXPECT_EQ(game.text("offsetTuo/coins"), "5,000,000");
    const Coins before = game.coins();
    game.tap("gotoBtn");
    // The second tap on the same button must not send another collect or add the coins again.
    game.tap("gotoBtn");
    game.wait(3);
    int claims = 0;
    for (const Value& message : game.sent("collect_modify_user"))
        if (message["quest_jp_coins"] == 5000000) ++claims;
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(game.coins(), before + 5000000);
}

// The jackpot is paid at the tap, as its collect goes. A connection lost before anything answers leaves a login to
// tell: a collect that the server heard is paid once and not offered again; one that it never heard is offered at the
// next start, and paid once.
TEST_F(EventControlTest, AQuestJackpotCollectedAsTheConnectionIsLostIsPaidOnce) {
    constexpr Coins kJackpot = 5'000'000;
    const auto claim = [](tools::Harness& run) {
        run.waitFor("FreecoinsDialog", 60);
        run.wait(0.6);
        run.tap("gotoBtn");
    };
    // Both rounds have to end at the balance before plus 5,000,000. They differ in which tap pays:
    // the one before the loss, or the one after the next start.
    for (const bool heard : {true, false}) {
        SCOPED_TRACE(heard ? "the server heard the collect" : "the server never heard it");
        tools::Harness run;
        run.toLobby();
        // Put into the server's state while the player is in the lobby; the restart below brings
        // the login that offers it.
        run.account().state("quest_jackpot").set("coins", kJackpot);
        const Coins before = run.account().coins();
        run.restart();
        // Set before the tap, so that the collect leaves the client but has no effect on the
        // server.
        if (!heard) run.link().ignored = {"collect_modify_user"};
        claim(run);
        // Follows the tap with no wait, so the connection goes before an answer can come.
        run.drop();
        // Lifted before the reconnect, or the second claim would be ignored as well.
        run.link().ignored.clear();
        run.waitFor("reconnect");
        run.tap("reconnect");
        run.waitUntil(quor::isInLobby);
        run.wait(3);
        // Reading the sent messages also takes them away. Without this, the count below would
        // include the first tap's collect.
        run.sent("collect_modify_user");
        if (!heard) {
            run.restart();
            claim(run);
        }
        run.wait(3);
        const Value claims = run.sent("collect_modify_user");
        // After a collect that was heard none may follow; after one that was not, the claim of the
        // restarted game is the only one.
        EXPECT_EQ(std::ranges::count(claims, Value::map({{"quest_jp_coins", kJackpot}})), heard ? 0 : 1);
        EXPECT_EQ(run.account().coins(), before + kJackpot);
        EXPECT_EQ(run.coins(), run.account().coins());
        // The server has nothing left to offer at a later login.
        EXPECT_FALSE(run.account().state("quest_jackpot")["coins"]);
    }
}

// Holders

class IconHolderTest : public EventControlTest {
protected:
    // Gives the current screen's holder, after a short wait in which it can be attached. The Ref
    // does not own it and turns false once the holder is gone, as the last test of this group
    // uses.
    Ref<EventIconVesselInterface> holder() {
        const Ref<EventIconVesselInterface> vessel = EventIconControl::getInstance().getVessel(1);
        game.wait(0.2);
        return vessel;
    }
    Ref<Node> put(EventIconVesselInterface& vessel, std::string_view name) {
        Owned<Node> icon = create<Node>();
        icon->setName(name);
        // Taken before the move, which leaves `icon` empty. It lets a test watch the icon and see
        // when the holder destroys it.
        const Ref<Node> placed = icon.ref();
        vessel.setIconToList(name, std::move(icon));
        return placed;
    }
};

// The number at the end of a name is the icon's index. The turn goes to the next larger index and
// from the largest back to the smallest: 7, 1, 4, 7.
TEST_F(IconHolderTest, IconsTakeTurnsInTheOrderOfTheirIndex) {
    game.toLobby();
    const Ref<EventIconVesselInterface> vessel = holder();
    ASSERT_TRUE(vessel);
    EXPECT_TRUE(vessel->isInScene());
    EXPECT_FALSE(EventIconControl::getInstance().getVessel(3));

    // The first icon of an empty holder does not wait for a turn and is fully visible within 0.4
    // s.
    const Ref<Node> seven = put(*vessel, "EventIcon7");
    game.wait(0.4);
    EXPECT_EQ(seven->opacity(), 255);
    const Ref<Node> one = put(*vessel, "EventIcon1");
    const Ref<Node> four = put(*vessel, "EventIcon4");
    // A name that belongs to no event icon is refused, so it never gets a turn.
    put(*vessel, "NoSuchIcon");
    EXPECT_FALSE(vessel->getIcon("NoSuchIcon"));
    EXPECT_EQ(one->opacity(), 0) << "a later icon waits for its turn";

    // The holder was empty when it began, and an empty holder looks again after 30 s.
    game.waitUntil([&] { return vessel->curIndex == 1; }, 31);
    // Stops half a second before the 20 s are over; the further second then reaches past the
    // change to 4.
    game.wait(19.5);
    EXPECT_EQ(vessel->curIndex, 1) << "after 7 the turn wraps to the smallest, for 20 s";
    game.wait(1);
    EXPECT_EQ(vessel->curIndex, 4);
    game.wait(0.6);
    EXPECT_EQ(four->opacity(), 255);

    // Removing the icon on show hands the turn on at once, to 7 as the next larger index.
    vessel->removeIcon("EventIcon4");
    game.wait(0.4);
    EXPECT_EQ(vessel->curIndex, 7);
    EXPECT_EQ(seven->opacity(), 255);
    vessel->removeIcon("EventIcon7");
    vessel->removeIcon("EventIcon1");
    // With its last icon gone the holder has no index at all, rather than a stale one.
    EXPECT_FALSE(vessel->curIndex);
}

TEST_F(IconHolderTest, AnIconUnderATakenNameReplacesTheOldOne) {
    game.toLobby();
    const Ref<EventIconVesselInterface> vessel = holder();
    const Ref<Node> first = put(*vessel, "EventIcon0");
    const Ref<Node> second = put(*vessel, "EventIcon0");
    game.wait(0.4);
    // The old node is destroyed and not just hidden, so its Ref turns false.
    EXPECT_FALSE(first);
    EXPECT_EQ(vessel->getIcon("EventIcon0"), second);
    EXPECT_EQ(second->opacity(), 255);
}

// An icon given to a holder before there is a lobby has to be found in the lobby's holder later.
TEST_F(IconHolderTest, AHolderAskedForBeforeItsScreenRunsIsAttachedOnEntry) {
    game.start();
    game.wait(0.1);
    const Ref<EventIconVesselInterface> early = holder();
    ASSERT_TRUE(early);
    EXPECT_FALSE(early->isInScene()) << "no lobby yet";
    put(*early, "EventIcon1");

    game.toLobby();
    game.wait(0.5);
    EXPECT_TRUE(early->isInScene());
    const Ref<EventIconVesselInterface> vessel = EventIconControl::getInstance().getVessel(1);
    game.wait(0.2);
    EXPECT_TRUE(vessel->isInScene());
    EXPECT_TRUE(vessel->getIcon("EventIcon1"));
}

TEST_F(IconHolderTest, AHolderStandingSmallKeepsItsIconsTextsReadableWithinTheirFacesOrTheRoomAround) {
    game.toLobby();
    const Ref<EventIconVesselInterface> vessel = holder();
    Owned<Node> icon = create<Node>();
    const Ref<Node> face = icon->add<Node>({.position = {0, 0}});
    face->setSize({56, 56});
    // A countdown low on the face, and a count with its suffix's picture in the line above it.
    const Ref<Label> timer = face->add<Label>({.position = {28, 12}}, "71:59:48", Font::system(8));
    const Ref<Label> count = face->add<Label>({.position = {26, 30}}, "40", Font::system(8));
    const Ref<Node> suffix = face->add<Node>({.position = {36, 30}});
    suffix->setSize({4, 6});
    vessel->setIconToList("EventIcon7", std::move(icon));
    game.wait(0.1);
    // Measured at full scale, before the holder shrinks; the checks below compare against these
    // two heights.
    const double timerHeight = timer->worldBox().height, countHeight = count->worldBox().height;

    vessel->setScale(0.5);
    game.wait(0.1);
    const Rect faceBox = face->worldBox();
    // Two opposite corners inside the face mean that the whole box is inside.
    for (const Ref<Label>& text : {timer, count}) {
        const Rect box = text->worldBox();
        EXPECT_TRUE(faceBox.contains(box.origin()) && faceBox.contains({box.right(), box.top()})) << text->text();
    }
    // At a scale of 0.5 a text left alone would have half its height. Reaching 0.8 takes an
    // enlargement of 1.6, as 0.5 x 1.6 = 0.8.
    EXPECT_GE(timer->worldBox().height, 0.8 * timerHeight - 0.01) << "a countdown keeps 0.8 of its size";
    EXPECT_GE(count->worldBox().height, 0.8 * countHeight - 0.01);
    EXPECT_FALSE(timer->worldBox().intersects(count->worldBox())) << "the lines grow clear of each other";
    EXPECT_GE(suffix->worldBox().x, count->worldBox().right() - 0.01) << "the suffix stays beside its number";

    // A shade larger, its face holds the countdown at the 8 points that it has at the holder's full size.
    vessel->setScale(0.6);
    game.wait(0.1);
    // Here the text has to grow by 1 / 0.6, about 1.67 times, to stand as tall as at full scale.
    EXPECT_GE(timer->worldBox().height, timerHeight - 0.01) << "a countdown reads at 8 points";
    // Where the placer found the room around the holder free, it grows past its face into it, clear of the line above.
    vessel->setScale(0.5);
    game.wait(0.1);
    const Rect small = face->worldBox();
    // Ten units more on each side of the face, thus 20 more in width and in height.
    const Rect room{small.x - 10, small.y - 10, small.width + 20, small.height + 20};
    vessel->setTextRoom(room);
    game.wait(0.1);
    const Rect grown = timer->worldBox();
    EXPECT_GT(grown.width, 0.9 * small.width) << "past what its face holds";
    EXPECT_TRUE(room.contains(grown.origin()) && room.contains({grown.right(), grown.top()}));
    EXPECT_LE(grown.top(), count->worldBox().y + 0.01) << "clear of the line above";
    // Moved, it has no room that it knows of: its texts keep within their faces again.
    vessel->setPosition(vessel->position() + Vec2{0, 1});
    game.wait(0.1);
    EXPECT_LE(timer->worldBox().width, face->worldBox().width);

    vessel->setScale(0.9);
    game.wait(0.1);
    // Scale and positions come back exactly, so the earlier enlargements must not add up or leave
    // a remainder.
    EXPECT_DOUBLE_EQ(timer->scaleX(), 1) << "at a size that reads, the texts are the layout's";
    EXPECT_EQ(timer->position(), (Vec2{28, 12}));
    EXPECT_EQ(suffix->position(), (Vec2{36, 30}));
}

// A 1024 x 768 tablet gives the design fewer pixels to the point than the phone: a small holder at the screen's edge
// grows its countdown to as many pixels as the phone's 8 points, moving it along from the edge into the room around.
TEST_F(IconHolderTest, OnATabletASmallHoldersCountdownReadsAtThePhonesPixelsAwayFromTheScreensEdge) {
    // The screen is chosen before the game starts, as the layout depends on it.
    game.options.edition = "ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.toLobby();
    const Ref<EventIconVesselInterface> vessel = holder();
    Owned<Node> icon = create<Node>();
    const Ref<Node> face = icon->add<Node>({.position = {0, 0}});
    face->setSize({56, 56});
    const Ref<Label> timer = face->add<Label>({.position = {28, 12}}, "71:59:48", Font::system(8));
    vessel->setIconToList("EventIcon7", std::move(icon));
    game.wait(0.1);
    const double fullHeight = timer->worldBox().height;
    vessel->setScale(0.5);
    // Flush with the screen's left edge, as in a corner of the column left of the reels.
    vessel->setPosition(vessel->position() + Vec2{2 - face->worldBox().x, 0});
    game.wait(0.1);
    const Rect small = face->worldBox();
    // Starts at the screen's edge, 2 left of the face, and ends 12 right of it, so the text can
    // only gain much width towards the right.
    const Rect room{0, small.y - 6, small.width + 14, small.height + 12};
    vessel->setTextRoom(room);
    game.wait(0.1);
    const Rect grown = timer->worldBox();
    // The phone shows its 800 points across 1280 pixels.
    constexpr double kPhonePixels = 1280.0 / 800;
    // Pixels to one design unit on the tablet. The phone has 1280 / 800 = 1.6, so a text 8 units
    // tall has to cover 12.8 pixels on either.
    const double pixels = 1024 / quor::winSize().width;
    EXPECT_GE(grown.height * pixels, fullHeight * kPhonePixels - 0.01) << "as many pixels as 8 points on the phone";
    EXPECT_GE(grown.x, room.x - 0.01) << "moved along from the screen's edge";
    EXPECT_LE(grown.right(), room.right() + 0.01);
}

TEST_F(IconHolderTest, LeavingTheLobbyTakesTheHoldersAway) {
    game.toLobby();
    const Ref<EventIconVesselInterface> vessel = holder();
    put(*vessel, "EventIcon1");
    game.enter(10084);
    // The lobby's holder is destroyed with its screen. The machine gets a new one under the same
    // number, and it starts without the lobby's icons.
    EXPECT_FALSE(vessel);
    const Ref<EventIconVesselInterface> inMachine = holder();
    EXPECT_TRUE(inMachine->isInScene());
    EXPECT_FALSE(inMachine->getIcon("EventIcon1"));
}

}
}

namespace casino {
namespace {

using tools::json;

class EventServerTest : public tools::GameTest {};

TEST_F(EventServerTest, ASwitchedOnPoolIsListedGrowsWithSpinsAndIsPaidOnce) {
    // Switches on two events at the server, which lists them in this order: one with its time in
    // seconds, one in days.
    game.options.events = {0, 12};
    game.enter(10084);
    const Value listed = game.received("login")["event_list"];
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[1]["event"], 0);
    EXPECT_EQ(listed[1]["left_time"], 7200);
    EXPECT_EQ(listed[2]["left_days"], 3);
    // The countdown runs while the game loads, hence the 10 s of tolerance.
    EXPECT_NEAR(EventControl::getInstance().getLeftTime(0).value_or(0), 7200, 10);

    game.spin();
    game.playOut();
    // The grown pool comes back inside the reply to the spin, in the event list of its first
    // result.
    const Value record = game.received("batch_spin")["list"][1]["event_list"][1];
    EXPECT_EQ(record["event"], 0);
    const Coins pool = record["pool"].asInt64();
    EXPECT_GT(pool, 0);

    // The account is the server's own balance, so this shows what was really paid, whatever the
    // client displays.
    const Coins before = game.account().coins();
    quor::potp().send("collect_event_bonus", Value::map({{"event", 0}}));
    game.wait(1);
    EXPECT_EQ(game.account().coins(), before) << "nothing is paid while the pool runs";

    // Passes the pool's whole time; the spin after it is the first to meet the ended pool.
    game.skip(7200);
    game.spin();
    game.playOut();
    // The client collects the ended pool by itself; asking again pays nothing more.
    EXPECT_FALSE(EventControl::getInstance().getEvent(0));
    // Read after the client's own collect, so that two further requests have to leave it
    // unchanged.
    const Coins after = game.account().coins();
    quor::potp().send("collect_event_bonus", Value::map({{"event", 0}}));
    quor::potp().send("collect_event_bonus", Value::map({{"event", 0}}));
    game.wait(1);
    EXPECT_EQ(game.account().coins(), after) << "paid once";
}

/// The boxes of the pictures under the named icon and those of the lobby's tiles.
std::pair<std::vector<Rect>, std::vector<Rect>> iconAndTiles(tools::Harness& game, std::string_view icon) {
    std::vector<Rect> parts, tiles;
    for (const Value& node : game.tree()) {
        const std::string path = node["path"].asText();
        const Value& box = node["box"];
        const Rect rect{box[1].asDouble(), box[2].asDouble(), box[3].asDouble(), box[4].asDouble()};
        // Nodes without a picture only group others; their boxes would report overlaps that nobody
        // can see.
        if (node["picture"].asText().empty()) continue;
        // The slash keeps EventIcon1 apart from EventIcon10 and takes what lies below the icon,
        // not the icon's own node.
        if (path.find(fmt::format("{}/", icon)) != std::string::npos) parts.push_back(rect);
        if (path.starts_with("LobbyMain/pages/theme")) tiles.push_back(rect);
    }
    return {parts, tiles};
}

// The event icons' lobby places lie just above the footer's last button, beside the last tile of the lower row: the
// pool's icon and the diamond tournament's meet neither that tile nor its star bar.
TEST_F(EventServerTest, TheEventIconsInTheLobbyMeetNoTile) {
    game.options.events = {0, 4};
    // The pool's icon needs its pack in place before the lobby opens.
    game.install("res/event/event0");
    game.toLobby();
    EventControl4& tournament = EventControl4::getInstance();
    // Called directly, so that the test need not wait for the tournament to show itself.
    tournament.showEventStart(tournament.getEvent());
    game.wait(2);
    for (const std::string_view name : {"EventIcon0", "EventIcon4"}) {
        const auto [icon, tiles] = iconAndTiles(game, name);
        // With either list empty the loops below would compare nothing and the test would pass
        // without a check.
        ASSERT_FALSE(icon.empty()) << name;
        ASSERT_FALSE(tiles.empty());
        for (const Rect& part : icon)
            for (const Rect& tile : tiles)
                EXPECT_FALSE(part.intersects(tile)) << name << " at " << part.x << "," << part.y << " over a tile at "
                                                    << tile.x << "+" << tile.width << "," << tile.y;
    }
}

}
}
