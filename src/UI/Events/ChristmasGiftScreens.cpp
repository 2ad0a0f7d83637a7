#include "UI/Events/ChristmasGiftScreens.h"

#include "Controllers/Events/EventControl21.h"
#include "Controllers/Store/StoreControl.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"
#include "Utils/NumberText.h"

#include <algorithm>

namespace casino {
namespace {

constexpr std::string_view kFolder = "christmasStorePuchaseGift/";
constexpr const char* kFont = "christmasStorePuchaseGift/zi73.fnt";
constexpr int kDialogZ = 10;
constexpr double kFps = 18;
constexpr int kStarFrames = 50;
constexpr int kBurstFrames = 29;
constexpr double kWobbleEvery = 2;
constexpr double kPauseBeforeClose = 3;
constexpr double kPauseAfterFlight = 0.3;
constexpr int kWobbleTag = 7391;
constexpr Color kGrey{122, 122, 122};
constexpr Color kOtherTint{170, 170, 170};
constexpr double kPageShift = -2.2;

std::string boxName(int box) {
    return fmt::format("tang{}", box);
}

void openStore(Callback<> onClose = {}) {
    if (Owned<StoreScreen> store = StoreControl::getInstance().getStoreDialog()) return store->show(std::move(onClose));
    onClose();
}

Action wobble() {
    return act::sequence(act::spawn(act::rotateBy(0.15, 15), act::scaleTo(0.15, 1.3)), act::rotateBy(0.2, -30),
                         act::rotateBy(0.2, 30), act::rotateBy(0.2, -30),
                         act::spawn(act::rotateBy(0.15, 15), act::scaleTo(0.15, 1)));
}

std::string shortText(Coins coins) {
    const FONTS::ShortNumber shown = FONTS::format2(coins);
    return shown.digits + shown.suffix;
}

}

// Login pop-up

ChristmasGiftDialog::ChristmasGiftDialog(Callback<> next)
    : EventPopUpDialog({.layout = "christmasStorePuchaseGift/dialog",
                        .panel = "tuo",
                        .normalPicture = "getcoins1",
                        .pressedPicture = "getcoins3"},
                       std::move(next)) {}

void ChristmasGiftDialog::loadControls() {
    setName("ChristmasGiftDialog");
    EventPopUpDialog::loadControls();
    setText("BitmapFontLabel_1", "200%");
    loopTimeLine(0, 140);
}

void ChristmasGiftDialog::onClosed(std::string_view kind) {
    // The store hands the queue on when it closes, if it keeps the callback.
    if (kind == "store") return openStore(std::move(next_));
    next_();
}

// Pick

bool ChristmasPuchaseGiftDialog::canPick(const HolidayGift& gift) {
    return gift.coins > 0 && gift.rate == static_cast<int>(gift.rate) &&
           std::ranges::find(kRates, static_cast<int>(gift.rate)) != std::end(kRates);
}

ChristmasPuchaseGiftDialog::ChristmasPuchaseGiftDialog(HolidayGift gift, Coins coins, Callback<> next)
    : LayoutNode("christmasStorePuchaseGift/pick"), gift_(gift), coins_(coins), next_(std::move(next)),
      session_(User::getInstance().session) {
    for (const int rate : kRates)
        others_.push(rate);
    if (const auto won = others_.indexOf(static_cast<int>(gift_.rate))) others_.removeAt(*won);
}

void ChristmasPuchaseGiftDialog::loadControls() {
    setName("ChristmasPuchaseGiftDialog");
    root = control("tuo_pick");
    for (const int box : range(1, 3)) {
        const Ref<Node> gift = control(boxName(box));
        const Ref<Sprite> star = gift->add<Sprite>({.position = gift->size().center(), .scale = 1.7});
        Display::playSelfFrameAnimation_2(star, fmt::format("{}star/%d.png", kFolder), std::nullopt, kStarFrames, kFps,
                                          {.loop = true});
        stars_.push(star);
        onRelease(fmt::format("Button_{}", box), [this, box] { pick(box); });
    }
}

void ChristmasPuchaseGiftDialog::show() {
    quor::playMusic("main4");
    if (!parent()) addToScene(kDialogZ);
    quor::popWin_3(root);
    wobbleNext();
    run(act::forever(act::sequence(act::delay(kWobbleEvery), call([this] { wobbleNext(); }))), kWobbleTag);
}

void ChristmasPuchaseGiftDialog::wobbleNext() {
    List<int> candidates;
    for (const int box : range(1, 3))
        if (box != lastWobbled_) candidates.push(box);
    const int chosen = candidates[rng().between(1, 100) % candidates.size() + 1];
    lastWobbled_ = chosen;
    const Ref<Node> gift = control(boxName(chosen));
    gift->stopAllActions();
    gift->setRotation(0);
    gift->setScale(1);
    gift->run(act::sequence(wobble(), gift->call([gift] {
        gift->setRotation(0);
        gift->setScale(1);
    })));
}

Ref<Label> ChristmasPuchaseGiftDialog::addRateLabel(Node& box, int rate, double rise) {
    return FONTS::addLabel(box.parent(), {.position = box.position() + Vec2{0, rise}, .z = 5}, kFont,
                           fmt::format("{}%", rate));
}

void ChristmasPuchaseGiftDialog::pick(int box) {
    if (picked_ || isHiding) return;
    picked_ = box;
    stopActionsByTag(kWobbleTag);
    for (const Ref<Sprite>& star : stars_)
        if (star) star->removeFromParent();
    stars_.clear();

    const Ref<Node> gift = control(boxName(box));
    gift->stopAllActions();
    gift->setRotation(0);
    gift->setScale(1);
    const Display::Animation burst =
        Display::addSelfFrameAnimation(gift->parent(), fmt::format("{}clickEffect/%d.png", kFolder), gift->position(),
                                       kBurstFrames, kFps, {.blend = Blend::Additive});
    burst.sprite->setScale(1.5);
    quor::playMusic("main4");

    const Ref<Label> won = addRateLabel(*gift, static_cast<int>(gift_.rate), 12);
    won->setScale(0);
    won->run(act::sequence(act::delay(1.0 / 9), act::scaleTo(0.08, 1.2), act::scaleTo(0.16, 0.9)));
    after(kBurstFrames / kFps, [this] { showOthers(); });
}

void ChristmasPuchaseGiftDialog::showOthers() {
    for (const int box : range(1, 3)) {
        if (box == picked_ || others_.empty()) continue;
        int position = 1;
        if (others_.size() > 1) position = rng().between(1, 100) % 2 + 1;
        const int rate = others_[position];
        others_.removeAt(position);
        const Ref<Node> gift = control(boxName(box));
        gift->setCascadeColor(true);
        gift->setColor(kGrey);
        const Ref<Label> label = addRateLabel(*gift, rate, 20);
        label->setColor(kOtherTint);
        label->setScale(0.8);
        label->setOpacity(0);
        label->run(act::fadeIn(0.3));
    }
    after(kPauseBeforeClose, [this] { hide(); });
}

void ChristmasPuchaseGiftDialog::hide() {
    if (!beginHiding()) return;
    stopActionsByTag(kWobbleTag);
    const double closing = quor::popExitWin_3(root);
    after(closing, [this] {
        handedOn_ = true;
        create<ChristmasGiftCollectDialog>(next_.take(), gift_, coins_)->show();
        removeFromParent();
    });
}

void ChristmasPuchaseGiftDialog::onExit() {
    // A scene that changes under the pick pays the purchase all the same.
    if (handedOn_ || session_ != User::getInstance().session) return;
    handedOn_ = true;
    User::getInstance().addCoins(coins_ + gift_.coins);
}

// Collect

ChristmasGiftCollectDialog::ChristmasGiftCollectDialog(Callback<> next, HolidayGift gift, Coins coins)
    : LayoutNode("christmasStorePuchaseGift/collect"), next_(std::move(next)), gift_(gift), coins_(coins),
      total_(coins + gift.coins), session_(User::getInstance().session) {}

void ChristmasGiftCollectDialog::loadControls() {
    setName("ChristmasGiftCollectDialog");
    root = control("tuo_collect");
    setText("BitmapFontLabel_1", FONTS::formatFull(total_));
    if (findControl("BitmapFontLabel_1_Copy")) setText("BitmapFontLabel_1_Copy", shortText(coins_));
    if (findControl("400")) setText("400", shortText(gift_.coins));
    onRelease("Button_1", [this] { collect(); });
    onBack([this] { collect(); });
}

void ChristmasGiftCollectDialog::show() {
    quor::playMusic("main4");
    addToScene(kDialogZ);
    quor::popWin_2(root);
    after(0.05, [this] { showMask(1.0 / 15, kMaskOpacity); });
}

Coins ChristmasGiftCollectDialog::takeUnpaidCoins() {
    // The balance of a later login holds them already.
    return std::exchange(collected_, true) || session_ != User::getInstance().session ? 0 : total_;
}

void ChristmasGiftCollectDialog::collect() {
    if (collected_) return;
    setTouchable("Button_1", false);
    const double flight = quor::flyCoinsOnButton(control("Button_1"), takeUnpaidCoins());
    after(flight + kPauseAfterFlight, [this] { hide(); });
}

void ChristmasGiftCollectDialog::hide() {
    if (!beginHiding()) return;
    hideMask(0.5);
    EventControl21::getInstance().shuffleRatio();
    const double closing = quor::popExitWin_2(root);
    after(closing, [this] {
        next_.take()();
        removeFromParent();
    });
}

void ChristmasGiftCollectDialog::onExit() {
    if (const Coins unpaid = takeUnpaidCoins()) User::getInstance().addCoins(unpaid);
}

// Store tip

ChristmasGiftStoreTip::ChristmasGiftStoreTip() : LayoutNode("christmasStorePuchaseGift/tips") {}

void ChristmasGiftStoreTip::loadControls() {
    setName("ChristmasGiftStoreTip");
    const Ref<Node> tips = control("tips");
    tips->setCascadeOpacity(true);
    tips->setOpacity(0);
    const auto badge = control<Control>("Button_2");
    badge->setVisible(true);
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

void ChristmasGiftStoreTip::show() {
    loopTimeLine(0, 130);
    control("tips")->run(act::sequence(act::delay(2), act::fadeIn(0.5), act::delay(1.5), act::fadeOut(0.5)));
}

void ChristmasGiftStoreTip::showTips() {
    const Ref<Node> tips = control("tips");
    tips->stopAllActions();
    tips->run(act::sequence(act::fadeIn(0.5), act::delay(1.5), act::fadeOut(0.5)));
    tipsOpen_ = true;
}

void ChristmasGiftStoreTip::hideTips() {
    const Ref<Node> tips = control("tips");
    tips->stopAllActions();
    tips->run(act::fadeOut(0.3));
    tipsOpen_ = false;
}

// Carousel pages

ChristmasGiftActUI::ChristmasGiftActUI(int pageIndex)
    : ActBasePage("christmasStorePuchaseGift/huodong"), pageIndex_(pageIndex) {}

void ChristmasGiftActUI::loadControls() {
    setName(fmt::format("ChristmasGiftActUI{}", pageIndex_));
    for (const int page : range(1, 3))
        setShown(fmt::format("spring{}", page), page == pageIndex_);
    const Ref<Node> shown = control(fmt::format("spring{}", pageIndex_));
    shown->setPosition(shown->position() + Vec2{kPageShift, 0});
    listenForTaps(*shown, call([] { openStore(); }));
}

}
