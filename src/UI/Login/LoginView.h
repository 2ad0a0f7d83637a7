#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace platform {
class Label;
class Sprite;
}

namespace casino {

class RoundProgress;

/// The loading screen. The art on hand decides its look: three generations of bar, or only blinking dots.
class LoginView : public Node {
public:
    enum class Use { Launch, Relogin };
    static constexpr std::string_view kLaunchViewName = "launchSceneLoadingBar";

    explicit LoginView(Use use) : use_(use) {}

    bool hasBar() const { return static_cast<bool>(progress_); }
    /// Moves the bar at a pace of `fullScaleSeconds` from end to end. `onDone` is called only for a full bar.
    void updateLoadingPercent(double target, double fullScaleSeconds, Callback<> onDone = {});
    void stopBar();

    /// Lets the newest bar run towards its end by itself, as fast as loading went in earlier starts.
    void beginTimedRun();
    /// Shows how far loading is. During a timed run the bar runs by itself, and only catches up with loading that
    /// is ahead of it.
    void showProgress(double percent, Callback<> onFull);

    /// Where the newest bar stands before anything is loaded; absent for the other looks.
    std::optional<double> basePercent;

private:
    struct TimedRun {
        double time_to100_start;
        double time_lastOver100;
    };

    void init() override;
    void addBackground();
    void addPlainBar();
    void addLabelledBar();
    void addAnimatedBar();
    void placeBar(Owned<RoundProgress> bar);
    /// A point of the background, by its offset from the centre in design units.
    Vec2 onBackground(Vec2 offset) const;
    void countLabel(double from, double to, double duration);
    void catchUp(double percent);
    void learnLoadingTime();

    Use use_;
    Ref<Sprite> background_;
    Ref<Node> progress_;
    /// The same as `progress_`, unless that is the oldest bar, which never moves.
    Ref<RoundProgress> movingBar_;
    Ref<Label> percentLabel_;
    /// The value last asked for.
    double curValue_ = 0;
    std::optional<TimedRun> timedRun_;
};

}
