/*
 * Declares two jackpot dialogs that share the counting of `CountUpDialog` and differ in art and
 * entrance. Callers use the static pair: one function loads ahead, the other creates and shows the
 * dialog, or returns false without calling `done` when its art cannot be used.
 */
#pragma once

#include "UI/Dialog_effect/CountUpDialog.h"

namespace casino {

/// The jackpot of family 5: a board drops in and trembles in a rain of coins.
class JackpotDialog_1 final : public CountUpDialog {
public:
    JackpotDialog_1(ThemeControl& control, Coins amount, CelebrationArt celebrationArt, Callback<> ended)
        : CountUpDialog(control, amount, std::move(celebrationArt), std::move(ended)) {}

    static void checkLoadJackpotRes(ThemeControl& ctl);
    static bool playJackpotDialog(ThemeControl& ctl, Coins amount, Callback<> done);

    // `delay` is in seconds; the dialog is added at once but stays invisible until it has passed.
    void show(double delay);

private:
    void dropBoard();
    void lightBoard();
    void onSkip() override;
    void onClose(double delay) override;

    // These are empty until `dropBoard` has run, so nothing scheduled before it may use them.
    Ref<Sprite> board_, roundLight_, coinsFallLoop_;
};

/// The jackpot of family 1: a panel swells and slams down.
class JackpotDialog_2 final : public CountUpDialog {
public:
    JackpotDialog_2(ThemeControl& control, Coins amount, CelebrationArt celebrationArt, Callback<> ended)
        : CountUpDialog(control, amount, std::move(celebrationArt), std::move(ended), "jackpot") {}

    static void checkLoadJackpotRes(ThemeControl& ctl);
    static bool playJackpotDialog(ThemeControl& ctl, Coins amount, Callback<> done);

    void show(double delay);

private:
    void loadControls() override;
    void open();
    // Gives seconds, longer for a larger multiple of the current total bet, within fixed limits.
    double countTime() const;
    void onSkip() override { stampAndClose(); }
    void onClose(double delay) override;
};

}
