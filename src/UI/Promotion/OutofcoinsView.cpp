/*
 * Plays a short banner over the current scene and then calls back. show() either finds the art and
 * adds the view, or starts the art's download and calls back at once.
 */
#include "UI/Promotion/OutofcoinsView.h"

#include "UI/Screen.h"
#include "Utils/Packs.h"

namespace casino {
namespace {

constexpr std::string_view kBanner = "outofcoins/outofcoins_1.png";
constexpr std::string_view kBand = "outofcoins/outofcoins_2.png";
constexpr std::string_view kShade = "outofcoins/outofcoins_3.png";
constexpr int kZ = 3;
constexpr double kStartDelay = 0.1;
constexpr double kLength = 2.5;

}

void OutofcoinsView::show(Callback<> done) {
    // One picture stands for the whole pack. The download serves a later showing, as this one is
    // skipped.
    if (!files().exists(kShade)) {
        quor::downloadZip("outofcoins", "res/outofcoins");
        return done();
    }
    setName("OutofcoinsView");
    setSize({quor::resSize.width, quor::winSize().height});
    addTouchListener({.whenHidden = true});
    quor::scene()->addChild(this, kZ);
    after(kStartDelay, [this, done] {
        after(playAnimate(), [this, done] {
            done();
            removeFromParent();
        });
    });
}

double OutofcoinsView::playAnimate() {
    const Vec2 middle = size().center();
    for (const auto& picture : {add<Sprite>({.position = middle, .scale = 5}, kShade),
                                add<Sprite>({.position = middle - Vec2{0, 10}}, kBand)}) {
        picture->setOpacity(0);
        picture->run(act::sequence(act::fadeIn(0.4), act::delay(1.1), act::fadeOut(1)));
    }

    const Ref<Sprite> banner = add<Sprite>({.position = middle + Vec2{200, 0}}, kBanner);
    banner->setOpacity(0);
    // The banner arrives in 1 s, rests 0.5 s and fades in 1 s, so it is gone after 2.5 s, like the
    // pictures behind it (0.4 + 1.1 + 1). Its last move would take 2 s, but the view is removed at
    // kLength.
    banner->run(act::sequence(act::spawn(act::moveTo(1, middle).ease(ease::sineOut), act::fadeIn(0.5)), act::delay(0.5),
                              act::spawn(act::moveBy(2, {-400, 0}).ease(ease::sineOut), act::fadeOut(1))));
    return kLength;
}

}
