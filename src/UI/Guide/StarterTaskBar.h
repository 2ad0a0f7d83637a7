#pragma once

#include "Controllers/Guide/StarterTasks.h"
#include "UI/Guide/GuideLayer.h"

namespace casino {

class Theme;

/// The panel beside the reels that shows the current starter task and pays for it. The machine makes room for it.
class StarterTaskBar final : public GuideLayer {
public:
    /// `onClosed` is called when the bar has gone after the last task.
    StarterTaskBar(Theme& theme, StarterTasks tasks, Callback<> onClosed);

    /// Slides in on the current scene.
    void show();
    /// Brings the current task up to date after a spin.
    void freshTask();
    /// Takes a new level at once, so that a level task is not seen behind until the next spin.
    void freshLevel();
    /// Where its panel stands in the world, which the widgets beside the reels keep off.
    Rect panelBox() const;

private:
    void init() override;
    void makeRoom();
    void onSlidIn();
    /// Among the machine's parts, in front of the machine, its header and footer, so that what the scene lays over them
    /// (a celebration, a pick) covers the bar as it covers the widgets beside the reels.
    void restOverTheMachine();

    void beginTask(int task);
    void freshProgress(int count);
    void payTask();
    void congratulate(int doneTask);
    void showFinishText(int tag);
    void slideOut();
    /// The house prize moves with the machine, and the footer's widgets do not: it steps out of sight while the machine
    /// moves.
    void hideHousePrize();
    /// The machine grows back into the bar's room while the bar slides out: the widgets left of the reels take their
    /// places around it as it will stand, so that its panels do not grow into them on the way. The house prize, out of
    /// sight meanwhile, finds its room once the bar has gone.
    void placeSidesAroundRoomGivenBack();
    /// Once the machine stands where the bar leaves it, the widgets beside the reels look for their places anew, and
    /// the house prize shows where it finds its room.
    void lookAgainAtSides();

    Ref<Theme> theme_;
    StarterTasks tasks_;
    Callback<> onClosed_;
    int step_ = 1;
    /// Where the bar is heading, in percent.
    double fill_ = 0;
    Ref<Node> strip_;
    /// Puts the machine back as it was.
    Action giveRoomBack_;
    /// Where and at what scale the machine stood before it made room.
    struct Stand {
        Vec2 position;
        Vec2 scale{1, 1};
    } roomBack_;
    /// The ads chest, hidden while the machine stands aside.
    Ref<Node> chest_;
};

}
