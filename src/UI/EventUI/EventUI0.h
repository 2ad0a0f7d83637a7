#pragma once

// The screens of the shared-pool event.
// TODO(events): not built yet; their art counts as missing, so the event stays closed.

#include "Controllers/Controller.h"
#include "engine/Node.h"

namespace casino {

class EventControl0;
class Theme;

/// The start dialogs (kinds 0 and 1) and the result dialogs (2 coins, 3 experience) of the pool.
class EventDialog0 : public Node {
public:
    EventDialog0(EventControl0& control, const Value& record, int kind, Callback<> next = {})
        : next_(std::move(next)) {}

    /// Whether the dialogs' art is present.
    static bool canShow() { return false; }
    /// Whether the event's packs are worth fetching.
    static bool isBuilt() { return false; }

    void show() { next_.take()(); }

private:
    Callback<> next_;
};

/// The pool's panel in a machine.
class EventThemePanel0 : public Node {
public:
    EventThemePanel0(EventControl0& control, const Value& record) {}

    void show(Theme& machine) {}
    void refreshPool(Coins pool) {}
    void hide() { removeFromParent(); }
};

/// The event's icon in the lobby.
class EventLobbyIcon0 : public Node {
public:
    EventLobbyIcon0(EventControl0& control, const Value& record) {}

    void show() {}
};

/// Reminds the player of the pool on the way out of the game.
class EventExitDialog0 : public Singleton<EventExitDialog0> {
public:
    void onBackSpace(const Value& record) {}
};

}
