/*
 * Runs the repeating swell of a badge and ties it to a button's touches. A press sets touched_,
 * which keeps the delayed first start from setting the badge going after the player has already
 * used the button. The callbacks given to the dialog hold a bare pointer to this object, so it has
 * to live as long as they can run.
 */
#include "UI/Events/BuyBadgePulse.h"

#include "Utils/Sound.h"
#include "engine/Actions.h"

namespace casino {

namespace {

constexpr int kPulseTag = 7301;
constexpr double kPulseDelay = 0.75;
constexpr double kOuterPeak = 1.1;
constexpr double kInnerPeak = 1.07;

// One round takes 1.7 seconds: 0.2 up to the peak, 0.5 back to 1 and a rest of 1.
Action pulse(double peak) {
    return act::forever(act::sequence(act::scaleTo(0.2, peak), act::scaleTo(0.5, 1), act::delay(1)));
}

}

BuyBadgePulse::BuyBadgePulse(Find find, Shows shows) : find_(std::move(find)), shows_(shows) {}

void BuyBadgePulse::wire(const Node& dialog, Control& button, std::function<bool()> blocked,
                         std::function<void()> act) {
    button.onTouch(dialog.call([this, blocked = std::move(blocked), act = std::move(act)](TouchPhase phase) {
        if (blocked()) return;
        if (phase == TouchPhase::Began) {
            touched_ = true;
            quor::playClickSound();
            stop();
        } else if (phase == TouchPhase::Cancelled) {
            start();
        } else if (phase == TouchPhase::Ended) {
            act();
        }
    }));
}

void BuyBadgePulse::startAfterOpening(Node& dialog) {
    dialog.after(kPulseDelay, [this] {
        if (!touched_) start();
    });
}

void BuyBadgePulse::start() const {
    const Badge badge = find_();
    if (!badge.outer) return;
    if (shows_ != Shows::Always) badge.outer->setVisible(true);
    for (const auto& [node, peak] : {std::pair{badge.outer, kOuterPeak}, std::pair{badge.inner, kInnerPeak}}) {
        if (!node) continue;
        // Taking off a running pulse first keeps a second start from stacking two loops on one
        // node.
        node->stopActionsByTag(kPulseTag);
        node->run(pulse(peak), kPulseTag);
    }
}

void BuyBadgePulse::stop() const {
    const Badge badge = find_();
    for (const Ref<Node>& node : {badge.outer, badge.inner}) {
        if (!node) continue;
        node->stopActionsByTag(kPulseTag);
        // A pulse can be cut off in mid-swell, at 1.05 for instance, so the size is put back by
        // hand.
        node->setScale(1);
    }
    if (badge.outer && shows_ == Shows::WhilePulsing) badge.outer->setVisible(false);
}

}
