/*
 * Shows the coins of a link's reward and flies them from the collect button when it is touched.
 * The amount is held in unpaid_ from loadControls() until collect() takes it. Until the button is
 * touched, the "buynow" nodes pulse on it; a press stops them and a cancelled press starts them
 * again.
 */
#include "UI/Settings/CollectGiftDialog.h"

#include "Controllers/Settings/DeepLinkControl.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr double kPulseDelay = 0.75;
constexpr double kUnitGap = 8;

// One round lasts 1.7 seconds: 0.2 up to the peak, 0.5 back to 1 and a rest of 1.
void pulse(Node& node, double peak) {
    node.run(act::forever(act::scaleTo(0.2, peak), act::scaleTo(0.5, 1), act::delay(1)));
}

}

void CollectGiftDialog::loadControls() {
    unpaid_.hold(DeepLinkControl::getInstance().getCoins());
    const auto amount = control<Label>("label_coins");
    amount->setText(FONTS::formatFull(DeepLinkControl::getInstance().getCoins()));
    control("coin_desc")->setX(amount->x() + kUnitGap + quor::getFntWidth(amount));
    setShown("buynow", false);

    control<Control>("btn_collect")->onTouch(call([this](TouchPhase phase) {
        if (phase == TouchPhase::Began) {
            // Stays set, so that a touch within the first 0.75 seconds keeps the delayed start in
            // show() from bringing the pulse back.
            isTouched_ = true;
            quor::playClickSound();
            stopPulse();
        } else if (phase == TouchPhase::Cancelled) {
            startPulse();
        } else if (phase == TouchPhase::Ended) {
            collect();
        }
    }));
}

void CollectGiftDialog::show() {
    showMask(runTimeLine(0, 15));
    addToScene();
    after(kPulseDelay, [this] {
        if (!isTouched_) startPulse();
    });
}

void CollectGiftDialog::startPulse() {
    setShown("buynow", true);
    pulse(*control("buynow"), 1.1);
    pulse(*control("buynow/buynow2"), 1.07);
}

void CollectGiftDialog::stopPulse() {
    setShown("buynow", false);
    for (const auto& ring : {control("buynow"), control("buynow/buynow2")}) {
        // Stopping leaves a node at whatever scale it had reached, so it is put back to 1 for the
        // next pulse.
        ring->stopAllActions();
        ring->setScale(1);
    }
}

void CollectGiftDialog::collect() {
    setTouchable("btn_collect", false);
    after(quor::flyCoinsOnButton(control("btn_collect"), unpaid_.take()), [this] { hide(); });
}

void CollectGiftDialog::hide() {
    closeByTimeLine(50, 60);
}

}
