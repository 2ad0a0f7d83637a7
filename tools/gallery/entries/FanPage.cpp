/*
 * Gallery scripts for three social dialogs over the lobby: each one makes its dialog with fixed
 * arguments, shows it and gives it a second to settle.
 */
#include "UI/Social/FanPageDialog.h"
#include "UI/Social/ShareDialogs.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

const GalleryEntry fanPage{"social/fan-page", {.stage = Stage::Lobby, .packs = {"res/fanpage"}}, [](Studio& game) {
                               create<FanPageDialog>("https://social.example.com/freeslots")->show();
                               game.wait(1);
                           }};

const GalleryEntry megaWinShare{
    "social/mega-win-share", {.stage = Stage::Lobby, .packs = {"res/FaceBookShare"}}, [](Studio& game) {
        // The amount won goes to showAction, not to tryCreate; the big win below is shown without
        // one.
        FacebookShareDialog::tryCreate({}, "megawin")->showAction(12'500'000);
        game.wait(1);
    }};

const GalleryEntry bigWinShare{
    "social/big-win-share", {.stage = Stage::Lobby, .packs = {"res/FaceBookShare"}}, [](Studio& game) {
        CommonShareDialog::tryCreate({}, "BIGWIN")->showAction();
        game.wait(1);
    }};

}
}
