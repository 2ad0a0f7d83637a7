#pragma once

#include "server/Handlers.h"

namespace standin {

/// Diamonds that the account earned count in the diamond ranking, today and all time.
void countDiamonds(Account& account, std::int64_t diamonds);

}
