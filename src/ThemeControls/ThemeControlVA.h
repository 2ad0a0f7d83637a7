#pragma once

#include "ThemeControls/ThemeControl.h"

namespace casino {

/// For the models that work out their own anticipation: each reel stops after the one before, and the machine is told
/// how its feature symbols stand as they land.
class ThemeControlVA : public ThemeControl {
public:
    using ThemeControl::ThemeControl;

    void fastStop() override;
    void specialItemAnimationPro(int reel, Callback<> landing) override;
    void stopCallback(int reel) override;

protected:
    void stopReels(Value& result) override;
    bool specialItemMusic(int reel) override;
    double specialItemAnimation(int) override { return 0; }

private:
    void showItemStates(int reel);
};

/// The same, for machines that bring their own strips.
class ThemeControlVB : public ThemeControlVA {
public:
    using ThemeControlVA::ThemeControlVA;

    void onEnterGame(Value reply) override;
    void stop(Value result) override;
    void resetCurrentReels(bool free = false) override;
    void addCurrentReelIndex(int reel, bool board = false) override;
    Symbol getNextSprite(int reel) override;

protected:
    void init() override;

private:
    bool hasLocalReels_ = false;
};

}
