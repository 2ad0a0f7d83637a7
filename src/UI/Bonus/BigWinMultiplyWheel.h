#pragma once

#include "Model/StoreItems.h"
#include "UI/Bonus/BigWinLayer.h"
#include "engine/widgets/Control.h"

namespace casino {

class MultiplierRoll;

/// The wheel that multiplies a big win. Each spin is bought with a coin pack, and the server picks its segment.
class BigWinMultiplyWheel final : public BigWinLayer {
public:
    BigWinMultiplyWheel();
    ~BigWinMultiplyWheel() override;

    void show();
    /// The pack on offer. It is drawn once, and kept until it is bought.
    const StoreItem& offer();
    /// The purchase is verified, and its answer is with the controller.
    void wheelRotateAct();
    /// The pulse of the spin button.
    void showEffect();

private:
    void loadControls() override;
    void addThresholds();
    void initBtnsEvent();
    void onSpinButton(TouchPhase phase);
    void stopEffect();
    void enableButtons(bool enabled);
    void afterBuyStarCount(Coins amount);
    void updateBigwinCoins();
    void settle();

    Owned<MultiplierRoll> roll_;
    std::optional<StoreItem> offer_;
    List<Coins> thresholds_;
    int starNum_ = 0;
    bool isTouchedButton_ = false;
};

}
