#pragma once

#include "Model/HeldCoins.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// A survey of six pages, with a reward at its end.
class NewRateUsDialog final : public LayoutNode {
public:
    NewRateUsDialog() : LayoutNode("rate/rate") {}

    void show() { popIn(); }
    /// Does nothing while the coins are being collected.
    void hide() override;

private:
    enum class Reward { NotDue, Due, Collecting, Collected };

    void loadControls() override;
    void turnTo(int page);
    void showProgressMark(int page);
    void showWelcome();
    void showStars();
    void chooseStars(int count);
    void showQuestion();
    void showFirstComparison();
    void showSecondComparison();
    void showComparison(int page, int leftTheme, int rightTheme, Callback<> next);
    void showReward();
    void collect();
    void finishWith(std::string_view button, Callback<> action);
    void leave();

    int stars_ = 0;
    Reward reward_ = Reward::NotDue;
    /// What the last page's button asked for. It waits until the coins are collected.
    Callback<> closingAction_;
    /// The reward, which the server pays as the survey ends, until the box is opened.
    HeldCoins unpaid_;
};

}
