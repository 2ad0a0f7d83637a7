#pragma once

#include "server/Handlers.h"

namespace standin {

/// The store sales and the month card keep records of their own shape, which they add to the login reply themselves.
bool isStoreEvent(int eventId);
/// Pays a store event's collect once and fills its reply.
void collectStoreEvent(Request& request, int eventId, Value& reply);

}
