#pragma once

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

    /// The field's text when the keyboard last left it.
    std::string strEmail_;
};

}
