/*
 * Adds a wait sound and a shared scatter blink to reel stops. The sound starts when a sped-up reel
 * is asked for its delay, and ends at a later stop or shortly after the last reel. Blinks hang on
 * one group node, created with the first of them, whose pulse restarts itself until the cleanup
 * drops the node.
 */
#include "Model/Theme/ThemeModel5.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/ThemeFeature.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"

namespace casino {

namespace {

constexpr double kSpeedUpWait = 1;

// The blink group: a fade up and down a second, and a look every tenth while nothing blinks.
constexpr int kBlinkOpacity = 200;
constexpr double kBlinkFade = 0.3, kBlinkHold = 0.2, kIdleLook = 0.1;
constexpr double kBlinkAppearsAfter = 0.1, kBlinkAppears = 0.05;

}

std::optional<double> ThemeModel5::getReelStopDelay(int reel, bool speedUp, bool fastStopped) {
    if (!showsFastSpeed) return AnticipatingModel::getReelStopDelay(reel, speedUp, fastStopped);
    // A fast stop never waits, and in free spins the wait must be allowed by its setting.
    if (speedUp && !fastStopped && (waitsInFreeSpins || !inFreeSpins())) {
        showFastSpeed(reel);
        playMusic("b1", true);
        return kSpeedUpWait;
    }
    stopMusic("b1");
    return std::nullopt;
}

void ThemeModel5::playReelStopMusic(int reel, Callback<> landing) {
    // A muted reel, or one without a landing sound, is left to the base model.
    if (landing && !isReelMuted(reel))
        landing();
    else
        AnticipatingModel::playReelStopMusic(reel, landing);
}

HideSelf ThemeModel5::playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) {
    if (auto effect = featureNotifyEffect(key, pos, state)) return std::move(*effect);
    if (!blinksScatters || inFreeSpins()) return {};
    if (!blinkNode) {
        blinkNode = animateNode().add<Node>({.name = "blinks"});
        // The children take on the group's opacity, so a scatter that lands in the middle of a
        // pulse blinks in step with the others.
        blinkNode->setCascadeOpacity(true);
        blinkNode->setOpacity(0);
        pulseBlinks();
    }
    const auto blink = blinkNode->add<Sprite>({.position = getCellPos(pos)}, getPic("scatter_notify/blink.png"));
    blink->setBlend(Blend::Additive);
    blink->setOpacity(0);
    blink->run(act::sequence(act::delay(kBlinkAppearsAfter), act::fadeIn(kBlinkAppears)));
    blinkSList.push(blink);
    // Hiding one only takes it out of the pulse; the group fades as a whole once none is left.
    return blink->call(
        [this, blink](bool) { blinkSList.removeIf([&blink](const Ref<Sprite>& other) { return other == blink; }); });
}

void ThemeModel5::pulseBlinks() {
    // This ends the loop: once the cleanup has dropped the node, the next round starts nothing.
    if (!blinkNode) return;
    // The list is looked at once a round, so a pulse under way runs to its end after the last
    // blink is hidden.
    const Action pulse = blinkSList.empty()
                             ? act::delay(kIdleLook)
                             : act::sequence(act::fadeTo(kBlinkFade, kBlinkOpacity), act::delay(kBlinkHold),
                                             act::fadeOut(kBlinkFade), act::delay(kBlinkHold));
    blinkNode->run(act::sequence(pulse, call([this] { pulseBlinks(); })));
}

void ThemeModel5::cleanItemListCheckCache() {
    blinkNode.reset();
    blinkSList.clear();
    AnticipatingModel::cleanItemListCheckCache();
}

void ThemeModel5::stopTheItemAllNotify(int reel, Symbol key) {
    if (showsFastSpeed) stopMusic("b1");
    AnticipatingModel::stopTheItemAllNotify(reel, key);
}

void ThemeModel5::stopAllItemNotifyWithFinalCol(int reel) {
    // The delay lets the sound run 0.2 seconds past the last stop.
    if (showsFastSpeed) after(kWaitSoundTail, [this] { stopMusic("b1"); });
    AnticipatingModel::stopAllItemNotifyWithFinalCol(reel);
}

}
