#pragma once

#include "UI/Piggy/ZuduzLayer.h"

namespace casino {

/// Breaks the piggy open once it is paid for. Its purchase is held back until the coins are collected.
class ZuduzPickLayer final : public ZuduzLayer {
public:
    explicit ZuduzPickLayer(Coins coins) : ZuduzLayer("MainScene3"), coins_(coins) {}

    void show();
    void hide() override;

private:
    void loadControls() override;
    void strike(std::string_view sound, std::string_view animation);
    void shatter();
    void finish();

    Coins coins_;
    Ref<Clip> pig_;
};

}
