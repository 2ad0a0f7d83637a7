/*
 * Reads a title and a price out of a product id and asks the player to confirm them on a card.
 * listProduct works on the text alone and looks nothing up. The sheet gives back just true or
 * false; recording a payment is up to the caller.
 */
#include "sdk/PurchaseSheet.h"

#include "sdk/Overlay.h"

#include <fmt/core.h>

#include <algorithm>
#include <ranges>

namespace platform::sdk {

namespace {

constexpr Size kCardSize{380, 262};
constexpr Size kButtonSize{152, 42};
constexpr double kMaxProductWidth = 310;

constexpr Color kCard{250, 250, 252};
constexpr Color kWell{235, 238, 243};
constexpr Color kInk{32, 37, 48};
constexpr Color kFaintInk{110, 118, 132};
constexpr Color kBadge{255, 193, 7};
constexpr Color kBuy{30, 150, 80};

bool isNumber(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// 60000000 as "60,000,000".
std::string grouped(std::string_view digits) {
    std::string text;
    // A comma goes before a digit when a multiple of three digits is left: in 60000000 that is at
    // index 2, with six left, and at index 5, with three left.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

class PurchaseSheet final : public Overlay {
public:
    PurchaseSheet(std::string_view product, Callback<void(bool)> done)
        : Overlay("sandboxStore", Color::black(170), std::move(done)) {
        const ProductListing listing = listProduct(product);
        // Places on the card are measured from its middle, so its height of 262 runs from -131 to
        // 131.
        Node& card = *addPlate(*this, size().center(), kCardSize, 16, kCard);
        addText(*addPlate(card, {0, 104}, {128, 22}, 10, kBadge), {}, "SANDBOX STORE", 11, kInk);
        addText(card, {0, 74}, "Confirm purchase", 15, kFaintInk);
        addText(card, {0, 46}, listing.title, 22, kInk)->setName("sandboxTitle");
        if (!listing.price.empty()) addText(card, {0, 19}, listing.price, 18, kBuy)->setName("sandboxPrice");

        const Ref<Label> name = addText(*addPlate(card, {0, -13}, {330, 26}, 8, kWell), {}, product, 11, kFaintInk);
        name->setName("sandboxProduct");
        // Shrinks a long id to fit its well and leaves a short one alone: a width of 620 gives a
        // scale of 0.5, and any width up to 310 gives 1. The max also keeps an empty label from
        // dividing by zero.
        name->setScale(kMaxProductWidth / std::max(name->width(), kMaxProductWidth));
        addText(card, {0, -44}, "This is a test. No money is charged.", 12, kFaintInk);

        addButton(card, {-89, -95}, kButtonSize, "sandboxCancel", "Cancel", kFaintInk, false);
        addButton(card, {89, -95}, kButtonSize, "sandboxBuy", listing.price.empty() ? "Buy" : "Buy " + listing.price,
                  kBuy, true);
    }
};

}

ProductListing listProduct(std::string_view product) {
    // "com.example.60000000.099" splits into the code "099" and, once the front is cut off, the
    // name "60000000". With a single dot, the name is all that stands before it.
    const std::size_t dot = product.rfind('.');
    if (dot == std::string_view::npos) return {std::string(product), {}};
    const std::string_view code = product.substr(dot + 1);
    std::string_view name = product.substr(0, dot);
    name.remove_prefix(name.rfind('.') == std::string_view::npos ? 0 : name.rfind('.') + 1);

    // The last two digits are the cents and the rest the dollars: "099" gives $0.99 and "1299"
    // gives $12.99. Going through a number drops the leading zeros.
    ProductListing listing;
    // A price code has dollars and two digits of cents; shorter codes name a price set elsewhere.
    if (isNumber(code) && code.size() >= 3)
        listing.price = fmt::format("${}.{}", std::stoi(std::string(code.substr(0, code.size() - 2))),
                                    code.substr(code.size() - 2));
    // The digits must run to the end of the name: "pack500" becomes "500 coins", but "500pack"
    // doesn't count as an amount.
    const std::size_t digits = name.find_first_of("0123456789");
    if (digits != std::string_view::npos && isNumber(name.substr(digits)))
        listing.title = grouped(name.substr(digits)) + " coins";
    else if (!listing.price.empty())
        listing.title = "Coins"; // a price tier: what it gives is the game's to say
    else
        listing.title = std::string(name);
    return listing;
}

void showPurchaseSheet(std::string_view product, Callback<void(bool)> done) {
    create<PurchaseSheet>(product, std::move(done))->show();
}

}
