/*
 * Declares the footer whose panel follows one status: setBonusStatus stores it, and setCoins reads
 * it to decide whether the amount shows. The references to controls are filled by init, so the
 * setters that use them need it to have run.
 */
#pragma once

#include "UI/Footer/LobbyFooter.h"

namespace platform {
class Button;
}

namespace casino {

class LobbyFooterButtons;

/// The current footer: a medallion that counts the cycle, a collect button for each kind of bonus, and a row of
/// feature buttons.
class SecondGenLobbyFooter final : public LobbyFooter {
public:
    explicit SecondGenLobbyFooter(LobbyFooterControl& control) : LobbyFooter(control) {}

    void showEnterAnimation() override;
    GuideParts guideParts() const override;
    void setBonusStatus(BonusStatus status, int lit) override;
    void setBonusTouchable(bool touchable) override;
    void setBonusTime(std::string_view text) override;
    void setCoins(Coins amount, double rollTime) override;
    // The coming amount shares the figure of the current one, so whichever call is last is what
    // shows.
    void setFutureCoins(Coins amount) override { setCoins(amount, 0); }
    void showVideo() override;
    void updateBonusInFasterForVip(bool faster) override;
    void setVipLevel(int level) override;
    void freshVipLabel() override;

private:
    void init() override;
    std::string picture(std::string_view name) const;
    void centerBackground();
    Ref<Button> bindCollectButton(std::string_view name, std::string_view glow);
    void startLamps();
    void addFasterMark();
    void queueHolidayTip();
    void listenToPanel();
    void onPanelTapped();
    void updateHourIcon();
    void addChristmasDecoration();
    void applyPayWheelSkin();
    void celebrateSegment(int number);
    void showMegaAnimation(bool shown);

    // Ends in a slash, as file names are appended to it directly.
    std::string folder_;
    BonusStatus bonusStatus_ = BonusStatus::None;
    /// A ready bonus has not been tapped yet.
    bool clickState_ = false;
    Ref<Node> allRegularNodes_;
    Ref<Button> collectNormalBouns_;
    Ref<Button> collectMegaBouns_;
    Ref<LobbyFooterButtons> buttons_;
    // Stays empty when the VIP mark is not available, which updateBonusInFasterForVip checks.
    Ref<Node> flashContainer_;
};

}
