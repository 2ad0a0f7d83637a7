#pragma once

#include "UI/Dialog_effect/CelebrationDialog.h"

namespace casino {

/// Family 5's banner at the right edge of the screen. It takes no touches, and play goes on beneath it.
class FiveOfAKindDialog_1 final : public CelebrationDialog {
public:
    FiveOfAKindDialog_1(ThemeControl& control, CelebrationArt celebrationArt, Callback<> ended)
        : CelebrationDialog(control, std::move(celebrationArt), std::move(ended)) {}

    static void checkLoadFiveOfAKindRes(ThemeControl& ctl);
    static bool playFiveOfAKindDialog(ThemeControl& ctl, Callback<> done);

    void show();

private:
    void showBanner();
};

}
