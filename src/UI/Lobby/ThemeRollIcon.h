#pragma once

#include "Controllers/Lobby/ThemeRecord.h"
#include "UI/common/LayoutNode.h"
#include "UI/common/Pulse.h"

namespace casino {

class LobbyThemeControl;

/// Offers the roulette of machines, in the place of a tile.
class ThemeRollIcon final : public LayoutNode {
public:
    ThemeRollIcon(LobbyThemeControl& catalogue, IconGame game);

    static bool canShow();
    /// `slot` is the corner at which a tile would stand.
    void show(Node& page, Vec2 slot);
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;
    void yes();

    LobbyThemeControl& ctl_;
    IconGame data_;
    Ref<Control> start_;
    Pulse pulse_;
};

}
