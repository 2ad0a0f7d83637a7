#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

class ThemeControl;

/// Level-up rewards and their dialogs.
// TODO(level-up): not built yet; behaves as a closed feature.
class LevelUpControl : public Singleton<LevelUpControl> {
public:
    void showLevelUp(const Value& records, Callback<> done) { done(); }
    /// Whether the art of the newest dialog is there.
    bool canShowNewestDialog() const { return false; }
    bool isUseHeaderTips() const { return false; }
    void setContainer(Ref<Node> layer, bool newerHeader) {}
    void clearContainer() {}
    /// Shows what the next level takes and brings. Gives the tip, which closes by itself; empty without the newest art.
    Ref<Node> showHeaderTips(double expNeeded, Coins bonus) { return {}; }
    void onEnterTheme(ThemeControl& control) {}
    void onExitTheme() {}
    void setAutoSpinState(bool on) {}

    /// Set once the dialog has shown its promotion; every spin clears it.
    bool g_levelupLimit = false;
    bool isShowChristmasTipForExp = false;
    bool isShowThanksgivingTipForExp = false;
};

}
