/*
 * Plays a spin as one chain of actions on the wheel's body: the steps, the overshoot and the
 * celebration, after which `done` is called. The pointer has short actions of its own, which the
 * chain starts when a peg reaches it. The angles turned here have to end at the plan's tipOffset,
 * because the light on the winning segment is placed by that number.
 */
#include "UI/Bonus/MultiplierRoll.h"

#include "Model/Theme/Effects.h"
#include "UI/Bonus/WheelSpinPlan.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr double kSegment = WheelSpinPlan::kSegment, kLead = WheelSpinPlan::kLead, kTick = WheelSpinPlan::kTick;
/// How far a peg pushes the pointer aside.
constexpr double kPointerSwing = -38;
constexpr int kTipFrames = 13, kBurstFrames = 28;
/// From the stop until the wheel has shown its result.
constexpr double kTipTime = kTipFrames / 12.0, kBurstWait = 19.0 / 18;

void addBurst() {
    const auto burst = addFrameAnimation(quor::scene(), {.pattern = "bigwinMultiply/effect_2/%d.png",
                                                         .count = kBurstFrames,
                                                         .fps = 18,
                                                         .position = quor::layoutCenter(),
                                                         .end = FrameEnd::Hold});
    burst.node->setZOrder(40);
    // The 28 frames take about 1.6 seconds, and the last one then holds until 2.3.
    burst.node->run(act::sequence(act::delay(7.0 / 3), act::removeSelf()));
}

}

MultiplierRoll::MultiplierRoll(Node& roll, std::string folder, bool easesSpringBack)
    : folder_(std::move(folder)), easesSpringBack_(easesSpringBack), body_(roll.child("roll_body")),
      pointer_(roll.child("roll_pointer")), rollLight_(body_->child("roll_light")),
      tipLight_(roll.child<Sprite>("roll_tip_light")) {
    rollLight_->setBlend(Blend::Additive);
    const Ref<Node> breakLight = roll.child("roll_break_light");
    breakLight->setZOrder(12);
    breakLight->setOpacity(90);
    breakLight->setBlend(Blend::Additive);
}

void MultiplierRoll::spin(const WheelSpinPlan& plan, Callback<> done) {
    tipLight_->setVisible(false);
    rollLight_->setVisible(true);
    rollLight_->setOpacity(0);
    rollLight_->run(act::fadeIn(0.5));
    // The plan counts its steps from rotation 0, so a wheel left turned by an earlier spin would
    // stop on another segment.
    body_->setRotation(0);
    pointer_->setRotation(0);

    std::vector<Action> moves;
    for (int step : range(1, plan.steps())) {
        if (plan.isSlowingDown(step) && !plan.isSlowingDown(step - 1))
            moves.emplace_back(call([this] { rollLight_->run(act::fadeOut(1)); }));
        // The last step turns finalAngle degrees, but not past the segment's middle: 13 leaves 13
        // - 8 - 4 = 1 degree here, and 31 leaves 8, with its other 11 going to getOvershootAction.
        const double rest = step < plan.steps() ? kLead : std::min(plan.finalAngle - kLead - kTick, kLead);
        moves.push_back(getAction(plan, step, rest));
    }
    moves.push_back(getOvershootAction(plan));
    moves.emplace_back(call([this, offset = plan.tipOffset(), done] { body_->after(celebrate(offset), done); }));
    body_->run(act::sequence(std::move(moves)));
}

Action MultiplierRoll::getAction(const WheelSpinPlan& plan, int step, double rest) {
    // Seconds for one degree, so a last step that is cut short keeps its speed and ends sooner.
    const double perDegree = plan.stepTime(step) / kSegment;
    const auto turn = [perDegree](double degrees) { return act::rotateBy(degrees * perDegree, degrees); };
    return act::sequence(turn(kLead), call([this, perDegree] { flickPointer(kTick * perDegree); }), turn(kTick),
                         turn(rest));
}

void MultiplierRoll::flickPointer(double seconds) {
    // With a turnTime of 1, pegs come every 1 / 18 = 0.056 seconds at full speed, sooner than the
    // 0.1 the pointer needs to swing back, so the earlier swing is stopped first.
    pointer_->stopAllActions();
    pointer_->run(act::sequence(act::rotateTo(seconds, kPointerSwing), call([] { quor::playMusic("game5"); }),
                                act::rotateTo(0.1, 0)));
}

Action MultiplierRoll::getOvershootAction(const WheelSpinPlan& plan) {
    // A finalAngle of 31 coasts 8 degrees to the next peg, climbs 3, falls back 7.75 and rises
    // 1.5, which adds up to a tipOffset of 4.75. One of 25 only coasts 5, and one up to 20 turns
    // no further.
    const double free = std::min(plan.overshoot(), kLead);
    Action coast = act::rotateBy(plan.overshootTime(free), free);
    const double climb = plan.bounce();
    if (climb <= 0) return coast;

    const double climbTime = 2 * plan.overshootTime(climb);
    const double fallTime = 0.05 * climb;
    const auto bendPointer = [=, this] {
        pointer_->run(act::sequence(act::rotateTo(climbTime, kPointerSwing * climb / kTick).ease(ease::out(2.5)),
                                    act::rotateTo(fallTime / 2, 0).ease(ease::out(2.5))));
    };
    // The fall goes half the climb below the resting place, and the last turn makes up that half.
    const double lowest = plan.tipOffset() - climb / 2;
    const auto springBack = [this](double seconds, double degrees) {
        Action turn = act::rotateBy(seconds, degrees);
        return easesSpringBack_ ? std::move(turn).ease(ease::out(2.5)) : turn;
    };
    return act::sequence(coast, call(bendPointer), act::rotateBy(climbTime, climb).ease(ease::out(2.5)),
                         springBack((fallTime + 0.05) / 2, lowest - kLead - climb),
                         springBack((fallTime + 0.05) / 4, climb / 2));
}

double MultiplierRoll::celebrate(double tipOffset) {
    tipLight_->setVisible(true);
    // The light hangs on the roll and not on the turning body, so it has to be turned to where the
    // segment stopped.
    tipLight_->setRotation(tipOffset);
    playSelfFrameAnimation(*tipLight_,
                           {.pattern = folder_ + "effect_1/%d.png", .count = kTipFrames, .end = FrameEnd::Hold});
    return kTipTime + playBurst(kTipTime);
}

// The bursts start 0.6, 1.2 and 1.8 seconds after the delay. The wait given back is about 1.06, so
// the result comes before the last two.
double MultiplierRoll::playBurst(double delay) {
    for (int burst : range(1, 3))
        body_->after(delay + 0.6 * burst, call(addBurst));
    return kBurstWait;
}

}
