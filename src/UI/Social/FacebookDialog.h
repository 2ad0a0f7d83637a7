#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Asks the player to connect when a share or an invitation needs the social account.
class FacebookDialog : public LayoutNode {
public:
    /// `onClosed` runs once, whatever closed the prompt.
    explicit FacebookDialog(Callback<> onClosed = {});

    void show();
    void hide() override;

private:
    void loadControls() override;
};

}
