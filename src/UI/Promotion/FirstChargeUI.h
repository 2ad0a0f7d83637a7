#pragma once

#include "Controllers/Promotion/FirstPurchaseOffer.h"
#include "UI/Events/ActBasePage.h"

namespace casino {

/// The first-purchase offer as a page of the lobby's activity carousel.
class FirstChargeUI final : public ActBasePage {
public:
    explicit FirstChargeUI(FirstPurchaseType type);

    /// Chooses the carousel's caption.
    std::string_view getActType() const { return "BUY"; }
    void startPurchase() const;

private:
    void loadControls() override;

    FirstPurchaseOffer offer_;
};

}
