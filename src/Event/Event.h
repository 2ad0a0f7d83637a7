#pragma once

#include "Event/EventNames.h"
#include "Prelude.h"

/// Custom events. Each name has at most one listener in the whole app.
namespace casino::events {

using Listener = Callback<void(const Value& data)>;

/// The listener has run when this returns.
void dispatchEvent(EventNames name, const Value& data = {});

/// Replaces whichever listener the name had.
void addEventListener(EventNames name, Listener listener);
void removeEventListenerbyName(EventNames name);
/// Removes everybody's listeners, not only the caller's.
void removeAllEventListeners();

}
