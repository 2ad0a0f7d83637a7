/*
 * Gallery scripts for the gift dialog, its friend pickers and an older form of the same dialog.
 * Most log in, place gifts in the account on the server's side, have the controller fetch the
 * list, and only then show the dialog. The order matters, as gifts added after the fetch would not
 * be in the list it brought. The pauses between the steps let each answer arrive before the next
 * step relies on it.
 */
#include "Controllers/Social/GiftControl_v0.h"
#include "Model/User.h"
#include "UI/Social/FriendPicker.h"
#include "gallery/Gallery.h"
#include "plugins/Facebook.h"
#include "server/Account.h"

namespace tools {
namespace {

using namespace casino;

/// Friends' gifts and the house's, waiting on the server.
void addGifts(Studio& game, int friendsGifts) {
    // The pushes below go through this local value and are meant to reach the account's own table,
    // so it has to refer to that table and not to a copy.
    platform::Value waiting = game.account().state("gifts").table("waiting");
    // The house's gift is added whatever the count, so a call with friendsGifts 0 still leaves one
    // gift waiting. Its id of -1 cannot meet the friends' ids, which start at 101.
    waiting.push(Value::map({{"giftid", -1}, {"facebook_id", "vevudazez"}, {"type", "daily_gift"}, {"count", 20'000}}));
    for (int index : range(1, friendsGifts))
        waiting.push(Value::map({{"giftid", 100 + index},
                                 {"facebook_id", std::to_string(200'000'000'000'000 + index)},
                                 {"type", "coin"},
                                 {"count", 10'000}}));
}

// Logs in, adds the gifts, fetches the list and opens the dialog, which is still open on return so
// that the caller can tap in it.
void openLoggedIn(Studio& game, int friendsGifts) {
    Facebook::getInstance().login();
    game.wait(1);
    addGifts(game, friendsGifts);
    GiftControl::getInstance().getGiftList(true);
    game.wait(1);
    GiftControl::getInstance().show();
    game.wait(1);
}

const GalleryEntry guest{"gifts/guest", {.stage = Stage::Lobby}, [](Studio& game) {
                             // No login comes first, which is what sets this entry apart from the
                             // others.
                             GiftControl::getInstance().getGiftList(true);
                             game.wait(1);
                             GiftControl::getInstance().show();
                             game.wait(1);
                         }};

const GalleryEntry friends{"gifts/friends", {.stage = Stage::Lobby}, [](Studio& game) {
                               openLoggedIn(game, 4);
                               game.tap("btn_collect_gift");
                               game.wait(0.5);
                           }};

const GalleryEntry none{"gifts/none", {.stage = Stage::Lobby}, [](Studio& game) {
                            // Logs in but adds no gifts and does not ask for the list itself.
                            Facebook::getInstance().login();
                            game.wait(1);
                            GiftControl::getInstance().show();
                            game.wait(1);
                        }};

const GalleryEntry collectAll{"gifts/collect-all", {.stage = Stage::Lobby}, [](Studio& game) {
                                  // Set before the dialog opens, so that the dialog is built with
                                  // a purchase on record. The entry for friends' gifts leaves this
                                  // field alone.
                                  User::getInstance().last_purchase = 1;
                                  openLoggedIn(game, 6);
                                  game.tap("btn_collect_all");
                                  game.wait(6);
                              }};

const GalleryEntry giftPicker{"gifts/send-picker", {.stage = Stage::Lobby}, [](Studio& game) {
                                  openLoggedIn(game, 0);
                                  game.tap("sendgiftBtn");
                                  game.wait(0.5);
                                  game.tap("freeCoinsBtn");
                                  game.wait(1);
                                  game.tap("btn_select");
                                  game.wait(0.5);
                              }};

const GalleryEntry invitePicker{"gifts/invite-picker", {.stage = Stage::Lobby}, [](Studio& game) {
                                    Facebook::getInstance().login();
                                    game.wait(1);
                                    // The friends must be fetched before initFriendsData runs, and
                                    // that in turn before the picker is created.
                                    Facebook::getInstance().getInvitableFriends();
                                    game.wait(1);
                                    GiftControl::getInstance().initFriendsData();
                                    create<NewGiftDialog_fbkinvite>()->show();
                                    game.wait(1);
                                }};

/// The older controller, as editions without the newer gift art have it.
GiftControl_v0& olderGifts() {
    // Only the address of this variable is used, as a key that nothing else can share; its value
    // has no meaning. That also makes the cast below valid, since whatever is found under the key
    // was put there by this function.
    static char slot = 0;
    Controllers& all = Controllers::current();
    if (Object* found = all.find(&slot)) return static_cast<GiftControl_v0&>(*found);
    // Reached on the first call for the current set of controllers. The new object is handed to
    // that set, and later calls find it there.
    return static_cast<GiftControl_v0&>(all.add(&slot, new GiftControl_v0));
}

// The same steps as openLoggedIn, taken with the older controller. Both read the same waiting
// gifts.
void openOlder(Studio& game, int friendsGifts) {
    Facebook::getInstance().login();
    game.wait(1);
    addGifts(game, friendsGifts);
    olderGifts().getGiftList(true);
    game.wait(1);
    olderGifts().show();
    game.wait(1);
}

const GalleryEntry olderCollect{
    "gifts/older-collect", {.stage = Stage::Lobby, .packs = {"res/gift"}}, [](Studio& game) { openOlder(game, 3); }};

const GalleryEntry olderFriends{
    "gifts/older-friends", {.stage = Stage::Lobby, .packs = {"res/gift"}}, [](Studio& game) {
        openOlder(game, 0);
        // The left of the collect tab's header leads to the send tab, wherever the screen puts the dialog.
        const auto header = game.find("collectgift");
        // The point is given in the header's own coordinates and then converted: with a header 60
        // high it is (92, 30) before toWorld. The header can be found only once the dialog is
        // open.
        game.tap(header->toWorld({92, header->height() / 2}));
        game.wait(0.5);
        game.tap("senfreecoins");
        game.wait(1);
    }};

}
}
