#pragma once

#include "Model/HeldCoins.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// Pays the reward of a link.
class CollectGiftDialog final : public LayoutNode {
public:
    static constexpr std::string_view kLayout = "deeplink/collect/collect";

    CollectGiftDialog() : LayoutNode(kLayout) {}

    void show();
    void hide() override;

private:
    void loadControls() override;
    void startPulse();
    void stopPulse();
    void collect();

    bool isTouched_ = false;
    /// The server paid the reward as it granted it; the dialog shows it arriving.
    HeldCoins unpaid_;
};

}
