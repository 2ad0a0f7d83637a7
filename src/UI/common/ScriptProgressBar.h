#pragma once

#include "Prelude.h"
#include "engine/Label.h"

namespace casino {

/// A bar cut out of one picture, centred on the node's origin. When it loops, a percentage above 100 plays as several
/// fills in a row.
class ScriptProgressBar : public Node {
public:
    enum class Type {
        Spread, ///< the picture stays and a window of its shape slides over it
        Pull,   ///< the window stays and the picture slides in under it
    };

    struct Delegate {
        Callback<> onStart = {};
        Callback<> onStop = {};
        Callback<> onTouch100 = {};
    };

    explicit ScriptProgressBar(std::string_view picture, Type type = Type::Spread);

    /// The seconds of a move over the whole width.
    void setTotalTime(double seconds) { totalTime_ = seconds; }
    /// The shares of the picture, in percent, that stand for 0 and for 100.
    void setRealPercent(double start, double end);
    void setDelegate(Delegate delegate) { delegate_ = std::move(delegate); }
    /// A full bar rests for `sleep100Time` and slides back in `toZeroTime`.
    void setLoop(bool loop, double toZeroTime = 0.25, std::optional<double> sleep100Time = {});

    /// Sits in the middle of the picture and is cut with it.
    void addClipEffect(NodeArg effect);
    /// Rides on the leading edge of the fill.
    void addTailEffect(NodeArg effect) { tail_->addChild(effect); }
    /// The label counts along. One without a parent becomes a child of the bar.
    void setPercentLabel(Ref<Label> label, double countDuration = 0.35);

    double getPercent() const { return percent_; }
    /// Places the bar without telling the delegate or the label.
    void initPercent(double percent);
    void setPercent(double percent, bool animated = false);
    void addPercent(double delta, bool animated = false) { setPercent(percent_ + delta, animated); }

private:
    enum class Lap { None, Filling, Backing };

    void play(double percent, bool animated);
    void onArrival();
    void slideBack();
    void slide(double x, double duration, Callback<> arrived);
    void placeAt(double x);
    double xFor(double percent) const;
    void refreshLabel();

    Size picture_;
    Ref<Node> barNode_;
    Ref<Node> moving_;
    Ref<Node> tail_;
    Delegate delegate_;

    double percent_ = 0;
    double pStart_ = 0;
    double pEnd_ = 100;
    double totalTime_ = 2;
    double sleep100Time_ = 0;
    double toZeroTime_ = 0.25;
    bool isLoop_ = false;
    Lap lap_ = Lap::None;

    Ref<Label> label_;
    double countDuration_ = 0;
    double labelPercent_ = 0;
};

}
