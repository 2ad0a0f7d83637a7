/*
 * Plays the breaking of a paid piggy and then collects its coins. show() times two strikes and the
 * shattering, after which the timeline brings in the rest of the layout. hide() flies the coins,
 * fades everything out and ends in finish(), which refreshes the piggy bank and releases the
 * follow-up that the purchase waits for.
 */
#include "UI/Piggy/ZuduzPickLayer.h"

#include "Controllers/Piggy/ZuduzControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr double kFadeTime = 0.5;

}

void ZuduzPickLayer::loadControls() {
    runTimeLine(0);
    setText("label_coins", COIN_PARSER(coins_));
    pig_ = addPiggyClip(*control("pig"), {.path = "zhu", .animation = "animation5", .keep = true});
    for (const char* button : {"btn_buy", "btn_close/btn_close"})
        onClick(button, [this] { hide(); });
    // Covers a layer that leaves the scene before finish() is reached.
    PurchaseControl::getInstance().finishFollowUpOnExit(*this, FollowUp::Zuduz);
}

void ZuduzPickLayer::show() {
    Scene::current()->addNode(this, kFrontZ);
    showMask(0);
    after(0.5, [this] { strike("za1", "animation"); });
    after(1.7, [this] { strike("za1", "animation2"); });
    after(2.9, [this] { shatter(); });
}

void ZuduzPickLayer::strike(std::string_view sound, std::string_view animation) {
    quor::playMusic(sound, {.folder = kPiggyAudio});
    quor::spChangeAnimation(pig_, animation, false);
}

void ZuduzPickLayer::shatter() {
    strike("sui", "animation3");
    // The last animation loops, so it has to wait until the shattering has played through.
    after(pig_->duration("animation3"), [this] { quor::spChangeAnimation(pig_, "animation4", true); });
    after(0.7, [this] {
        quor::playMusic("pick", {.folder = kPiggyAudio});
        // Starts 3.6 s after show(): 2.9 s until the shattering and 0.7 s more.
        runTimeLine(10, 150);
    });
}

void ZuduzPickLayer::hide() {
    if (!beginHiding()) return;
    // Only for show: the purchase's own dialog pays.
    after(quor::flyCoinsOnButton(control("btn_buy"), 0), [this] {
        // Lets the fade of `node` reach its children as well.
        quor::setEnableRecursiveCascading(*node, true);
        node->run(act::fadeOut(kFadeTime));
        hideMask(kFadeTime);
        after(kFadeTime, [this] { finish(); });
    });
}

void ZuduzPickLayer::finish() {
    ZuduzControl::getInstance().requestInfo();
    after(0.1, [this] {
        PurchaseControl::getInstance().finishFollowUp(FollowUp::Zuduz);
        // Named in full to pass over the closing frames of ZuduzLayer::hide().
        LayoutNode::hide();
    });
}

}
