/*
 * Gallery scripts that open dialogs directly with fixed arguments, without playing up to the
 * moment that would raise them. Most are a single statement that creates the dialog and shows it,
 * and the welcome and VIP scripts go on to tap inside it. The setting beside each script chooses
 * the stage underneath and the resource packs, so one dialog can appear under two entries with
 * different packs.
 */
#include "UI/Dialog/ConnectLostDialog.h"
#include "UI/Dialog/Dialog.h"
#include "UI/Dialog/ExitDialog.h"
#include "UI/Dialog/LoadingDialog.h"
#include "UI/Dialog/OpenOTADialog.h"
#include "UI/Dialog/UpdateVersionDialog.h"
#include "UI/Dialog/WelComeDialog.h"
#include "UI/Settings/FCMDay3BonusCollect.h"
#include "UI/Settings/RateUsDailog.h"
#include "UI/Vip/VIPDialog.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

// Over the lobby, as its dimmed box shows nothing on an empty scene.
const GalleryEntry plain{"dialogs/plain", {.stage = Stage::Lobby}, [](Studio&) {
                             create<Dialog>("Your account is now in use on another device.")->show();
                         }};
const GalleryEntry loading{
    "dialogs/loading", {}, [](Studio&) { create<LoadingDialog>("sync your facebook account...")->show(); }};
const GalleryEntry lost{"dialogs/connection-lost", {}, [](Studio&) { create<ConnectLostDialog>()->show(); }};
// The script is the same as for the entry above. Only the pack differs, so any difference between
// the two pictures comes from "res/connectlost".
const GalleryEntry lostNewer{"dialogs/connection-lost-newer", {.packs = {"res/connectlost"}}, [](Studio&) {
                                 create<ConnectLostDialog>()->show();
                             }};

// This dialog is a shared instance, so it is fetched and not created.
const GalleryEntry leaving{"dialogs/exit", {}, [](Studio&) { ExitDialog::getInstance().show(); }};
const GalleryEntry welcome{"dialogs/welcome", {.stage = Stage::Lobby}, [](Studio& game) {
                               create<WelComeDialog>()->show();
                               game.wait(1);
                               // Snapped before the tap, so "gift" shows the dialog as it first
                               // opens.
                               game.snap("gift");
                               game.tap("play");
                           }};
const GalleryEntry rateUs{"dialogs/rate-us-older", {}, [](Studio&) { create<RateUsDailog>()->show(); }};
const GalleryEntry update{"dialogs/update-version", {.packs = {"res/theme_lobbyPromotion"}}, [](Studio&) {
                              create<UpdateVersionDialog>()->show();
                          }};

const GalleryEntry vip{"dialogs/vip-older", {}, [](Studio& game) {
                           create<VIPDialog>(2, 1050)->show();
                           game.wait(1.5);
                           // No tap comes before this snap: "status" is the tab that the dialog
                           // opens on, and the other two are reached by tapping tab2 and tab3.
                           game.snap("status");
                           game.tap("tab2");
                           game.wait(0.2);
                           game.snap("benefits");
                           game.tap("tab3");
                       }};

// Shared by the two entries below, which differ only in the number given to the dialog. It must
// stay above them, as objects of one source file are initialised in the order they are written.
const Setting kOpenToAll{.packs = {"res/openOTA"}};
const GalleryEntry programme1{"dialogs/open-to-all-1", kOpenToAll, [](Studio&) { create<OpenOTADialog>(1)->show(); }};
const GalleryEntry programme2{"dialogs/open-to-all-2", kOpenToAll, [](Studio&) { create<OpenOTADialog>(2)->show(); }};

const GalleryEntry day3{"dialogs/day-3-bonus", {}, [](Studio&) {
                            // Designated initialisers must keep the order in which Day3Bonus
                            // declares its members.
                            const Day3Bonus bonus{.bonus = 180'000, .ratio = 20, .recv_coins = 9000, .vipLv = 3};
                            create<FCMDay3BonusCollect>(bonus)->show();
                        }};

}
}
