/*
 * Shows the starting coins, and on leaving hands over to the lobby by starting the music and
 * placing the tap pointer. It reports its steps in order: shown, play tapped, lobby shown.
 */
#include "UI/Dialog/WelComeDialog.h"

#include "Controllers/Login/LoginControl.h"
#include "UI/Dialog/Instruction.h"
#include "UI/Screen.h"
#include "dataconfig/Economy.h"
#include "plugins/Splunk.h"

namespace casino {

void WelComeDialog::loadControls() {
    const Coins gift = economy().NEW_USER_DEFAULT_COINS;
    node->add<NumberFont>({.position = {400, 180}, .name = "coins"}, 5, gift, NumberStyle::Full)->font->setScale(0.9);
    LoginControl::getInstance().addLog("K0U", quor::int2String(gift));

    // Measured inside node 1: a size of 600 by 400 puts the button at (300, 50).
    control("1/play")->setPosition(control("1")->size().center() - Vec2{0, 150});
    onRelease("1/play", [this] {
        Splunk::checkLoading(Splunk::Loading::welcom_click);
        hide();
    });
}

void WelComeDialog::show() {
    Splunk::checkLoading(Splunk::Loading::show_welcom);
    addToScene();
}

void WelComeDialog::hide() {
    // A second call must not restart the music or add another pointer.
    if (!beginHiding()) return;
    removeFromParent();
    quor::playBackgroundMusic();
    if (Instruction::canShow()) {
        const auto pointer = create<Instruction>();
        pointer->setPosition(Instruction::overLobbyFooter({320, -34}));
        pointer->show();
    }
    Splunk::checkLoading(Splunk::Loading::show_lobby);
}

}
