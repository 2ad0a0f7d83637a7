#include "sdk/PurchaseSheet.h"

#include "sdk/Overlay.h"

#include <algorithm>

namespace platform::sdk {

namespace {

constexpr Size kCardSize{380, 230};
constexpr Size kButtonSize{152, 42};
constexpr double kMaxProductWidth = 310;

constexpr Color kCard{250, 250, 252};
constexpr Color kWell{235, 238, 243};
constexpr Color kInk{32, 37, 48};
constexpr Color kFaintInk{110, 118, 132};
constexpr Color kBadge{255, 193, 7};
constexpr Color kBuy{30, 150, 80};

class PurchaseSheet final : public Overlay {
public:
    PurchaseSheet(std::string_view product, Callback<void(bool)> done)
        : Overlay("sandboxStore", Color::black(170), std::move(done)) {
        Node& card = *addPlate(*this, size().center(), kCardSize, 16, kCard);
        addText(*addPlate(card, {0, 88}, {128, 22}, 10, kBadge), {}, "SANDBOX STORE", 11, kInk);
        addText(card, {0, 55}, "Confirm purchase", 21, kInk);

        const Ref<Label> name = addText(*addPlate(card, {0, 13}, {330, 36}, 8, kWell), {}, product, 14, kInk);
        name->setName("sandboxProduct");
        name->setScale(kMaxProductWidth / std::max(name->width(), kMaxProductWidth));
        addText(card, {0, -24}, "This is a test. No money is charged.", 12, kFaintInk);

        addButton(card, {-89, -73}, kButtonSize, "sandboxCancel", "Cancel", kFaintInk, false);
        addButton(card, {89, -73}, kButtonSize, "sandboxBuy", "Buy", kBuy, true);
    }
};

}

void showPurchaseSheet(std::string_view product, Callback<void(bool)> done) {
    create<PurchaseSheet>(product, std::move(done))->show();
}

}
