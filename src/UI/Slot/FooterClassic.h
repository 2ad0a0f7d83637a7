#pragma once

#include "UI/Slot/FooterArt.h"
#include "engine/Layer.h"

namespace casino {

class ThemeControl;
class WinLabel;

/// Takes the footer's place while a machine plays its classic-slot mini game. A script works its spin button; a touch
/// only greys it.
class FooterClassic final : public Layer {
public:
    enum class SpinState { TouchSpin, NoTouchSpin, TouchStop };

    /// Seconds; the first two count from the start of a cycle.
    struct Timing {
        /// Until the button offers the stop.
        double btn_grey_time = 0;
        /// Until it greys out.
        double roll_time = 0;
        double show_ending_time = 0;
        int times = 1;
    };

    /// The folders of the spin and the stop pictures are the footer's own unless they are given.
    explicit FooterClassic(ThemeControl& control, std::string spinFolder = {}, std::string stopFolder = {});

    void setNodeVisible(bool visible) { node->setVisible(visible); }
    void setProxy(Ref<Object> object) { proxy = object; }
    void setBet(Coins total);

    void runByData(const Timing& timing);
    void setSpinBtnState(SpinState state);
    SpinState spinBtnState() const { return state_; }

    void addWinCoins(Coins amount);
    /// Clears the win.
    void resetStatus();

    /// The layout, on which machines put nodes of their own.
    Ref<Node> node;
    Ref<Sprite> bgSprite;
    Ref<Button> spin;
    Ref<NumberFont> totalBet;
    Ref<WinLabel> win;
    /// Kept for the machine.
    Ref<Object> proxy;

private:
    void init() override;
    void initSecondGeneration();
    void listenToSpinButton();
    void showSpinState();
    void showLight(bool shown);

    Ref<ThemeControl> ctl_;
    FooterArt art_;
    std::string spinBtnGenPath_, stopBtnGenPath_;
    Ref<Sprite> spinLight_;
    SpinState state_ = SpinState::NoTouchSpin;
    Coins coins_ = 0;
};

}
