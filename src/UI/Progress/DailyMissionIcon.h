#pragma once

#include "Controllers/Progress/DailyMissionControl.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// The progress of the daily mission, on the footer of a machine. The footer's own button over it opens the dialog.
class DailyMissionIcon final : public LayoutNode {
public:
    enum class State { Playing = 1, Claim = 2, Counting = 3, DayDone = 4 };

    DailyMissionIcon();

    /// Shows a tip the first time ever.
    void onShow();
    void updateData(const DailyMissionControl::Mission& mission, bool restart);
    void changeState(State state);
    std::optional<State> state() const { return state_; }
    /// The tap hint of a mission to claim stands clear of the machine's panels, or is left out where they leave it no
    /// room. Asked again once the machine's own panels are there.
    void keepTapHintClear();
    /// The "TAP!" hint over the gift of a mission to claim, which beats on a loop; nothing while it is hidden.
    Ref<Node> shownTapHint() const;
    /// The gift box sinks a few points where a machine's panel comes down onto its top.
    void keepGiftClear();
    /// While its mission runs, the icon's bar stands taller over the footer than its gift alone, and shrinks about its
    /// foot where a machine's panel comes down onto it. Every other look stands at its own size.
    void keepBarClear();
    /// A passing hint keeps off the house prize, the blast node and the machine's panels: it looks every frame while
    /// it shows, and again as the widgets beside the reels move in the frame.
    void keepHintClear();

private:
    void loadControls() override;
    void addLayoutNodeEventListener() override {}
    void setProgress(double ratio);
    void startCountDown();

    std::optional<State> state_;
    int spinsLeft_ = 0;
    Vec2 tapPlace_;
    Vec2 giftPlace_;
    Vec2 rootPlace_;
    double rootScale_ = 1;
    double tapScale_ = 1;
    int tapZ_ = 0;
};

}
