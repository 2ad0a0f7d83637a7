#pragma once

#include "Controllers/Controller.h"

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
};

}
