#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Asks the player to update the app in order to play a promoted machine.
class UpdateVersionDialog final : public LayoutNode {
public:
    UpdateVersionDialog();

    /// Empty while the dialog's pack is missing.
    static Owned<UpdateVersionDialog> tryCreate();

    /// By default in the current scene.
    void show(Ref<Node> parent = {});
    void hide() override { popOut(); }

private:
    void loadControls() override;
};

}
