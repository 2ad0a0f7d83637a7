/*
 * Plays a banner, a gleam and a sparkle at the right edge on a fixed schedule, then slides the
 * banner out. playFiveOfAKindDialog() answers false without calling `done` if the pack is absent;
 * otherwise the dialog's end calls `done` and then releases the pictures. Nothing waits for input.
 */
#include "UI/Dialog_effect/FiveOfAKindDialog.h"

#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"

namespace casino {
namespace {

// The order must match the list in bannerArt(), which is counted from 1.
enum Set { Banner = 1, Gleam, Sparkle };

constexpr double kSparkleDelay = 7.0 / 24;
constexpr double kStayTime = 2;
constexpr double kSlideTime = 0.7;

CelebrationArt bannerArt() {
    return {"commonEffect/5ofakind_1/",
            {{"effect_1/%d.png", 18, 24}, {"effect_2/%d.png", 36, 24}, {"effect_3/%d.png", 59, 24}}};
}

bool hasPack() {
    return bannerArt().has("effect_1/1.png");
}

Vec2 rightEdge() {
    return {quor::winSize().width - quor::winFixX(), 350};
}

}

void FiveOfAKindDialog_1::checkLoadFiveOfAKindRes(ThemeControl&) {
    if (hasPack()) bannerArt().preload();
}

bool FiveOfAKindDialog_1::playFiveOfAKindDialog(ThemeControl& ctl, Callback<> done) {
    if (!hasPack()) return false;
    const CelebrationArt art = bannerArt();
    create<FiveOfAKindDialog_1>(ctl, art, art.endCallback(ctl, std::move(done)))->show();
    return true;
}

void FiveOfAKindDialog_1::show() {
    addToContent(kFrontZ);
    after(0.125, [this] { showBanner(); });
    after(1.0 / 3, [this] {
        art.play(this, Gleam, {.position = rightEdge() + Vec2{0, 8}, .z = 2, .blend = Blend::Additive})
            ->setAnchor(anchors::right);
    });
    // Counted from show(): 7/24 + 2 + 0.7 is about 2.99 seconds.
    finishAfter(kSparkleDelay + kStayTime + kSlideTime);
}

void FiveOfAKindDialog_1::showBanner() {
    const Ref<Sprite> banner = art.play(this, Banner, {.position = rightEdge(), .z = 1, .end = FrameEnd::Hold});
    banner->setAnchor(anchors::right);
    banner->run(act::sequence(act::delay(kSparkleDelay + kStayTime), act::moveBy(kSlideTime, {300, 0})));

    // A child of the banner, so it slides away with it.
    const Ref<Sprite> sparkle = art.play(banner, Sparkle, {.position = {135, 102}, .end = FrameEnd::Loop});
    sparkle->setOpacity(0);
    sparkle->run(act::sequence(act::delay(kSparkleDelay), act::fadeIn(0.3)));
}

}
