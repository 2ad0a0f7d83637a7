#pragma once

#include "Controllers/Piggy/ZuduzControl.h"
#include "UI/Piggy/ZuduzLayer.h"

namespace casino {

/// Offers the piggy as it was when the layer opened.
class ZuduzMainLayer final : public ZuduzLayer {
public:
    explicit ZuduzMainLayer(const ZuduzControl::Piggy& piggy);

    void show();

private:
    void loadControls() override;
    void buy();
    void showSuperLook();
    void showPlainLook();
    void countDown();

    ZuduzControl& ctl_ = ZuduzControl::getInstance();
    ZuduzControl::Piggy piggy_;
    /// The arrow and the count-down of the super piggy.
    Ref<Node> superParts_;
};

}
