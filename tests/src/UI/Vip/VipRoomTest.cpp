/*
 * Drives the VIP room from the lobby through its machines, scrolling list, bonus wheel and help
 * page, against a simulated server account. Tests write the server's side through saved(), act by
 * taps and drags, then compare what the client shows with what the account holds. State that the
 * client should start with is written before toLobby() or toRoom(), while a wheel prize is chosen
 * just before its spin.
 */
#include "Controllers/Store/StoreControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControlVip.h"
#include "UI/Slot/PlayScene.h"
#include "UI/Vip/VIPRoomScrollView.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "harness/Tapper.h"

namespace casino {
namespace {

using tools::json;

class VipRoomTest : public tools::GameTest {
protected:
    VipRoomTest() {
        game.options.edition = "classic";
        game.options.economy = 0;
        // The newest header leaves the VIP button to the footer.
        game.options.sets = {"header_plain"};
    }

    static VIPControl& vip() { return VIPControl::getInstance(); }
    static User& user() { return User::getInstance(); }
    // Tests change the server's state through the returned Value, so it has to refer to the
    // account's stored data and not to a snapshot of it.
    Value saved() { return game.account().state("vip"); }
    double offset() { return game.find("list").as<VIPRoomScrollView>()->offset(); }

    void toLobby() {
        game.start();
        game.install("res/viproom");
        game.install("res/vipsystem");
        game.toLobby();
    }
    // The same header button leads from the lobby into the room, from the room to the lobby, and
    // from a room machine back to the room. A failed ASSERT here leaves only this helper, so the
    // calling test still runs on.
    void toRoom() {
        toLobby();
        tap("Header_Node/lobby");
        ASSERT_EQ(game.scene(), "VIPRoomScene");
    }
    void tap(std::string_view name) {
        game.tap(name);
        game.wait(1);
    }
    // Leaves the finger down, so a test can read the offset in mid-drag and decides itself when to
    // release. The finger travels stride * strides in total, for example 30 * 12 = 360.
    void drag(Vec2 from, double stride, int strides) {
        game.press(from);
        for (int step : range(1, strides))
            game.move(from + Vec2{stride * step, 0});
    }
    // The level's dialog pays its bonus, then offers coins, which the player turns down.
    void claimLevel() {
        game.waitFor("claim");
        tap("claim");
        game.waitFor("btn_later");
        tap("btn_later");
        game.wait(3);
    }
    // The prize has to be stored before the tap, because the server answers the spin with it.
    // Returns as soon as btn_close appears, so callers still wait for the payout to finish.
    void spinFor(VIP_BONUS_ID prize) {
        saved().set("next_prize", static_cast<int>(prize));
        tap("btn_spin");
        game.waitFor("btn_close");
    }
};

TEST_F(VipRoomTest, AMachineIsFetchedPlayedForSharesOfTheBalanceAndLeftForTheRoom) {
    game.account().setCoins(10'000'000);
    toRoom();
    EXPECT_TRUE(game.showsText("Silver LEVEL requires 100 more VIP POINTS"));
    game.tap("cell1/panel");
    game.waitUntil([&] { return game.scene() == "PlayScene"; });
    game.playOut();
    const Ref<ThemeControl> control = Scene::current().as<PlayScene>()->ctl;
    ASSERT_TRUE(control.as<ThemeControlVip>());
    EXPECT_EQ(control->unlockBets, ThemeControlVip::getUnlockBets(10'000'000, control->payline));

    // With 24 spins stored, the next one is the 25th, and the ticket count is checked after it.
    saved().set("spins", 24);
    game.spin();
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_EQ(vip().getCurVipTicketAndCoins().tickets, 4);

    tap("Header_Node/lobby");
    EXPECT_EQ(game.scene(), "VIPRoomScene");
    game.back();
    game.wait(1);
    EXPECT_EQ(game.scene(), "LobbyScene");
}

TEST_F(VipRoomTest, AMachineOfTheRoomThatEndsInALoginLeadsNoLaterMachineBackToIt) {
    toRoom();
    game.tap("cell1/panel");
    game.waitUntil([&] { return game.scene() == "PlayScene"; });
    game.playOut();
    // The room machine ends here without the player leaving it, and the client comes back in the
    // lobby. The next machine is entered directly, so its lobby button must not follow a leftover
    // way back to the room.
    game.drop();
    game.waitUntil([&] { return game.scene() == "LobbyScene"; });

    game.enter(10084);
    tap("Header_Node/lobby");
    EXPECT_EQ(game.scene(), "LobbyScene");
}

TEST_F(VipRoomTest, TheFirstTicketOpensTheWayIntoTheRoom) {
    saved().set("tickets", 0).erase("greeted");
    toLobby();
    tap("Header_Node/lobby");
    EXPECT_EQ(game.scene(), "LobbyScene");

    game.enter(10084);
    game.toLobby();
    game.wait(4);
    EXPECT_EQ(game.sent("quit_theme_lobby"), json(R"([{"theme_id": 10084}])"));
    tap("Header_Node/lobby");
    tap("reward/root");
    EXPECT_EQ(game.text("label_count"), "1");
}

TEST_F(VipRoomTest, ALockedMachineFlashesItsLockAndAFailedDownloadCanBeTriedAgain) {
    toRoom();
    tap("cell3/panel");
    EXPECT_TRUE(game.sees("cell3/unlock"));
    // The tap has already waited one second, so the lock shows after 1 second and is gone by 3.2.
    game.wait(2.2);
    EXPECT_FALSE(game.sees("cell3/unlock"));

    game.downloads().fail("theme_resource");
    game.tap("cell1/panel");
    game.wait(2);
    EXPECT_FALSE(game.sees("download"));

    game.downloads().fails = {};
    // Holds the machine's download open so that the player can leave the room while it is pending.
    // Resetting waits afterwards lets it finish late.
    game.downloads().waits = [](const std::string& path) { return path.starts_with("theme_resource"); };
    tap("cell1/panel");
    EXPECT_TRUE(game.sees("cell1/download"));
    tap("Header_Node/lobby");
    game.downloads().waits = {};
    game.wait(3);
    EXPECT_EQ(game.scene(), "LobbyScene") << "a late download must not pull the player into its machine";
}

TEST_F(VipRoomTest, TheListFollowsTheFingerCoastsAndSpringsBackFromItsEnds) {
    toRoom();
    drag({320, 300}, -20, 5);
    game.release();
    EXPECT_EQ(offset(), 0) << "above the cells";

    drag({320, 100}, 30, 12);
    // The finger has moved 360 to the right but the list follows by less than 120, since it
    // resists being pulled past its start. On release it springs back to 0.
    EXPECT_GT(offset(), 60);
    EXPECT_LT(offset(), 120);
    game.release();
    game.wait(2);
    EXPECT_EQ(offset(), 0);

    drag({320, 100}, -20, 1);
    // Resting before the release takes the speed out of the drag, so the list doesn't coast and
    // stays at exactly -20.
    game.wait(0.5);
    game.release();
    game.wait(2);
    EXPECT_EQ(offset(), -20);
    EXPECT_EQ(game.scene(), "VIPRoomScene") << "a drag opens nothing";

    drag({700, 100}, -60, 6);
    game.release();
    game.wait(4);
    // The far end is the view's width of 800 minus the content: 80 before the cells, 204 for each
    // machine and 176 after them. Four machines would give 800 - 1,072 = -272.
    EXPECT_EQ(offset(), 800 - (80 + 204 * vip().getThemeIds().size() + 176));
}

TEST_F(VipRoomTest, EveryPrizeOfTheWheelLeavesClientAndServerInStep) {
    saved().set("tickets", 6).set("points", 99);
    toRoom();
    tap("reward/root");
    const int level = user().level;
    const List<double> angles{0, 70, 91, 138, 217, 267, 286};
    int tickets = 6;
    // Seven spins run on six tickets because RESPIN gives its ticket back, which leaves none for
    // the two taps at the end. Each round compares tickets and coins before the next, so a
    // mismatch is reported under its prize id.
    for (int id : {6, 1, 3, 2, 4, 5, 7}) {
        SCOPED_TRACE(id);
        const auto prize = static_cast<VIP_BONUS_ID>(id);
        const Coins before = game.coins();
        spinFor(prize);
        // The arrow makes whole turns before it stops, so only the remainder within 360 degrees
        // tells where it points.
        EXPECT_EQ(floorMod(std::llround(game.find("arrow")->rotation()), 360), angles[id]);
        game.wait(7);
        if (prize == VIP_BONUS_ID::LEVEL_UP) claimLevel();
        if (prize != VIP_BONUS_ID::RESPIN) --tickets;
        EXPECT_EQ(game.text("label_count"), std::to_string(tickets));
        EXPECT_EQ(game.coins(), game.account().coins());
        const bool pays = prize == VIP_BONUS_ID::REWARD_COINS || prize == VIP_BONUS_ID::DOUBLE_COINS ||
                          prize == VIP_BONUS_ID::LEVEL_UP;
        EXPECT_EQ(game.coins() > before, pays);
    }
    EXPECT_EQ(user().level, level + 1);
    EXPECT_EQ(game.account().level(), level + 1);
    EXPECT_TRUE(vip().getBonusInFaster());
    EXPECT_TRUE(game.showsText("Gold LEVEL requires 1,900 more VIP POINTS"));

    // Takes out the spin messages sent so far; otherwise the check for an empty list would find
    // those of the seven rounds.
    game.sent("vip_bonus_spin");
    tap("btn_spin");
    tap("btn_spin");
    EXPECT_TRUE(game.sent("vip_bonus_spin").empty());
}

TEST_F(VipRoomTest, ABalanceFromTheServerWhileTheArrowTurnsLeavesThePrizeToTheWheel) {
    saved().set("tickets", 2);
    toRoom();
    tap("reward/root");
    for (const auto prize : {VIP_BONUS_ID::REWARD_COINS, VIP_BONUS_ID::DOUBLE_COINS}) {
        SCOPED_TRACE(static_cast<int>(prize));
        // spinFor() can't be used here, as it returns only once btn_close is up, and the pushed
        // balance has to arrive while the arrow is still turning.
        const Coins before = game.coins();
        saved().set("next_prize", static_cast<int>(prize));
        tap("btn_spin");
        // The server has paid the prize with its answer, and tells of the balance before the arrow stops.
        game.push("add_coins", Value::map({{"coins", game.account().coins()}}));
        game.wait(0.5);
        EXPECT_EQ(game.coins(), before);
        game.waitFor("btn_close");
        game.wait(7);
        EXPECT_GT(game.coins(), before);
        EXPECT_EQ(game.coins(), game.account().coins());
    }
}

TEST_F(VipRoomTest, TheBackKeyWaitsUntilThePrizeIsPaid) {
    toRoom();
    tap("reward/root");
    const Coins before = game.coins();
    // The slow answer leaves time for many presses of the back key, one every 0.4 seconds. If one
    // of them left the room early, the lobby would be reached before the balance had doubled.
    game.link().latency = 10;
    saved().set("next_prize", static_cast<int>(VIP_BONUS_ID::DOUBLE_COINS));
    tap("btn_spin");
    game.waitUntil([&] {
        game.back();
        game.wait(0.4);
        return game.scene() == "LobbyScene";
    });
    EXPECT_EQ(game.coins(), 2 * before);
}

TEST_F(VipRoomTest, OtherEditionsPromiseMachinesAndListTheBenefits) {
    // Replaces the constructor's edition, which works only because the game doesn't start until
    // toRoom().
    game.options.edition = "";
    saved().set("level", 4).set("points", 25'000);
    toRoom();
    EXPECT_TRUE(game.showsText("COMING SOON!"));
    EXPECT_FALSE(game.sees("reward"));
    EXPECT_EQ(vip().getDataByLevel(4), (List<std::string>{"+200%", "X4", "25", "+50%"}));
    EXPECT_TRUE(vip().getDataByLevel(6).empty());

    tap("btn_help");
    EXPECT_TRUE(game.sees("light_4"));
    EXPECT_FALSE(game.sees("icon_cur"));
    EXPECT_EQ(game.text("label_points"), "25,000");
    tap("btn_purchase");
    EXPECT_EQ(StoreControl::getInstance().storelocation, "viproom");
    // The button can still be found in the scene, but the store now lies over it.
    EXPECT_FALSE(tools::isWithinReach(game.find("btn_purchase")));
}

}
}
