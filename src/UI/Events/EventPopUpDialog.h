#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// The login pop-up of a holiday event: it pops in over a mask with its buy button pulsing, and closes either to the
/// store ("store") or plainly (""), each at most once.
class EventPopUpDialog : public LayoutNode {
public:
    struct Look {
        std::string_view layout;
        std::string_view panel;
        std::string_view buyButton = "Button_1";
        /// Empty for a dialog that only the back key closes.
        std::string_view closeButton = "Button_2";
        /// The buy button's pictures; without them it neither pulses nor shows a press.
        /// A release on it calls `onBuy`.
        std::string_view normalPicture = {};
        std::string_view pressedPicture = {};
        /// Off: the pulse waits for the first touch on the button to end.
        bool pulsesAtOpening = true;
        /// On: the buy button clicks when it is released rather than when it is pressed.
        bool soundsOnRelease = false;
    };

    EventPopUpDialog(Look look, Callback<> next);

    void show();
    void hide(std::string_view kind);
    void hide() override { hide(""); }

protected:
    void loadControls() override;
    /// Runs once the dialog has left the scene.
    virtual void onClosed(std::string_view kind) = 0;
    /// A release on the buy button; by default it closes to the store.
    virtual void onBuy() { hide("store"); }

    Callback<> next_;

private:
    void setPressed(bool pressed);

    Look look_;
};

}
