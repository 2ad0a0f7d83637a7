#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// How the multiplier wheel and its two layers come and go. `root` is what moves. Without its layout file such a layer
/// stays blank and never shows.
class BigWinLayer : public LayoutNode {
protected:
    /// The file lies in the wheel's pack.
    explicit BigWinLayer(std::string_view file);

    /// The big win that the wheel multiplies.
    static Coins bigWin();

    void showAction();
    /// Only the first call counts. `event` is called as the layer goes.
    void closeAction(bool withSound = true);
};

}
