#pragma once

#include "UI/Footer/DailyBonusDialog.h"

namespace casino {

/// The newer daily wheel, in versions 2 to 5 of its art. It hands over to a `DailyBonusSettleDialog`.
class SecondGenDailyBonus final : public DailyBonusDialog {
public:
    static constexpr int kNewestVersion = 5;

    SecondGenDailyBonus(LobbyFooterControl& footer, const DailyBonus& bonus);

    void show() override;

private:
    void loadControls() override;
    void blink() override;
    void onSpin() override;
    void onWin() override;

    bool isNewest() const { return versionCode_ == kNewestVersion; }
    bool hasLightCycle() const { return versionCode_ > 2; }
    int readVersion() const;
    void fillSegments();
    void arrangeDecorations();
    void initAllLights();
    void runLightCycle();
    /// Stops the cycle and leaves every light on.
    void lightAll();
    void blinkAll(double seconds, int times);
    void reveal();

    int versionCode_ = 2;
    List<Ref<Node>> buttonLights_;
    List<Ref<Node>> wheelLights_;
};

/// Adds a glow, and over it two wreaths of rays that turn against each other, behind the node's children.
void addDailyBonusGlow(Node& parent, double period, double scale = 1);

}
