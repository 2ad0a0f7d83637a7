/*
 * Fills a collection bar and runs the pick of one box out of three that ends in a payment. On the
 * bar, setPercent moves the target height and a ticking action grows the fill towards it, while
 * the counts and the pool are refreshed by separate calls. The pick runs forward on timers: show,
 * a touch on a box, its reveal, the other boxes, a result page, then the coin flight and the done
 * callback. The multiplier and the total are known before the first touch, so the choice of box
 * changes nothing in the prize.
 */
#include "Themes_free/features/JackpotBoxPick.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Utils/CoinFlight.h"
#include "Utils/CountUp.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/widgets/Control.h"

#include <array>
#include <cmath>

namespace casino {

namespace {

constexpr double kScale = LayoutNode::kLargeArtScale;
constexpr double kFillWidth = 200;
constexpr double kGrowStep = 1.8, kGrowTick = 1.0 / 30;
constexpr double kTimelineSpeed = 0.2;
constexpr std::array<double, 21> kLowHeights = {10, 14, 17, 20, 24, 27, 32, 36, 40, 45, 51,
                                                56, 60, 65, 69, 74, 77, 81, 86, 91, 96};
constexpr double kTipHold = 2.5, kTipFadeOut = 0.5;
constexpr int kTipShownOpacity = 250;

constexpr double kPressedScale = 0.95;
constexpr int kIntroTo = 140, kResultTo = 250, kResultZ = 2;
constexpr double kTouchDelay = 2, kSweepEvery = 3.5, kValueSound = 0.8, kRevealDelay = 2, kResultDelay = 2;
constexpr double kDimFade = 0.5;
constexpr int kDimOpacity = 180;
constexpr Vec2 kSweepShift{-7, -2};

std::string full(Coins amount) {
    return FONTS::format(amount, NumberStyle::Full);
}

}

// Whole percents up to 20 read the table, so 10 gives 51. All else lies on two slopes: 35 gives 95
// + 15 * 13 / 3 = 160, 50 gives 225 and 100 gives 460. A fraction below 20 uses the first slope
// too, so 12.5 gives 62.5, between the table's 60 and 65.
double jackpotFillHeight(double percent) {
    const double whole = std::floor(percent);
    if (whole == percent && percent >= 0 && percent <= 20) return kLowHeights[static_cast<std::size_t>(percent)];
    if (percent < 50) return 95 + (percent - 20) * 13 / 3;
    return 225 + (percent - 50) * 235 / 50;
}

// The bar

CollectBar::CollectBar(Theme& theme, const JackpotCollection& collection)
    : LayoutNode(theme.getPic("theme_frame/pool/scene")), theme_(theme), initial_(collection) {}

void CollectBar::loadControls() {
    tips = control("tips");
    fill_ = control("Panel_2");
    const auto mug = control<Control>("pijiu1");
    // Its tip is shown on the way: the touch still reaches what lies below, buttons too.
    mug->setSwallowsTouches(false);
    mug->setActsAsButton(false);
    mug->onTouch(call([this](TouchPhase phase) {
        if (phase == TouchPhase::Began) showTips();
    }));
    fill_->run(act::forever(act::delay(kGrowTick), call([this] { grow(); })));
    node->setScale(kScale);
    setPercent(0, false);
    setPercent(initial_.percent(), false);
    freshCnt(initial_);
    freshCoins(initial_, false);
}

void CollectBar::grow() {
    // A step of 1.8 thirty times a second makes about 54 units a second, and the last step may
    // pass the target by less than one step. A target below the present height leaves the fill as
    // it is.
    if (start_h >= end_h) return;
    start_h += kGrowStep;
    fill_->setSize({kFillWidth, start_h});
}

void CollectBar::setPercent(double percent, bool animate) {
    end_h = jackpotFillHeight(percent);
    // At 0 the fill is emptied at once, yet the target is the table's 10, so grow then lifts it to
    // 10.8 in six steps.
    if (percent == 0) {
        runTimeLine(0);
        start_h = 0;
        fill_->setSize({kFillWidth, 0});
    } else if (animate) {
        // Only the target has moved: grow brings the fill up to it over the next ticks. The
        // timeline plays from the old percent to the new one, as its frames are numbered by
        // percent.
        theme_.playMusic("b6", true);
        runTimeLine(static_cast<int>(lastPercent), static_cast<int>(percent), false, kTimelineSpeed);
    } else {
        start_h = end_h;
        fill_->setSize({kFillWidth, start_h});
        runTimeLine(static_cast<int>(percent));
    }
    lastPercent = percent;
}

Vec2 CollectBar::flyPos() const {
    return fill_->position() + Vec2{0, end_h};
}

void CollectBar::freshCnt(const JackpotCollection& collection) {
    setText("label_1", std::to_string(collection.now));
    setText("label_2", std::to_string(collection.max));
}

void CollectBar::freshCoins(const JackpotCollection& collection, bool animate) {
    const Ref<Node> label = control("label_3");
    const auto text = [](Coins value) { return FONTS::format(value, NumberStyle::TwoDecimals); };
    label->clearUpdate();
    // Only a rise is counted up; a pool that fell or stayed the same is written at once.
    if (animate && collection.value > shownPool_)
        LABEL::update(label, shownPool_, collection.value - shownPool_,
                      {.duration = 0.5, .text = call([text](Coins value) { return text(value); })});
    else
        setText("label_3", text(collection.value));
    shownPool_ = collection.value;
}

void CollectBar::showTips() {
    tips->stopAllActions();
    // The fade in takes a third of a second from nothing and less for a tip that is partly there:
    // at opacity 102 it is 153 / 255 / 3 = 0.2 seconds.
    const double fadeIn = (255.0 - tips->opacity()) / 255 / 3;
    tips->run(act::sequence(act::fadeTo(fadeIn, 255), act::delay(kTipHold), act::fadeTo(kTipFadeOut, 0)));
}

void CollectBar::fadeTips() {
    // A tip still fading in is left alone, as the sequence of showTips will fade it out by itself.
    if (tips->opacity() > kTipShownOpacity) tips->run(act::fadeTo(kTipFadeOut, 0));
}

// The box pick

JackpotBoxPick::JackpotBoxPick(Theme& theme, JackpotPrize prize, Callback<> done)
    : LayoutNode(theme.getPic("jackpot_game/scene")), theme_(theme), prize_(prize), done_(std::move(done)) {}

void JackpotBoxPick::loadControls() {
    quor::exShadow(node);
    node->setScale(kScale);
}

Ref<Node> JackpotBoxPick::box(int number) const {
    return control("Panel_1/nodes")->child("node_" + std::to_string(number));
}

void JackpotBoxPick::show() {
    if (!parent()) quor::scene()->addChild(this);
    theme_.playMusic("s5");
    setShown("Panel_1", true);
    setShown("Panel_2", false);
    for (int number : range(1, 3))
        bindBox(number);
    setText("Panel_1/win_coins", full(prize_.base));
    runTimeLine(0, kIntroTo);
    after(kTouchDelay, [this] {
        touchable_ = true;
        run(act::forever(call([this] { sweepTitle(); }), act::delay(kSweepEvery)));
    });
}

void JackpotBoxPick::sweepTitle() {
    const Ref<Node> title = control("Panel_1/zi");
    addSpineAnimation(
        title->parent(),
        {.path = theme_.getPic("spine/saoguang/spine"), .position = title->position() + kSweepShift, .scale = 0.5});
}

void JackpotBoxPick::bindBox(int number) {
    const Ref<Node> node = box(number);
    for (const char* part : {"x3", "x4", "x5", "open"})
        node->child(part)->setVisible(false);
    const auto closed = node->child<Control>("close");
    closed->setVisible(true);
    closed->setTouchEnabled(true);
    closed->onTouch(call([this, number, closed](TouchPhase phase) {
        // The boxes answer only once the pick has opened.
        if (phase == TouchPhase::Moved || picked_ || !touchable_) return;
        if (phase == TouchPhase::Began) return closed->setScale(kPressedScale);
        // A touch that ends in another way than Ended also gives the box its size back, but picks
        // nothing.
        closed->setScale(1);
        if (phase == TouchPhase::Ended) pick(number);
    }));
}

void JackpotBoxPick::pick(int number) {
    // Set before the animations, so that the other boxes stop answering while this one opens.
    picked_ = true;
    const Ref<Node> node = box(number);
    const auto closed = node->child<Control>("close");
    closed->setTouchEnabled(false);
    closed->setVisible(false);
    // The layout has pictures for 3, 4 and 5 only; another multiplier shows none.
    if (const auto picture = node->findDescendant("x" + std::to_string(prize_.mul))) picture->setVisible(true);
    // With a multiplier of 4, 3 and 5 remain for the other two boxes. With one outside the list
    // nothing is removed, and the others show 3 and 4.
    unshown_.removeIf([this](int mul) { return mul == prize_.mul; });
    addSpineAnimation(
        node, {.path = theme_.getPic("spine/pijiu/spine"), .position = node->child("open")->position(), .keep = true});
    theme_.playMusic("b7");
    after(kValueSound, [this] { theme_.playMusic("b9"); });
    after(kRevealDelay, [this] { revealOthers(); });
}

void JackpotBoxPick::revealOthers() {
    for (int number : range(1, 3)) {
        const Ref<Node> node = box(number);
        const auto closed = node->child<Control>("close");
        // A hidden cover marks the picked box, since pick has hidden it.
        if (!closed->isVisible() || unshown_.empty()) continue;
        closed->setTouchEnabled(false);
        closed->run(act::fadeTo(kDimFade, kDimOpacity));
        const Ref<Node> picture = node->child("x" + std::to_string(unshown_.front()));
        unshown_.removeAt(1);
        picture->setVisible(true);
        picture->setOpacity(0);
        picture->run(act::fadeTo(kDimFade, kDimOpacity));
    }
    after(kResultDelay, [this] { showResult(); });
}

void JackpotBoxPick::showResult() {
    theme_.stopMusic("s5");
    theme_.playMusic("s3");
    // The result page is a second copy of the same layout with Panel_2 in view. It lies over the
    // boxes, whose layout keeps its own shadow, so the copy's is hidden.
    Owned<LayoutNode> copy = create<LayoutNode>(layoutPath);
    result_ = copy;
    copy->setPosition(0, -quor::winFixY());
    copy->node->setScale(kScale);
    copy->setShown("Panel_1", false);
    copy->setShown("shadow", false);
    copy->setShown("Panel_2", true);
    copy->setText("Panel_2/win_total", full(prize_.total));
    copy->setText("Panel_2/desc_win", full(prize_.base) + "X" + std::to_string(prize_.mul) + "=" + full(prize_.total));
    copy->runTimeLine(0, kResultTo);
    addChild(std::move(copy), kResultZ);
    const auto button = result_->control<Control>("Panel_2/btn");
    button->setTouchEnabled(false);
    after(kTouchDelay, [this, button] {
        button->setTouchEnabled(true);
        button->onClick(call([this, button] {
            // The button goes dead at the first click, so that collect starts one flight and done_
            // runs once.
            button->setTouchEnabled(false);
            collect(button);
        }));
    });
}

void JackpotBoxPick::collect(Ref<Node> button) {
    const double flight = quor::flyCoinsOnButton(button, prize_.total);
    after(flight, [this] {
        theme_.playMusic(theme_.inFreeSpins() ? "s0" : "s4");
        // Taken out first: leaving the parent may free this object, and done_ with it.
        Callback<> done = std::move(done_);
        removeFromParent();
        if (done) done();
    });
}

}
