/*
 * Opens on frames 0 to 20 while the mask fades in for as long, and closes on frames 20 to 30 from
 * either button.
 */
#include "UI/Ads/NoRewardDialog.h"

#include "UI/Screen.h"

namespace casino {

void NoRewardDialog::loadControls() {
    onClick("tuo/btn_ok", [this] { hide(); });
    onClick("tuo/btn_close", [this] { hide(); });
}

void NoRewardDialog::show() {
    showMask(runTimeLine(0, 20));
    addToScene();
}

void NoRewardDialog::hide() {
    closeByTimeLine(20, 30);
}

}
