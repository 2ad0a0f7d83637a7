#pragma once

#include "UI/Dialog_effect/CelebrationDialog.h"

namespace casino {

/// A celebration that counts an amount up, and closes when it has arrived or the player skips it.
class CountUpDialog : public CelebrationDialog {
protected:
    /// How long the full amount stays before the dialog leaves.
    static constexpr double kLingerTime = 2;

    CountUpDialog(ThemeControl& control, Coins amount, CelebrationArt celebrationArt, Callback<> ended,
                  std::string_view layout = {})
        : CelebrationDialog(control, std::move(celebrationArt), std::move(ended), layout), coins(amount) {}

    /// How many total bets the amount is.
    double multipleOf(Coins totalBet) const;
    void updateLabel(double duration);
    /// Each value that the count shows.
    virtual void onCount(Coins) {}

    /// From now on a release between this height and the header skips.
    void allowSkip(double lowestY = 0);
    /// A button that skips; its pictures lie in this subfolder.
    void addCloseButton(std::string_view subfolder);
    /// The full amount has just been put on the label.
    virtual void onSkip() { close(0); }
    /// Slams the label down, shakes the screen and closes.
    void stampAndClose();

    /// Only the first call counts.
    void close(double delay);
    virtual void onClose(double delay) = 0;
    /// Swells and fades after `wait`; the dialog ends `finishTime` after that began.
    void burstAway(Node& what, double wait, double time, double finishTime);

    /// A coin fountain at the bottom of the screen; one on the right half is mirrored.
    void playFountain(int set, double x, double scale, int z);
    void addBackEmitter(std::string_view file, int z);
    void addFrontEmitter(std::string_view file, int z);
    void stopEmitters();

    Coins coins;
    Ref<Label> winLabel;
    std::string prefix;

private:
    void showAmount(Coins amount);
    void skip();

    List<Ref<Particles>> emitters_;
};

}
