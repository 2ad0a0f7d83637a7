#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Invites the player to the fan page, with one button that opens it.
class FanPageDialog final : public LayoutNode {
public:
    explicit FanPageDialog(std::string url);

    void show();
    void hide() override;

private:
    void loadControls() override;

    std::string url_;
};

}
