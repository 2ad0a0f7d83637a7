#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

/// The piggy bank.
// TODO(store): not built yet; behaves as a closed feature.
class ZuduzControl : public Singleton<ZuduzControl> {
public:
    static constexpr int Open_Level = 13;

    bool isOpen() const { return true; }
    bool islegal() const { return false; }
    void freshInfoAterPay() {}
    bool isDownLoadSuc() const { return false; }
    /// Puts the pig on the header's layout, at (724, 31).
    void addHeaderIcon(Node& headerLayout) {}
    void onEnterTheme() {}
    void setData(const Value& result) {}
    void requestInfo() {}
    void showOpenZuduzLayer() {}

    /// The bank has just been unlocked, and waits for the end of the spin to say so.
    bool open_lock = false;
};

}
