#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

class Theme;
class ThemeControl;

/// The entry into a machine, and its cup ranking.
// TODO(ranking): not built yet; behaves as a closed feature.
class ThemeRankControl : public Singleton<ThemeRankControl> {
public:
    bool isOpen() { return false; }
    bool isOpenInLevel() const { return false; }
    bool isEnterThemeDirectly() const { return true; }
    void sendEnterThemeCmd(int themeId, bool hasRank) {}
    void setHasRankStatus(bool hasRank) {}
    void setThemeCtl(ThemeControl& control) {}
    /// Covers the scene with the ranking while the machine loads.
    void showPreview(Node& layer, int z) {}
    void showMissionRankIcon(Theme& theme) {}
    /// Appends the ranking's extra bets above the top one.
    void updateUnlockBets(List<Bet>& bets) const {}
    /// True when a completed mission is shown instead of the spin.
    bool checkThemeRankOnSpin() { return false; }
    void updateCupsProgress(const Value& record) {}
    void setMissionRankData(const Value& record) {}
    void showThemeMissionUI(Theme& theme) {}
    void onCloseMissionUI() {}
    void onEnterFreeSpin() {}
    void onExitFreeSpin() {}
};

}
