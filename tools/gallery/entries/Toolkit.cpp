/*
 * Shows a sheet of numbered fonts and a sheet of toolkit widgets in the gallery. The font sheet
 * places its labels directly on the current scene. The widget sheet passes that scene to three
 * helpers, each filling its own area at fixed coordinates, and then starts a coin flight across
 * it. The helpers share no state beyond the scene.
 */
#include "UI/Screen.h"
#include "UI/common/Carousel.h"
#include "UI/common/CircleProgress.h"
#include "UI/common/RollingLabel.h"
#include "UI/common/ScriptProgressBar.h"
#include "UI/common/Slider.h"
#include "Utils/JackpotCounters.h"
#include "Utils/ShaderUtil.h"
#include "gallery/Gallery.h"

#include <algorithm>

namespace tools {
namespace {

using namespace casino;

// Integer division picks the column and the remainder the row, so labels run down first: font 11
// lands at (20, 25), and font 12 starts the next column at (280, 425). The number itself is in the
// "sys" font, so it stays readable whatever the sample looks like.
void showFonts(Studio&) {
    constexpr int kRows = 11;
    constexpr double kTallest = 48;
    for (int font : range(1, 31)) {
        const Vec2 corner{20 + (font - 1) / kRows * 260, 425 - (font - 1) % kRows * 40};
        FONTS::addLabel(quor::scene(), {.anchor = anchors::left, .position = corner}, "sys", std::to_string(font), 12);
        const Placement place{.anchor = anchors::left, .position = corner + Vec2{24, 0}};
        const auto sample = FONTS::addLabel(quor::scene(), place, font, "$1,250K");
        // Taking the smaller scale means that a tall font shrinks but a small one is never
        // enlarged: a height of 96 gives at most 0.5.
        sample->setScale(std::min(sample->scale(), kTallest / sample->height()));
    }
}

void addCounters(Node& scene) {
    const auto jackpot = scene.addChild(quor::newJackpotRollBumber(50, 5, 24));
    jackpot->setPosition(160, 380);
    jackpot->toNumber(1'250'000);

    const auto pictures = scene.addChild(quor::spritesRollNumber("meter/digits"));
    pictures->setPosition(180, 80);
    pictures->setNumber(123'456'789);

    const auto odometer = scene.add<RollingLabel>({.position = {230, 340}}, 10, 12'500, 0.5, 30, 0.1);
    auto window = create<DrawNode>();
    // The window ends at the odometer's own origin and reaches 200 to the left, so digits rolling
    // above or below its 22 units of height are clipped.
    window->drawRect({-200, -11, 200, 22}, Color::white());
    odometer->setStencil(window);

    scene.add<Slider>({.position = {60, 270}}, FONTS::newLabel(12, "A name that is far too long for its place"), 200,
                      10);
}

void addIndicators(Node& scene) {
    scene.add<CircleProgress>({.position = {90, 190}}, "coin.png")->setPercent(70);
    const auto bar = scene.add<ScriptProgressBar>({.position = {180, 190}}, "coin.png");
    bar->setPercent(60, true);
    ShaderUtil::setGreyShader(scene.add<Sprite>({.position = {270, 190}}, "coin.png"));
    scene.addChild(quor::drawNodeRoundRect({40, 140, 280, 100}, 1, 16, {255, 210, 90}));
}

void addCarousel(Node& scene) {
    // Captures nothing, so the carousel may ask for pages after addCarousel has returned. The
    // label's x of 61 is half the page width of 122; change the two together.
    const auto makeBanner = [](int index) {
        auto banner = create<CarouselPage>();
        banner->add<ColorLayer>(Color{90, 30, 140}, Size{122, 268});
        FONTS::addLabel(banner, {.position = {61, 140}}, 5, std::to_string(index));
        return banner;
    };
    quorUI::initLobbySecPage(scene.add<Node>({.position = {130, 100}}), {true, false, true, true},
                             scene.call(makeBanner));
}

const GalleryEntry fonts{"toolkit/fonts", {}, showFonts};

const GalleryEntry widgets{
    "toolkit/widgets", {.packs = {"res/activityCenter", "res/newcoins", "res/meter"}}, [](Studio&) {
        Node& scene = *quor::scene();
        addCounters(scene);
        addIndicators(scene);
        addCarousel(scene);
        ANIMATE::bezierForNewCoins(scene, {740, 60}, {580, 410},
                                   {.image = "newcoins/%d.png", .scale = 0.37, .interval = 0.12});
    }};

}
}
