#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

class ThemeControl;

/// Level-up rewards and their dialogs.
// TODO(level-up): the dialogs and their bonus are not built yet; each level's bets are applied all the same.
class LevelUpControl : public Singleton<LevelUpControl> {
public:
    /// The dialogs are closed until they are built.
    bool isOpen() const { return false; }
    /// Applies the bets that each level opens, to the player and to the machine on screen, then calls `done`.
    void showLevelUp(const Value& records, Callback<> done);
    /// Whether the art of the newest dialog is there.
    bool canShowNewestDialog() const { return false; }
    bool isUseHeaderTips() const { return false; }
    void setContainer(Ref<Node> layer, bool newerHeader) {}
    void clearContainer() {}
    /// Shows what the next level takes and brings. Gives the tip, which closes by itself; empty without the newest art.
    Ref<Node> showHeaderTips(double expNeeded, Coins bonus) { return {}; }
    void onEnterTheme(ThemeControl& control);
    void onExitTheme();
    void setAutoSpinState(bool on) {}

    /// Set once the dialog has shown its promotion; every spin clears it.
    bool g_levelupLimit = false;
    bool isShowChristmasTipForExp = false;
    bool isShowThanksgivingTipForExp = false;

private:
    void applyBets(const Value& record);
    /// Each record's event, one after the other.
    void handOverEvents(const Value& records, int from, Callback<> done);

    Ref<ThemeControl> themeCtl_;
};

}
