/*
 * Declares a footer that is driven from two sides: the public overrides are called to set its
 * state, while touches come in through the private `init` bindings and `onSpinTouch`. Both meet in
 * the theme control, which holds the bet.
 */
#pragma once

#include "UI/Slot/BetBar.h"
#include "UI/Slot/Footer.h"

namespace casino {

class BlastThemeNode;
// Declared without its values, which is enough to pass it as a parameter, as a scoped enum's
// underlying type is int by default.
enum class FrameEnd;

/// The footer with minus, plus and max buttons, the bet bar, the blast node and the daily-mission icon.
class SecondGenFooter final : public Footer {
public:
    SecondGenFooter(ThemeControl& control, FooterArt footerArt) : Footer(control, std::move(footerArt)) {}

    void setBetInfo(Bet bet, int lines, std::optional<Coins> total) override;
    void enableBtns(bool enable, bool inFreeSpins, bool autoSpin) override;
    void enableAuto(bool on) override;
    void setStopBtn() override;

    void setMaxBetBtnEnable(const MaxBetState& state) override;
    void setMinBetBtnEnable(bool enable) override;
    void setMaxSpriteState(bool hide, bool atTop) override;
    void levelupSetMaxBetState(bool enable) override;
    void playChangeBetEffect() override;

    void initBetBar() override;
    void showBetBarFirstTime() override;
    void countPaidSpin() override;

    void showBlastEntry() override;
    void showBlastCount() override;
    void showBlastExp(bool animate) override;

private:
    enum class BetButton { Minus, Plus, Max };

    void init() override;
    void onSpinTouch(bool down) override;
    void addMaxMark();
    Ref<Sprite> addMaxBetLight(FrameEnd end);
    void pressBetButton(BetButton button);
    BetPosition betPosition() const;
    void configBlastNode();
    void addMissionIcon();
    void openMissions();

    Ref<Sprite> spinLight_;
    // Empty until `initBetBar`, which sets it together with `highBetTips_`.
    Ref<BetBar> betBarTips_;
    Ref<HigherBetTip> highBetTips_;
    // Stays empty where the controller offers no node for the theme, so test it before each use.
    Ref<BlastThemeNode> blastNode_;
};

}
