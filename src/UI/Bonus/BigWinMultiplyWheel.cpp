/*
 * Drives the multiplier wheel from opening to settlement. A tap on the spin button opens the pay
 * panel, whose verified purchase calls wheelRotateAct. The roll then turns to the segment the
 * controller holds, and updateBigwinCoins counts up the total and lights the stars it has reached.
 * Below the limit the buttons come back for another purchase; from the limit on, the wheel settles
 * by itself. Closing always goes through settle, which opens the settle panel.
 */
#include "UI/Bonus/BigWinMultiplyWheel.h"

#include "Controllers/Bonus/BigWinMultiControl.h"
#include "Model/Theme/Effects.h"
#include "Model/User.h"
#include "UI/Bonus/BigWinMultiply.h"
#include "UI/Bonus/MultiplierRoll.h"
#include "UI/Bonus/WheelSpinPlan.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"
#include "shell/Preferences.h"

#include <cmath>

namespace casino {
namespace {

const ImageSeries kLightFrames{"bigwinMultiply/wheelLight/%d.png", 30};
const List<Vec2> kThresholdPlaces{{318, 385}, {398.5, 385}, {478.5, 385}};
/// The store lists its packs dearest first, the weights cheapest first.
constexpr int kPackCount = 6;
/// How long the last result stays before the wheel closes by itself.
constexpr double kSettleWait = 3.5;

std::string starName(int index) {
    return fmt::format("xingxing{}", index);
}

// Stars come in one after another: the first waits 0.5 seconds, the second 0.7, the third 0.9.
// Each shrinks from six times its size and lands with a snap.
void starAction(Node& star, int index) {
    star.setVisible(true);
    star.setOpacity(0);
    star.setScale(6);
    star.run(act::sequence(
        act::delay(0.3 + 0.2 * index), act::spawn(act::scaleTo(0.3, 2.5), act::fadeTo(0.3, 150)),
        act::spawn(act::scaleTo(0.03, 1).ease(ease::exponentialIn), act::fadeIn(0.03).ease(ease::exponentialIn))));
}

Action pulse(double scale) {
    return act::forever(act::scaleTo(0.2, scale), act::scaleTo(0.5, 1), act::delay(1));
}

}

BigWinMultiplyWheel::BigWinMultiplyWheel() : BigWinLayer("wheel/wheel") {
    setName("BIGWINWHEEL");
}

// Defined here because the header only declares MultiplierRoll, and destroying roll_ needs the
// complete type.
BigWinMultiplyWheel::~BigWinMultiplyWheel() = default;

void BigWinMultiplyWheel::loadControls() {
    quor::preLoadResAsync({kLightFrames});
    if (findControl("root")) {
        control("spin_b3")->setZOrder(24);
        control("spin_b")->setZOrder(24);
    }
    // The four parts get 20 to 23 in this order, which leaves the rings at 24 on top when they are
    // raised above.
    int z = 20;
    for (const char* name : {"roll", "mullx", "xinguang", "spin"})
        control(name)->setZOrder(z++);

    root = control("bg");
    roll_ = create<MultiplierRoll>(*control("roll"));
    setText("ziti", FONTS::formatFull(bigWin()));
    const FrameAnimation light{
        .pattern = kLightFrames.format, .count = kLightFrames.count, .position = Vec2{400, 150}, .end = FrameEnd::Loop};
    addFrameAnimation(root, light).node->setZOrder(3);
    offer();
    addThresholds();
    afterBuyStarCount(preferences().getInt64(BIGWINBASECOINS, 1000));
    initBtnsEvent();
}

// Each star starts hidden, and a threshold that the data lacks gets no label. This must run before
// afterBuyStarCount, which compares against the list filled here.
void BigWinMultiplyWheel::addThresholds() {
    const Value wins = BigWinMultiControl::getInstance().getSuperStarDatas()["theme_super_stars"];
    for (int index : kThresholdPlaces.indices()) {
        setShown(starName(index), false);
        if (!wins[index]) continue;
        thresholds_.push(wins[index].asInt64());
        root->add<NumberFont>({.position = kThresholdPlaces[index], .scale = 0.65}, 18, thresholds_.back());
    }
}

// starNum_ counts the stars already lit and never falls, so a later call animates just the new
// ones. With thresholds of 100, 200 and 300 and one star lit, an amount of 250 lights the second
// and stops at the third. The loop ends at the first threshold missed, so they have to rise.
void BigWinMultiplyWheel::afterBuyStarCount(Coins amount) {
    while (thresholds_.has(starNum_ + 1) && amount >= thresholds_[starNum_ + 1]) {
        ++starNum_;
        starAction(*control(starName(starNum_)), starNum_);
    }
}

const StoreItem& BigWinMultiplyWheel::offer() {
    if (!offer_) {
        const BigWinMultiControl& ctl = BigWinMultiControl::getInstance();
        const double ratio = quor::getCoinRatio(std::max(User::getInstance().level, 1));
        // Dividing by the ratio for the player's level turns the total into its first-level
        // equivalent, which is what the price weights are looked up with. The level is taken as at
        // least 1.
        const Coins atFirstLevel = roundCoins(std::ceil(static_cast<double>(ctl.getBuyFinalCoins()) / ratio));
        const int drawn = quor::getIndexByWeight(ctl.systemtools_bigwinmu_price(ctl.buyTimes, atFirstLevel));
        // Turns the weight's index into the store's opposite order: index 1 gives pack 6, index 6
        // gives pack 1.
        offer_ = quor::getStoreItems().clamped(kPackCount + 1 - drawn);
    }
    return *offer_;
}

void BigWinMultiplyWheel::show() {
    if (!node) return;
    after(0.75, [this] {
        // The player may press within this time. The pulse must then stay off, as the pay panel
        // could already be open.
        if (!isTouchedButton_) showEffect();
    });
    showAction();
}

void BigWinMultiplyWheel::initBtnsEvent() {
    control<Control>("spin")->onTouch(call([this](TouchPhase phase) { onSpinButton(phase); }));
    onRelease("close", [this] { settle(); });
    // The back key follows the close button's state, so it cannot settle while the wheel is
    // turning.
    onBack([this] {
        if (control<Control>("close")->isTouchEnabled()) settle();
    });
}

// Pressing stops the pulse. It returns at once if the touch is cancelled; after a finished tap it
// stays off behind the pay panel, until the player declines or a spin ends below the limit.
void BigWinMultiplyWheel::onSpinButton(TouchPhase phase) {
    if (isHiding) return;
    if (phase == TouchPhase::Began) {
        isTouchedButton_ = true;
        quor::playClickSound();
        stopEffect();
    } else if (phase == TouchPhase::Ended) {
        create<BigWinPayLayer>(*this)->showLayer();
    } else if (phase == TouchPhase::Cancelled) {
        showEffect();
    }
}

void BigWinMultiplyWheel::showEffect() {
    // Clears the old actions and scales first, so that repeated calls do not stack pulses.
    stopEffect();
    setShown("spin_b", true);
    control("spin_b")->run(pulse(1.2));
    control("spin_b/spin_b2")->run(pulse(1.14));
}

void BigWinMultiplyWheel::stopEffect() {
    setShown("spin_b", false);
    for (const char* ring : {"spin_b", "spin_b/spin_b2"}) {
        control(ring)->stopAllActions();
        control(ring)->setScale(1);
    }
}

void BigWinMultiplyWheel::enableButtons(bool enabled) {
    control<Control>("spin")->setEnabled(enabled);
    control<Control>("close")->setEnabled(enabled);
}

// The count goes up and the offer is dropped before the next offer() call, which then draws with
// the new count. Both buttons stay disabled until the roll reports back.
void BigWinMultiplyWheel::wheelRotateAct() {
    BigWinMultiControl& ctl = BigWinMultiControl::getInstance();
    ++ctl.buyTimes;
    offer_.reset();
    stopEffect();
    enableButtons(false);
    roll_->spin(WheelSpinPlan::draw(ctl.getBuyMultipleId()), call([this] { updateBigwinCoins(); }));
}

void BigWinMultiplyWheel::updateBigwinCoins() {
    const BigWinMultiControl& ctl = BigWinMultiControl::getInstance();
    const Coins before = ctl.getBuyBaseCoins(), now = ctl.getBuyFinalCoins();
    LABEL::update(control("ziti"), before, now - before, {.duration = 0.3, .text = FONTS::formatFull});
    afterBuyStarCount(now);
    // At the limit or above, the buttons stay disabled, so no further spin can be bought while the
    // result is on show.
    if (now < BIGWINLIMITERANGE) {
        enableButtons(true);
        showEffect();
    } else {
        after(kSettleWait, [this] { settle(); });
    }
}

void BigWinMultiplyWheel::settle() {
    closeAction();
    create<BigWinSettleLayer>()->showLayer();
}

}
