#include "ThemeControls/ThemeEffectControl.h"

namespace casino {

// TODO(celebrations): no family has its routes yet, so the controller plays its defaults.
void ThemeEffectControl::pubCheckLoadCommonRes() {}
void ThemeEffectControl::pubCheckLoadBigWin(ThemeControl& ctl) {}
void ThemeEffectControl::pubCheckLoadMegaWin(ThemeControl& ctl) {}
void ThemeEffectControl::pubCheckLoadSuperWin(ThemeControl& ctl) {}
void ThemeEffectControl::pubCheckLoadFreespinWin(ThemeControl& ctl, WinLevel level) {}
void ThemeEffectControl::pubCheckLoadFreespinStart(ThemeControl& ctl) {}
void ThemeEffectControl::pubCheckLoadFreespinMore(ThemeControl& ctl) {}
void ThemeEffectControl::pubCheckLoadFreespinCollect(ThemeControl& ctl) {}
void ThemeEffectControl::pubCheckLoadJackpot(ThemeControl& ctl) {}
void ThemeEffectControl::pubCheckLoadFiveOfAKind(ThemeControl& ctl) {}
bool ThemeEffectControl::pubPlayBigWin(ThemeControl& ctl, const CelebratedWin& win, Callback<> done) {
    return false;
}
bool ThemeEffectControl::pubPlayMegaWin(ThemeControl& ctl, const CelebratedWin& win, Callback<> done) {
    return false;
}
bool ThemeEffectControl::pubPlaySuperWin(ThemeControl& ctl, const CelebratedWin& win, Callback<> done) {
    return false;
}
bool ThemeEffectControl::pubPlayFreespinWin(ThemeControl& ctl, const CelebratedWin& win, Callback<> done) {
    return false;
}
bool ThemeEffectControl::pubPlayFreespinStart(ThemeControl& ctl, const FreeSpinData& data) {
    return false;
}
bool ThemeEffectControl::pubPlayFreespinMore(ThemeControl& ctl, const FreeSpinData& data) {
    return false;
}
bool ThemeEffectControl::pubPlayFreespinCollect(ThemeControl& ctl, const FreeSpinData& data) {
    return false;
}
bool ThemeEffectControl::pubPlayJackpot(ThemeControl& ctl, Coins coins, Callback<> done) {
    return false;
}
bool ThemeEffectControl::pubPlayFiveOfAKind(ThemeControl& ctl, Callback<> done) {
    return false;
}

}
