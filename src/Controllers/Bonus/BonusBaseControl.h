#pragma once

#include "Controllers/Bonus/BonusFrame.h"

namespace casino {

class BonusBaseDialog;
class BonusScene;
class Theme;

enum class BonusPage { Start = 1, End };

/// Runs one pick bonus: the start dialog, the pick scene, the end dialog and the payout.
class BonusBaseControl : public Object {
public:
    BonusBaseControl(ThemeControl& control, Value record, BonusDone done);
    ~BonusBaseControl() override;

    Theme& theme() const;
    void showStartDialog();
    /// For the dialog and the scene.
    virtual void onDialogClick(BonusPage page, Node& button);
    void onBonusGameFinished(Coins win);

    Ref<ThemeControl> themeCtl;
    /// The bonus record, which the scene changes as it goes.
    Value data;
    Ref<BonusScene> scene;

protected:
    void startBonusScene();
    /// In free spins the win is left to the continuation, which adds it to the round's.
    void exit(Node& button, bool inFreeSpins);

    BonusDone callback;

private:
    void showDialog(BonusPage page, Coins value);

    Ref<BonusBaseDialog> dialog_;
    Coins ret_ = 0;
    bool hasStartedScene_ = false;
    bool isHiding_ = false;
};

/// Takes up a pick bonus that was cut off before its coins were collected.
class BonusResume final : public BonusBaseControl {
public:
    BonusResume(ThemeControl& control, Value bonusGameId, std::optional<Coins> coins, BonusDone done);

    /// Pays at once when the saved record is unfit to be played on.
    void showResumeDialog();
    void onDialogClick(BonusPage page, Node& button) override;

private:
    bool canReplay() const;
    void playOn();
    void addCoins(Coins amount);

    Value bonusGameId_;
    std::optional<Coins> coins_;
};

}
