/*
 * Holds what the generations of the footer share: choosing one, setting the panel's controls and
 * segments, and running the jumping coins and the video button. `loadLayout` sets `node`, but
 * `midPanel` has to be set by the generation before it uses the panel helpers. The coins run on a
 * timer: `showJumpingCoins` starts it, `hop` throws a handful at each tick, and `stopJumpingCoins`
 * asks for the end, which comes a tick later if coins have already hopped.
 */
#include "UI/Footer/LobbyFooter.h"

#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Login/LoginControl.h"
#include "UI/Footer/FirstGenLobbyFooter.h"
#include "UI/Footer/SecondGenLobbyFooter.h"
#include "UI/Screen.h"
#include "engine/Engine.h"
#include "engine/TextureCache.h"

#include <algorithm>

namespace casino {
namespace {

constexpr double kLandingTime = 0.5;
constexpr int kSparkleFrames = 24;
constexpr int kVideoZ = 100;

std::vector<std::string> sparkleFrames(int first) {
    std::vector<std::string> frames;
    for (int frame : range(first, first + kSparkleFrames - 1))
        frames.push_back(fmt::format("ads/lobby/lizi/{}.png", frame));
    return frames;
}

}

Owned<LobbyFooter> LobbyFooter::make(LobbyFooterControl& control) {
    if (LoginControl::getInstance().newerScreens.lobbyFooter) return create<SecondGenLobbyFooter>(control);
    return create<FirstGenLobbyFooter>(control);
}

void LobbyFooter::loadLayout(std::string_view file) {
    ctl.setUI(*this);
    node = add<Layout>({.position = {0, -kEntranceDrop}, .z = 1}, file);
}

void LobbyFooter::onExit() {
    // Another footer may have registered by now, and the exit of this one must not clear its place
    // in the controller.
    if (ctl.ui == Ref<LobbyFooter>(this)) ctl.onUIRemoved();
}

void LobbyFooter::showPanelControls(std::span<const PanelControl> controls, BonusStatus status) {
    for (const auto& [name, shownIn] : controls) {
        // The panel is searched first, so its control wins over one of the same name elsewhere; a
        // name found in neither is skipped.
        Ref<Node> control = midPanel->findDescendant(name);
        if (!control) control = node->findDescendant(name);
        if (control) control->setVisible(std::ranges::count(shownIn, status) > 0);
    }
}

Ref<Node> LobbyFooter::segment(int number) const {
    return midPanel->descendant(fmt::format("bar_{}", number));
}

void LobbyFooter::lightSegments(int lit) {
    for (int number : range(1, LobbyFooterControl::kCycleLength))
        segment(number)->setVisible(number <= lit);
}

void LobbyFooter::collect() {
    ctl.collectBonus();
    LoginControl::getInstance().addLog("K09");
}

void LobbyFooter::showJumpingCoins(Ref<Node> holder, const CoinJumps& jumps) {
    if (jumpingCoins) {
        // The guide may have raised it.
        holder->setZOrder(jumpingCoins->zOrder());
        jumpingCoins->removeFromParent();
    }
    jumpingCoins = holder;
    jumpingCoins->setName("JumpingCoins");
    // Empty until the first hop, which tells `stopJumpingCoins` that no coin has been thrown yet.
    jumpStartTime_.reset();
    isLastHop_ = false;
    jumpingCoins->run(act::forever(act::delay(jumps.period), call([this, jumps] { hop(jumps); })));
}

void LobbyFooter::hop(const CoinJumps& jumps) {
    // The tick after the last hop removes the holder with its coins, so `period` must leave them
    // the time to land.
    if (isLastHop_) return jumpingCoins->removeFromParent();
    jumpStartTime_ = preciseTime();
    Random& random = rng();
    const Rect& area = jumps.area;
    for (int left = random.between(jumps.fewest, jumps.most); left > 0; --left) {
        const Vec2 start{area.x + random.real(0, area.width), area.y + random.real(0, area.height)};
        const Vec2 top{random.chance(0.5) ? 10.0 : -10.0, jumps.height};
        const auto coin = jumpingCoins->add<Sprite>({.position = start, .scale = random.real(0.35, 0.5)}, "coin.png");
        // Both control points sit at `height`, so the curve peaks at three quarters of it: 45 for
        // a height of 60. The coin lands 20 to one side.
        coin->run(act::bezierBy(jumps.hopTime, top, top, {2 * top.x, 0}));
        coin->run(act::sequence(act::rotateBy(jumps.turnTime, 360), act::removeSelf()));
    }
}

double LobbyFooter::stopJumpingCoins() {
    if (!jumpingCoins) return 0;
    if (!jumpStartTime_) {
        jumpingCoins->removeFromParent();
        return 0;
    }
    isLastHop_ = true;
    // A hop begun 0.2 s ago gives 0.3, one begun 0.8 s ago gives 0. The landing time is fixed and
    // does not follow `hopTime`.
    return std::max(0.0, kLandingTime + *jumpStartTime_ - preciseTime());
}

void LobbyFooter::addVideoButton(Node& parent, const VideoOffer& offer) {
    hideVideo();
    const auto button = parent.add<Button>({.position = offer.rest, .z = kVideoZ, .name = "video"},
                                           "ads/lobby/anniu1.png", "ads/lobby/anniu2.png");
    video_ = button;
    FONTS::addLabel(button, {.position = {button->width() * 0.6, button->height() * 0.36}, .scale = 0.33}, 18,
                    FONTS::formatFull(offer.reward), 20);
    button->onClick(call([this] {
        hideVideo();
        ADSControl::getInstance().showVideo(ADS_REWARD_TYPE::LOBBY_VIDEO);
    }));

    const std::vector<std::string> frames = sparkleFrames(offer.firstSparkleFrame);
    for (const std::string& frame : frames)
        engine().textures().preload(frame);
    const auto addSparkle = [this, button, frames] {
        // The call comes round with each loop, and the flag keeps sparkles from piling up.
        if (std::exchange(hadSparkle_, true)) return;
        button->add<Sprite>({.position = button->size().center()})->run(act::forever(act::animate(frames, 1.0 / 12)));
    };
    const Action throb = act::sequence(act::scaleTo(offer.pulseStep, 1.05), act::scaleTo(offer.pulseStep, 1));
    // With a step of 0.25 a throb takes 0.5 s, so the pulse takes 2 * (1.4 + 2 * 0.5) = 4.8 s. The
    // 6 s delay beside it sets how long the button stays up; a step above 0.4 would outlast it.
    const Action pulse = act::repeat(act::sequence(act::delay(1.4), act::repeat(throb, 2)), 2);
    button->run(act::forever(act::delay(3), act::moveTo(0.5, offer.raised), call(addSparkle),
                             act::spawn(pulse, act::delay(6)), act::moveTo(0.5, offer.rest)));
}

void LobbyFooter::hideVideo() {
    if (video_) video_->removeFromParent();
}

void LobbyFooter::showGiftNumber(int count) {
    constexpr std::string_view kBadge = "gift/tishi.png";
    const Ref<Node> gifts = node->findDescendant("gifts");
    if (!gifts) return;
    // Taken off before the checks, so a count of 0 leaves no badge.
    gifts->removeChildByName("number");
    if (count == 0 || !files().exists(kBadge)) return;
    const Vec2 corner{gifts->width() - 10, gifts->height() - 8};
    const auto badge = gifts->add<Sprite>({.position = corner, .name = "number"}, kBadge);
    FONTS::addLabel(badge, {.position = badge->size().center()}, 16, std::to_string(count), 16);
}

}
