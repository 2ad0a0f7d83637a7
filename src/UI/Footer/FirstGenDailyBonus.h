#pragma once

#include "UI/Footer/DailyBonusDialog.h"

namespace casino {

/// The older daily wheel, which holds the summary and the collect button itself.
class FirstGenDailyBonus final : public DailyBonusDialog {
public:
    FirstGenDailyBonus(LobbyFooterControl& footer, const DailyBonus& bonus);

    void show() override;
    /// The day's badge makes way for the streak amount.
    void showStreakAmount();

private:
    void loadControls() override;
    void blink() override;
    void onSpin() override;
    void onWin() override;

    /// Stops the bulbs, and leaves every n-th lit, starting with the first.
    void setBGLight(int everyNth);
    void reveal();
    void enableCollect();
    void collect();
    void close();

    Ref<Control> ok_;
};

/// The bar of the seven days of a streak, which fills beside the older wheel.
class DailyBonusProcess final : public LayoutNode {
public:
    explicit DailyBonusProcess(const DailyBonus& bonus);

    /// Unseen until `showAction`. Does nothing while another bar is there.
    void addToScene();
    /// Gives the seconds that the dialog is to wait beyond the delay.
    double showAction(double delay);
    void hideAction();

private:
    void loadControls() override;
    void addLayoutNodeEventListener() override {}

    double percent_;
};

}
