#pragma once

#include "Controllers/Events/EventIconControl.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// Counts the happy hour down among the event icons, turning between its clock and its name.
class HappyHourIcon final : public LayoutNode, public SelfTouchToggle, public PressedFace {
public:
    explicit HappyHourIcon(int secondsLeft);

    /// Puts a fresh icon into the first holder of event icons. Empty when there is no holder.
    static Ref<HappyHourIcon> addToVessel(int secondsLeft);

    void setSelfTouchEnable(bool on) override;
    void standReleased(bool released) override;
    void hide() override;
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;
    void onPress(bool down);
    void tick();
    void swapFaces();

    int secondsLeft_;
    int face_ = 1;
    int ticksOnFace_ = 0;
    Vec2 restPosition_;
    bool pressed_ = false;
};

}
