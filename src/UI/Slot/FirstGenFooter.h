#pragma once

#include "UI/Slot/Footer.h"

namespace casino {

/// The footer with one bet button, which steps through the bets, and a lines button.
class FirstGenFooter final : public Footer {
public:
    FirstGenFooter(ThemeControl& control, FooterArt footerArt) : Footer(control, std::move(footerArt)) {}

    void setBetInfo(Bet bet, int lines, std::optional<Coins> total) override;
    void enableBtns(bool enable, bool inFreeSpins, bool autoSpin) override;
    void enableAuto(bool on) override;
    void setStopBtn() override;
    List<Ref<Node>> getBetNodes() const override;

private:
    void init() override;
    void addLineLabel();
    void enableBetButtons(bool enable);

    Ref<NumberFont> lineLabel_;
};

}
