/*
 * Runs a rating box on one timeline: frames 0 to 20 open it, 20 to 40 loop while it waits, and 40
 * to 55 close it.
 */
#include "UI/Settings/RateUsDailog.h"

#include "Edition.h"
#include "UI/Screen.h"
#include "Utils/Screens.h"
#include "shell/Device.h"
#include "shell/Preferences.h"

namespace casino {

void RateUsDailog::loadControls() {
    onClick("tuo/cha", [this] { hide(); });
    onClick("tuo/later", [this] { hide(); });
    onRelease("tuo/yes", [] {
        preferences().setInt("rateus", 0);
        quor::openLink(edition().GAME_STORE_LINK);
    });
    setShown("tuo/later", !files().exists("rateus/version2.png"));
}

void RateUsDailog::show() {
    const double opening = runTimeLine(0, 20);
    showMask(opening);
    addToScene(kFrontZ);
    after(opening, [this] { loopTimeLine(20, 40); });
    onBack([this] { hide(); });
}

void RateUsDailog::hide() {
    if (!beginHiding()) return;
    control("Particle_1")->removeFromParent();
    // Ends the idle loop, and has to come before the closing timeline and fade start, since it
    // would stop those too.
    stopActionsInTree();
    const double closing = runTimeLine(40, 55);
    hideMask(closing);
    setCascadeOpacity(true);
    run(act::sequence(act::delay(closing), act::fadeOut(0.2), act::removeSelf(), callback_));
}

}
