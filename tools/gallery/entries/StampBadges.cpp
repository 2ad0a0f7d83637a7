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
#include "gallery/Gallery.h"
#include "server/StoreEvents.h"
#include "shell/Preferences.h"

namespace tools {
namespace {

using namespace casino;

constexpr const char* kInSeason = "2018-11-22 12:00:00";

Setting inSeason(Setting setting) {
    setting.date = kInSeason;
    setting.packs.insert(setting.packs.end(), {"res/stamp", "res/stampSeason3", "res/stampCollected"});
    return setting;
}

auto rotation(OfferType type) {
    return [type](Studio&) {
        const Owned<FourSaleDialog> dialog = create<FourSaleDialog>(type, quor::getSingleItem(1, 110));
        dialog->updateTime("05:59:59");
        dialog->show();
    };
}

void showPayWheelOffer(Studio& game) {
    game.account().state("hourly_bonus").set("collected", 4);
    LobbyFooterControl::getInstance().oncmd("collect_special_bonus", Value::map({{"special_base_bonus", 125'000},
                                                                                 {"special_bonus_count", 5},
                                                                                 {"special_early_bird_bonus", 3000},
                                                                                 {"early_bird_bonus_offset", 0}}));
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
    preferences().setInt("res_activityCenter", 1);
    game.enter(10084);
    game.leave();
    game.wait(2);
}

const Setting kEarlyEconomy{.economy = 0};
const Setting kBlastLobby{.stage = Stage::Lobby, .packs = {"res/blast"}, .events = {standin::kBlastEvent}};

const GalleryEntry entries[] = {
    {"stamp-badges/just-for-you", inSeason({}), [](Studio&) { LobbyPromotionDialog::tryShow(TimedKind::T1)->show(); }},
    {"stamp-badges/coin-boost", inSeason({}), [](Studio&) { LobbyPromotionDialog::tryShow(TimedKind::T2)->show(); }},
    {"stamp-badges/login-sale", inSeason(kEarlyEconomy),
     [](Studio&) { LobbyPromotionDialog::tryShow(LobbyPromotionDialog::Kind::newlogin)->show(); }},
    {"stamp-badges/first-purchase", inSeason({.packs = {"res/firstPuchase"}, .economy = 0}),
     [](Studio&) {
         create<FirstPurchaseDialog>(FirstPurchaseOffer::forPlayer(FirstPurchaseType::LapsedPayer), 1800)->show();
     }},
    {"stamp-badges/top-off", inSeason(kEarlyEconomy), [](Studio&) { create<TopOffDialog>()->show(); }},
    {"stamp-badges/rotation-1", inSeason({.packs = {"res/fourSaleDialog"}, .economy = 0}),
     rotation(OfferType::VipMembers)},
    {"stamp-badges/rotation-2", inSeason({.packs = {"res/fourSaleDialog"}, .economy = 0}), rotation(OfferType::BigWin)},
    {"stamp-badges/rotation-3", inSeason({.packs = {"res/fourSaleDialog"}, .economy = 0}),
     rotation(OfferType::YouAreVip)},
    {"stamp-badges/rotation-4", inSeason({.packs = {"res/fourSaleDialog"}, .economy = 0}), rotation(OfferType::BigBet)},
    {"stamp-badges/happy-hour", inSeason({.packs = {"res/happyhour"}, .economy = 0}),
     [](Studio&) { create<HappyHourDailog>()->show(); }},
    {"stamp-badges/piggy", inSeason({.stage = Stage::Lobby, .packs = {"res/zuduz"}}), showPiggy},
    {"stamp-badges/pay-wheel", inSeason({.stage = Stage::Lobby, .packs = {"res/pay_wheel_sp"}}), showPayWheelOffer},
    {"stamp-badges/lucky-spin", inSeason({.packs = {"res/store_luckySpin"}}), showLuckySpin},
    {"stamp-badges/blast-picks", inSeason(kBlastLobby),
     [](Studio&) { create<BlastPurchase>(BlastPurchase::kExtraPicks)->show(); }},
    {"stamp-badges/task-sale", inSeason({.stage = Stage::Lobby, .packs = {"res/complete_task_sale_20160921141248"}}),
     [](Studio&) {
         create<TaskCompleteForSaleDialog>()->show(120, {200, 500});
     }},
    {"stamp-badges/sale-card", inSeason({.stage = Stage::Lobby, .packs = {"res/activityCenter"}}), showSaleCard},
};

}
}
