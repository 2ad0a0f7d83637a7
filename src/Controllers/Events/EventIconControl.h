#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

/// The places where event icons take turns.
// TODO(events): not built yet; behaves as a closed feature.
class EventIconControl : public Singleton<EventIconControl> {
public:
    /// Puts an icon into a holder in place of the one of that name. False when there is no such holder.
    bool setIconToList(int vessel, std::string_view name, Ref<Node> icon) { return false; }
    bool hasVessel(int vessel) const { return false; }
    void removeIcon(int vessel, std::string_view name) {}
    void onEnterLobby() {}
    void onExitLobby() {}
    void onEnterTheme() {}
    void onExitTheme() {}
};

}
