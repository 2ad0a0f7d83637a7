#pragma once

#include "core/Callback.h"

#include <string>
#include <string_view>

namespace platform::sdk {

/// What a store's listing would show of a product. The publisher names products "….COINS.PRICE", as
/// "com.example.60000000.099" for 60,000,000 coins at $0.99, or "….PRICE" for a price tier; the price is empty where
/// the last part is no price code.
struct ProductListing {
    std::string title;
    std::string price;
};

ProductListing listProduct(std::string_view product);

/// Shows the node "sandboxStore" with the buttons "sandboxBuy" and "sandboxCancel"; the back key cancels too.
/// `done` is called once.
void showPurchaseSheet(std::string_view product, Callback<void(bool bought)> done);

}
