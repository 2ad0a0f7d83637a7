/*
 * Shows the settings dialog in its newer and older art, then the prompts and advert boxes around
 * it. Four openers prepare the state of the user, the edition or the social login and end by
 * showing the dialog; the entries pair them with one of two resource packs, so both arts are seen
 * in the same states. The prompts create their dialogs directly, and the survey and the e-mail
 * form are also tapped through.
 */
#include "Controllers/Settings/SettingControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Ads/NoRewardDialog.h"
#include "UI/Settings/BindEmailDialog.h"
#include "UI/Settings/CollectGiftDialog.h"
#include "UI/Settings/NewRateUsDialog.h"
#include "UI/Settings/NoGiftRewardDialog.h"
#include "gallery/Gallery.h"
#include "plugins/Facebook.h"
#include "sdk/PluginManager.h"
#include "sdk/SocialAgent.h"

namespace tools {
namespace {

using namespace casino;

void openSettings(Studio&) {
    SettingControl::getInstance().showSettingDialog();
}

// Both values are set before the dialog is opened, so it is built with them. They are written to
// shared objects and aren't put back here.
void openWithFanPage(Studio& game) {
    edition().faceBookFan = true;
    User::getInstance().facebookFanCount = 2;
    openSettings(game);
}

// Adds its own state to that of openWithFanPage, which opens the dialog and so has to be called
// last. The sound setting is turned off too, so one switch differs from the rest.
void openWithLikeOffer(Studio& game) {
    User::getInstance().isFacebookGoldGet = false;
    SettingControl::getInstance().setData(KEY_SOUND, false);
    openWithFanPage(game);
}

// The profile is given to the social agent before the login, and a second passes before the dialog
// opens, so the login has time to take effect. The name, 29 characters long, tries the room left
// for it.
void openConnected(Studio& game) {
    sdk::plugins().socialAgent()->setProfile({.name = "Maximiliana Featherstonehaugh"});
    Facebook::getInstance().login();
    game.wait(1);
    openSettings(game);
}

const GalleryEntry newer{"settings/newer", {.packs = {"res/newoptions"}}, openSettings};
const GalleryEntry newerFan{"settings/newer-fan", {.packs = {"res/newoptions"}}, openWithFanPage};
const GalleryEntry newerLike{"settings/newer-like", {.packs = {"res/newoptions"}}, openWithLikeOffer};
const GalleryEntry newerName{"settings/newer-name", {.packs = {"res/newoptions"}}, openConnected};
const GalleryEntry older{"settings/older-fan", {.packs = {"res/options"}}, openWithFanPage};
const GalleryEntry olderLike{"settings/older-like", {.packs = {"res/options"}}, openWithLikeOffer};
const GalleryEntry olderName{"settings/older-name", {.packs = {"res/options"}}, openConnected};
// The older pack again, under another edition and with no fan page or offer prepared.
const GalleryEntry olderFamily4{
    "settings/older-family-4", {.packs = {"res/options"}, .edition = "corvella"}, openSettings};

const GalleryEntry survey{
    "prompts/rate-us", {.stage = Stage::Lobby, .packs = {"res/rate"}, .wait = 3}, [](Studio& game) {
        create<NewRateUsDialog>()->show();
        int page = 0;
        // Each page is snapped before its button is tapped, so "page-1" shows the screen with
        // btn_start and "page-6" the one with btn_box. What the last tap brings up has no snap in
        // this loop.
        for (const char* button : {"btn_start", "btn_5", "btn_1", "btn_select_1", "btn_select_2", "btn_box"}) {
            game.wait(1.5);
            game.snap(fmt::format("page-{}", ++page));
            game.tap(button);
        }
    }};

const GalleryEntry email{"prompts/e-mail", {.packs = {"res/bindemail"}}, [](Studio& game) {
                             create<BindEmailDialog>()->show();
                             game.wait(1);
                             game.snap("form");
                             // The field is tapped before typing so that it takes the text.
                             game.tap("text_input");
                             game.type("player@example.com");
                             game.snap("typed");
                             game.tap("btn_send");
                         }};

const GalleryEntry gift{
    "prompts/link-gift", {.packs = {"res/deeplink"}, .wait = 1}, [](Studio&) { create<CollectGiftDialog>()->show(); }};
const GalleryEntry noGift{
    "prompts/link-used", {.packs = {"res/deeplink"}}, [](Studio&) { create<NoGiftRewardDialog>()->show(); }};

// The box entries have no action: the setting alone brings up the screen.
const GalleryEntry lobbyBox{"ads/box-in-lobby", {.stage = Stage::Lobby, .packs = {"res/treasurebox"}, .economy = 1}};
const GalleryEntry machineBox{"ads/box-in-machine", {.machine = 10084, .packs = {"res/treasurebox"}, .economy = 1}};
/// Beside a machine's own panel by the right edge.
const GalleryEntry boxByPanel{"ads/box-by-jackpots", {.machine = 92, .packs = {"res/treasurebox"}, .economy = 1}};
const GalleryEntry noVideo{
    "ads/no-video", {.packs = {"res/treasurebox"}}, [](Studio&) { create<NoRewardDialog>()->show(); }};

}
}
