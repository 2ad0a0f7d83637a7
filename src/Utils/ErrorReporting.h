#pragma once

#include "Prelude.h"

namespace casino {

/// The client's handler for every error that reaches the top: reports it, logs it and, in debug mode, shows it.
void handleError(const ErrorReport& error);

/// Tells the crash reporter and the log collector, where this build has them.
void sendMsgToServer(const ErrorReport& error);

}
