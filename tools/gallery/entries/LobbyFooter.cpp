/*
 * Brings the lobby's footer, its bonus wheels and the daily wheels into chosen states and pictures
 * them. Each entry pairs a setting with the steps to run in it, and the steps reach the client in
 * two ways: by calls on the shared controls and by taps on named nodes. State set on a control has
 * to be there before the dialog or footer that shows it is asked for, and the waits between steps
 * give animations time to reach the moment wanted. The wheel entries share helpers that play up to
 * a common point and leave the last pictures to the entry.
 */
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "gallery/Gallery.h"
#include "shell/Preferences.h"

namespace tools {
namespace {

using namespace casino;

// Passes a reply built here straight to the footer control's command handler, so the footer
// changes without a request being sent from here. The callers name at most one wait key per call.
// Without a key the reply holds neither wait entry, as in setBonus(3).
void setBonus(int count, std::string_view waitKey = {}) {
    Value reply = Value::map({{"special_base_bonus", 125'000},
                              {"special_bonus_count", count},
                              {"special_early_bird_bonus", 3000},
                              {"early_bird_bonus_offset", 0}});
    if (!waitKey.empty()) reply.set(waitKey, 3598);
    LobbyFooterControl::getInstance().oncmd("collect_special_bonus", reply);
}

void showStates(Studio& game) {
    LobbyFooterControl::getInstance().showGiftNumber(12);
    setBonus(3);
    game.wait(1.5);
    game.snap("ready");
    setBonus(4, "special_bonus_next_time");
    // No new reply comes between the next two pictures. "waiting" is taken 2.9 seconds of waiting
    // after the reply and "video" one second later, so the change between them is the footer's own
    // and depends on these times.
    game.wait(2.9);
    game.snap("waiting");
    game.wait(1);
    game.snap("video");
    setBonus(5, "special_mega_bonus_next_time");
    game.wait(1);
    game.snap("waiting-for-mega");
    // The same count as before but without a wait key. It is not snapped here; it is the state in
    // which the steps leave the footer.
    setBonus(5);
}

const GalleryEntry current{"lobby-footer/current", {.stage = Stage::Lobby}, showStates};
const GalleryEntry older{
    "lobby-footer/first-generation", {.stage = Stage::Lobby, .sets = {"first_generation"}}, showStates};
// The alternative look, which tablets wear, keeps the background's own ranking button.
const GalleryEntry closedRanking{"lobby-footer/closed-ranking", {.stage = Stage::Lobby}, [](Studio& game) {
                                     // The path depends on the look worn, so the screen is asked
                                     // first and the background's button is the fallback.
                                     game.tap(game.sees("paihang") ? "paihang" : "background/leaderboard");
                                 }};
const GalleryEntry partner{"lobby-footer/partner", {.stage = Stage::Lobby, .edition = "partner"}};

const GalleryEntry alternative{"lobby-footer/alternative",
                               {.stage = Stage::Lobby, .edition = "orvane", .date = "2018-12-20 12:00:00"},
                               [](Studio& game) { game.tap("mission"); }};

const GalleryEntry holiday{"lobby-footer/holiday",
                           {.stage = Stage::Lobby, .packs = {"res/christmasSpecialBonus"}, .edition = "classic"},
                           [](Studio& game) {
                               // Written before the download is asked for, so that the preference
                               // already stands when the control starts on the same pack.
                               preferences().setInt("res_christmasSpecialBonus_event15_20170828", 1);
                               ActivityCenterControl::getInstance().downloadResForAct("christmasSpecialBonus");
                               setBonus(2, "special_bonus_next_time");
                               // The progress is driven by hand, first shown and then set to 60,
                               // so the picture holds a fixed amount and does not hang on how fast
                               // a download runs.
                               const ProgressHooks& download = StampControl::getInstance().funcProgress;
                               download.show();
                               download.update(60);
                           }};

const GalleryEntry megaBonus{"lobby-footer/mega-bonus", {.stage = Stage::Lobby}, [](Studio& game) {
                                 game.push("extra_mega_bonus",
                                           json(R"({"special_base_bonus": 125000, "special_mega_multiple": 6})"));
                                 game.wait(2);
                                 game.snap("boxes");
                                 game.tap("box1/liwuhe");
                                 game.wait(3);
                                 game.snap("picked");
                                 game.waitFor("tuo/collect");
                             }};

// Sets both sides: the account's own record, and then the footer through setBonus, which does not
// touch the account. The reply carries no wait key, and the pause lets the footer settle before a
// caller snaps or taps it.
void reachMegaBonus(Studio& game) {
    game.account().state("hourly_bonus").set("collected", 4);
    setBonus(5);
    game.wait(3.2);
}

// Plays the free wheel from the footer up to the tap on Panel_9, after 18.2 seconds of waits in
// all (3.2, 2.5 and 12.5). It returns right after that tap, and both callers snap "free-result" as
// their next step.
void playFreeWheel(Studio& game) {
    reachMegaBonus(game);
    game.snap("footer");
    game.tap("collect_mega");
    game.wait(2.5);
    game.snap("free");
    game.tap("Button_11");
    game.wait(12.5);
    game.tap("Panel_9");
}

const GalleryEntry payWheel{
    "pay-wheel/golden", {.stage = Stage::Lobby, .packs = {"res/pay_wheel_sp"}}, [](Studio& game) {
        playFreeWheel(game);
        game.snap("free-result");
        game.tap("btn_collect");
        game.wait(6);
        game.snap("offer");
        // The golden wheel takes a detour here: Button_9 leads to the page pictured as
        // "are-you-sure", and Button_1_Copy goes on from there to the purchase. The tablet entry
        // goes to the purchase with a single tap on Button_12.
        game.tap("Button_9");
        game.wait(1);
        game.snap("are-you-sure");
        game.tap("Button_1_Copy");
        // The purchase button is waited for by name, since a tap sent before it stands would find
        // nothing to press.
        game.waitFor("sandboxBuy");
        game.tap("sandboxBuy");
        game.wait(3);
        game.snap("bought");
        game.tap("Button_14");
        game.wait(11);
    }};

const GalleryEntry tabletWheel{
    "pay-wheel/tablet", {.stage = Stage::Lobby, .edition = "orvane-ios", .tablet = true}, [](Studio& game) {
        playFreeWheel(game);
        game.snap("free-result");
        game.tap("btn_collect");
        game.wait(6);
        game.tap("Button_12");
        game.waitFor("sandboxBuy");
        game.tap("sandboxBuy");
        game.wait(3);
        game.tap("Button_14");
        game.wait(11);
    }};

void spinDailyWheel(Studio& game, double showTime) {
    // The three parts add up to the total: 250,000 + 60,000 + 40,000 = 350,000. Keep them in step
    // when changing one, and keep the assignment ahead of showDialog, so that the data is in place
    // when the dialog opens.
    LobbyFooterControl::getInstance().dailyBonusData = {
        .dailyBonus = 350'000, .baseBonus = 250'000, .levelBonus = 60'000, .returnBonus = 40'000};
    LobbyControl::getInstance().showDialog();
    game.wait(2.1);
    game.snap("ready");
    game.tap("anniu");
    game.wait(9.5);
    game.snap("won");
    // The time after the win differs by wheel, so the caller gives it: 8 seconds through
    // showDailyWheel, 4.6 for the oldest wheel.
    game.wait(showTime);
}

void showDailyWheel(Studio& game) {
    spinDailyWheel(game, 8);
}

const GalleryEntry oldestWheel{
    "daily-bonus/first-generation", {.stage = Stage::Lobby, .packs = {"res/daliyBonus_2"}}, [](Studio& game) {
        // Stops after 4.6 seconds because this wheel has one more picture, "streak", to take at
        // that moment.
        spinDailyWheel(game, 4.6);
        game.snap("streak");
        game.wait(3);
    }};
// Shares its pack with version 3; the set alone tells the two apart.
const GalleryEntry wheel2{"daily-bonus/version-2",
                          {.stage = Stage::Lobby, .packs = {"res/dailybonus"}, .sets = {"daily_v2"}},
                          showDailyWheel};
const GalleryEntry wheel3{"daily-bonus/version-3",
                          {.stage = Stage::Lobby, .packs = {"res/dailybonus"}, .sets = {"daily_v3"}},
                          showDailyWheel};
const GalleryEntry wheel5{
    "daily-bonus/version-5", {.stage = Stage::Lobby, .packs = {"res/dailybonus_v5"}}, showDailyWheel};
const GalleryEntry holidayWheel{
    "daily-bonus/holiday", {.stage = Stage::Lobby, .packs = {"res/dailybonus_v5"}}, [](Studio& game) {
        // Asked for before the wheel is shown. Apart from this call the entry runs just as version
        // 5 does.
        ActivityCenterControl::getInstance().downloadResForAct("christmasDailybonus");
        showDailyWheel(game);
    }};

}
}
