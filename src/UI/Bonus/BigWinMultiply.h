#pragma once

#include "UI/Bonus/BigWinLayer.h"

namespace casino {

class BigWinMultiplyWheel;

/// One of the two panels that open over the multiplier wheel.
class BigWinMultiply : public BigWinLayer {
public:
    virtual void showLayer();

protected:
    /// The names of the panels in the layout.
    enum class LayerType { Settle = 1, Pay };

    explicit BigWinMultiply(LayerType type) : BigWinLayer("bigWinMultiply"), type_(type) {}

    void loadControls() override;
    /// Both panels have controls of the same names.
    template <class T = Node>
    Ref<T> own(std::string_view name) const {
        return root->descendant<T>(name);
    }

private:
    LayerType type_;
};

/// Sells the coin pack that pays for a spin.
class BigWinPayLayer final : public BigWinMultiply {
public:
    explicit BigWinPayLayer(BigWinMultiplyWheel& wheel);

private:
    void loadControls() override;
    void buyButtonCallFunc();
    void decline();

    Ref<BigWinMultiplyWheel> wheel_;
    std::string item_;
};

/// Pays what the wheel has added. It does not show when that is nothing.
class BigWinSettleLayer final : public BigWinMultiply {
public:
    BigWinSettleLayer();

    void showLayer() override;

private:
    void loadControls() override;
    void collect();

    Coins multiple_ = 0;
    Coins gain_ = 0;
};

}
