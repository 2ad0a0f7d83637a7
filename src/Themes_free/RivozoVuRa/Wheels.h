#pragma once

#include "Themes_free/features/PrizeWheel.h"
#include "UI/common/LayoutNode.h"

namespace platform {
class Control;
}

namespace casino {
class Theme;
}

namespace casino::rivozo_vu_ra {

/// The big wheel of 15 sectors that shows the free-spin feature that the server picked. It spins once, to the result's
/// `theme_free_spin_game`, and saves nothing.
class FreeGameWheelOz final : public LayoutNode {
public:
    FreeGameWheelOz(Theme& theme, Value data, Callback<> callback);

    void enterFreeGame();

    static WheelLook look();

private:
    void loadControls() override;
    void enterStage();
    void initEvent();
    void onPress();
    void onRest();
    void exitStage();

    Theme& theme_;
    Value data_;
    Callback<> callback_;
    Ref<Node> panel_, disc_;
    Ref<Control> button_;
    Owned<PrizeWheel> wheel_;
    bool isExit_ = false;
};

}
