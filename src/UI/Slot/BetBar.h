#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace platform {
class Progress;
}

namespace casino {

/// Where a bet lies among the unlocked ones.
struct BetPosition {
    int index = 1;
    int count = 1;

    /// From 1 for the first bet to 100 for the last, or the only one.
    double percent() const;
    bool isLast() const { return index >= count; }
    /// Below or above a third of the way; a bet right on it is neither.
    bool isLow() const { return (index - 1) * 3 < count - 1; }
    bool isHigh() const { return (index - 1) * 3 > count - 1; }
};

/// Comes up over the bet controls after a change, fills to the new bet, and fades away again.
class BetBar final : public Node {
public:
    /// Fills from the start, after a pause.
    void showFirst(BetPosition bet);
    /// A fill that is under way goes on from where it stands.
    void showChange(BetPosition from, BetPosition to);

private:
    void init() override;
    void addGlow();
    void addSheen();
    void fill(double from, double to, double delay);
    void setPercent(double percent);
    void showLights(bool shown);
    void playGleams();
    void rest();

    Ref<Progress> betProgressBar_;
    Ref<Node> label_;
    Ref<Node> glow_, sheen_, sheenShape_;
    Ref<Node> gleams_;
    bool isShowing_ = false;
    bool isProgressing_ = false;
};

/// Invites the player to raise the bet, once, after a run of low ones.
class HigherBetTip final : public Node {
public:
    void countLowSpin();
    void forgetLowSpins() { smallBetTimes_ = 0; }
    /// Lets the tip show once more.
    void reset();

private:
    void init() override;

    int smallBetTimes_ = 0;
    bool hasShown_ = false;
};

}
