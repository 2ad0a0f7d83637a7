/*
 * Pictures the loading screens, the cover shown before a machine, and the account dialogs. The
 * launch entries share one function that holds back a message, and differ in their settings alone.
 * Most of the others create a dialog and show it directly, without playing up to the point where
 * the game would open it. Where a dialog has a second page, the first is snapped before the tap
 * that leaves it.
 */
#include "Controllers/Login/LoginControl.h"
#include "UI/Login/LoadingView.h"
#include "UI/Login/UpdateGameDialog.h"
#include "UI/Social/FacebookCollectCoin.h"
#include "UI/Social/FacebookConnectDialog.h"
#include "UI/Social/FacebookDialog.h"
#include "UI/Social/FacebookLikeDialog.h"
#include "UI/Social/FacebookLoginScene.h"
#include "UI/Social/FacebookTip.h"
#include "Utils/Stage.h"
#include "gallery/Gallery.h"
#include "harness/Link.h"

namespace tools {
namespace {

using namespace casino;

/// Keeps the lobby's data back, so that the bar stays part of the way.
void holdLoading(Studio& game) {
    // The command is held back by its name, and no other is added here, so the rest of the start
    // runs on as usual.
    game.link().ignored.insert("enter_lobby_short");
}

// The waits of the launch entries decide how far each screen has moved when it is pictured, so
// they are tuned one by one.
const GalleryEntry launch{"login/launch", {.stage = Stage::Launch, .wait = 3}, holdLoading};
const GalleryEntry launchHd{"login/launch-hd", {.stage = Stage::Launch, .edition = "hd", .wait = 3}, holdLoading};
const GalleryEntry launchV2{
    "login/launch-v2", {.stage = Stage::Launch, .sets = {"loading_v2"}, .wait = 3}, holdLoading};
const GalleryEntry launchV1{"login/launch-v1", {.stage = Stage::Launch, .sets = {"loading_v1"}}, holdLoading};
const GalleryEntry launchDots{
    "login/launch-dots", {.stage = Stage::Launch, .sets = {"loading_dots"}, .wait = 1.7}, holdLoading};

const GalleryEntry machineCover{"login/machine-cover", {.packs = {"res/lobby"}, .wait = 0.8}, [](Studio&) {
                                    // The view is added straight to the running scene with a
                                    // machine's number, so no machine has to be entered and the
                                    // cover does not give way to one.
                                    quor::scene()->add<LoadingView>(10084);
                                }};

// A logo that the lobby moves, drawn balanced for the screens that show it unmoved.
const GalleryEntry movedLogoCover{"login/machine-cover-moved-logo", {.stage = Stage::Lobby, .wait = 0.8}, [](Studio&) {
                                      quor::scene()->add<LoadingView>(40026);
                                  }};

const GalleryEntry update{
    "login/update", {.packs = {"res/updategamedialog"}}, [](Studio&) { create<UpdateGameDialog>()->show(); }};

const GalleryEntry accountChoice{"login/account-choice", {}, [](Studio&) { create<FacebookLoginScene>()->run(); }};

// Opens nothing itself: a new player at the launch stage is led to the offer by the game, and the
// appearance of btn_later is the sign that it has come.
const GalleryEntry connectLogin{"login/connect-loading",
                                {.stage = Stage::Launch, .player = Player::New},
                                [](Studio& game) { game.waitFor("btn_later"); }};

const GalleryEntry connectOffer{"login/connect-why", {}, [](Studio& game) {
                                    create<FacebookConnectDialog>()->showEnterGame();
                                    game.wait(1);
                                    // Snapped before the tap, since btn_why changes what is on the
                                    // screen.
                                    game.snap("offer");
                                    game.tap("btn_why");
                                }};

const GalleryEntry connectFive{
    "login/connect-level-five", {}, [](Studio&) { create<FacebookConnectDialog>()->showReachFive(); }};

const GalleryEntry connectPrompt{"login/connect-prompt", {}, [](Studio&) { create<FacebookDialog>()->show(); }};

const GalleryEntry accountTip{"login/account-tip", {}, [](Studio&) { create<FacebookTip>()->show("Alex"); }};

// The kind is chosen when the tip is created, and show() then takes no name, unlike the account
// tip above.
const GalleryEntry logoutTip{
    "login/logout", {}, [](Studio&) { create<FacebookTip>(FacebookTip::Kind::Logout)->show(); }};

const GalleryEntry like{"login/like-bonus", {}, [](Studio& game) {
                            create<FacebookLikeDialog>()->show();
                            game.wait(1);
                            game.snap("offer");
                            game.tap("likeBtn");
                        }};

}
}
