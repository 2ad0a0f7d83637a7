#pragma once

#include "Model/HeldCoins.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// Asks for an e-mail address, and then pays for it.
class BindEmailDialog final : public LayoutNode {
public:
    static constexpr std::string_view kLayout = "bindemail/bindemail";

    BindEmailDialog() : LayoutNode(kLayout) {}

    void show() { popIn(); }
    void hide() override { popOut(); }

private:
    void loadControls() override;
    void send();
    void turnToRewardPage();
    void collect();
    void onExit() override;

    /// The reward, which the server pays for the address, until it is collected.
    HeldCoins unpaid_;
    /// The field's text when the keyboard last left it.
    std::string strEmail_;
};

}
