#pragma once

#include "UI/Footer/LobbyFooter.h"

namespace casino {

class RollingLabel;

/// The older footer: its whole panel is the collect button, and the amount is an odometer.
class FirstGenLobbyFooter final : public LobbyFooter {
public:
    explicit FirstGenLobbyFooter(LobbyFooterControl& control) : LobbyFooter(control) {}

    void showEnterAnimation() override;
    void setBonusStatus(BonusStatus status, int lit) override;
    void setBonusTouchable(bool touchable) override;
    void setBonusTime(std::string_view text) override;
    void setCoins(Coins amount, double rollTime) override;
    void rollCoins(double interval) override;
    void stopRoll() override;
    void showVideo() override;

private:
    void init() override;
    void showMegaBonusAnimation();
    void removeMegaBonusAnimation();
    /// Sends a spark along the edge of the bar.
    void patrol();
    void crossPanel(double time);

    Ref<RollingLabel> coins_;
};

}
