#pragma once

#include "Controllers/Controller.h"
#include "UI/Quests/BlastThemeNode.h"

namespace platform {
class Node;
}

namespace casino {

/// The blast pick board.
// TODO(blast): not built yet; behaves as a closed feature.
class BlastController : public Singleton<BlastController> {
public:
    static constexpr int kOpenLevel = 5;

    bool isBlastAvailable() const { return false; }
    bool isResReady() const { return false; }
    bool isShowThemeNode() const { return false; }
    void downloadBlastRes() {}
    void setBlastExtraPick(const Value& count) {}
    void setBlastPayData(const Value& offer) {}
    void setBlastData(const Value& record, bool fromSpin, Callback<> done = {}) { done(); }
    void updateThemeNode(bool animate) {}
    void onExitTheme() {}
    /// Empty unless the event runs and its pack is ready.
    Owned<BlastThemeNode> addBlastThemeNode(bool portrait, int themeId) { return {}; }
    /// Seconds; -1 without an end time.
    std::int64_t getBlastLeftTime() const { return -1; }
    bool isFinalPrizeLeft() const { return false; }
    int getExpRatio() const { return 0; }
    void openBlast(bool withoutLog = false) {}
    void showBraveDialog(double delay) {}
    bool isUseSecActPage() const { return false; }
    bool isUserThirdActPage() const { return false; }
    void initLobbySecPage(Node& page, int area) {}
    void initLobbyThirdPage(Node& page, int area) {}
};

}
