#pragma once

#include "server/slots/Spin.h"

namespace standin {

struct Outcome {
    Value result;
    bool endsBatch = false;
};

/// Plays the next spin of the machine last entered and books it; nothing when the player cannot pay for it.
std::optional<Outcome> playSpin(Request& request);

/// Takes the option of a pending choice that `value` names, or else its first, and gives the fields for the answer.
Value settleChoice(Play& play, const Value& value);

}
