/*
 * Runs a win celebration in rounds, one per tier, over sections of a single timeline. `show` adds
 * the dialog and starts the count, the showers and `showWin`, which raises `status_` round by
 * round until the win's own tier is done and then calls `hide`. The cross, the touch listener and
 * the showers live on `upper_`, a layer added to the scene rather than to the dialog, so it has to
 * be removed separately. `isExiting_` lets a skip through once and blocks it after `hide` has
 * begun.
 */
#include "UI/Dialog_effect/SuperBigwinDialog.h"

#include "UI/Screen.h"

namespace casino {
namespace {

// The position is the tier, counted from 1, which `setStatus` relies on; the number of titles also
// sets the number of jackpot rounds.
constexpr std::string_view kTitles[] = {"bigwin1", "megawin", "superwin"};
constexpr int kTiers = std::size(kTitles);

struct Shower {
    int fromTier;
    std::string_view name;
};
constexpr Shower kShowers[] = {{1, "xing"},    {2, "jinbi"},   {3, "baoshi3"}, {3, "baoshi4"},
                               {3, "baoshi5"}, {3, "baoshi6"}, {3, "baoshi7"}};

constexpr int kDialogZ = 1;
constexpr int kIntroFrames = 130;
constexpr double kCountRate = 30;
constexpr double kFadeTime = 0.2;
/// Touches that end over the header or the footer do not skip.
constexpr double kSkipZoneBottom = 100;
constexpr double kSkipZoneTop = 400;

}

SuperBigwinDialog::SuperBigwinDialog(Coins coins, WinType winType, Callback<> callback)
    : LayoutNode(winType == WinType::Jackpot ? "supperbigwin/jackpot" : "supperbigwin/superbigwin"), coins_(coins),
      winType_(winType), callback_(std::move(callback)) {}

void SuperBigwinDialog::loadControls() {
    const Ref<Node> background = getLabelBg();
    label_ = FONTS::addLabel(
        background, {.position = background->size().center() + Vec2{0, 10}, .scale = 1.5, .name = "amount"}, 2);
    addUpperLayer();
    setStatus(1);
}

void SuperBigwinDialog::clearLabelBg() {
    const Ref<Node> backing = getLabelBg();
    // The amount is a child of this backing, so cascading has to be off before the opacity goes to
    // 0, or the amount would vanish too.
    backing->setCascadeOpacity(false);
    backing->setOpacity(0);
    // The timeline sets the backing's opacity at every frame, so its picture goes as well; its size stays, which
    // places the children.
    if (const auto sprite = backing.as<Sprite>()) {
        sprite->setFixedSize(sprite->size());
        sprite->setPicture(Picture());
    }
}

// Once `hide` has begun, the layer is left alone, because its own sequence still has to remove it
// and run `callback_`.
void SuperBigwinDialog::onRetire() {
    // A celebration that is torn down early must not leave the screen blocked.
    if (upper_ && !isHiding) upper_->removeFromParent();
    LayoutNode::onRetire();
}

void SuperBigwinDialog::addUpperLayer() {
    constexpr std::string_view kCross = "supperbigwin/cha.png";
    upper_ = quor::scene()->add<Layer>({.z = kDialogZ + 1, .name = "upper"});
    upperListener_ = upper_->addTouchListener();
    particleParent_ = upper_->add<Node>({.z = 10});
    skip_ = upper_->addChild(Widget::newButton(call([this] { skip(); }), kCross, kCross, kCross));
    skip_->place({.position = {700, 370 + quor::winFixY()}, .name = "skip"});
    skip_->setVisible(false);
}

void SuperBigwinDialog::show(Ref<Node> parent) {
    // A given parent wins, then the current scene's temporary layer, then the scene itself.
    if (const auto scene = Scene::current(); !parent && scene) parent = scene->tempLayer();
    showMask(1.0 / 3);
    const double intro = runTimeLine(0, kIntroFrames);
    setY(-quor::winFixY());
    if (const auto stretch = quor::padScaleY()) setScaleY(*stretch * 0.9);
    (parent ? parent : quor::scene())->addChild(this, kDialogZ);
    quor::playMusic("bms");

    after(0.75, [this] { updateLabel(); });
    after(frameSeconds(50), [this] { showParticle(); });
    after(intro, [this] { showWin(); });
    after(2.5, [this] { allowSkip(); });
}

void SuperBigwinDialog::hide() {
    // A skip and the end of a round can both lead here; the second call returns at once, so
    // `callback_` is not run twice.
    if (!beginHiding()) return;
    isExiting_ = true;
    stopActionsInTree();
    label_->clearUpdate();
    hideMask();
    if (skip_) skip_->removeFromParent();

    if (isJackpot()) hideParticle();
    const double closing = runTimeLine(isJackpot() ? 530 : 600, 630);
    slideOut(closing - frameSeconds(10));

    const auto endMusic = [] {
        quor::stopMusic("bms");
        quor::playMusic("bms2");
    };
    setCascadeOpacity(true);
    run(act::sequence(act::delay(closing), call(endMusic), act::fadeOut(kFadeTime), act::removeSelf()));
    // The wait equals the dialog's closing and fade, so the layer blocks touches until the picture
    // is gone, and `callback_` runs after that.
    upper_->run(act::sequence(act::delay(closing + kFadeTime), act::removeSelf(), callback_));
}

void SuperBigwinDialog::setStatus(int tier) {
    status_ = tier;
    if (isJackpot()) return;
    int titleTier = 1;
    for (const std::string_view title : kTitles) {
        setShown(title, titleTier++ == tier);
        if (tier > 1) control(title)->setOpacity(255);
    }
}

void SuperBigwinDialog::updateLabel() {
    // A jackpot counts for 15 s; otherwise the type's value sets the time: 1 gives 5 s, 2 gives 11
    // s and 3 gives 17 s.
    const double duration = isJackpot() ? 15 : 6 * static_cast<int>(winType_) - 1;
    LABEL::update(label_, 0, coins_,
                  {.duration = duration, .text = COIN_PARSER, .steps = steps::even(coins_, kCountRate, duration)});
}

// Each call plays one round and schedules the next. For a type of value 3 the first round starts
// where the intro ended, at frame 130, the other two at frame 33, and then the dialog hides. The
// end is tested by equality, so a type other than the jackpot needs a value of at least 1.
void SuperBigwinDialog::showWin() {
    const double length =
        isJackpot() ? runTimeLine(kIntroFrames, 530) : runTimeLine(status_ == 1 ? kIntroFrames : 33, 598);
    if (!isJackpot()) after(length - 0.2, [this] { hideParticle(); });
    after(length, [this] {
        if (status_ == (isJackpot() ? kTiers : static_cast<int>(winType_))) return hide();
        setStatus(status_ + 1);
        showParticle();
        showWin();
    });
}

// A normal win clears the old showers and starts those of its tier and below, so tier 2 shows two.
// A jackpot keeps what is there and adds the current tier's own.
void SuperBigwinDialog::showParticle() {
    if (!isJackpot()) particleParent_->removeAllChildren();
    const Vec2 top{quor::resSize.width / 2, quor::winSize().height};
    for (const Shower& shower : kShowers)
        if (isJackpot() ? shower.fromTier == status_ : shower.fromTier <= status_)
            quor::addParticle(particleParent_, fmt::format("supperbigwin/{}.plist", shower.name), top);
}

// The children are treated as particles, so nothing else may be put under `particleParent_`.
void SuperBigwinDialog::hideParticle() {
    for (const Ref<Node>& shower : particleParent_->children())
        shower.as<Particles>()->stop();
}

void SuperBigwinDialog::allowSkip() {
    skip_->setVisible(true);
    upperListener_->ended = call([this](const Touch& touch) {
        if (touch.location.y > kSkipZoneBottom && touch.location.y < kSkipZoneTop) skip();
    });
}

void SuperBigwinDialog::skip() {
    if (std::exchange(isExiting_, true)) return;
    skip_->removeFromParent();
    // The count is stopped before the final amount is written, or its next step would overwrite
    // it. The amount then stands for 0.8 s, unless a round ends sooner and hides the dialog first.
    label_->clearUpdate();
    label_->setText(COIN_PARSER(coins_));
    after(0.8, [this] { hide(); });
}

void SuperBigwinDialog::slideOut(double delay) {
    const auto slide = [&](std::string_view name, Vec2 offset) {
        control(name)->run(act::sequence(act::delay(delay), act::moveBy(0.5, offset)));
    };
    slide("dengzhu2", {-300, 0});
    slide("shedeng2", {-300, 0});
    slide("dengzhu1", {300, 0});
    slide("shedeng1", {300, 0});
    slide("zituo", {0, 200});
}

}
