// Every offer that sells coins while the stamp album is in season, each with its stamp badge.

#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Promotion/FirstPurchaseOffer.h"
#include "Controllers/Promotion/PromotionControl.h"
#include "Controllers/Promotion/TimedOfferRecord.h"
#include "Controllers/Store/StoreControl.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "UI/Progress/TaskCompleteForSaleDialog.h"
#include "UI/Promotion/FirstPurchaseDialog.h"
#include "UI/Promotion/FourSaleDialog.h"
#include "UI/Promotion/HappyHourDailog.h"
#include "UI/Promotion/LobbyPromotionDialog.h"
#include "UI/Promotion/TopOffDialog.h"
#include "UI/Quests/BlastPurchase.h"
#include "UI/Store/StoreScreen.h"
#include "Utils/ServerTime.h"
#include "gallery/Gallery.h"
#include "server/StoreEvents.h"
#include "shell/Preferences.h"

#include <span>

namespace tools {
namespace {

using namespace casino;

// Goes into each setting through inSeason, so moving this one date moves every entry of the table
// together.
constexpr const char* kInSeason = "2018-11-22 12:00:00";
// Used on both sides of the current server time, so the period is 2 × 86,400 = 172,800 long with
// the present in its middle.
constexpr std::int64_t kDoubleStampsOpenFor = 86'400;

// Takes its setting by value, so shared constants such as kEarlyEconomy stay as they are when a
// row passes them in. The stamp packs go after the row's own ones, while a date already in the
// setting is overwritten.
Setting inSeason(Setting setting) {
    setting.date = kInSeason;
    setting.packs.insert(setting.packs.end(), {"res/stamp", "res/stampSeason3", "res/stampCollected"});
    return setting;
}

// Returns the show step for one offer type. The type is captured by value because the parameter is
// gone by the time the gallery calls the step.
auto rotation(OfferType type) {
    return [type](Studio&) {
        const Owned<FourSaleDialog> dialog = create<FourSaleDialog>(type, quor::getSingleItem(1, 110));
        dialog->updateTime("05:59:59");
        dialog->show();
    };
}

void showPayWheelOffer(Studio& game) {
    // Written before the command below, so whatever reads the account while the bonus is handled
    // finds 4 collected.
    game.account().state("hourly_bonus").set("collected", 4);
    LobbyFooterControl::getInstance().oncmd("collect_special_bonus", Value::map({{"special_base_bonus", 125'000},
                                                                                 {"special_bonus_count", 5},
                                                                                 {"special_early_bird_bonus", 3000},
                                                                                 {"early_bird_bonus_offset", 0}}));
    // The taps on collect_mega, Button_11 and Panel_9 rest on fixed waits alone: 3.2, then 2.5,
    // then 12.5 seconds. Only btn_collect is waited for by name, so a change in the wheel's timing
    // has to be carried into these numbers.
    game.wait(3.2);
    game.tap("collect_mega");
    game.wait(2.5);
    game.tap("Button_11");
    game.wait(12.5);
    game.tap("Panel_9");
    game.waitFor("btn_collect");
    game.tap("btn_collect");
    game.wait(4);
}

void showLuckySpin(Studio& game) {
    // The figure 1999 stands both in the product id and in the price; change the two together. The
    // XtraSpin flag is what sets this purchase apart from a plain one.
    StoreControl::getInstance().startPurchase(
        {.item = quor::coinProductId(12'000'000, "1999"), .price = {1999}, .otherFlags = FollowUp::XtraSpin});
    game.wait(1);
    game.waitFor("sandboxBuy");
    game.tap("sandboxBuy");
    game.wait(3);
}

void showPiggy(Studio& game) {
    game.waitFor("pig");
    game.tap("pig");
    game.wait(2);
}

void showSaleCard(Studio& game) {
    // Set before the machine is entered, so the preference is in place when the lobby comes back.
    preferences().setInt("res_activityCenter", 1);
    // The entry starts in the lobby, so the card is reached by going into a machine and out again,
    // not by a direct call.
    game.enter(10084);
    game.leave();
    game.wait(2);
}

void showStore(Studio& game) {
    StoreControl::getInstance().getStoreDialog()->show();
    game.wait(1.5);
}

// Copied into rows of kOffers while that table is being built. Objects in one source file are
// initialised from top to bottom, so this constant and the next must stay above the table.
const Setting kEarlyEconomy{.economy = 0};
const Setting kBlastLobby{.stage = Stage::Lobby, .packs = {"res/blast"}, .events = {standin::kBlastEvent}};

// One row of the table. The name carries no prefix, since entriesOf adds it, and the show step has
// to work both with and without the double-stamp period.
struct Offer {
    std::string name;
    Setting setting;
    std::function<void(Studio&)> show;
};

// A new row here is enough to get both of its entries. Wrap its setting in inSeason like the
// others, or it lacks the date and the stamp packs.
const Offer kOffers[] = {
    {"just-for-you", inSeason({}), [](Studio&) { LobbyPromotionDialog::tryShow(TimedKind::T1)->show(); }},
    {"coin-boost", inSeason({}), [](Studio&) { LobbyPromotionDialog::tryShow(TimedKind::T2)->show(); }},
    {"login-sale", inSeason(kEarlyEconomy),
     [](Studio&) { LobbyPromotionDialog::tryShow(LobbyPromotionDialog::Kind::newlogin)->show(); }},
    {"first-purchase", inSeason({.packs = {"res/firstPuchase"}, .economy = 0}),
     [](Studio&) {
         create<FirstPurchaseDialog>(FirstPurchaseOffer::forPlayer(FirstPurchaseType::LapsedPayer), 1800)->show();
     }},
    {"top-off", inSeason(kEarlyEconomy), [](Studio&) { create<TopOffDialog>()->show(); }},
    {"rotation-1", inSeason({.packs = {"res/fourSaleDialog"}, .economy = 0}), rotation(OfferType::VipMembers)},
    {"rotation-2", inSeason({.packs = {"res/fourSaleDialog"}, .economy = 0}), rotation(OfferType::BigWin)},
    {"rotation-3", inSeason({.packs = {"res/fourSaleDialog"}, .economy = 0}), rotation(OfferType::YouAreVip)},
    {"rotation-4", inSeason({.packs = {"res/fourSaleDialog"}, .economy = 0}), rotation(OfferType::BigBet)},
    {"happy-hour", inSeason({.packs = {"res/happyhour"}, .economy = 0}),
     [](Studio&) { create<HappyHourDailog>()->show(); }},
    {"piggy", inSeason({.stage = Stage::Lobby, .packs = {"res/zuduz"}}), showPiggy},
    {"pay-wheel", inSeason({.stage = Stage::Lobby, .packs = {"res/pay_wheel_sp"}}), showPayWheelOffer},
    {"lucky-spin", inSeason({.packs = {"res/store_luckySpin"}}), showLuckySpin},
    {"blast-picks", inSeason(kBlastLobby), [](Studio&) { create<BlastPurchase>(BlastPurchase::kExtraPicks)->show(); }},
    {"task-sale", inSeason({.stage = Stage::Lobby, .packs = {"res/complete_task_sale_20160921141248"}}),
     [](Studio&) {
         create<TaskCompleteForSaleDialog>()->show(120, {200, 500});
     }},
    {"sale-card", inSeason({.stage = Stage::Lobby, .packs = {"res/activityCenter"}}), showSaleCard},
    // The store's rows carry a stamps tag of their own, and the double-stamp days' tag on it.
    {"store-rows", inSeason({.packs = {"res/newstore", "res/store_DailyBonus", "res/store_stampMe"}, .economy = 1}),
     showStore},
    {"store-rows-third", inSeason({.stage = Stage::Lobby, .packs = {"res/store_stampMe"}}), showStore},
};

/// The day of the login reply that opens the double-stamp period, which gives each badge its x2 tag.
void openDoubleStamps() {
    User& user = User::getInstance();
    const std::int64_t now = quor::getServerTimeStamp();
    // With a server time of 1,000,000 the period runs from 913,600 to 1,086,400.
    user.sp_ats = now - kDoubleStampsOpenFor;
    user.sp_bts = now + kDoubleStampsOpenFor;
}

// Turns each row into two neighbouring entries with the same setting: piggy becomes
// stamp-badges/piggy and stamp-badges/x2-piggy.
std::vector<GalleryEntry> entriesOf(std::span<const Offer> offers) {
    std::vector<GalleryEntry> entries;
    for (const Offer& offer : offers) {
        entries.emplace_back("stamp-badges/" + offer.name, offer.setting, offer.show);
        // The closure keeps its own copy of the show step, so it does not depend on the loop's
        // reference.
        entries.emplace_back("stamp-badges/x2-" + offer.name, offer.setting, [show = offer.show](Studio& game) {
            // Runs when the entry is shown, not when the list is built, because it reads the
            // server time and the player. It comes before the show step so that the offer is
            // created with the period already open.
            openDoubleStamps();
            show(game);
        });
    }
    return entries;
}

// Has to stay below kOffers: built any earlier, it would read rows whose strings and functions do
// not exist yet.
const std::vector<GalleryEntry> entries = entriesOf(kOffers);

}
}
