#include "UI/Events/HolidayPick.h"

#include "Model/User.h"
#include "UI/Screen.h"
#include "Utils/NumberText.h"
#include "Utils/StandingScene.h"

#include <algorithm>

namespace casino {
namespace {

constexpr int kDialogZ = 10;
constexpr double kFps = 18;
constexpr int kSparkleFrames = 50;
constexpr int kBurstFrames = 29;
constexpr double kWiggleEvery = 2;
constexpr double kPauseAfterFlight = 0.3;
constexpr int kWiggleTag = 7331;
constexpr Color kGrey{122, 122, 122};
constexpr Color kOtherTint{170, 170, 170};

/// What was to follow a purchase's dialog that left the scene before closing (a full punch card among others) opens on
/// the next scene, unless a login has come since, whose balance holds it all.
void sendOnAfterExit(Callback<>& next, int session) {
    if (session == User::getInstance().session && next) quor::afterSceneChange(next.take());
}

std::string itemName(int item) {
    return fmt::format("tang{}", item);
}

Action wiggle() {
    return act::sequence(act::spawn(act::rotateBy(0.15, 15), act::scaleTo(0.15, 1.3)), act::rotateBy(0.2, -30),
                         act::rotateBy(0.2, 30), act::rotateBy(0.2, -30),
                         act::spawn(act::rotateBy(0.15, 15), act::scaleTo(0.15, 1)));
}

void settle(Node& item) {
    item.setRotation(0);
    item.setScale(1);
}

}

int wholePercent(double rate) {
    return rate >= 0 ? static_cast<int>(std::min(rate, 1e6)) : 0;
}

// Pick

bool HolidayPickDialog::canPick(const Rates& rates, const HolidayGift& gift) {
    return gift.coins > 0 && std::ranges::any_of(rates, [&gift](int rate) { return gift.rate == rate; });
}

HolidayPickDialog::HolidayPickDialog(const Look& look, HolidayGift gift, Coins purchaseCoins, Callback<> next)
    : LayoutNode(look.pack.path("pick")), next_(std::move(next)), look_(look), gift_(gift),
      purchaseCoins_(purchaseCoins), session_(User::getInstance().session) {
    // The won rate leaves the others (the rates differ, so only its first match goes); any other keeps all three.
    for (const int rate : look_.rates)
        if (rate != gift_.rate) others_.push(rate);
}

void HolidayPickDialog::loadControls() {
    setName(look_.name);
    root = control("tuo_pick");
    for (const int item : range(1, 3)) {
        const Ref<Node> node = control(itemName(item));
        const Ref<Sprite> sparkle = node->add<Sprite>({.position = node->size().center(), .scale = 1.7});
        Display::playSelfFrameAnimation_2(sparkle, look_.pack.path("star/%d.png"), std::nullopt, kSparkleFrames, kFps,
                                          {.loop = true});
        sparkles_.push(sparkle);
        onRelease(fmt::format("Button_{}", item), [this, item] { pick(item); });
    }
}

void HolidayPickDialog::show() {
    if (session_ == User::getInstance().session) unpaid_.hold(purchaseCoins_ + gift_.coins);
    quor::playMusic("main4");
    if (!parent()) addToScene(kDialogZ);
    quor::popWin_3(root);
    wiggleNext();
    run(act::forever(act::sequence(act::delay(kWiggleEvery), call([this] { wiggleNext(); }))), kWiggleTag);
}

void HolidayPickDialog::wiggleNext() {
    List<int> candidates;
    for (const int item : range(1, 3))
        if (item != lastWiggled_) candidates.push(item);
    const int chosen = candidates[rng().between(1, 100) % candidates.size() + 1];
    lastWiggled_ = chosen;
    const Ref<Node> node = control(itemName(chosen));
    node->stopAllActions();
    settle(*node);
    node->run(act::sequence(wiggle(), node->call([node] { settle(*node); })));
}

// Beside the item rather than on it, so that a greyed item leaves its label's own tint.
Ref<Label> HolidayPickDialog::addRateLabel(Node& item, int rate, double rise) {
    return FONTS::addLabel(item.parent(), {.position = item.position() + Vec2{0, rise}, .z = 5},
                           look_.pack.path("zi73.fnt"), fmt::format("{}%", rate));
}

void HolidayPickDialog::pick(int item) {
    if (picked_ || isHiding) return;
    picked_ = item;
    stopActionsByTag(kWiggleTag);
    for (const Ref<Sprite>& sparkle : sparkles_)
        if (sparkle) sparkle->removeFromParent();
    sparkles_.clear();

    const Ref<Node> node = control(itemName(item));
    node->stopAllActions();
    settle(*node);
    const Display::Animation burst = Display::addSelfFrameAnimation(
        node->parent(), look_.pack.path("clickEffect/%d.png"), node->position() + Vec2{0, look_.burstRise},
        kBurstFrames, kFps, {.blend = Blend::Additive});
    burst.sprite->setScale(1.5);
    quor::playMusic("main4");

    const Ref<Label> won = addRateLabel(*node, wholePercent(gift_.rate), 12);
    won->setScale(0);
    won->run(act::sequence(act::delay(1.0 / 9), act::scaleTo(0.08, 1.2), act::scaleTo(0.16, 0.9)));
    after(kBurstFrames / kFps, [this] { showOthers(); });
}

void HolidayPickDialog::showOthers() {
    for (const int item : range(1, 3)) {
        if (item == picked_ || others_.empty()) continue;
        const int position = others_.size() > 1 ? rng().between(1, 100) % 2 + 1 : 1;
        const int rate = others_[position];
        others_.removeAt(position);
        const Ref<Node> node = control(itemName(item));
        node->setCascadeColor(true);
        node->setColor(kGrey);
        const Ref<Label> label = addRateLabel(*node, rate, 20);
        label->setColor(kOtherTint);
        label->setScale(0.8);
        label->setOpacity(0);
        label->run(act::fadeIn(0.3));
    }
    after(look_.pauseBeforeClose, [this] { hide(); });
}

void HolidayPickDialog::hide() {
    if (!beginHiding()) return;
    stopActionsByTag(kWiggleTag);
    const double closing = quor::popExitWin_3(root);
    after(closing, [this] {
        handedOn_ = true;
        unpaid_.take(); // the collect holds them from here
        openCollect(next_.take(), gift_, purchaseCoins_, session_);
        removeFromParent();
    });
}

void HolidayPickDialog::onExit() {
    // The scene may change under the pick, as it does after a lost connection: the purchase is paid all the same.
    if (std::exchange(handedOn_, true)) return;
    if (const Coins unpaid = unpaid_.take()) User::getInstance().addCoins(unpaid);
    sendOnAfterExit(next_, session_);
}

// Collect

HolidayCollectDialog::HolidayCollectDialog(const Look& look, Callback<> next, HolidayGift gift, Coins purchaseCoins,
                                           int creditedIn)
    : LayoutNode(look.pack.path("collect")), gift_(gift), name_(look.name), next_(std::move(next)),
      // The coins that the server credited: the purchase as bought, whatever raised it, and the bonus.
      base_(purchaseCoins), total_(purchaseCoins + gift.coins), session_(creditedIn) {}

std::string HolidayCollectDialog::shortText(Coins coins) {
    const FONTS::ShortNumber shown = FONTS::format2(coins);
    return shown.digits + shown.suffix;
}

void HolidayCollectDialog::loadControls() {
    setName(name_);
    root = control("tuo_collect");
    setText("BitmapFontLabel_1", FONTS::formatFull(total_));
    if (findControl("BitmapFontLabel_1_Copy")) setText("BitmapFontLabel_1_Copy", shortText(base_));
    showBonus();
    onRelease("Button_1", [this] { collect(); });
    onBack([this] { collect(); });
}

void HolidayCollectDialog::show() {
    if (session_ == User::getInstance().session) unpaid_.hold(total_);
    quor::playMusic("main4");
    addToScene(kDialogZ);
    quor::popWin_2(root);
    after(0.05, [this] { showMask(1.0 / 15, kMaskOpacity); });
}

Coins HolidayCollectDialog::takeUnpaidCoins() {
    // The balance of a later login holds them already.
    collected_ = true;
    return unpaid_.take();
}

void HolidayCollectDialog::onExit() {
    if (const Coins unpaid = takeUnpaidCoins()) User::getInstance().addCoins(unpaid);
    sendOnAfterExit(next_, session_);
}

void HolidayCollectDialog::collect() {
    if (collected_) return;
    setTouchable("Button_1", false);
    const double flight = quor::flyCoinsOnButton(control("Button_1"), takeUnpaidCoins());
    after(flight + kPauseAfterFlight, [this] { hide(); });
}

void HolidayCollectDialog::hide() {
    if (!beginHiding()) return;
    hideMask(0.5);
    onClosing();
    const double closing = quor::popExitWin_2(root);
    after(closing, [this] {
        next_.take()();
        removeFromParent();
    });
}

// Store tip

HolidayStoreTip::HolidayStoreTip(HolidayPack pack, std::string_view name)
    : LayoutNode(pack.path("tips")), name_(name) {}

void HolidayStoreTip::loadControls() {
    setName(name_);
    // It hangs on the store's close button, not on the screen: a taller screen's lift would part it from the button.
    node->setY(0);
    const Ref<Node> tips = control("tips");
    tips->setCascadeOpacity(true);
    tips->setOpacity(0);
    dress();
    const auto badge = control<Control>("Button_2");
    // The store's close button lies beneath the badge and keeps working: the badge is no button that takes the tap.
    badge->setSwallowsTouches(false);
    badge->setActsAsButton(false);
    badge->onTouch(call([this](TouchPhase phase) {
        if (phase != TouchPhase::Ended) return;
        tipsOpen_ ? hideTips() : showTips();
    }));
    addTouchListener({.ended = call([this, badge](const Touch& touch) {
                          // Judged where the touch began: one that began on the badge is the badge's own tap.
                          if (tipsOpen_ && !badge->hitTest(touch.start)) hideTips();
                      }),
                      .swallows = false});
}

void HolidayStoreTip::show() {
    loopTimeLine(0, 130);
    control("tips")->run(act::sequence(act::delay(2), act::fadeIn(0.5), act::delay(1.5), act::fadeOut(0.5)));
}

void HolidayStoreTip::showTips() {
    const Ref<Node> tips = control("tips");
    tips->stopAllActions();
    tips->run(act::sequence(act::fadeIn(0.5), act::delay(1.5), act::fadeOut(0.5)));
    tipsOpen_ = true;
}

void HolidayStoreTip::hideTips() {
    const Ref<Node> tips = control("tips");
    tips->stopAllActions();
    tips->run(act::fadeOut(0.3));
    tipsOpen_ = false;
}

}
