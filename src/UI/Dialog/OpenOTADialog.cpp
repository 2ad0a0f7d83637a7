/*
 * Shows a programme's promotion shortly after show() is called and closes it through hide(),
 * whichever button is tapped. Create it, set the callback, then call show(); closing runs the
 * callback before the exit animation.
 */
#include "UI/Dialog/OpenOTADialog.h"

#include "Controllers/Lobby/LobbyControl.h"
#include "Edition.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr double kArtScale = 0.5;
/// The programme whose machines wait in the lobby.
constexpr int kLobbyProgramme = 2;

}

OpenOTADialog::OpenOTADialog(int programme)
    : LayoutNode(fmt::format("openOTA/csb/programme{}", programme)), programme_(programme) {}

bool OpenOTADialog::isDLD() {
    return edition().LEVELUP_OTA_SHOW && files().exists("openOTA/zv_0521");
}

void OpenOTADialog::init() {
    LayoutNode::init();
    // It joins the scene at once but stays unseen until the 0.8 seconds in show() have passed.
    setVisible(false);
    addToScene();
}

void OpenOTADialog::loadControls() {
    root = control("tu");
    onClick("Button_2", [this] { hide(); });
    onClick("Button_1", [this] {
        go();
    })->run(act::forever(act::scaleTo(0.2, 1.1), act::scaleTo(0.5, 1), act::delay(1)));
}

void OpenOTADialog::show() {
    after(0.8, [this] {
        setVisible(true);
        quor::popWin(root, {.time = 0.22, .scale = kArtScale});
        showBiggerMask(0.3);
    });
}

void OpenOTADialog::hide() {
    if (!beginHiding()) return;
    callback_();
    hideMask(0.4);
    quor::popExitWin(root, {.removeTarget = this, .remove = true, .scale = kArtScale});
}

void OpenOTADialog::go() {
    // Closing comes first, so the callback has run before any change of scene.
    hide();
    if (programme_ == kLobbyProgramme && !quor::isInLobby()) LobbyControl::getInstance().initScene("PlayScene");
}

}
