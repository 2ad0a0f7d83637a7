#pragma once

#include "Controllers/Footer/Bonuses.h"
#include "UI/common/LayoutNode.h"

namespace casino {

class LobbyFooterControl;

/// A wheel that stops on the amount that the server has drawn for the day. Its last screen pumps the lobby's pop-ups
/// when it closes.
class DailyBonusDialog : public LayoutNode {
public:
    enum class Look { Classic, Wheel };

    static Owned<DailyBonusDialog> make(Look look, LobbyFooterControl& footer, const DailyBonus& bonus);

    virtual void show() = 0;
    /// How far the disc turns, whole turns aside.
    double getDestinedAngle() const;

protected:
    DailyBonusDialog(std::string_view layout, LobbyFooterControl& footer, DailyBonus bonus)
        : LayoutNode(layout), ctl(footer), data(std::move(bonus)) {}

    void loadControls() override;
    /// Adds the dialog to the scene; a second later its lights go on and it can be spun.
    void open(int lastFrame);
    virtual void blink() = 0;
    virtual void onSpin() = 0;
    virtual void onWin() = 0;

    void blinkRimLights();
    void blinkWheelLights();
    /// Plays the button's frames, and leaves it pressed.
    void pressSpinButton(int from, int to, std::string picture);
    Ref<Node> playWinFrames(int count, double fps, Blend blend);

    static constexpr int kRimLights = 7;
    static constexpr int kWheelLights = 8;

    LobbyFooterControl& ctl;
    DailyBonus data;
    /// The group of the disc, the pointer, the lights and the button.
    Ref<Node> wheel;
    Ref<Node> disc;
    Ref<Node> spinButton;

private:
    void spin();
    void tickPointer(Action motion);

    Ref<Node> pointer_;
};

/// What days 1 to 7 of a streak pay.
const List<Coins>& streakAmounts();
int streakDayOf(const DailyBonus& bonus);
/// Collects the bonus: tells the server and flies the coins from the button.
void payDailyBonus(LobbyFooterControl& footer, const DailyBonus& bonus, NodeArg button);
/// Hands over to the lobby's next pop-up.
void finishDailyBonus();

}
