/*
 * A notice with two ways out: closing it, or opening the gift screen first; both end in the
 * closing timeline, frames 85 to 95.
 */
#include "UI/Settings/NoGiftRewardDialog.h"

#include "Controllers/Social/GiftControl.h"
#include "UI/Screen.h"

namespace casino {

void NoGiftRewardDialog::loadControls() {
    onClick("btn_close", [this] { hide(); });
    onClick("btn_gift", [this] {
        GiftControl::getInstance().show();
        hide();
    });
    onBack([this] {
        quor::playClickSound();
        hide();
    });
}

void NoGiftRewardDialog::show() {
    showMask(runTimeLine(0, 15));
    addToScene();
}

void NoGiftRewardDialog::hide() {
    closeByTimeLine(85, 95);
}

}
