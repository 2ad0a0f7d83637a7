/*
 * Tests the sale, gift and reward dialogs outside the rotation: which one a login brings, what it
 * offers, and that a payment or reward reaches the balance once. Login tests let the game start by
 * itself and follow the chain of dialogs; the others call start, set the user, edition or economy
 * by hand and create the dialog directly. Purchases run through buy, whose receipt shows the tag
 * that names the offer. Where coins are paid, the balance is compared with the server's account or
 * with the amount shown before the tap.
 */
#include "Controllers/Promotion/SaleControl.h"
#include "Edition.h"
#include "OfferTest.h"
#include "UI/Ads/ADSExitDialog.h"
#include "UI/Promotion/FirstChargeUI.h"
#include "UI/Promotion/FirstPurchaseDialog.h"
#include "UI/Promotion/FreecoinsDialog.h"
#include "UI/Promotion/HappyHourDailog.h"
#include "UI/Promotion/HappyHourIcon.h"
#include "UI/Promotion/LobbyPromotionDialog.h"
#include "UI/Promotion/TopOffDialog.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/NumberText.h"
#include "Utils/Stage.h"
#include "engine/Engine.h"
#include "harness/Client.h"
#include "harness/Link.h"
#include "shell/Device.h"

namespace casino {
namespace {

using SaleDialogsTest = OfferTest;
using Kind = LobbyPromotionDialog::Kind;

constexpr int kDay = 86'400;

TEST_F(SaleDialogsTest, ALoginShowsTheSaleThenTheFirstPurchaseOfferUnlessTheSaleIsBought) {
    game.options.economy = 0;
    game.start();
    await("LobbyPromotionDialog", 30);
    close();
    await("FirstPurchaseDialog");
    // The first time the offer has an accept button and no close button; after the restart it is
    // the other way round.
    EXPECT_TRUE(game.sees("accept") && !game.sees("cha"));

    game.skip(600);
    game.restart();
    await("LobbyPromotionDialog", 30);
    close();
    await("FirstPurchaseDialog");
    EXPECT_TRUE(game.sees("cha") && !game.sees("accept"));
    // The offer's window is thirty minutes from its first showing. Ten were skipped and some
    // seconds went by in the dialogs, so the timer stands at 19 minutes and not at a new 30.
    EXPECT_TRUE(game.text("timer").starts_with("19:")) << "the window goes on";

    game.restart();
    await("LobbyPromotionDialog", 30);
    EXPECT_EQ(buy("btn_buy")["pay_tag"], "promotion_newlogin");
    EXPECT_EQ(game.coins(), game.account().coins());
    // A bought sale ends the chain, so the first purchase offer must not follow it.
    EXPECT_FALSE(game.sees("LobbyPromotionDialog") || game.sees("FirstPurchaseDialog"));
}

TEST_F(SaleDialogsTest, TheSalesBonusIsRaisedToTheNextStep) {
    start(0);
    // The player's own ratio goes up to a step above it: 120 becomes 250 and 350 becomes 400,
    // while 0 and 50 both get 150, the lowest.
    for (const auto& [own, offered] : {std::pair{0, 150}, {50, 150}, {120, 250}, {350, 400}}) {
        user().gameSaleRatio = {static_cast<double>(own)};
        EXPECT_EQ(LobbyPromotionDialog::getItem(1).ratio, offered);
    }
    edition().AUSTRILIA_SWITCH = true;
    // The switch holds back the sale at login, but the one opened from the lobby still comes.
    EXPECT_FALSE(LobbyPromotionDialog::tryShow(Kind::newlogin));
    EXPECT_TRUE(LobbyPromotionDialog::tryShow(Kind::lobby, 2));
}

TEST_F(SaleDialogsTest, AMarkerTurnsTheBuyButtonIntoALink) {
    start(0, {"sale/quor1_lobbyPromotion"});
    // The installed pack under sale/ is the marker. With it the button opens the store, and no
    // payment is started.
    LobbyPromotionDialog::tryShow(Kind::quor1)->show();
    await("btn_buy");
    game.tap("btn_buy");
    game.wait(1);
    EXPECT_TRUE(seesStore());
    EXPECT_FALSE(game.sees("sandboxBuy"));
}

TEST_F(SaleDialogsTest, TheMigrationNoticeCannotBeClosed) {
    game.options.edition = "migrating";
    start(0, {"sale/migrate_lobbyPromotion"});
    LobbyPromotionDialog::tryShow(Kind::quor1)->show();
    await("btn_buy");
    // Going back must leave the notice standing, or the tap in the next line would find no button.
    close();
    game.tap("btn_buy");
    game.wait(1);
    EXPECT_TRUE(game.sees("btn_buy") && !game.sees("btn_close"));
    // Two things follow the tap: the server is told which package the data moves to, and the
    // device is asked to open that edition's store page.
    EXPECT_EQ(game.sent("move_user_data")[1]["dst_pkg"], "com.example.orvane");
    EXPECT_EQ(device().requests().back(),
              (DeviceRequest{DeviceRequest::Kind::OpenUrl, edition().migration->storeLink}));
}

TEST_F(SaleDialogsTest, TheOldPosterLeadsToTheStoreOrToTheNextSale) {
    game.options.edition = "windows";
    game.options.economy = 0;
    game.start();
    await("PromotionDialog", 30);
    game.tap("Button_1");
    game.wait(1.5);
    EXPECT_TRUE(seesStore());
    // Closing the store brings the poster again. It takes a second close, of the poster itself, to
    // go on to the first purchase offer.
    close();
    await("PromotionDialog");
    close();
    EXPECT_TRUE(game.sees("FirstPurchaseDialog"));
}

TEST_F(SaleDialogsTest, TheFirstPurchaseTierGoesByTheBetOrByTheAccountsAge) {
    start(0);
    // Takes the base back to its original value, so the coin amounts in the item names are the
    // unscaled ones that the endings below spell out.
    economy().STORE_BASE_COINS = economy().STORE_ORIGIN_BASE_COINS;
    // The bets stand on the edges of the tiers: 49,999 is the last of the lowest, 50,000 the first
    // of the middle one, and 200,000 is in the highest.
    for (const auto& [bet, ending] :
         {std::pair<Coins, const char*>{49'999, ".1800000.099"}, {50'000, ".8000000.499"}, {200'000, ".80000000.999"}})
        EXPECT_TRUE(FirstPurchaseOffer::forBet(bet).item.ends_with(ending)) << FirstPurchaseOffer::forBet(bet).item;

    // 132 hours are five and a half days. An account of exactly that age still gets the offer of
    // 499 cents, and one second more brings it down to 99.
    user().registerTime = unixTime() - 132 * 3600;
    EXPECT_EQ(FirstPurchaseOffer::forPlayer(FirstPurchaseType::NeverPaid).price, Price{499});
    --user().registerTime;
    EXPECT_EQ(FirstPurchaseOffer::forPlayer(FirstPurchaseType::NeverPaid).price, Price{99});
    // The account's age is unchanged from the line above, so the higher price comes from having
    // paid before.
    EXPECT_EQ(FirstPurchaseOffer::forPlayer(FirstPurchaseType::LapsedPayer).price, Price{499});
}

TEST_F(SaleDialogsTest, TheFirstPurchaseOfferHandsOnWhenItsTimeRunsOut) {
    start(0);
    int handedOn = 0;
    {
        const auto dialog = create<FirstPurchaseDialog>(FirstPurchaseOffer::ofTier(1), 3);
        dialog->event = user().call([&] { ++handedOn; });
        dialog->show();
    }
    EXPECT_EQ(game.text("timer"), "00:03");
    game.wait(3.1);
    // The time has already run out. Going back after that must not call the event a second time.
    close();
    EXPECT_EQ(handedOn, 1);
}

TEST_F(SaleDialogsTest, TheCarouselPageSellsOnlyWhileItIsCurrent) {
    start(0, {"res/FirstPurchaseForSale"});
    const auto page = quor::scene()->add<FirstChargeUI>(FirstPurchaseType::NeverPaid);
    game.tap("Btn_Get");
    game.wait(1);
    EXPECT_FALSE(game.sees("sandboxBuy"));
    // Until the carousel makes the page current, its button takes no taps, so a page at the side
    // cannot sell by accident.
    page->setPageTouchEnabled(true);
    EXPECT_EQ(buy("Btn_Get")["pay_tag"], "firstPurgeInAct");
}

TEST_F(SaleDialogsTest, ATopOffThatIsPassedOverGetsCheaperUntilOneIsBought) {
    start(0);
    EXPECT_EQ(TopOffDialog::getData().ratio, 500) << "never paid in ninety days";

    user().max_purchase = 20;
    List<int> prices;
    // Asking for the data counts as a showing. The range includes 15, so there are sixteen calls,
    // and the price is noted at 0, 5, 10 and 15: it falls after five showings, again after ten,
    // and then stays at 299.
    for (int showing : range(0, 15))
        if (const StoreItem pack = TopOffDialog::getData(); showing % 5 == 0) prices.push(pack.price.cents);
    EXPECT_EQ(prices, (List<int>{1999, 799, 299, 299}));

    create<TopOffDialog>()->show();
    await("TopOffDialog");
    const std::string shown = game.text("get");
    const Coins before = game.coins();
    EXPECT_EQ(buy("Button_1")["pay_tag"], "topoff");
    EXPECT_EQ(FONTS::formatFull(game.coins() - before), shown);
    // The purchase clears the count of showings passed over, so the price is back at the 1999 it
    // began with.
    EXPECT_EQ(TopOffDialog::getData().price, Price{1999});
}

TEST_F(SaleDialogsTest, TheOldEconomysTopOffClimbsTheLadder) {
    start(0);
    edition().IS_NEW_COINS = false;
    user().max_purchase = 100;
    // A ratio on the ladder goes one step up, as 100 to 150, and the top step of 400 stays. A
    // payer's ratio of 35, which is no step, gets 300.
    for (const auto& [own, offered] : {std::pair{0, 100}, {100, 150}, {200, 300}, {35, 300}, {400, 400}}) {
        user().saleRatio = {static_cast<double>(own)};
        EXPECT_EQ(TopOffDialog::getData().ratio, offered);
    }
}

TEST_F(SaleDialogsTest, TheTopOffLastsAMinute) {
    start(1);
    create<TopOffDialog>()->show();
    EXPECT_EQ(game.text("in"), "00:01:00");
    // 59.5 seconds are just inside the minute, and the 1.2 after them bring the total to 60.7,
    // just past it.
    game.wait(59.5);
    EXPECT_TRUE(game.sees("TopOffDialog"));
    game.wait(1.2);
    EXPECT_FALSE(game.sees("TopOffDialog"));
}

TEST_F(SaleDialogsTest, AComebackGiftWaitsUntilItIsCollectedAndPaysOnce) {
    game.toLobby();
    const Coins before = game.coins();
    game.skip(3 * kDay);
    // The first login closes the gift without collecting it, so the second must bring it again. It
    // is collected then, and a third login carries no gift.
    for (const bool collects : {false, true}) {
        game.restart();
        await("LobbyPromotionDialog", 30);
        close();
        await("FreecoinsDialog");
        if (collects) game.tap("gotoBtn");
        close();
    }
    game.wait(3);
    EXPECT_GT(game.coins(), before);
    EXPECT_EQ(game.coins(), game.account().coins());
    game.restart();
    game.toLobby();
    EXPECT_FALSE(game.received("login")["modify_user"]);
}

TEST_F(SaleDialogsTest, APushedGiftShowsAtOnceAndMakesTheFirstPurchaseOfferWaitOnce) {
    start(0);
    game.push("modify_user", json(R"({"mu_type": 1, "mu_id": 7, "mu_price": 4.99, "mu_coins": 1500})"));
    await("FreecoinsDialog");
    EXPECT_EQ(game.text("old_price"), "$4.99");
    game.wait(30);
    EXPECT_FALSE(game.sees("FreecoinsDialog"));
    // The dialog has gone by itself after its time. Nothing was sent, so the gift was not
    // collected for the player.
    EXPECT_TRUE(game.sent("collect_modify_user").empty());
    // The first call gives no dialog, because the gift has taken the offer's turn. That uses up
    // the wait, so the same call right after it gives one.
    EXPECT_FALSE(SaleControl::getInstance().getSaleDialog({}));
    EXPECT_TRUE(SaleControl::getInstance().getSaleDialog({}));
}

// A gift of coins that are no amount shows and pays none, and a countdown out of range keeps the dialog's own.
// A gift is collected on a machine that is loading. The server answers the entry with the balance from before the
// gift's collect, which it pays after: that balance must not take the gift back from the player.
TEST_F(SaleDialogsTest, AGiftCollectedWhileAnEntryWaitsForItsAnswerStaysWithThePlayer) {
    const Value gift = json(R"({"mu_type": 1, "mu_id": 7, "mu_price": 2.99, "mu_coins": 600000})");
    game.enter(10001);
    game.leave();
    // The server needs the gift on the account too, or it would have nothing to pay when the
    // collect arrives.
    game.account().state("comeback").set("gift", gift.clone());
    const Coins before = game.account().coins();
    // The entry's answer takes three seconds. The gift is tapped about 1.1 seconds after the entry
    // was sent, so the answer is still on its way.
    game.link().latency = 3;
    tools::client::openMachine(10001);
    game.wait(0.5);
    create<FreecoinsDialog>(FreeCoins::from(gift), nullptr)->show();
    await("FreecoinsDialog", 2);
    game.tap("gotoBtn");
    game.link().latency = 0;
    game.wait(4);
    // The whole list is compared, so a second collect message would fail here even if it paid
    // nothing.
    EXPECT_EQ(game.sent("collect_modify_user"), json(R"([{"mu_id": 7}])"));
    EXPECT_EQ(game.account().coins(), before + 600000);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(SaleDialogsTest, AGiftOfADamagedAmountShowsAndPaysNothing) {
    start(0);
    const Coins before = game.coins();
    game.push("modify_user",
              json(R"({"mu_type": 1, "mu_id": 7, "mu_price": 4.99, "mu_coins": -1e17, "mu_duration": -5})"));
    await("FreecoinsDialog");
    // The damaged amount is shown as 0, and the dialog still opens and can be tapped like a sound
    // one.
    EXPECT_EQ(game.text("offsetTuo/coins"), "0");
    game.tap("gotoBtn");
    game.wait(3);
    EXPECT_EQ(game.coins(), before);
}

TEST_F(SaleDialogsTest, ALinksGiftCollectsByItself) {
    start(0);
    const Coins before = game.coins();
    // The last argument makes the dialog collect when its time is over. No button is tapped here,
    // and the close after it must not collect again.
    create<FreecoinsDialog>(FreeCoins{.mu_price = {799}, .mu_coins = 500, .mu_duration = 2}, nullptr, true)->show();
    game.wait(2.2);
    close();
    EXPECT_EQ(game.coins(), before + 500);
    EXPECT_EQ(game.sent("collect_modify_user").size(), 1);
}

TEST_F(SaleDialogsTest, TheHappyHourSellsThreePacksAndReportsAPayment) {
    start(0, {"res/happyhour"});
    // The start lies five seconds ahead, so the hour is not on yet. Skipping exactly five reaches
    // it, and the start itself already counts as within the hour.
    preferences().setInt("HAPPY_HOUR_SHOWTIME", unixTime() + 5);
    EXPECT_FALSE(HappyHourDailog::canShow());
    game.skip(5);
    EXPECT_TRUE(HappyHourDailog::canShow());

    // Without a ratio of the player's own, the three packs show their basic bonuses of 80, 90 and
    // 100 percent.
    user().saleRatio = {};
    create<HappyHourDailog>()->show();
    await("HappyHourDailog");
    EXPECT_EQ(game.text("show_1/ratio") + game.text("show_2/ratio") + game.text("show_3/ratio"), "+80%+90%+100%");
    const Value receipt = buy("show_2/area");
    EXPECT_EQ(receipt["pay_tag"], "happyHour");
    // The coins are those of the pack with 90 percent, so the middle button sold what it showed
    // and not one of its neighbours.
    EXPECT_EQ(receipt["pay_id_coins_cache"].asInt64(), quor::getSingleItem(4, 90).coins);
    EXPECT_TRUE(
        std::ranges::any_of(collected(), [](const std::string& event) { return event.find("hh=4") != event.npos; }));
}

TEST_F(SaleDialogsTest, TheHappyHourIconTurnsItsFacesAndGoesWithTheHour) {
    start(0, {"res/happyhour"});
    const auto icon = quor::scene()->add<HappyHourIcon>({.position = {300, 200}}, 20);
    // After 14 of the icon's 20 seconds the happy hour face is the one in sight, and the sale face
    // is fully transparent.
    game.wait(14);
    EXPECT_EQ(icon->control("sale")->opacity(), 0);
    EXPECT_EQ(icon->control("happyhour")->opacity(), 255);
    game.tap("Button_2");
    EXPECT_TRUE(game.sees("HappyHourDailog"));
    // 14 and 6.5 seconds are more than the icon's 20, so it has removed itself and the reference
    // to it has become empty.
    game.wait(6.5);
    EXPECT_FALSE(icon);
}

TEST_F(SaleDialogsTest, TheEighthPackPaysAFreeOne) {
    start(0, {"res/8song1"});
    economy().STORE_8SONG1 = {8, 8, 8};
    // The server's answer to the payment puts the middle count at 8, which is the number that
    // earns a free pack.
    game.patch("new_pay", json(R"({"sale_history": [0, 8, 0]})"));
    const Coins before = game.coins();
    // This call counts as a showing too, but the price first changes after five, so the dialog
    // offers the same pack.
    const StoreItem pack = TopOffDialog::getData();
    create<TopOffDialog>()->show();
    await("TopOffDialog");
    buy("Button_1");
    close();
    close();
    EXPECT_EQ(game.coins(), before + 2 * pack.coins);
}

TEST_F(SaleDialogsTest, AVideoWatchedInPlaceOfLeavingPaysOnce) {
    game.toLobby();
    game.install("res/ads/video");
    game.wait(5);
    const Coins before = game.coins();
    game.back();
    await("ADSExitDialog");
    // Read before the video starts, because the dialog is gone when the reward is compared with
    // it.
    const std::string promised = game.text("di/coin");
    game.tap("watch");
    game.waitFor("sandboxClose");
    game.wait(4);
    // The video's window may close by itself or wait for a tap, so the button is tapped just if it
    // is still there.
    if (game.sees("sandboxClose")) game.tap("sandboxClose");
    await("ADSRewardDialog");
    EXPECT_EQ(game.text("BitmapFontLabel_2"), "$" + promised);
    game.tap("Button_1");
    // The reward has been collected by the tap. Closing the dialog afterwards must not pay it
    // again.
    close();
    game.wait(3);
    EXPECT_EQ(FONTS::formatFull(game.coins() - before), promised);
    EXPECT_EQ(game.coins(), game.account().coins());
    EXPECT_FALSE(game.sees("ADSRewardDialog") || engine().isQuitRequested());
}

TEST_F(SaleDialogsTest, AVideosRewardIsPaidWhenTheSceneGoesBeforeItsCollect) {
    game.toLobby();
    game.install("res/ads/video");
    game.wait(5);
    game.back();
    await("ADSExitDialog");
    game.tap("watch");
    game.waitFor("sandboxClose");
    game.wait(4);
    if (game.sees("sandboxClose")) game.tap("sandboxClose");
    await("ADSRewardDialog");
    // A machine that cannot open leads straight back to a new lobby, with no balance of its own.
    create<PlayScene>(424242)->run();
    game.wait(2);
    EXPECT_FALSE(game.sees("ADSRewardDialog"));
    // Equal balances here mean that the dialog paid when the scene took it away, as nobody tapped
    // its button.
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(SaleDialogsTest, AVideosRewardIsPaidWhenTheSceneGoesBeforeItsDialogComes) {
    game.toLobby();
    game.install("res/ads/video");
    game.wait(5);
    game.back();
    await("ADSExitDialog");
    game.tap("watch");
    game.waitFor("sandboxClose");
    // Waits for the video to go and no longer, as the test needs the gap before the reward dialog.
    game.waitUntil([&] { return !game.sees("sandboxClose"); });
    // The server has paid; the scene goes within the half second before the dialog.
    create<PlayScene>(424242)->run();
    game.wait(3);
    // It pays when collected, or when a scene takes it away.
    if (game.sees("ADSRewardDialog")) game.tap("Button_1");
    game.wait(3);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(SaleDialogsTest, DecliningTheVideoQuitsOnlyWhenThePlayerWasLeaving) {
    start(2, {"res/ads/video"});
    // The order counts: a request to quit stays set once it is made, so the case that must not
    // quit has to run first.
    for (const auto kind : {ADSExitDialog::Kind::BackToLobby, ADSExitDialog::Kind::ExitGame}) {
        create<ADSExitDialog>(kind, 1000)->show();
        await("ADSExitDialog");
        game.tap("no");
        game.wait(1);
        EXPECT_EQ(engine().isQuitRequested(), kind == ADSExitDialog::Kind::ExitGame);
    }
}

}
}
