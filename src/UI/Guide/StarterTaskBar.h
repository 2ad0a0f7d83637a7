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
    /// The ads chest, hidden while the machine stands aside.
    Ref<Node> chest_;
};

}
