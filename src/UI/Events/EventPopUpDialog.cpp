/*
 * Drives a pop-up whose panel, buttons and pictures are named by a Look. A release on the buy
 * button goes to onBuy(), while the close button and the back key hide it with an empty kind.
 * hide() plays the exit, and then hands the kind to onClosed() and removes the node.
 */
#include "UI/Events/EventPopUpDialog.h"

#include "UI/Screen.h"

namespace casino {
namespace {

constexpr int kDialogZ = 10;
constexpr double kMaskDelay = 0.05;
constexpr double kMaskIn = 1.0 / 15;
constexpr int kPulseTag = 7321;

}

EventPopUpDialog::EventPopUpDialog(Look look, Callback<> next)
    : LayoutNode(look.layout), next_(std::move(next)), look_(look) {}

void EventPopUpDialog::loadControls() {
    root = control(look_.panel);
    const auto buy = control<Control>(look_.buyButton);
    buy->setTouchEnabled(true);
    buy->onTouch(call([this](TouchPhase phase) {
        if (isHiding || phase == TouchPhase::Moved) return;
        if (phase == TouchPhase::Began) {
            if (!look_.soundsOnRelease) quor::playClickSound();
            return setPressed(true);
        }
        // Phases other than Began and Moved let the button up, but Ended alone buys, so a touch
        // that finishes any other way just restores the picture.
        setPressed(false);
        if (phase != TouchPhase::Ended) return;
        if (look_.soundsOnRelease) quor::playClickSound();
        onBuy();
    }));
    if (!look_.closeButton.empty()) onClick(look_.closeButton, [this] { hide(""); });
    onBack([this] {
        quor::playClickSound();
        hide("");
    });
}

void EventPopUpDialog::setPressed(bool pressed) {
    if (look_.normalPicture.empty()) return;
    const Ref<Node> normal = control(look_.normalPicture);
    // Without the stop and the reset, a press in mid-swell would leave the picture enlarged.
    normal->stopActionsByTag(kPulseTag);
    normal->setScale(1);
    normal->setVisible(!pressed);
    if (const Ref<Node> down = findControl(look_.pressedPicture)) down->setVisible(pressed);
    if (!pressed)
        normal->run(act::forever(act::sequence(act::scaleTo(0.2, 1.1), act::scaleTo(0.5, 1), act::delay(1))),
                    kPulseTag);
}

void EventPopUpDialog::show() {
    quor::playMusic("main4");
    addToScene(kDialogZ);
    quor::popWin_2(root);
    if (look_.pulsesAtOpening) setPressed(false);
    after(kMaskDelay, [this] { showMask(kMaskIn, kMaskOpacity); });
}

void EventPopUpDialog::hide(std::string_view kind) {
    if (!beginHiding()) return;
    // The delayed call outlives the caller's view, so it keeps its own copy.
    const std::string chosen(kind);
    const double closing = quor::popExitWin_2(root);
    hideMask(closing);
    after(closing, [this, chosen] {
        onClosed(chosen);
        removeFromParent();
    });
}

}
