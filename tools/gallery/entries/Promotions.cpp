/*
 * Pictures the sale and offer dialogs under the economy, packs and date that each one needs. Some
 * entries only start the game and wait for the dialog that the login brings; others create a
 * dialog with sample amounts and show it at once. Small helpers build the settings and functions
 * that several entries share. State that a dialog reads, such as the user's purchases, is written
 * before the call that opens it.
 */
#include "Controllers/Promotion/DialogControl.h"
#include "Controllers/Promotion/PromotionControl.h"
#include "Controllers/Promotion/PromotionControl_v2.h"
#include "Model/User.h"
#include "UI/Ads/ADSExitDialog.h"
#include "UI/Ads/ADSRewardDialog.h"
#include "UI/Promotion/ExtraSaleRewardDialog.h"
#include "UI/Promotion/FirstChargeUI.h"
#include "UI/Promotion/FirstPurchaseDialog.h"
#include "UI/Promotion/FourSaleDialog.h"
#include "UI/Promotion/FreecoinsDialog.h"
#include "UI/Promotion/HappyHourDailog.h"
#include "UI/Promotion/HappyHourIcon.h"
#include "UI/Promotion/LobbyPromotionDialog.h"
#include "UI/Promotion/OutOfCoinsDialog.h"
#include "UI/Promotion/PromotionDialog.h"
#include "UI/Promotion/TopOffDialog.h"
#include "Utils/Stage.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;
using Kind = LobbyPromotionDialog::Kind;

// Builds a setting for economy 0, with one pack or, when the name is left out or empty, with none.
// Testing for the empty name keeps a nameless pack off the list.
Setting oldEconomy(std::string pack = {}) {
    Setting setting{.economy = 0};
    if (!pack.empty()) setting.packs.push_back(std::move(pack));
    return setting;
}

// Makes the function for one offer type, captured by value because the entry runs later. The
// return type is deduced, so the definition has to stay above the entries that call it.
auto showRotation(OfferType type) {
    return [type](Studio&) {
        // Kept in a variable, unlike most dialogs here, because the clock text must be set before
        // the dialog is shown.
        const Owned<FourSaleDialog> dialog = create<FourSaleDialog>(type, quor::getSingleItem(1, 110));
        dialog->updateTime("05:59:59"); // as the running offer would
        dialog->show();
    };
}

// Both the offer and the time of 1800 are fixed here, so the picture does not depend on a running
// offer.
void showFirstPurchase(FirstPurchaseType type) {
    create<FirstPurchaseDialog>(FirstPurchaseOffer::forPlayer(type), 1800)->show();
}

const GalleryEntry timed{"sales/timed", {.stage = Stage::Lobby}, [](Studio& game) {
                             game.snap("header");
                             game.tap("saleBtn");
                         }};
const GalleryEntry timedPlain{"sales/timed-plain", {.economy = 2}, [](Studio&) {
                                  // The purchase figures go into the shared user first, since the
                                  // call below takes none and has to find them there.
                                  User::getInstance().purchase_cnt = 5;
                                  User::getInstance().max_purchase = 20;
                                  PromotionControl_v2::getInstance().commonLogic(false);
                              }};
// Shows nothing itself: the wait ends when the login has brought the dialog up by its own path.
const GalleryEntry login{
    "sales/login", {.stage = Stage::Launch, .economy = 0}, [](Studio& game) { game.waitFor("LobbyPromotionDialog"); }};
// The fixed date makes the run repeatable, whatever the day on which it is made.
const GalleryEntry festival{"sales/festival",
                            {.stage = Stage::Launch, .economy = 1, .date = "2018-12-25"},
                            [](Studio& game) { game.waitFor("LobbyPromotionDialog"); }};
// The poster is the phone edition's; a tablet runs in its own edition, whose login shows the lobby promotion.
const GalleryEntry poster{
    "sales/poster", {.stage = Stage::Launch, .edition = "windows", .economy = 0}, [](Studio& game) {
        // Either dialog ends the wait. A condition is used because waitFor takes one name, and
        // which of the two comes depends on the edition.
        game.waitUntil([&] { return game.sees("PromotionDialog") || game.sees("LobbyPromotionDialog"); });
    }};
const GalleryEntry link{"sales/link", oldEconomy("sale/quor1_lobbyPromotion"),
                        [](Studio&) { LobbyPromotionDialog::tryShow(Kind::quor1)->show(); }};
// Makes the same call as the entry above, with the same kind; the pack in the setting is what
// differs. Both use the result at once and so count on tryShow returning a dialog, which is why
// the pack belongs to the setting.
const GalleryEntry migration{"sales/migration", oldEconomy("sale/migrate_lobbyPromotion"),
                             [](Studio&) { LobbyPromotionDialog::tryShow(Kind::quor1)->show(); }};
const GalleryEntry members{"sales/rotation-1", oldEconomy("res/fourSaleDialog"), showRotation(OfferType::VipMembers)};
const GalleryEntry bigWin{"sales/rotation-2", oldEconomy("res/fourSaleDialog"), showRotation(OfferType::BigWin)};
const GalleryEntry vip{"sales/rotation-3", oldEconomy("res/fourSaleDialog"), showRotation(OfferType::YouAreVip)};
const GalleryEntry bigBet{"sales/rotation-4", oldEconomy("res/fourSaleDialog"), showRotation(OfferType::BigBet)};
// Has no steps: the setting alone brings up the lobby with the icon.
const GalleryEntry icon{"sales/rotation-icon",
                        {.stage = Stage::Lobby, .packs = {"res/fourSaleDialog"}, .sets = {"first_generation"}}};

const GalleryEntry outOfCoins{
    "offers/out-of-coins", {.machine = 10084}, [](Studio&) { create<OutOfCoinsDialog>()->show(); }};
const GalleryEntry firstPurchase{
    "offers/first-purchase", {.machine = 10084, .packs = {"res/outofcoins"}, .economy = 0}, [](Studio& game) {
        // One call leads to both pictures. The banner is caught 1.3 seconds after it, and the
        // purchase dialog is then awaited by name, not opened by hand.
        DialogControl::getInstance().showOutOfCoins(200'000, false);
        game.wait(1.3);
        game.snap("banner");
        game.waitFor("FirstPurchaseDialog");
    }};
const GalleryEntry lapsed{"offers/lapsed-payer", oldEconomy("res/firstPuchase"),
                          [](Studio&) { showFirstPurchase(FirstPurchaseType::LapsedPayer); }};
const GalleryEntry icons{
    "offers/page-and-icon", {.packs = {"res/FirstPurchaseForSale", "res/happyhour"}, .economy = 0}, [](Studio&) {
        // Page and icon are placed in one scene at positions of their own, so a single picture
        // covers both.
        quor::scene()->add<FirstChargeUI>({.position = {240, 90}}, FirstPurchaseType::NeverPaid);
        quor::scene()->add<HappyHourIcon>({.position = {460, 180}}, 3600);
    }};
const GalleryEntry topOff{"offers/top-off", oldEconomy(), [](Studio&) { create<TopOffDialog>()->show(); }};
const GalleryEntry freeCoins{"offers/free-coins", {}, [](Studio&) {
                                 // The price is a list, here with one element, while the coins are
                                 // a single number.
                                 create<FreecoinsDialog>(FreeCoins{.mu_price = {299}, .mu_coins = 600'000})->show();
                             }};
const GalleryEntry happyHour{"offers/happy-hour", oldEconomy("res/happyhour"),
                             [](Studio&) { create<HappyHourDailog>()->show(); }};
const GalleryEntry freePack{
    "offers/free-pack", {.packs = {"res/8song1"}}, [](Studio&) { create<ExtraSaleRewardDialog>(80'000'000)->show(); }};
const GalleryEntry invitation{"offers/video-invitation", {.packs = {"res/ads/video"}}, [](Studio&) {
                                  // The amount is passed in by hand, and it is the same 215,000
                                  // that the video reward below shows, so the two pictures belong
                                  // together.
                                  create<ADSExitDialog>(ADSExitDialog::Kind::ExitGame, 215'000)->show();
                              }};
const GalleryEntry videoReward{
    "offers/video-reward", {.packs = {"res/ads/newdialog"}}, [](Studio&) { create<ADSRewardDialog>(215'000)->show(); }};

}
}
