#include "UI/Events/HalloweenScreens.h"

#include "Controllers/Store/StoreControl.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"

#include <algorithm>

namespace casino {
namespace {

constexpr std::string_view kFolder = "HalloweenVoraz/";
constexpr const char* kFont = "HalloweenVoraz/zi73.fnt";
constexpr int kDialogZ = 10;
constexpr double kFps = 18;
constexpr int kSparkleFrames = 50;
constexpr int kBurstFrames = 29;
constexpr double kWiggleEvery = 2;
constexpr double kPauseBeforeClose = 1.5;
constexpr double kPauseAfterFlight = 0.3;
constexpr int kWiggleTag = 7331;
constexpr Color kGrey{122, 122, 122};
constexpr Color kDecoyTint{170, 170, 170};

/// The rate as a whole percent, whatever the reply held.
int percentOf(double rate) {
    return rate >= 0 ? static_cast<int>(std::min(rate, 1e6)) : 0;
}

std::string candyName(int candy) {
    return fmt::format("tang{}", candy);
}

void openStore() {
    if (Owned<StoreScreen> store = StoreControl::getInstance().getStoreDialog()) store->show();
}

Action wiggle() {
    return act::sequence(act::spawn(act::rotateBy(0.15, 15), act::scaleTo(0.15, 1.3)), act::rotateBy(0.2, -30),
                         act::rotateBy(0.2, 30), act::rotateBy(0.2, -30),
                         act::spawn(act::rotateBy(0.15, 15), act::scaleTo(0.15, 1)));
}

}

// Login pop-up

HalloweenDialog::HalloweenDialog(Callback<> next)
    : EventPopUpDialog({.layout = "HalloweenVoraz/HalloweenVoraz",
                        .panel = "tuo",
                        .normalPicture = "getcoins1",
                        .pressedPicture = "getcoins3"},
                       std::move(next)) {}

void HalloweenDialog::loadControls() {
    setName("HalloweenDialog");
    EventPopUpDialog::loadControls();
    setText("BitmapFontLabel_1", "200%");
    loopTimeLine(0, 140);
}

void HalloweenDialog::onClosed(std::string_view kind) {
    // The store takes the place of the remaining login pop-ups.
    if (kind == "store") return openStore();
    next_();
}

// Candy pick

bool HalloweenGiftDialog::canPick(const HolidayGift& gift) {
    return gift.coins > 0 && std::ranges::any_of(kRates, [&gift](int rate) { return gift.rate == rate; });
}

HalloweenGiftDialog::HalloweenGiftDialog(HolidayGift gift, Coins purchaseCoins, Callback<> next)
    : LayoutNode("HalloweenVoraz/pick"), gift_(gift), purchaseCoins_(purchaseCoins), next_(std::move(next)),
      session_(User::getInstance().session) {
    // The won rate leaves the decoys; any other keeps all three.
    for (const int rate : kRates)
        if (rate != gift_.rate) decoys_.push(rate);
}

void HalloweenGiftDialog::loadControls() {
    setName("HalloweenGiftDialog");
    root = control("tuo_pick");
    for (const int candy : range(1, 3)) {
        const Ref<Node> sweet = control(candyName(candy));
        const Ref<Sprite> sparkle = sweet->add<Sprite>({.position = sweet->size().center(), .scale = 1.7});
        Display::playSelfFrameAnimation_2(sparkle, "HalloweenVoraz/star/%d.png", std::nullopt, kSparkleFrames, kFps,
                                          {.loop = true});
        sparkles_.push(sparkle);
        onRelease(fmt::format("Button_{}", candy), [this, candy] { pick(candy); });
    }
}

void HalloweenGiftDialog::show() {
    quor::playMusic("main4");
    if (!parent()) addToScene(kDialogZ);
    quor::popWin_3(root);
    wiggleNext();
    run(act::forever(act::sequence(act::delay(kWiggleEvery), call([this] { wiggleNext(); }))), kWiggleTag);
}

void HalloweenGiftDialog::wiggleNext() {
    List<int> candidates;
    for (const int candy : range(1, 3))
        if (candy != lastWiggled_) candidates.push(candy);
    const int chosen = candidates[rng().between(1, 100) % candidates.size() + 1];
    lastWiggled_ = chosen;
    const Ref<Node> sweet = control(candyName(chosen));
    sweet->stopAllActions();
    sweet->setRotation(0);
    sweet->setScale(1);
    sweet->run(act::sequence(wiggle(), sweet->call([sweet] {
        sweet->setRotation(0);
        sweet->setScale(1);
    })));
}

// Beside the candy rather than on it, so that a greyed candy leaves its label's own tint.
Ref<Label> HalloweenGiftDialog::addRateLabel(Node& candy, int rate, double rise) {
    return FONTS::addLabel(candy.parent(), {.position = candy.position() + Vec2{0, rise}, .z = 5}, kFont,
                           fmt::format("{}%", rate));
}

void HalloweenGiftDialog::pick(int candy) {
    if (picked_ || isHiding) return;
    picked_ = candy;
    stopActionsByTag(kWiggleTag);
    for (const Ref<Sprite>& sparkle : sparkles_)
        if (sparkle) sparkle->removeFromParent();
    sparkles_.clear();

    const Ref<Node> sweet = control(candyName(candy));
    sweet->stopAllActions();
    sweet->setRotation(0);
    sweet->setScale(1);
    const Vec2 above = sweet->position() + Vec2{0, 10};
    const Display::Animation burst = Display::addSelfFrameAnimation(
        sweet->parent(), "HalloweenVoraz/clickEffect/%d.png", above, kBurstFrames, kFps, {.blend = Blend::Additive});
    burst.sprite->setScale(1.5);
    quor::playMusic("main4");

    const Ref<Label> won = addRateLabel(*sweet, percentOf(gift_.rate), 12);
    won->setScale(0);
    won->run(act::sequence(act::delay(1.0 / 9), act::scaleTo(0.08, 1.2), act::scaleTo(0.16, 0.9)));
    after(kBurstFrames / kFps, [this] { showDecoys(); });
}

void HalloweenGiftDialog::showDecoys() {
    for (const int candy : range(1, 3)) {
        if (candy == picked_) continue;
        int rate = decoys_[1];
        if (decoys_.size() > 1) {
            const int position = rng().between(1, 100) % 2 + 1;
            rate = decoys_[position];
            decoys_.removeAt(position);
        } else {
            decoys_.removeAt(1);
        }
        const Ref<Node> sweet = control(candyName(candy));
        sweet->setCascadeColor(true);
        sweet->setColor(kGrey);
        const Ref<Label> label = addRateLabel(*sweet, rate, 20);
        label->setColor(kDecoyTint);
        label->setScale(0.8);
        label->setOpacity(0);
        label->run(act::fadeIn(0.3));
        if (decoys_.empty()) break;
    }
    after(kPauseBeforeClose, [this] { hide(); });
}

void HalloweenGiftDialog::hide() {
    if (!beginHiding()) return;
    stopActionsByTag(kWiggleTag);
    const double closing = quor::popExitWin_3(root);
    after(closing, [this] {
        handedOn_ = true;
        create<HalloweenCollectDialog>(next_.take(), gift_, purchaseCoins_)->show();
        removeFromParent();
    });
}

void HalloweenGiftDialog::onExit() {
    // The scene may change under the pick, as it does after a lost connection: the purchase is paid all the same.
    if (handedOn_ || session_ != User::getInstance().session) return;
    handedOn_ = true;
    User::getInstance().addCoins(purchaseCoins_ + gift_.coins);
}

// Collect

HalloweenCollectDialog::HalloweenCollectDialog(Callback<> next, HolidayGift gift, Coins purchaseCoins)
    : LayoutNode("HalloweenVoraz/collect"), next_(std::move(next)), gift_(gift),
      // The coins that the server credited: the purchase as bought, whatever raised it, and the bonus.
      base_(purchaseCoins), total_(purchaseCoins + gift.coins), session_(User::getInstance().session) {}

void HalloweenCollectDialog::loadControls() {
    setName("HalloweenCollectDialog");
    root = control("tuo_collect");
    setText("BitmapFontLabel_1", FONTS::formatFull(total_));
    if (findControl("BitmapFontLabel_1_Copy")) setText("BitmapFontLabel_1_Copy", FONTS::format(base_));
    if (findControl("200")) setPicture("200", fmt::format("{}{}.png", kFolder, percentOf(gift_.rate)));
    onRelease("Button_1", [this] { collect(); });
    onBack([this] { collect(); });
}

void HalloweenCollectDialog::show() {
    quor::playMusic("main4");
    addToScene(kDialogZ);
    quor::popWin_2(root);
    after(0.05, [this] { showMask(1.0 / 15, kMaskOpacity); });
}

Coins HalloweenCollectDialog::takeUnpaidCoins() {
    // The balance of a later login holds them already.
    return std::exchange(collected_, true) || session_ != User::getInstance().session ? 0 : total_;
}

void HalloweenCollectDialog::onExit() {
    if (const Coins unpaid = takeUnpaidCoins()) User::getInstance().addCoins(unpaid);
}

void HalloweenCollectDialog::collect() {
    if (collected_) return;
    setTouchable("Button_1", false);
    const double flight = quor::flyCoinsOnButton(control("Button_1"), takeUnpaidCoins());
    after(flight + kPauseAfterFlight, [this] { hide(); });
}

void HalloweenCollectDialog::hide() {
    if (!beginHiding()) return;
    hideMask(0.5);
    const double closing = quor::popExitWin_2(root);
    after(closing, [this] {
        next_.take()();
        removeFromParent();
    });
}

// Store tip

HalloweenStoreTip::HalloweenStoreTip() : LayoutNode("HalloweenVoraz/tips") {}

void HalloweenStoreTip::loadControls() {
    setName("HalloweenStoreTip");
    const Ref<Node> tips = control("tips");
    tips->setCascadeOpacity(true);
    tips->setOpacity(0);
    setText("tips/BitmapFontLabel_1", "200%");
    const auto badge = control<Control>("Button_2");
    badge->setSwallowsTouches(false);
    badge->onTouch(call([this](TouchPhase phase) {
        if (phase != TouchPhase::Ended) return;
        tipsOpen_ ? hideTips() : showTips();
    }));
    addTouchListener({.ended = call([this, badge](const Touch& touch) {
                          if (tipsOpen_ && !badge->hitTest(touch.location)) hideTips();
                      }),
                      .swallows = false});
}

void HalloweenStoreTip::show() {
    loopTimeLine(0, 130);
    control("tips")->run(act::sequence(act::delay(2), act::fadeIn(0.5), act::delay(1.5), act::fadeOut(0.5)));
}

void HalloweenStoreTip::showTips() {
    const Ref<Node> tips = control("tips");
    tips->stopAllActions();
    tips->run(act::sequence(act::fadeIn(0.5), act::delay(1.5), act::fadeOut(0.5)));
    tipsOpen_ = true;
}

void HalloweenStoreTip::hideTips() {
    const Ref<Node> tips = control("tips");
    tips->stopAllActions();
    tips->run(act::fadeOut(0.3));
    tipsOpen_ = false;
}

// Carousel pages

HalloweenActUI::HalloweenActUI(int page) : ActBasePage("HalloweenVoraz/huodong"), page_(page) {}

void HalloweenActUI::loadControls() {
    setName(fmt::format("HalloweenActUI{}", page_));
    for (const int page : range(1, 3))
        setShown(fmt::format("Halloween{}", page), page == page_);
    const std::string panel = fmt::format("Halloween{}", page_);
    if (page_ == 3) setText(panel + "/BitmapFontLabel_1", "200%");
    const auto button = control<Control>(panel + "/Button_1");
    button->setSwallowsTouches(false);
    button->onTouch(call([this](TouchPhase phase) {
        if (!touchEnabled_ || phase == TouchPhase::Moved) return;
        beginEvent(phase == TouchPhase::Began);
        if (phase == TouchPhase::Ended) openStore();
    }));
}

}
