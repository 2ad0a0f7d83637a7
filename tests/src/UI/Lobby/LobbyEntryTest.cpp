/*
 * Checks what meets the player on entering the lobby: the queue of pop-ups with its order and the
 * ways it moves on, and the fan-page, connect, video and quit dialogs. A step of the queue is a
 * callback that receives `next` and calls it to let the following step run. popUp() makes steps
 * that add a letter to `shown` and hand on at once, so the string spells the order of the run.
 * With the lobby up, tests empty the queue of its own steps by forceClearPopDialog(), add theirs,
 * and start it with showDialog() or reenter().
 */
#include "Controllers/Login/SceneControl.h"
#include "Controllers/Promotion/FirstPurchaseOffer.h"
#include "Controllers/Promotion/PromotionControl.h"
#include "LobbyFixture.h"
#include "UI/Promotion/FirstPurchaseDialog.h"
#include "UI/Promotion/FreecoinsDialog.h"
#include "UI/Social/FacebookLikeDialog.h"
#include "Utils/Timers.h"
#include "shell/PersistentSocket.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

class LobbyEntryTest : public LobbyFixture {
protected:
    static LobbyControl& lobby() { return LobbyControl::getInstance(); }

    /// Notes its letter and hands on.
    LobbyControl::PopUp popUp(char letter) {
        return lobby().call([this, letter](Callback<> next) {
            shown += letter;
            next();
        });
    }
    // Enters the lobby anew as if from the named scene. The default is a return from a machine,
    // which does not start the queue, so the queue tests pass VIP_ROOM.
    void reenter(std::string_view from = SCENE_NAME::PLAY) {
        lobby().initScene(from);
        game.wait(1);
    }
    // Looks among the scene's direct children by type; a dialog that sits deeper in the tree is
    // not found.
    template <class Dialog>
    static bool isUp() {
        return std::ranges::any_of(quor::scene()->children(),
                                   [](const Ref<Node>& node) { return !!node.as<Dialog>(); });
    }

    std::string shown;
};

TEST_F(LobbyEntryTest, PopUpsRunByPriorityThenByArrivalAndTipsOnlyByForce) {
    game.startBare();
    // The second step under the name "offer" replaces the first, so x is not shown.
    lobby().setLoginPopDialog("offer", popUp('x'), 4);
    lobby().setLoginPopDialog("offer", popUp('d'), 4);
    lobby().insertLoginPopDialog(popUp('g'), -3);
    lobby().insertLoginPopDialog(popUp('b'), 4);
    lobby().insertLoginPopDialog(popUp('e'));
    lobby().insertLoginPopDialog(popUp('c'), 4);
    lobby().insertLoginPopDialog(popUp('f'), -2);
    lobby().insertLoginPopDialog(popUp('a'), 20);
    // Nothing holds the node, so it is gone before the queue runs. At priority 5 its dead step
    // stands between a and b and must not stop the queue there.
    lobby().insertLoginPopDialog(create<Node>()->call([] {}), 5); // its owner is gone
    lobby().showDialog();
    // a leads with 20, then come b and c with 4. The named d has 4 too and was added before them,
    // yet it follows the unnamed ones. e, added without a priority, is last; the negative f and g
    // wait.
    EXPECT_EQ(shown, "abcde");
    // One forced run shows one tip, the higher one: f at -2 goes and g at -3 stays.
    lobby().showDialog(true);
    EXPECT_EQ(shown, "abcdef");

    shown.clear();
    lobby().setLoginPopDialog("offer", popUp('b'), 1);
    lobby().insertLoginPopDialog(popUp('a'), 1);
    lobby().insertLoginPopDialog(popUp('x'), 0);
    // Clears x at priority 0 and the g left from above but keeps the steps at 1, so even the
    // forced run that follows adds nothing.
    lobby().clearLoginPopDialog();
    lobby().showDialog();
    lobby().showDialog(true);
    EXPECT_EQ(shown, "ab");
}

TEST_F(LobbyEntryTest, TheQueueWaitsForExperienceAndForAnEntryThatIsNotFromAMachine) {
    game.toLobby();
    lobby().forceClearPopDialog();
    lobby().insertLoginPopDialog(popUp('a'), 50);
    // Reading the sent requests also discards them, so the check after the entry sees new ones
    // alone.
    game.sent("fb_fan_coins_available");
    reenter();
    EXPECT_EQ(shown, "");
    EXPECT_TRUE(game.sent("fb_fan_coins_available").empty());

    // Without experience the queue holds even on an entry from the VIP room. The step is not lost:
    // it runs on the next entry, once the old value is back.
    const double exp = std::exchange(User::getInstance().exp, 0);
    reenter(SCENE_NAME::VIP_ROOM);
    EXPECT_EQ(shown, "");
    User::getInstance().exp = exp;
    reenter(SCENE_NAME::VIP_ROOM);
    EXPECT_EQ(shown, "a");
}

TEST_F(LobbyEntryTest, ASaleThatIsNotOnOfferAdvancesTheQueueOnce) {
    game.options.economy = 1;
    game.toLobby();
    lobby().forceClearPopDialog();
    // These steps take no `next` and so do not hand on. A result of "aa" would mean that the sale
    // ahead of them had moved the queue on twice.
    const auto staysOpen = [this] { shown += 'a'; };
    lobby().insertLoginPopDialog(lobby().call(staysOpen), 1);
    lobby().insertLoginPopDialog(lobby().call(staysOpen), 1);
    reenter(SCENE_NAME::VIP_ROOM);
    EXPECT_LE(shown.size(), 1);
}

TEST_F(LobbyEntryTest, ALobbyReplyThatNeverComesLeadsToANewLogin) {
    game.link().ignored = {"enter_lobby_short"};
    game.start();
    game.wait(PersistentSocket::kReplyLimit + 2);
    EXPECT_FALSE(quor::isInLobby());
    // Replies must flow again before the player reconnects, or the second login would stall at the
    // same request.
    game.link().ignored.clear();
    game.waitFor("reconnect");
    game.wait(1);
    game.tap("reconnect");
    game.waitUntil(quor::isInLobby);
}

TEST_F(LobbyEntryTest, ALoginPromotionThatTheHolidaySalesKeepBackHandsOn) {
    game.options.economy = 1;
    game.toLobby();
    lobby().forceClearPopDialog();
    edition().AUSTRILIA_SWITCH = true;
    // Set to false first, so that finding it true at the end shows that the entry has changed it.
    PromotionControl::getInstance().setLoginPromotionStatus(false);
    lobby().insertLoginPopDialog(popUp('a'), 1);
    reenter(SCENE_NAME::VIP_ROOM);
    EXPECT_EQ(shown, "a");
    EXPECT_TRUE(PromotionControl::getInstance().getLoginPromotionStatus());
}

/// A step of the queue, and how it comes to an end without being seen.
struct UnseenStep {
    const char* name;
    // Puts the step into the queue, before the letter z is queued behind it.
    std::function<void(tools::Harness&)> queue;
    // Ends the step. It runs 0.1 seconds after the queue has started, when a delayed sale is
    // waiting for its moment and not yet up.
    std::function<void(tools::Harness&)> fail;
    /// Of the pop-up that waits behind it: above the sale offers that a lobby entry queues, where one comes.
    int behind = 1;
};

// Gives an empty Ref when no such dialog is among the scene's direct children.
Ref<FreecoinsDialog> freeCoinsUp() {
    for (const Ref<Node>& node : quor::scene()->children())
        if (const auto dialog = node.as<FreecoinsDialog>()) return dialog;
    return {};
}

void offerFreeCoins(tools::Harness&) {
    User::screens().gift(tools::json(R"({"mu_type": 1, "mu_id": 7, "mu_coins": 5000, "mu_price": 4.99})"),
                         GiftSource::Login);
}

/// As the offers of the lobby's own are shown: after a moment, over the lobby that stands then.
void queueSale(tools::Harness&) {
    LobbyControl& lobby = LobbyControl::getInstance();
    lobby.insertLoginPopDialog(lobby.call([&lobby](Callback<> next) {
        lobby.showSale(create<FreecoinsDialog>(FreeCoins{.mu_coins = 5000}, Callback<>()), std::move(next));
    }),
                               30);
}

const UnseenStep kUnseenSteps[] = {
    {"a free-coins offer closed by the back key", offerFreeCoins,
     [](tools::Harness& game) {
         ASSERT_TRUE(freeCoinsUp());
         game.back();
     }},
    {"a free-coins offer whose node goes while it shows", offerFreeCoins,
     [](tools::Harness&) {
         ASSERT_TRUE(freeCoinsUp());
         freeCoinsUp()->removeFromParent();
     }},
    {"a sale whose timer goes with the scene's before it shows", queueSale,
     [](tools::Harness&) {
         EXPECT_FALSE(freeCoinsUp());
         TimerCallFunc::getInstance().unscheduleGroup();
     }},
    {"a sale whose lobby is left before it shows", queueSale,
     [](tools::Harness& game) {
         EXPECT_FALSE(freeCoinsUp());
         // An entry from a machine does not start the queue, so z can come only because the
         // abandoned sale hands on.
         LobbyControl::getInstance().initScene(SCENE_NAME::PLAY);
     },
     20},
    {"a step that shows nothing and does not hand on",
     [](tools::Harness&) {
         LobbyControl& lobby = LobbyControl::getInstance();
         lobby.insertLoginPopDialog(lobby.call([](Callback<>) {}), 30);
     },
     [](tools::Harness&) {}},
};

// Whichever way a step ends unseen, the queue goes on to the pop-up behind it.
TEST_F(LobbyEntryTest, EachStepThatEndsUnseenHandsOn) {
    game.toLobby();
    // The cases are about offers that could have been shown, so the dialog's art has to be there.
    ASSERT_TRUE(FreecoinsDialog::hasRes());
    for (const UnseenStep& step : kUnseenSteps) {
        SCOPED_TRACE(step.name);
        // All cases share one lobby; what a step left in the queue or in `shown` would spoil the
        // next case.
        lobby().forceClearPopDialog();
        shown.clear();
        step.queue(game);
        lobby().insertLoginPopDialog(popUp('z'), step.behind);
        lobby().showDialog();
        game.wait(0.1);
        step.fail(game);
        game.wait(2);
        // Exactly one z: an empty string means that the queue stuck, and "zz" would mean that the
        // step behind ran twice.
        EXPECT_EQ(shown, "z");
    }
}

// A purchase from a pop-up ends the sequence, as the offer hands on only when it closes unbought.
TEST_F(LobbyEntryTest, AnOfferBoughtFromTheQueueLeavesTheRestWaiting) {
    game.toLobby();
    lobby().forceClearPopDialog();
    lobby().insertLoginPopDialog(lobby().call([](Callback<> next) {
        const FirstPurchaseOffer offer = FirstPurchaseOffer::forPlayer(FirstPurchaseType::NeverPaid);
        LobbyControl::getInstance().showSale(create<FirstPurchaseDialog>(offer, 600), std::move(next));
    }),
                                 30);
    lobby().insertLoginPopDialog(popUp('z'), 1);
    lobby().showDialog();
    game.waitFor("buynow");
    game.tap("buynow");
    // Buying takes two taps, one on the offer's button and one in the sandbox's purchase window.
    game.waitFor("sandboxBuy");
    game.tap("sandboxBuy");
    game.wait(3);
    EXPECT_EQ(shown, "");
}

// A sale whose button leads to another screen sends the player there in place of the queue's next pop-up.
TEST_F(LobbyEntryTest, AnOfferThatLinksToTheStoreLeavesTheRestWaiting) {
    game.toLobby();
    game.install("sale/quor1_lobbyPromotion");
    lobby().forceClearPopDialog();
    lobby().addQuor1PromotionDialog();
    lobby().insertLoginPopDialog(popUp('z'), 1);
    lobby().showDialog();
    game.waitFor("btn_buy");
    game.wait(0.6);
    game.tap("btn_buy");
    game.wait(3);
    EXPECT_TRUE(game.sees("item_1") || game.sees("anniu1"));
    EXPECT_EQ(shown, "");
}

TEST_F(LobbyEntryTest, TheFanPageIsOfferedOnceADayUntilItIsLiked) {
    game.toLobby();
    game.install("res/facebooklikedialog");
    reenter();
    // The art is in place, yet nothing is offered with the coins the player starts with; with
    // 99,999 the offer comes.
    EXPECT_FALSE(isUp<FacebookLikeDialog>());

    User::getInstance().setCoins(99'999);
    for (const bool expected : {true, false}) {
        reenter();
        EXPECT_EQ(isUp<FacebookLikeDialog>(), expected);
    }
    game.skip(24 * 3600);
    reenter();
    EXPECT_TRUE(isUp<FacebookLikeDialog>());
    game.skip(24 * 3600);
    // A day has passed again, so the daily limit is not what keeps the dialog away here; the
    // stored click is.
    preferences().setBool(FACEBOOK_LIKE_CLICK, true);
    reenter();
    EXPECT_FALSE(isUp<FacebookLikeDialog>());
}

TEST_F(LobbyEntryTest, AGuestIsAskedToConnectAtTheFirstEntryAndOnceAtLevelFive) {
    game.options.player = tools::Player::New;
    game.waitFor("btn_later");
    game.wait(1);
    game.tap("btn_later");
    game.waitFor("Panel_2");
    EXPECT_FALSE(User::getInstance().neverEnterLobby);

    User::getInstance().level = 5;
    // At level five the first entry shows Panel_3 and the second does not; Panel_2, seen at the
    // first entry of all, must not return.
    for (const bool expected : {true, false}) {
        reenter();
        EXPECT_EQ(game.sees("Panel_3"), expected);
        EXPECT_FALSE(game.sees("Panel_2"));
    }
}

// Only an interstitial takes the video offer's place on a return from a machine, and those come at most once in five
// minutes and not in the first three after the login: the offer itself has no limit of its own.
TEST_F(LobbyEntryTest, EachReturnFromAMachineOffersTheVideoUnlessAnInterstitialMayShow) {
    game.install("res/ads/video");
    game.toLobby();
    // What the return showed: "video" for the offer, "interstitial", or nothing.
    const auto comeBack = [&] {
        // Drops earlier events, so an interstitial of the last return is not counted again.
        game.events();
        reenter();
        std::string shown;
        if (game.sees("ADSExitDialog")) shown += "video";
        for (const Value& event : game.events())
            if (event["arguments"][1].asText() == "InterstitialAd - BackLobby") shown += "interstitial";
        if (game.sees("no")) game.tap("no");
        if (game.sees("sandboxClose")) game.tap("sandboxClose");
        game.wait(1);
        return shown;
    };
    EXPECT_EQ(comeBack(), "video") << "within three minutes of the login";
    EXPECT_EQ(comeBack(), "video");
    game.skip(180);
    EXPECT_EQ(comeBack(), "interstitial");
    // Four visits take 4 x 60 = 240 seconds and a few more for the visits themselves, still under
    // the 300 of the limit. The skip after the loop goes past it.
    for (int visit = 1; visit <= 4; ++visit) {
        game.skip(60);
        EXPECT_EQ(comeBack(), "video") << "within five minutes of the interstitial, visit " << visit;
    }
    game.skip(60);
    EXPECT_EQ(comeBack(), "interstitial");
}

TEST_F(LobbyEntryTest, TheBackKeyOpensAndClosesTheQuitDialog) {
    game.toLobby();
    for (const bool expected : {true, false}) {
        game.back();
        game.wait(1);
        EXPECT_EQ(game.sees("tuo"), expected);
    }
}

TEST_F(LobbyEntryTest, AnEditionThatIsClosingTakesNoTouchesFromLevelFive) {
    game.options.edition = "migrating";
    // Nine machines are one more than a page holds, so there is a second page to turn to.
    game.patch("enter_lobby_short", Value::map({{"theme_info", themes(9)}}));
    game.waitUntil(quor::isInLobby);
    game.wait(1);
    // Level 5 goes first, while page 1 still stands: the tap on the arrow's place leaves it at 1.
    // At level 4 the same tap turns to page 2.
    for (const auto& [level, page] : {std::pair{5, 1}, {4, 2}}) {
        User::getInstance().level = level;
        reenter();
        game.tap(Vec2{766, 244});
        EXPECT_EQ(catalogue().page, page);
    }
}

}
}
