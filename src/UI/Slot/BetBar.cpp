/*
 * Shows how high a bet lies among the unlocked ones, on a bar that appears, fills, waits and fades
 * out. Both public calls lead to fill, which replaces the sequence that is running and starts a
 * new one; rest then hides the bar and drops the gleams. A separate tip counts low spins and fades
 * in on the sixth.
 */
#include "UI/Slot/BetBar.h"

#include "Model/Theme/Effects.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr double kFillTime = 0.4;
constexpr int kFillSteps = 30;
constexpr double kStayTime = 3;
constexpr double kFadeTime = 0.2;
constexpr double kGleamPeriod = 3;
constexpr int kLowSpinsForTip = 6;

constexpr Vec2 kBarCenter{151, 50};
constexpr double kWidthPerPercent = 2.99;
/// Of "shape.png", which is stretched over the filled part.
constexpr double kShapeWidth = 10;

Owned<ClipStencil> clipTo(Owned<Node> stencil) {
    Owned<ClipStencil> clip = create<ClipStencil>(std::move(stencil));
    clip->setAlphaThreshold(0);
    clip->setCascadeOpacity(true);
    return clip;
}

Owned<ClipStencil> clipToBar() {
    Owned<Sprite> outline = create<Sprite>("highbet/res/bet1.png");
    outline->setPosition(kBarCenter);
    return clipTo(std::move(outline));
}

}

double BetPosition::percent() const {
    // Also covers a single bet, where the division below would be by zero. Of five bets, the third
    // gives 1 + 99 * 2 / 4 = 50.5.
    if (isLast()) return 100;
    return 1 + 99.0 * (index - 1) / (count - 1);
}

void BetBar::init() {
    const Ref<Layout> layout = add<Layout>("highbet/01highbet");
    betProgressBar_ = layout->descendant<Progress>("LoadingBar_1");
    label_ = layout->descendant("bet3");
    addGlow();
    addSheen();
    setScale(LayoutNode::kLargeArtScale);
    setCascadeOpacity(true);
    setVisible(false);
}

void BetBar::addGlow() {
    glow_ = betProgressBar_->addChild(clipToBar(), 10)->add<Particles>("highbet/particle/bet_LZ.plist");
}

void BetBar::addSheen() {
    Owned<Sprite> shape = create<Sprite>("highbet/shape.png");
    shape->place({.anchor = anchors::left, .position = {0, kBarCenter.y}});
    // Kept because setPercent stretches the stencil after the clip has taken ownership of it.
    sheenShape_ = shape;
    sheen_ = betProgressBar_->addChild(clipTo(std::move(shape)), 50);
    // Clipped twice: the outer stencil limits the sheen to the filled part, the inner one to the
    // outline of the bar.
    sheen_->addChild(clipToBar())->add<Particles>({.position = kBarCenter}, "highbet/particle/bettiao_LZ.plist");
}

void BetBar::showFirst(BetPosition bet) {
    fill(1, bet.percent(), 0.6);
}

void BetBar::showChange(BetPosition from, BetPosition to) {
    fill(isProgressing_ ? betProgressBar_->percent() : from.percent(), to.percent(), 0);
}

void BetBar::fill(double from, double to, double delay) {
    // Cancels the old sequence with its pending fade and rest, which would otherwise hide the bar
    // in the middle of the new fill.
    stopAllActions();
    // The gleams start only when the bar comes up from rest. They run on their own node, so a
    // further change neither stops nor doubles them.
    if (!std::exchange(isShowing_, true)) {
        gleams_ = label_->add<Node>();
        gleams_->setCascadeOpacity(true);
        playGleams();
        gleams_->run(act::forever(act::delay(kGleamPeriod), call([this] { playGleams(); })));
    }
    isProgressing_ = true;
    showLights(true);
    setPercent(from);
    setVisible(true);
    // A change may arrive during the fade, when the bar is already partly transparent.
    setOpacity(255);

    // Each step adds a thirtieth of the way: from 1 to 100 that is 3.3 per step, spread over 0.4
    // seconds.
    const auto advance = [this, step = (to - from) / kFillSteps] { setPercent(betProgressBar_->percent() + step); };
    run(act::sequence(act::delay(delay),
                      act::repeat(act::sequence(call(advance), act::delay(kFillTime / kFillSteps)), kFillSteps),
                      call([this] { isProgressing_ = false; }), act::delay(kStayTime),
                      call([this] { showLights(false); }), act::fadeOut(kFadeTime), call([this] { rest(); })));
}

void BetBar::setPercent(double percent) {
    betProgressBar_->setPercent(percent);
    // Keeps the glow at the filled edge: at 50 percent it stands at x = 148.5, and the stencil
    // below is scaled 14.95 times to a width of 149.5.
    glow_->setPosition(percent * kWidthPerPercent - 1, 52);
    sheenShape_->setScaleX(percent * kWidthPerPercent / kShapeWidth);
}

void BetBar::showLights(bool shown) {
    glow_->setVisible(shown);
    sheen_->setVisible(shown);
}

void BetBar::playGleams() {
    constexpr double kSpeed = 1.5;
    addSpineAnimation(gleams_, {.path = "highbet/spine/bet/spine", .position = {219.5, 104.5}, .timeScale = kSpeed});
    addSpineAnimation(gleams_, {.path = "highbet/spine/saoguang/spine", .position = {291.5, 105}, .timeScale = kSpeed});
}

void BetBar::rest() {
    isShowing_ = false;
    gleams_->removeFromParent();
    setVisible(false);
}

void HigherBetTip::init() {
    add<Layout>("highbet/02highbet");
    setScale(LayoutNode::kLargeArtScale);
    setCascadeOpacity(true);
    setOpacity(0);
}

void HigherBetTip::countLowSpin() {
    // Once the tip has shown, the count stands still until reset; before that, the sixth low spin
    // gets past this test.
    if (hasShown_ || ++smallBetTimes_ < kLowSpinsForTip) return;
    hasShown_ = true;
    setOpacity(0);
    run(act::sequence(act::fadeIn(kFadeTime), act::delay(2.8), act::fadeOut(kFadeTime)));
}

void HigherBetTip::reset() {
    smallBetTimes_ = 0;
    hasShown_ = false;
}

}
