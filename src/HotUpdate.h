#pragma once

#include "Prelude.h"

namespace casino {

/// Brings the script pack up to date: signed data files that lie ahead of the packaged ones on the search path.
/// `done` is called once, whatever the outcome.
void checkScriptCode(Callback<> done = {});

/// Makes the next update fetch the pack again.
void forgetScriptVersion();

}
