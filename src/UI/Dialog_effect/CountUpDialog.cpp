/*
 * Counts an amount up on a label and ends in one closing step, whether the count arrives or a tap
 * cuts it short. updateLabel() feeds each value to showAmount() and onCount(); skip() stops that
 * feed, writes the full amount and lets onSkip() choose how to leave. Both ways meet in close(),
 * where beginHiding() lets onClose() run once. A derived class must set winLabel before counting.
 */
#include "UI/Dialog_effect/CountUpDialog.h"

#include "UI/Screen.h"

namespace casino {
namespace {

constexpr double kMaxStepsPerSecond = 30;
constexpr double kHighestSkipY = 400;

}

double CountUpDialog::multipleOf(Coins totalBet) const {
    // A bet of 0 counts as 1, which avoids dividing by zero: 500 coins then give 500.
    return static_cast<double>(coins) / static_cast<double>(std::max<Coins>(totalBet, 1));
}

void CountUpDialog::updateLabel(double duration) {
    CountSteps values = steps::even(coins, kMaxStepsPerSecond, duration);
    // Ensures that the count reaches the exact amount, since that is what closes the dialog.
    values.push_back(coins);
    const auto show = [this](Coins value) {
        showAmount(value);
        onCount(value);
        if (value == coins) close(0);
    };
    LABEL::update(winLabel, 0, coins, {.duration = duration, .steps = std::move(values), .setSelfString = call(show)});
}

void CountUpDialog::showAmount(Coins amount) {
    winLabel->setText(prefix + FONTS::formatFull(amount));
}

void CountUpDialog::allowSkip(double lowestY) {
    nodeEventListener->ended = call([this, lowestY](const Touch& touch) {
        if (touch.location.y > lowestY && touch.location.y < kHighestSkipY) skip();
    });
}

void CountUpDialog::addCloseButton(std::string_view subfolder) {
    const std::string stem = art.path(subfolder) + "close_";
    const auto button =
        add<Button>({.position = {770, 420}, .z = 100, .name = "close"}, stem + "normal.png", stem + "press.png");
    button->setOpacity(0);
    button->run(act::fadeTo(0.2, 200));
    button->onClick(call([this, button] {
        button->setTouchEnabled(false);
        skip();
    }));
}

void CountUpDialog::skip() {
    if (isHiding) return;
    // Stopped first, or a later step could overwrite the full amount.
    winLabel->clearUpdate();
    showAmount(coins);
    onSkip();
}

void CountUpDialog::stampAndClose() {
    constexpr double kImpactTime = 0.05;
    const double scale = winLabel->scale();
    winLabel->stopAllActions();
    winLabel->setOpacity(0);
    // From a scale of 0.5 the label starts at 0.85 and lands back on 0.5.
    winLabel->setScale(1.7 * scale);
    winLabel->run(act::spawn(act::fadeIn(kImpactTime), act::scaleTo(0.1, scale)));
    after(kImpactTime, [] { shake(0.3, 15); });
    art.playSound("win2");
    close(kImpactTime);
}

void CountUpDialog::close(double delay) {
    if (beginHiding()) onClose(delay);
}

void CountUpDialog::burstAway(Node& what, double wait, double time, double finishTime) {
    what.setCascadeOpacity(true);
    what.run(act::sequence(act::delay(wait), act::spawn(act::scaleTo(time, 2), act::fadeOut(time))));
    // Waiting 1 second with a finishTime of 0.5 ends the dialog after 1.5 seconds.
    finishAfter(wait + finishTime);
}

void CountUpDialog::playFountain(int set, double x, double scale, int z) {
    const Ref<Sprite> fountain = art.play(this, set, {.position = {x, -y()}, .z = z});
    // A picture scale of 2 and a wanted 0.5 give 1; at x = 600, past the centre at 400, that
    // becomes -1 across and 1 up.
    scale *= fountain->scale();
    fountain->setAnchor({0.5, 0.18});
    fountain->setScale(x > kCenter.x ? -scale : scale, scale);
}

void CountUpDialog::addBackEmitter(std::string_view file, int z) {
    emitters_.push(add<Particles>({.position = {380, -2 - y()}, .z = z}, art.path(file)));
}

void CountUpDialog::addFrontEmitter(std::string_view file, int z) {
    const Ref<Particles> emitter = add<Particles>({.position = {440, -100 - y()}, .z = z}, art.path(file));
    emitter->setEmissionRate(400);
    emitters_.push(emitter);
}

void CountUpDialog::stopEmitters() {
    for (const Ref<Particles>& emitter : emitters_)
        emitter->setEmissionRate(0);
}

}
