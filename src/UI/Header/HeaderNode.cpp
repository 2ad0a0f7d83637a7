/*
 * Builds the first generation's header, with its buy button, VIP label and light effects. `init`
 * lets the base class find the shared parts, adds its own to them and connects the touches last.
 * Each change of mode in the base class ends in `refresh`, which redraws the lobby button here.
 * The store opens from the buy button and from a tap on the coin area.
 */
#include "UI/Header/HeaderNode.h"

#include "UI/Header/ExpMeter.h"
#include "UI/Screen.h"
#include "UI/common/ScreenMargins.h"
#include "Utils/Motion.h"
#include "engine/Engine.h"
#include "engine/TextureCache.h"

namespace casino {
namespace {

constexpr Vec2 kDiamond{322, 32};
constexpr double kCoinAreaWidth = 150;
constexpr double kStarInterval = 8;
constexpr double kStarSpacing = 10;
constexpr int kStarTries = 5;

// Gives up after `kStarTries` and returns the last spot even if it is crowded, so a small or full
// button cannot hold up the loop.
Vec2 freeSpot(Size area, const List<Vec2>& taken) {
    Vec2 spot;
    for (int tries = 0; tries < kStarTries; ++tries) {
        spot = {area.width * rng().real(0.1, 0.9), area.height * rng().real(0.3, 0.7)};
        if (quor::checkDistance(spot, taken, kStarSpacing)) break;
    }
    return spot;
}

// A star lives at most 4 + 3 × 0.6 = 5.8 s and then removes itself. That is less than
// `kStarInterval`, so the stars of one round are gone before the next.
void twinkle(Node& star) {
    star.setOpacity(0);
    star.setScale(rng().real(0.4, 0.6));
    const double wait = rng().real(0, 4);
    const double time = rng().real(0.4, 0.6);
    const double largest = rng().real(1, 1.4);
    const double last = rng().real(0.3, 0.5);
    star.run(act::sequence(act::delay(wait), act::spawn(act::fadeIn(time), act::scaleTo(time, largest)),
                           act::delay(time), act::spawn(act::fadeOut(time), act::scaleTo(time, last)),
                           act::removeSelf()));
}

}

// The default look means the folder "header/" and none of the newest art. The closing `false`
// keeps the base class on its first-generation branches, such as the older settings dialog.
HeaderNode::HeaderNode()
    : HeaderBar({},
                {.balanceRight = {168, 33},
                 .coinTarget = {116.67, 33},
                 .sparkles = {20, 35},
                 .coinLight = {-130, -115},
                 .ownCoinLight = {-130, -115},
                 .expSource = Vec2{25, 30},
                 .tip = {420, -36}},
                false) {}

void HeaderNode::init() {
    engine().textures().loadSheet("header/header.plist");
    HeaderBar::init();
    // On a screen wider than the design the bar reaches its edges, as the newer headers' does.
    if (const auto plate = node->findDescendant<Sprite>("Sprite_1"))
        fillScreenMargins(*plate, MarginFill::Stretch, {.left = true, .right = true});

    // `kDiamond` is in the header's space, but the parts below are children of `exproot`, so the
    // point is converted once and the others are placed relative to it.
    const Vec2 barStart = exproot->toLocal(toWorld(kDiamond));
    diamond = exproot->add<Sprite>({.position = barStart, .z = 2}, look.art("baoshi"));
    const Ref<Label> level = FONTS::addLabel(exproot, {.position = barStart + Vec2{238, 0}, .name = "level"}, 1, "300");
    const RoundExpMeter::Style style{
        .bar = look.art("progress"), .cap = look.art("progressend"), .effects = getEffectPath() + "exp/"};
    // The meter's origin lies `barY` below its bar, and taking that off brings the bar level with
    // the diamond.
    meter = exproot->add<RoundExpMeter>({.position = barStart + Vec2{8, -style.barY}}, style, level);
    vipLabel_ = FONTS::addLabel(lobby, {.position = {79, 17}, .name = "vipLevel"}, 7, "", 12);

    initBuyButton();
    initEvent();
}

void HeaderNode::initBuyButton() {
    buy_ = node->descendant<Button>("buy_btn");
    buy_->setPressZoom(-0.1);
    showBuyEffect();
    buy_->onTouch(call([this](TouchPhase phase) {
        // The stars are hidden while the button is held and come back however the touch ends; only
        // a proper release opens the store.
        buyEffects_->setVisible(phase == TouchPhase::Ended || phase == TouchPhase::Cancelled);
        if (phase == TouchPhase::Ended) openStore();
    }));

    // The left 150 points of the bar, above its lower edge: x = 149 is inside, x = 150 is not.
    const auto isOnCoins = [this](Vec2 world) {
        const Vec2 at = node->toLocal(world);
        return at.x < kCoinAreaWidth && at.y > 0;
    };
    const auto ended = [this, isOnCoins](const Touch& touch) {
        // Checked again at the release, so a finger that slides off the coins opens nothing.
        if (isOnCoins(touch.location)) openStore();
    };
    // The touch is not swallowed, so other controls under the same point still receive it.
    node->addTouchListener({.ended = call(ended), .swallows = false, .covers = call(isOnCoins), .isButton = true});
}

void HeaderNode::refresh() {
    vipLabel_->setVisible(isLobby);
    if (isLobby) {
        lobby->setPictures(look.art("vip"), look.art("vip2"), look.art("vip"));
        showVipEffect();
    } else {
        lobby->setPictures(look.art("res/lobby1"), look.art("res/lobby2"));
        lobby->removeChildByName("effect");
    }
}

void HeaderNode::setVipLevel(int level) {
    vipLabel_->setText(std::to_string(level));
}

// The end of the warning also puts the plain picture back on the buy button.
void HeaderNode::hideLowCoins() {
    HeaderBar::hideLowCoins();
    setBuyTextures();
}

void HeaderNode::setBuyTextures() {
    setBuyArt("header/res/buy_btn");
}

void HeaderNode::setBuyScaleTextures() {
    setBuyArt("event/event2/res/sale_btn");
}

void HeaderNode::setEvent9BuyScaleTextures() {
    setBuyArt("event/event9/res/sale_btn");
}

// The stem "header/res/buy_btn" gives "buy_btn1.png" and, for the second picture, "buy_btn2.png";
// sale art has to follow the same naming.
void HeaderNode::setBuyArt(std::string_view stem) {
    const std::string normal = fmt::format("{}1.png", stem);
    buy_->setPictures(normal, fmt::format("{}2.png", stem), normal);
}

void HeaderNode::showBuyEffect() {
    buyEffects_ = buy_->add<Node>({.name = "effectParentNode"});
    buyEffects_->run(act::forever(call([this] { scatterStars(); }), act::delay(kStarInterval)));
    // One round of the pulse takes 0.6 s and rests for 2.4 s, so it repeats every 3 s.
    buy_->run(act::forever(act::scaleTo(0.3, 1.06), act::scaleTo(0.05, 1), act::scaleTo(0.2, 1.04),
                           act::scaleTo(0.05, 1), act::delay(2.4)));
}

void HeaderNode::scatterStars() {
    List<Vec2> spots;
    for (int left = rng().between(4, 6); left > 0; --left) {
        // Each new star keeps its distance only from those of its own round.
        spots.push(freeSpot(buy_->size(), spots));
        twinkle(*buyEffects_->add<Sprite>({.position = spots.back()}, look.effect("buy_star")));
    }
}

void HeaderNode::showVipEffect() {
    // `refresh` can run again while the lobby mode lasts; the child's name tells that the light is
    // already there, and `refresh` removes it by the same name.
    if (lobby->findChild("effect")) return;
    constexpr Vec2 from{15, 17};
    const auto light = lobby->add<Sprite>({.position = from, .name = "effect"}, look.effect("vip"));
    light->run(act::forever(act::sequence(quor::getMoveActions({from, {82, 17}}, 1, {.hold = 5}))));
}

}
