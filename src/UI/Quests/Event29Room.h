#pragma once

#include "Controllers/Quests/EventControl29.h"
#include "UI/common/LayoutNode.h"

namespace platform {
class Label;
}

namespace casino {

/// The intro of a step in its room: the goals, and the way to the task pad.
class Event29Intro final : public LayoutNode {
public:
    Event29Intro(EventControl29& ctl, List<EventControl29::Goal> goals);

    /// Built and dropped on the room's entry, so that its art is loaded.
    void preload() { removeFromParent(); }
    void open();

private:
    void loadControls() override;

    EventControl29& ctl;
    List<EventControl29::Goal> goals_;
};

/// The task pad: the step's goals and their progress, spin by spin.
class Event29TaskPad final : public LayoutNode {
public:
    static constexpr int kSlots = 3;
    static constexpr double kBallLow = -33;
    static constexpr double kBallRise = 82;

    struct Slot {
        Ref<Node> node;
        Ref<Label> up;
        Ref<Label> down;
        Ref<Label> label;
        Ref<Node> check;
        Ref<Node> gauge;
        Ref<Node> ball;
        std::optional<int> np;
        std::int64_t last_cur = 0;
    };

    explicit Event29TaskPad(EventControl29& ctl);

    /// The seconds the ball takes; nothing moves when it is full already or at the percentage.
    double setPercent(int slot, int percent, bool animated);
    void freshProgress(int slot, bool animated);
    const Slot& slot(int index) const { return slots[index]; }
    static double ballHeight(int percent) { return kBallLow + kBallRise * percent / 100; }

    List<Slot> slots;

private:
    void loadControls() override;
    void initSlot(int index);

    EventControl29& ctl;
};

}
