/*
 * Runs the bonus wheel of a jackpot, from its intro to the payout, and the rolling money label
 * that goes with it. loadControls must have filled the control members before showGameLayer uses
 * them. From there each stage starts the next: the spin button turns the wheel, its stop rolls the
 * pool up to the win, a timer swaps in the result view, and Collect calls back, credits the coins
 * and removes the node. The pool and the multiplier given at the opening feed both the roll and
 * the result.
 */
#include "Themes_free/VaviRedavuzivi/JackpotWheel.h"
#include "Model/Amounts.h"
#include "Model/Numbers.h"
#include "Themes_free/VaviRedavuzivi/VaviRedavuzivi.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Control.h"

#include <fmt/core.h>

namespace casino::vavi_redavuzivi {
namespace {

/// The angle by which the disc ends turned for each multiplier from 2 on.
const std::vector<double> kStopAngles{180, 90, 270, 0};

constexpr int kIntroFrom = 0, kIntroTo = 132, kIdleTo = 224, kCollectTo = 124;
// The 132 intro frames over 2.2 s make 60 a second. The idle loop starts on this timer, so the two
// must change together.
constexpr double kIntroSeconds = 2.2;
constexpr double kRollTick = 0.04;
constexpr double kWinShow = 3;
constexpr double kCollectShrink = 0.3;
constexpr double kSweepEvery = 4;
constexpr double kClipScale = 2;
constexpr int kSignZ = 100;
/// The sign hangs over the pot, in the layout's own units.
constexpr Vec2 kSignAt{304, 160};
constexpr Size kDimmer{2400, 1200};
constexpr Vec2 kDimmerAt{-1200, -600};
constexpr std::uint8_t kDimmerAlpha = 150;
constexpr int kRollTag = 7401, kSweepTag = 7402;

std::string shown(Coins value, bool shortForm) {
    return "$" + FONTS::format(value, shortForm ? NumberStyle::TwoDecimals : NumberStyle::Full);
}

}

// An earlier roll on the same label is stopped first, so that two never write to it at once. For a
// target of 10000 the step is 200 and the jitter 33, so a tick adds 167 to 233 and a roll from 0
// takes about 50 ticks, or 2 s. A start above the target drops to it on the first tick.
void rollCoinLabel(Ref<Label> label, Coins start, Coins target, bool shortForm) {
    if (!label) return;
    label->stopActionsByTag(kRollTag);
    label->setText(std::to_string(start));
    auto value = std::make_shared<Coins>(start);
    const CoinRoll roll{target};
    // The repeat lives on the label, so that it ends with it.
    label->run(act::forever(act::delay(kRollTick), label->call([label, value, roll, shortForm] {
                   if (*value == roll.target) return label->stopActionsByTag(kRollTag);
                   const auto jitter = roll.jitter();
                   *value = roll.next(*value, rng().between64(-jitter, jitter));
                   label->setText(shown(*value, shortForm));
               })),
               kRollTag);
}

// The list of angles also sets the number of segments, so a further multiplier needs an angle
// there. As it stands, 2 rests at 180 degrees, 3 at 90, 4 at 270 and 5 at 0.
WheelLook FSGameZezudodive::look() {
    return {.segments = static_cast<int>(kStopAngles.size()),
            .firstSegment = kLowestMultiple,
            .restAngles = kStopAngles,
            .spin = {.motion = WheelMotion::Rocking,
                     .fullTurns = 6,
                     .seconds = 6,
                     .creep = 6,
                     .creepSeconds = 0.8,
                     .pause = 0.2}};
}

FSGameZezudodive::FSGameZezudodive(Callback<> callback, Theme& theme, Value gameData)
    : LayoutNode(theme.getPic("bonusgame/MainScene")), theme_(theme), gameData_(std::move(gameData)),
      callback_(std::move(callback)) {}

void FSGameZezudodive::loadControls() {
    node->setScale(kLargeArtScale);
    gameLayer_ = control("node_start_game");
    retLayer_ = control("node_collect_game");
    gameLayer_->setVisible(false);
    retLayer_->setVisible(false);
    quor::exShadow(retLayer_);
    disc_ = gameLayer_->descendant("lunpan")->descendant("lp");
    pointer_ = gameLayer_->descendant("zz");
    title_ = gameLayer_->descendant("biaoti");
    pot_ = gameLayer_->descendant("guo");
    spinButton_ = gameLayer_->descendant<Control>("Button_1");
    jackpotLabel_ = pot_->descendant<Label>("BitmapFontLabel_3");
    collectButton_ = retLayer_->descendant<Control>("Button");
    wheel_ = create<PrizeWheel>(look(), disc_);
    addToScene();
    // Twice as wide and high as its offset, the dimmer is centred on the node's origin. Its
    // handler claims each touch that reaches it, so that none goes on to the machine behind.
    const auto dimmer = add<ColorLayer>({.position = kDimmerAt, .z = -1}, Color::black(kDimmerAlpha), kDimmer);
    quor::addEventToNode(dimmer, {.began = dimmer->call([](const Touch&) { return true; })});
}

void FSGameZezudodive::showGameLayer(Coins pool, std::optional<int> multiplier) {
    gameLayer_->setVisible(true);
    runTimeLine(kIntroFrom, kIntroTo);
    theme_.playMusic("s01", true, true);
    after(kIntroSeconds, [this] {
        loopTimeLine(kIntroTo, kIdleTo);
        addAnimations();
    });
    multiple_ = multiplier.value_or(kDefaultMultiple);
    jackpotPool_ = pool;
    gameLayer_->descendant("bj")->add<Sprite>({.position = kSignAt, .z = kSignZ}, theme_.getPic("bonusgame/pai2.png"));
    jackpotLabel_->setText(shown(jackpotPool_, true));
    addTouchEvent(spinButton_, call([this] { onSpinPressed(); }));
}

void FSGameZezudodive::onSpinPressed() {
    // The button is disabled below and nothing here enables it again, so one wheel gives one spin.
    if (wheel_->isSpinning() || !spinButton_->isTouchEnabled()) return;
    randomRotate(disc_);
    theme_.playMusic("w3", true);
    pauseTimeLine();
    spinButton_->setTouchEnabled(false);
    addSpineAnimation(
        spinButton_,
        {.path = theme_.getPic("bonusgame/spin/spin"), .position = spinButton_->size().center(), .scale = kClipScale});
}

void FSGameZezudodive::randomRotate(Ref<Node> disc) {
    (void)disc;
    // Binding to a member of the returned value keeps the whole temporary alive to the end of this
    // method.
    const WheelSpinTiming& timing = look().spin;
    // 0.8 s of creep and 0.2 s of pause put this sound 1 s after the press.
    after(timing.creepSeconds + timing.pause, [this] { theme_.playMusic("w2"); });
    // A multiplier without a segment of its own stops on the nearest one; the win still uses the server's.
    wheel_->spin(std::clamp(multiple_, kLowestMultiple, kHighestMultiple), call([this] {
                     // A pool of 1000 with a multiplier of 3 rolls from 1000 to 3000 in about 34
                     // ticks, or 1.4 s, which ends well inside the 3 s before the result view.
                     rollCoinLabel(jackpotLabel_, jackpotPool_, timesCoins(jackpotPool_, multiple_), true);
                     addSpineAnimation(pointer_, {.path = theme_.getPic("bonusgame/zhongjiang/zhongjiang"),
                                                  .scale = kClipScale,
                                                  .keep = true,
                                                  .loop = true});
                     theme_.playMusic("w4", true, true);
                     after(kWinShow, [this] {
                         theme_.stopMusic("w4");
                         showRetLayer();
                     });
                 }));
}

void FSGameZezudodive::addAnimations() {
    const Ref<Node> art = pot_->child("guo");
    addSpineAnimation(art, {.path = theme_.getPic("bonusgame/fangsheguang/fangsheguang"),
                            .position = art->size().center(),
                            .z = -1,
                            .scale = kClipScale,
                            .keep = true,
                            .loop = true});
    addSpineAnimation(art, {.path = theme_.getPic("bonusgame/fangsheguang1/fangsheguang1"),
                            .position = art->size().center(),
                            .scale = kClipScale,
                            .keep = true,
                            .loop = true});
    art->add<Sprite>({.position = art->size().center()}, theme_.getPic("bonusgame/jinbi.png"));
    sweepTitle();
    // The repeat waits before it acts, hence the direct call above: the title is swept at 0, 4, 8
    // s and so on.
    title_->run(act::forever(act::delay(kSweepEvery), title_->call([this] { sweepTitle(); })), kSweepTag);
}

void FSGameZezudodive::sweepTitle() {
    addSpineAnimation(title_, {.path = theme_.getPic("bonusgame/saoguang/saoguang"),
                               .position = title_->size().center(),
                               .scale = kClipScale});
}

void FSGameZezudodive::showRetLayer() {
    gameLayer_->setVisible(false);
    retLayer_->setVisible(true);
    runTimeLine(kIntroFrom, kCollectTo);
    // The same two members fed the roll, so both views show one win: 1000 and 3 read as
    // 1000X3=3000.
    const Coins win = timesCoins(jackpotPool_, multiple_);
    retLayer_->descendant<Label>("BitmapFontLabel_1")->setText(fmt::format("{}X{}={}", jackpotPool_, multiple_, win));
    rollCoinLabel(retLayer_->descendant<Label>("BitmapFontLabel_2"), 0, win, false);
    // Collect answers the press itself, not its release.
    collectButton_->onTouch(call([this](TouchPhase phase) {
        if (phase == TouchPhase::Began) onCollect();
    }));
}

void FSGameZezudodive::onCollect() {
    // The view takes 0.3 s to shrink, and a second press in that time must not pay again.
    if (std::exchange(collected_, true)) return;
    retLayer_->run(act::sequence(act::scaleTo(kCollectShrink, 0), call([this] {
                                     // The owner is called first. The coins come from the reply
                                     // and not from the product on show, and 0 is added when the
                                     // reply gives no amount. Removal stays last, as the steps
                                     // before it still use this object's members.
                                     callback_.take()();
                                     User::getInstance().addCoins(
                                         replyCoins(gameData_["win_coins"], "wheel coins").value_or(0));
                                     theme_.stopMusic("s01");
                                     removeFromParent();
                                 })));
}

}
