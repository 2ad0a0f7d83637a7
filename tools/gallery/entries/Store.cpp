/*
 * Shows the coin store in its three layouts and its seasonal skins. The economy value in a setting
 * goes with the layout, while a date, a pack or a switched-on activity brings the skin. An entry's
 * script first writes the player's and the controls' state and only then opens the store, because
 * the dialog is meant to come up with that state in place. openStore is the common last step;
 * entries that need no preparation use it directly as their script.
 */
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Store/StampMeControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Store/StoreScreen.h"
#include "gallery/Gallery.h"
#include "shell/Preferences.h"

namespace tools {
namespace {

using namespace casino;

// Has the same form as an entry's script, so it can be passed to an entry as it is or called at
// the end of a longer one.
void openStore(Studio& game) {
    StoreControl::getInstance().getStoreDialog()->show();
    game.wait(1.5);
}

// Both arguments may be left out: the result is then the plain second store. They are taken by
// value and moved into the setting.
Setting secondStore(std::string skinPack = {}, std::string date = {}) {
    Setting setting{
        .packs = {"res/newstore", "res/store_DailyBonus", "res/store_stampMe"}, .economy = 1, .date = std::move(date)};
    // Without a skin nothing is added, so the list never gets a pack with an empty name.
    if (!skinPack.empty()) setting.packs.push_back(std::move(skinPack));
    return setting;
}

/// Switches an activity on as its event does, with its pack already fetched.
auto openInSkin(std::string activity, std::string packKey) {
    // Copies both strings, because the function's parameters are gone when the gallery runs the
    // step.
    return [activity, packKey](Studio& game) {
        // Marks the pack as present before the activity is asked for, so the request below finds
        // it already there. The store opens last, once the skin's activity is on.
        preferences().setInt(packKey, 1);
        ActivityCenterControl::getInstance().downloadResForAct(activity);
        openStore(game);
    };
}

const GalleryEntry third{"store/third", {.stage = Stage::Lobby}, [](Studio& game) {
                             // Set before the store opens, for the daily-bonus snapshot right
                             // after it.
                             StoreControl::getInstance().hasDailyBonus = true;
                             openStore(game);
                             game.snap("daily-bonus");
                             game.tap("Button_coins");
                             game.wait(4);
                             // The path picks the button inside the punch card, since Button_1
                             // alone is a common name.
                             game.tap("stampMe/Button_1");
                             game.wait(1);
                             game.snap("punch-card-help");
                             game.tap("Button_1_Copy");
                             game.wait(0.5);
                             game.tap("item_3/price");
                             game.wait(0.5);
                             // Completes the purchase started by the tap on the price; the
                             // snapshot two seconds later shows its outcome.
                             game.tap("sandboxBuy");
                             game.wait(2);
                             game.snap("purchase");
                         }};

const GalleryEntry payer{"store/third-payer", {.packs = {"res/store_stampMe"}, .economy = 2}, [](Studio& game) {
                             User& user = User::getInstance();
                             // Gives the player a purchase history, a VIP level, an extra spin and
                             // sale ratios, all before the store is opened at the end.
                             user.total_purchase = 20;
                             user.vip_level = 4;
                             user.hasXtraSpin = true;
                             user.XtraSpinLimit = 99;
                             user.storeSaleRatio = {50, 0, 30};
                             StampMeControl::getInstance().setData(Value::list({3, 20'000'000, 30'000}));
                             openStore(game);
                         }};

const GalleryEntry payout{"store/punch-card-payout", {.packs = {"res/store_stampMe"}, .wait = 2.3}, [](Studio&) {
                              HeldCoins prize;
                              // The amount held and the amount passed to the layer are the same
                              // 20,000,000; change them together.
                              prize.hold(20'000'000);
                              StampMeControl::getInstance().showCollectLayer(20'000'000, prize);
                          }};

const GalleryEntry second{"store/second", secondStore(), [](Studio& game) {
                              User& user = User::getInstance();
                              // The same flag and highlighted rows are used by the entry with
                              // stamps, so the two pictures can be compared row by row.
                              user.hide_99dao = false;
                              user.highlightIndex = {1, 4};
                              user.saleExpireTime = 7200;
                              StoreControl::getInstance().hasDailyBonus = true;
                              openStore(game);
                          }};

// With the stamp album in season the rows carry their stamp tags, and the album's own marks replace the row tags.
Setting secondStoreInStampSeason() {
    // Starts from the plain second store with only the date changed, then adds the two album packs
    // to its three, five in all.
    Setting setting = secondStore({}, "2018-11-22 12:00:00");
    setting.packs.insert(setting.packs.end(), {"res/stamp", "res/stampSeason3"});
    return setting;
}

const GalleryEntry secondWithStamps{"store/second-stamps", secondStoreInStampSeason(), [](Studio& game) {
                                        User& user = User::getInstance();
                                        user.hide_99dao = false;
                                        user.highlightIndex = {1, 4};
                                        openStore(game);
                                    }};

const GalleryEntry first{"store/first", {.packs = {"res/event/event8"}, .economy = 0}, [](Studio& game) {
                             User::getInstance().saleExpireTime = 7200;
                             openStore(game);
                         }};

// Sets the edition in the setting itself, so the script needs nothing beyond opening the store.
const GalleryEntry firstOnSale{
    "store/first-sale-skin", {.stage = Stage::Lobby, .edition = "windows", .economy = 0}, openStore};

// This entry, Cyber Monday and extra picks switch on no activity and name no skin pack: the date
// in the setting is what tells them apart from an ordinary store.
const GalleryEntry blackFriday{"store-skins/black-friday", {.economy = 2, .date = "2018-11-23 12:00:00"}, openStore};
const GalleryEntry cyberMonday{"store-skins/cyber-monday", secondStore({}, "2018-11-26 12:00:00"), openStore};
const GalleryEntry extraPicks{"store-skins/extra-picks", {.economy = 2, .date = "2018-12-07 12:00:00"}, openStore};
// The pack, the activity and the preference key are three separate names and do not follow from
// each other, so each has to be given as it is.
const GalleryEntry halloween{"store-skins/halloween", secondStore("res/HalloweenVoraz"),
                             openInSkin("halloween", "res_BlackFriday")};
const GalleryEntry purchaseGift{
    "store-skins/purchase-gift", secondStore("res/christmasStorePuchaseGift"),
    openInSkin("christmasStorePuchaseGift", "res_christmasStorePuchaseGift_event21_20171122_XX")};
const GalleryEntry tripleCoins{"store-skins/triple-coins", secondStore("res/christmasx3Coins"),
                               openInSkin("christmasSaleX3", "res_christmasSaleX3_event16_20170828")};
const GalleryEntry secretGifts{"store-skins/secret-gifts", secondStore("res/christmasSecretsanta"), [](Studio& game) {
                                   // The switch has to be on before the store is built. openInSkin
                                   // only returns a step, which is why the next line calls it at
                                   // once with the game.
                                   edition().GIFTACT_SWITCH = true;
                                   openInSkin("", "res_christmasSecretsanta_v3")(game);
                               }};

}
}
