/*
 * Drives the VIP room and card, the piggy bank, the offers after a purchase and the egg machine.
 * Named functions hold the longer scripts, and the entries pair them with their settings. The
 * scripts write the state a screen needs into shared singletons or the gallery's account first,
 * then open the screen and tap through it. Purchases are confirmed through the "sandboxBuy"
 * button.
 */
#include "Controllers/CoinsEgg/CoinsEggsControl.h"
#include "Controllers/Piggy/ZuduzControl.h"
#include "Controllers/Store/SecondBuyControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "Model/User.h"
#include "UI/CoinsEgg/CoinsEggNode.h"
#include "UI/Vip/VipPointsDetail.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

// Taps a node and gives the screen time to react. The default second suits plain dialogs; pass a
// longer time for an animation, or a shorter one to catch it midway.
void tapAndWait(Studio& game, std::string_view name, double seconds = 1) {
    game.tap(name);
    game.wait(seconds);
}

// Level and points go into the shared user before the VIP screen opens, so that it is built from
// them. They stay set afterwards, which lets the gold card entry call this twice and show a rise
// from level 1 to level 3.
void openVip(Studio& game, int level, int points) {
    User::getInstance().vip_level = level;
    User::getInstance().vip_points = points;
    VIPControl::getInstance().showVipUI();
    game.wait(1.5);
}

// Common setting of the room entries, built anew at each call. They differ just in edition and
// tablet.
Setting room(std::string edition = "classic", bool tablet = false) {
    return {.stage = Stage::Lobby,
            .packs = {"res/viproom", "res/vipsystem", "res/effect_desc"},
            .edition = std::move(edition),
            .economy = 0,
            .tablet = tablet};
}

void showRoom(Studio& game) {
    openVip(game, 1, 40);
    game.snap("first-visit");
    game.tap("cell2/panel");
    // Loading takes an unknown time, so the script waits for the scene's name rather than for a
    // fixed delay.
    game.waitUntil([&] { return game.scene() == "PlayScene"; });
    game.playOut();
    game.snap("machine");
    tapAndWait(game, "lobby");
    // Drags the list 300 to the left to bring the fourth cell within reach. Holding still before
    // the release keeps the list from being flung onward.
    game.press({700, 100});
    game.move({400, 100});
    game.wait(0.5);
    game.release();
    tapAndWait(game, "cell4/panel");
    game.snap("locked");
    tapAndWait(game, "btn_help");
}

void showWheel(Studio& game) {
    openVip(game, 3, 4200);
    tapAndWait(game, "reward/root");
    game.snap("idle");
    // The prize is chosen in the account before the tap, since the spin takes its result from
    // there. The same order is kept for the second spin, after the first has had 10.8 seconds to
    // play out.
    game.account().state("vip").set("next_prize", static_cast<int>(VIP_BONUS_ID::SPECIAL_BONUS));
    tapAndWait(game, "btn_spin", 8.8);
    game.snap("faster-bonus");
    game.wait(2);
    game.account().state("vip").set("next_prize", static_cast<int>(VIP_BONUS_ID::DOUBLE_COINS));
    tapAndWait(game, "btn_spin", 11);
}

const GalleryEntry roomEntry{"vip-room/room", room(), showRoom};
const GalleryEntry wheel{"vip-room/wheel", room(), showWheel};
const GalleryEntry comingSoon{"vip-room/coming-soon", room(""), [](Studio& game) { openVip(game, 5, 150'000); }};
const GalleryEntry tablet{"vip-room/tablet", room("orvane-ios", true), [](Studio& game) { openVip(game, 2, 900); }};

const GalleryEntry card{"vip-card/bronze", {.packs = {"res/viproom"}, .economy = 2}, [](Studio& game) {
                            openVip(game, 1, 60);
                            game.snap("welcome");
                            tapAndWait(game, "btn_checkitout");
                            // The shot comes before the tap, so "step-1" shows the first step and
                            // the fourth tap leaves the last one. The short wait is enough to pass
                            // from step to step.
                            for (const char* step : {"step-1", "step-2", "step-3", "step-4"}) {
                                game.snap(step);
                                tapAndWait(game, "btn_next", 0.1);
                            }
                            tapAndWait(game, "btn_mybenefits");
                            game.tap("btnmore_1");
                        }};

const GalleryEntry upgrade{"vip-card/gold", {.packs = {"res/viproom"}, .economy = 2}, [](Studio& game) {
                               openVip(game, 1, 0);
                               // The first card must be closed before the second opens, or the
                               // taps below could meet the wrong one.
                               tapAndWait(game, "btnclose");
                               openVip(game, 3, 12'500);
                               game.snap("upgrade");
                               tapAndWait(game, "btn_checkitout");
                               game.snap("points");
                               tapAndWait(game, "btn_mybenefits");
                               game.tap("pagePoint2");
                           }};

const GalleryEntry top{"vip-card/top-secret", {.economy = 2}, [](Studio& game) {
                           User::getInstance().vip_level = 7;
                           User::getInstance().vip_points = 2'400'000;
                           // Opens the points page directly, without showVipUI, so user level and
                           // points are set by hand above.
                           create<VipPointsDetail>()->show();
                           game.wait(1);
                           tapAndWait(game, "btn_skip");
                           game.snap("points");
                           tapAndWait(game, "btn_mybenefits");
                           game.snap("benefits");
                           game.tap("pagePoint3");
                       }};

void showPiggy(Studio& game) {
    tapAndWait(game, "pig", 2);
    game.snap("filling");
    tapAndWait(game, "btn_i/btn_close");
    game.snap("help");
    tapAndWait(game, "btn_gotit");
    tapAndWait(game, "btn_buy");
    // The 0.9 seconds after the confirmation land the shot on the hammer; the 4 that follow let
    // the rest play.
    tapAndWait(game, "sandboxBuy", 0.9);
    game.snap("hammer");
    game.wait(4);
}

void showSuperPiggy(Studio& game) {
    // Delivers the piggy's data as a server push, and the wait gives the tip time to appear before
    // its shot.
    game.push("zuduzInfo", json(R"({"zuduzInfo": [4.99, 300000000, 1], "activity_left_time": [7200, 7200]})"));
    game.wait(2.5);
    game.snap("full-tip");
    game.tap("pig");
}

const GalleryEntry piggy{"piggy/plain", {.stage = Stage::Lobby, .packs = {"res/zuduz"}}, showPiggy};
const GalleryEntry superPiggy{
    "piggy/super", {.stage = Stage::Lobby, .packs = {"res/zuduz", "res/zuduzSuper"}}, showSuperPiggy};
const GalleryEntry unlocked{"piggy/unlocked", {.machine = 10084, .packs = {"res/zuduz"}, .wait = 2.3}, [](Studio&) {
                                ZuduzControl::getInstance().showOpenZuduzLayer();
                            }};

// Makes a purchase flagged to be followed by the lucky spin, and confirms it, which leaves the
// offer on screen. Two entries end there; showLuckySpin goes on from it. The price 1999 stands
// both in the product id and in the price, so change them together.
void offerLuckySpin(Studio& game) {
    StoreControl::getInstance().startPurchase(
        {.item = quor::coinProductId(12'000'000, "1999"), .price = {1999}, .otherFlags = FollowUp::XtraSpin});
    game.wait(1);
    tapAndWait(game, "sandboxBuy", 3);
}

void showLuckySpin(Studio& game) {
    offerLuckySpin(game);
    game.snap("offer");
    // Accepting the offer is a second purchase with its own confirmation. The spin button is
    // tapped after that one has gone through.
    tapAndWait(game, "c__buy");
    tapAndWait(game, "sandboxBuy", 2.5);
    tapAndWait(game, "c__spin", 2);
    game.snap("spinning");
    game.wait(3.5);
}

void showSecondBuy(Studio& game) {
    // Opens the second offer directly, with no first purchase before it.
    SecondBuyControl::getInstance().setBuyItemAndShowSecondBuy({1999}, quor::coinProductId(12'000'000, "1999"));
    game.wait(1.5);
    game.snap("offer");
    tapAndWait(game, "btn_spin");
    game.tap("sandboxBuy");
    game.waitFor("btn_collect");
}

const GalleryEntry luckySpin{"after-sale/lucky-spin", {.packs = {"res/store_luckySpin"}}, showLuckySpin};
const GalleryEntry doubleAct{"after-sale/double-act",
                             {.packs = {"res/store_luckySpin", "res/store_luckySpin_dbact"}, .date = "2018-11-10"},
                             offerLuckySpin};
// In stamp season the offer carries the stamp badge; the season prize also turns on the double act.
const GalleryEntry luckySpinStamps{
    "after-sale/lucky-spin-stamps",
    {.packs = {"res/store_luckySpin", "res/stamp", "res/stampSeason3"}, .date = "2018-11-22 12:00:00"},
    offerLuckySpin};
const GalleryEntry secondBuy{"after-sale/second-buy", {.packs = {"res/secondBuy"}}, showSecondBuy};

void showEggs(Studio& game) {
    CoinsEggsControl& eggs = CoinsEggsControl::getInstance();
    // The tickets are set before the node is created from the same control, so the machine opens
    // with five draws to spend.
    eggs.tickets = 5;
    const auto machine = create<CoinsEggNode>(eggs);
    machine->show();
    machine->addToScene();
    game.wait(1);
    game.snap("machine");
    tapAndWait(game, "Button_2");
    game.snap("tickets");
    tapAndWait(game, "Button_6");
    tapAndWait(game, "Button_3");
    game.snap("rules");
    // The path names the rules page's own Button_1; the plain name below is tapped after that page
    // has closed.
    tapAndWait(game, "shuoming/Button_1");
    game.tap("Button_1");
    game.waitFor("choudai");
}

const GalleryEntry eggs{"eggs/draw", {.packs = {"res/coinsEgg"}}, showEggs};

}
}
