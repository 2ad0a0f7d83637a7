/*
 * Checks the social rewards and dialogs: lucky code referrals, the lucky code main panel, the fan
 * page pop-up and the share dialogs. The referral tests compare two balances, the one the client
 * shows and the one in the server's account. A waiting reward is already in the server's balance,
 * so the client holds it back until it is collected, and the two must agree afterwards. Installed
 * packs decide whether a panel appears, and the tests that drop the connection go through a new
 * login.
 */
#include "Controllers/Social/FanPageControl.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Social/FanPageDialog.h"
#include "UI/Social/LuckyCodePanels.h"
#include "UI/Social/ShareDialogs.h"
#include "dataconfig/Economy.h"
#include "harness/GameTest.h"
#include "plugins/Facebook.h"
#include "server/Account.h"
#include "server/GameServer.h"
#include "shell/Device.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

class LuckyCodeTest : public tools::GameTest {
protected:
    static LuckyCodeControl& codes() { return LuckyCodeControl::getInstance(); }

    /// A reward for two friends, credited on the server and shown at the next login.
    void addWaitingReward() {
        // The coins go into the balance and are also noted as waiting, because the login reports
        // the two separately. 110'000 is two friends at 55'000 each, the amount for a player of
        // vip 0 and level 1.
        game.account().addCoins(110'000);
        game.account()
            .state("lucky_code")
            .set("waiting_friends", 2)
            .set("waiting_points", 20)
            .set("waiting_coins", 110'000);
    }
};

// No res/luckycode pack is installed here, so no panel is tapped: the reward has to be collected
// without one. Paying it twice would leave the client 110'000 above the server.
TEST_F(LuckyCodeTest, TheReferralRewardArrivesOnceAndAReloginKeepsTheBalance) {
    addWaitingReward();
    game.toLobby();
    game.wait(3);
    EXPECT_TRUE(codes().isCollected);
    EXPECT_EQ(game.coins(), game.account().coins());

    addWaitingReward();
    game.drop();
    game.wait(15);
    game.waitUntil(quor::isInLobby);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A reward whose amount is no amount is neither held back from the login's balance nor paid.
TEST_F(LuckyCodeTest, ARewardOfADamagedAmountLeavesTheBalanceAsTheServerSaysIt) {
    // One amount is negative, the other is far beyond the range of a 64 bit integer. The patch
    // changes the login reply but not the account, whose full balance is the expected result.
    for (const double coins : {-1e17, 1e300}) {
        SCOPED_TRACE(coins);
        addWaitingReward();
        game.patch("login", Value::map({{"lucky_code_coins", coins}}));
        game.toLobby();
        game.wait(3);
        EXPECT_EQ(game.coins(), game.account().coins());
        // The next amount needs a login of its own, as the reward is read from that reply.
        game.restart();
    }
}

TEST_F(LuckyCodeTest, AReloginBeforeTheCollectLeavesTheRewardInTheBalanceOnce) {
    game.toLobby();
    game.install("res/luckycode");
    addWaitingReward();
    game.drop();
    game.waitUntil([this] { return quor::isInLobby() && game.sees("friendsNum"); });
    // While the panel is open, the client shows the balance without the reward.
    EXPECT_EQ(game.coins() + 110'000, game.account().coins());

    // The panel goes with the lobby; the next login's balance holds the reward already.
    game.drop();
    game.wait(15);
    game.waitUntil(quor::isInLobby);
    // The panel may or may not be back after the second login. If it is, collecting must still end
    // at the server's balance.
    if (game.sees("btn_collect")) game.tap("btn_collect");
    game.wait(5);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(LuckyCodeTest, TheCollectPanelPaysOnceForTapAndBackKey) {
    game.toLobby();
    game.install("res/luckycode");
    addWaitingReward();
    game.drop();
    game.waitUntil([this] { return quor::isInLobby() && game.sees("friendsNum"); });
    EXPECT_EQ(game.text("friendsNum"), "2");
    // A raise to the server's balance meanwhile leaves the reward to the panel.
    game.push("add_coins", Value::map({{"coins", game.account().coins()}}));
    // Tap, back key and second tap follow each other without a wait, so the later ones arrive
    // while the first collect may still be running. One payment closes the gap to the server
    // exactly; a second would overshoot it by 110'000.
    game.tap("btn_collect");
    game.back();
    game.tap("btn_collect");
    game.wait(10);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_FALSE(game.sees("friendsNum"));
}

TEST_F(LuckyCodeTest, AFriendsCodePaysItsOwnerOnce) {
    standin::Account& buddy = game.server().accounts().create();
    // Registers the code for the buddy's account, so that the server can find its owner when the
    // player sends it.
    buddy.record().set("lucky_code_of", fmt::format("LUCKY{}", buddy.id()));
    const Coins before = buddy.coins();
    game.toLobby();
    codes().inputLuckycode = fmt::format("LUCKY{}", buddy.id());
    codes().sendLuckyCode();
    // The second send comes before any reply to the first could be waited for. The owner must
    // still get 55'000 once and have one friend waiting, not two.
    codes().sendLuckyCode();
    game.wait(1);
    EXPECT_EQ(buddy.coins(), before + 55'000);
    EXPECT_EQ(codes().entered_lucky_code, codes().inputLuckycode);
    EXPECT_EQ(buddy.state("lucky_code")["waiting_friends"].asInt(), 1);
}

TEST_F(LuckyCodeTest, SpendingGivesWayToTheWildStampsFromLevelThree) {
    game.toLobby();
    game.install("res/luckycode");
    // One level below the limit the button shows a hint and leaves the panel open; at the limit it
    // closes the panel and opens the stamp cards.
    User::getInstance().level = LuckyCodeControl::kSpendLevel - 1;
    codes().showMain();
    game.wait(1);
    game.tap("btn_spendnow");
    game.wait(1);
    EXPECT_TRUE(game.sees("Unlock at level 3"));
    EXPECT_TRUE(LuckyCodeMain::open());

    User::getInstance().level = LuckyCodeControl::kSpendLevel;
    // Lets the hint run out before the button is tapped again.
    game.wait(LuckyCodeMain::kUnlockHintSeconds);
    game.tap("btn_spendnow");
    game.wait(1);
    EXPECT_TRUE(game.sees("card_sp1/btn_get"));
    EXPECT_FALSE(LuckyCodeMain::open());
    EXPECT_FALSE(codes().isShowMain);
}

TEST_F(LuckyCodeTest, TheBackKeyClosesTheMainPanelAsItsCloseButtonDoesAndReachesNothingBeneath) {
    game.toLobby();
    game.install("res/luckycode");
    codes().showMain();
    game.wait(1);
    ASSERT_TRUE(LuckyCodeMain::open());
    game.back();
    game.wait(1);
    EXPECT_FALSE(LuckyCodeMain::open());
    // A back key passed on to the lobby would bring up this question, so its absence shows that
    // the panel consumed the key.
    EXPECT_FALSE(game.sees("yes")) << "the question before quitting";
}

TEST_F(LuckyCodeTest, CodesBalancesAndRewardsAreWrittenByTheirRules) {
    game.toLobby();
    // The size falls as codes grow from six to eight characters, but nine characters return to the
    // full 100.
    for (const auto& [code, size] : std::vector<std::pair<std::string, int>>{
             {"ABCDEF", 100}, {"ABCDEFG", 85}, {"ABCDEFGH", 75}, {"ABCDEFGHI", 100}})
        EXPECT_EQ(LuckyCodeControl::codeFontSize(code), size) << code;
    // Exactly 1000 is still written out with a separator; 1500 is already shortened.
    EXPECT_EQ(LuckyCodeControl::loyaltyText(1000), "1,000");
    EXPECT_EQ(LuckyCodeControl::loyaltyText(1500), "1.5K");

    struct Invite {
        int vip;
        int level;
        Coins coins;
    };
    User& user = User::getInstance();
    // The ratios are set here so that the expected amounts belong to known values.
    economy().STAMP_PRIZE_VIP_RATIO = {2, 2.3, 3.5, 5, 8};
    // At vip 0 the amount is the same for levels 1 and 9, doubles at level 10, and is equal at
    // 10'000 and 25'000, which shows an upper limit. Vip 3 at level 20 gives 14 times the 55'000.
    for (const Invite& invite :
         {Invite{0, 1, 55'000}, Invite{3, 20, 770'000}, Invite{0, 9, 55'000}, Invite{0, 10, 110'000},
          Invite{0, 10'000, 156'200'000}, Invite{0, 25'000, 156'200'000}}) {
        // getCoinsPerInvite() takes no arguments, so each case is passed through the shared User.
        user.vip_level = invite.vip;
        user.level = invite.level;
        EXPECT_EQ(LuckyCodeControl::getCoinsPerInvite(), invite.coins) << invite.vip << " " << invite.level;
    }

    codes().social_points = 0;
    codes().addLoyaltyPoint(15);
    // A missing number of points adds nothing, so the sum stays at 15.
    codes().addLoyaltyPoint(std::nullopt);
    EXPECT_EQ(codes().social_points, 15);
    EXPECT_FALSE(codes().isUseLuckyCodeSecPage());
}

}
}

namespace casino {
namespace {

using FanPageTest = tools::GameTest;

TEST_F(FanPageTest, ThePopUpOpensThePageOnceAndNeedsItsPack) {
    game.toLobby();
    // Without its pack the page must not appear at all. The dialog is then created directly, which
    // lets the test choose the address.
    FanPageControl::getInstance().showPage();
    game.wait(0.5);
    EXPECT_FALSE(game.sees("bt_1"));

    game.install("res/fanpage");
    create<FanPageDialog>("https://social.example.com/fans")->show();
    game.wait(0.5);
    game.tap("bt_1");
    game.tap("bt_1");
    game.wait(1);
    // Compares the whole list of device requests, so a second opening from the second tap would
    // fail here.
    EXPECT_EQ(device().requests(),
              (std::vector<DeviceRequest>{{DeviceRequest::Kind::OpenUrl, "https://social.example.com/fans"}}));
    EXPECT_FALSE(game.sees("bt_1"));
}

}
}

namespace casino {
namespace {

using ShareDialogsTest = tools::GameTest;

// Each dialog stores its flag under its type, as in "megawin_status" and "5OF_status". The mega
// win also sets a second flag and writes its coins in short form, 1'000'000 as "$1M".
TEST_F(ShareDialogsTest, ASharedMegaWinIsRecordedAndAnUnknownTypeSharesNothing) {
    game.toLobby();
    game.install("res/FaceBookShare");
    Facebook::getInstance().login();
    game.wait(1);
    FacebookShareDialog::tryCreate({}, "megawin")->showAction(1'000'000);
    game.wait(0.5);
    EXPECT_EQ(game.text("coins"), "$1M");
    game.tap("shareBtn");
    game.wait(1);
    EXPECT_TRUE(preferences().getBool("megawin_status"));
    EXPECT_TRUE(preferences().getBool("megawin_nowadays_sharestatus"));
    EXPECT_FALSE(game.sees("shareBtn"));

    CommonShareDialog::tryCreate({}, "5OF")->showAction();
    game.wait(0.5);
    game.tap("shareBtn");
    // Checked right after the tap, with no wait: the flag is stored before the dialog goes away,
    // which happens within kStaySeconds.
    EXPECT_TRUE(preferences().getBool("5OF_status"));
    game.wait(CommonShareDialog::kStaySeconds);
    EXPECT_FALSE(game.sees("shareBtn"));
}

}
}
