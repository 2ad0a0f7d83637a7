/*
 * Drives the header's pig from the state that ZuduzControl holds. init() hides both bubbles and
 * remembers where they rest, and the lock's visibility then decides what a touch on the pig does.
 * The coin button buys directly, without opening the layer.
 */
#include "UI/Piggy/ZuduzIcon.h"

#include "UI/Piggy/ZuduzLayer.h"
#include "UI/Screen.h"
#include "plugins/Splunk.h"

namespace casino {

void ZuduzIcon::Bubble::show(double seconds) const {
    node->stopAllActions();
    // Each showing moves the bubble down by 6, so without this reset it would sink further every
    // time.
    node->setPosition(place);
    node->setVisible(true);
    // A bubble that had faded out starts at 120 and brightens; one still showing stays at full
    // opacity.
    node->setOpacity(node->opacity() == 0 ? 120 : 255);
    node->run(act::spawn(act::fadeTo(0.05, 255), act::moveBy(0.15, {0, -6})));
    // `seconds` includes the fade: show(3) starts fading at 2.5 s.
    node->run(act::sequence(act::delay(seconds - 0.5), act::fadeOut(0.5), act::hide()));
}

void ZuduzIcon::init() {
    setScale(LayoutNode::kLargeArtScale);
    lock_ = descendant("unlock");
    lock_->setVisible(!ZuduzControl::getInstance().islegal());
    lockTip_ = takeBubble("tips_di");
    priceTip_ = takeBubble("node1");

    descendant<Control>("pig")->onTouch(call([this](TouchPhase phase) {
        if (phase == TouchPhase::Began || phase == TouchPhase::Ended) onPigTouched(phase == TouchPhase::Began);
    }));
    const auto button = descendant<Control>("btn_coins");
    addPiggyClip(*button, {.path = "anniu", .animation = "animation_xiao", .scale = 2, .keep = true, .loop = true});
    quor::addBtnClickEvent(button, call([this] { buy(); }));
}

ZuduzIcon::Bubble ZuduzIcon::takeBubble(std::string_view name) const {
    const Ref<Node> bubble = descendant(name);
    bubble->setVisible(false);
    bubble->setOpacity(0);
    return {bubble, bubble->position()};
}

void ZuduzIcon::onPigTouched(bool began) {
    if (began) quor::playClickSound();
    // The lock's tip answers the press, while an open piggy bank waits for the release.
    if (began && lock_->isVisible()) lockTip_.show(3);
    if (!began && !lock_->isVisible()) ZuduzControl::getInstance().showZuduz();
}

void ZuduzIcon::buy() {
    ZuduzControl& piggyBank = ZuduzControl::getInstance();
    if (!piggyBank.islegal()) return;
    // Without a piggy or a price there is nothing to sell yet, so the tap asks for the data
    // instead.
    if (const auto& piggy = piggyBank.data(); piggy && piggy->price.cents > 0)
        piggyBank.buy(*piggy);
    else
        piggyBank.requestInfo();
}

void ZuduzIcon::playCoinBurst() {
    addPiggyClip(*descendant("pig"), {.path = "jinbi"});
}

void ZuduzIcon::showFullTips(const ZuduzControl::Piggy& piggy) {
    descendant<Button>("btn_coins")->title().setText("$" + piggy.priceText());
    after(1.8, [this] { priceTip_.show(10); });
    Splunk::send(Value::map(
        {{"full", 1}, {Splunk_Def::zuduz, 1}, {"c", std::to_string(piggy.coins)}, {"p", piggy.priceText()}}));
}

void ZuduzIcon::hidePrice() {
    // Also cancels a price tip still waiting out its 1.8 s in showFullTips().
    stopAllActions();
    priceTip_.node->setVisible(false);
}

}
