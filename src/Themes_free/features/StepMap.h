#pragma once

// The progress of the map machines: a bar that their coin symbols fill, and a map of twenty steps that slides down
// over the reels, on which a figure walks one step at each bonus that a full bar brings. The server counts; these
// only show its record.

#include "Prelude.h"
#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/layout/Layout.h"

namespace platform {
class Progress;
}

namespace casino {

class Theme;

/// The server's progress record, `theme_data`.
struct ProgressRecord {
    int cur_progress = 0;
    int goal = 0;
    int rank = 0;

    /// Absent unless the record has all three fields.
    static std::optional<ProgressRecord> of(const Value& data);
    /// The share of the bar, at most 1. A goal of 0 or less has nothing to divide by and shows `emptyShare`.
    double fraction(double emptyShare = 0) const;
    bool isFull() const { return goal > 0 && cur_progress >= goal; }
};

struct ProgressBarLook {
    std::string layout = "theme_frame/jackpot";
    int z = 1;
    /// The node that moves along the bar, and its x when the bar is empty and when it is full.
    std::string marker = "Panel_3/q_jin4";
    double emptyX = -61, fullX = 645;
    /// A percent widget that fills with the marker; empty for a bar without one.
    std::string percent = "Panel_3/q_jin1";
    /// The animated move, in equal steps; 0 for one smooth move.
    int moveSteps = 30;
    double moveTime = 0.5;
    /// Where flying coins land.
    std::string flyEnd = "fly_end";
    /// What a goal of 0 shows.
    double emptyShare = 0;
};

/// The bar. A machine derives it for its bursts and icons.
class ProgressBar {
public:
    ProgressBar(Theme& owner, ProgressBarLook look) : theme(owner), look(std::move(look)) {}
    virtual ~ProgressBar() = default;

    void build(NodeArg parent);
    /// At once; nothing when it shows that share already.
    void initByPercent(double fraction);
    /// Moves there; nothing when it shows that share already.
    void toByPercent(double fraction);
    void resetByPercent();
    /// The burst as flying coins reach the bar.
    virtual void backAni() {}
    /// The record's share, as this bar shows a goal of 0.
    double fractionOf(const ProgressRecord& record) const { return record.fraction(look.emptyShare); }
    double shown() const { return shown_; }

    void setVisible(bool visible);
    Ref<Layout> layout() const { return layout_; }
    Ref<Node> flyEnd() const;

protected:
    virtual void onBuilt() {}
    /// After the share has been set at once, or as a move begins.
    virtual void onPlaced(bool /*moved*/) {}
    virtual void onReset() {}

    Theme& theme;
    const ProgressBarLook look;

private:
    void place(double fraction);

    Ref<Layout> layout_;
    Ref<Node> marker_;
    Ref<Progress> percent_;
    ActionHandle move_;
    double shown_ = -1;
};

struct StepMapLook {
    std::string layout = "bonus_game/ditu";
    int z = 1;
    std::string panel = "Panel";
    int steps = 20;
    /// The panel's place while closed, and open. It overshoots by `bounce` as it comes and as it goes.
    Vec2 closedAt = {640, 1000}, openAt = {640, 360};
    double bounce = 20;
    double slideTimes[3] = {1.0 / 3, 7.0 / 30, 8.0 / 30};
    /// Played at the first bounce of each slide; empty for a map that sounds at the tap instead.
    std::string slideSound = "w_fstimes";
    std::string tapSound = {};
    /// The timeline's frame at step 0, and the frames of the walk to each step from 1.
    int restFrame = 0;
    List<std::pair<int, int>> walks;
    double walkSpeed = 1.0 / 3;
    /// The advance, from its start: the map opens, the step is counted, the walk plays, the figure arrives and the
    /// step takes its reached look; the map closes, later when it is leaving the step before the last; and the player
    /// may open it again this long after that.
    double openAt_ = 2.3, countAt = 3.5, walkAt = 3.5, arriveAt = 4.7, dressAt = 5.2;
    double closeAt = 6.7, lastCloseAt = 11.2, reopenAfter = 1.2;
    /// The step whose leaving closes the map at `lastCloseAt`: the one before the last, unless a map names another.
    std::optional<int> longCloseFrom = {};
};

/// The walks of a timeline whose step n runs from `every` x (n - 1) for `length` frames.
List<std::pair<int, int>> evenWalks(int steps, int every, int length);

/// The sliding map. A machine derives it for how a step looks and how it is greeted.
class StepMap {
public:
    StepMap(Theme& owner, StepMapLook look) : theme(owner), look(std::move(look)) {}
    virtual ~StepMap() = default;

    void build(NodeArg parent);
    /// A tap on any of these opens or closes the map.
    void bindToggle(Ref<Node> node);
    void toggle();
    void show();
    /// Unless forced, nothing while it slides.
    void hide(bool forced = false);
    /// At once; absent means 0.
    void setStep(std::optional<int> step);
    /// The advance by one step. Gives its length.
    double toNextStep();

    int curStep() const { return curStep_; }
    bool isShow() const { return isShow_; }
    bool isMoving() const { return isMoving_; }
    /// Whether a tap may open it.
    bool isCanShow = true;

    Ref<Layout> layout() const { return layout_; }
    Ref<Node> panel() const { return panel_; }

protected:
    virtual void onBuilt() {}
    /// The looks of all steps, with `reached` steps behind the figure.
    virtual void dressSteps(int /*reached*/) {}
    /// At the start of an advance.
    virtual void onAdvance() {}
    /// The step has just been counted; the figure sets off.
    virtual void onCounted(int /*step*/) {}
    /// The figure has arrived.
    virtual void showNodeEffect(int /*step*/) {}
    /// The reached step takes its look.
    virtual void onDressed(int /*step*/) {}

    void runTimeLine(int from, int to);
    void toTimeLine(int frame);
    /// The last frame of a step's walk, or the rest frame.
    int frameOf(int step) const;

    Theme& theme;
    const StepMapLook look;

private:
    void slide(Vec2 first, Vec2 second, Vec2 last, bool shown);
    void keepWidgetsClearOfOpenMap();

    Ref<Layout> layout_;
    Ref<Node> panel_, actions_;
    int curStep_ = 0;
    bool isShow_ = false;
    bool isMoving_ = false;
};

}
