#pragma once

#include "Model/HeldCoins.h"
#include "UI/common/LayoutNode.h"
#include "UI/common/Pulse.h"

namespace casino {

class MultiplierRoll;
class SecondBuyControl;

/// Offers the pack of `SecondBuyControl` again, with a wheel that multiplies it.
class SecondBuyDialog final : public LayoutNode {
public:
    /// `callback` runs when the dialog closes after the coins were collected.
    explicit SecondBuyDialog(Callback<> callback = {});
    ~SecondBuyDialog() override;

    void show();
    void hide() override;

private:
    enum class Phase { Offer, Rolling, Collect, Collected };

    void loadControls() override;
    void onExit() override;
    void onBackKey();
    void bindPulsingButton(std::string_view name, Pulse pulse, Callback<> action);
    Pulse pulseOf(std::string_view name) const;

    void toBuy();
    void enterRollPhase();
    void enterCollectPhase();
    void toCollect();

    SecondBuyControl& ctl_;
    Callback<> callback_;
    Phase phase_ = Phase::Offer;
    /// Owns the purchase's callback. Once it has gone, a verified purchase is paid like any other.
    Owned<Object> waiting_;
    Owned<MultiplierRoll> roll_;
    /// Verified but not yet collected, and in which login.
    Coins owed_ = 0;
    HeldCoins unpaid_;
};

}
