#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Offers the newer version of the app, and holds the loading screen meanwhile. A forced update cannot be declined.
class UpdateGameDialog : public LayoutNode {
public:
    UpdateGameDialog();

    static bool hasRes();
    void show();
    void hide() override;

private:
    void loadControls() override;
    void download();
    void decline();
};

}
