/*
 * Shows the update offer and lets the game go on once it is closed. The close button, the back key
 * and a finished download() all end in decline(), which clears the controller's dialog and calls
 * hide(). After the closing animation hide() has the controller check again whether the game can
 * be entered.
 */
#include "UI/Login/UpdateGameDialog.h"

#include "Controllers/Login/LoginControl.h"
#include "Edition.h"
#include "UI/Screen.h"
#include "shell/Device.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "updategamedialog/MainScene.csb";
constexpr int kZ = 22;
constexpr double kCloseTime = 0.4;

}

UpdateGameDialog::UpdateGameDialog() : LayoutNode(kLayout) {}

bool UpdateGameDialog::hasRes() {
    return hasLayout(kLayout);
}

void UpdateGameDialog::loadControls() {
    root = control("tuo");
    onClick("download", [this] { download(); });
    onClick("close", [this] { decline(); })->setVisible(!edition().GAME_FORCE_UPDATE);
    onBack([this] { decline(); });
}

void UpdateGameDialog::show() {
    addToScene(kZ);
    quor::popWin(root, {.time = 0.22});
    showMask(0.2);
}

void UpdateGameDialog::download() {
    // The new version fetches its logos afresh.
    const std::string logos = quor::resourceRoot() + "theme_logo/";
    // Removing and recreating the folder empties it.
    files().remove(logos);
    files().createFolder(logos);
    device().openUrl(edition().GAME_STORE_LINK);
    decline();
}

void UpdateGameDialog::decline() {
    // Under a forced update the dialog therefore stays up even after the store has opened.
    if (edition().GAME_FORCE_UPDATE) return;
    LoginControl::getInstance().setUpdateGameDialog({});
    hide();
}

void UpdateGameDialog::hide() {
    if (!beginHiding()) return;
    quor::popExitWin(root);
    hideMask(kCloseTime);
    after(kCloseTime, [this] {
        LoginControl::getInstance().checkEnterGame();
        removeFromParent();
    });
}

}
