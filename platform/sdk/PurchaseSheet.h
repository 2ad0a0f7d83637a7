#pragma once

#include "core/Callback.h"

#include <string_view>

namespace platform::sdk {

/// Shows the node "sandboxStore" with the buttons "sandboxBuy" and "sandboxCancel"; the back key cancels too.
/// `done` is called once.
void showPurchaseSheet(std::string_view product, Callback<void(bool bought)> done);

}
