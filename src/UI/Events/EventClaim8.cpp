/*
 * Shows one daily claim, takes it from the collect button or the back key, and pays its coins with
 * fireworks and a coin flight. The path is claim(), then pay() after a short delay, then hide()
 * once the flight is over. The flags claimed_ and paid_ let the claim and the payment each go
 * through once. If the node leaves the scene between the two, onExit() makes the payment, and it
 * runs the caller's callback in either case.
 */
#include "UI/Events/EventClaim8.h"

#include "Controllers/Events/EventControl.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "Utils/Socket.h"
#include "engine/particles/Particles.h"

namespace casino {
namespace {

constexpr int kDialogZ = 10;
constexpr double kMaskIn = 20.0 / 60;
constexpr double kMaskOut = 20.0 / 60;
constexpr double kFlightDelay = 0.2;
constexpr double kPauseAfterFlight = 0.5;
constexpr double kReleaseAfter = 0.3;
constexpr Vec2 kFlightStart{38, -5};
constexpr Color kSpentGrey{100, 100, 100};

constexpr std::string_view kEffectFrames = "event/event8/effect1/%d.png";
constexpr int kEffectFrameCount = 13;
constexpr double kEffectFps = 12;
/// Where the art, laid out 1136 x 640, sets off its fireworks.
constexpr double kArtWidth = 1136;
constexpr double kArtHeight = 640;
constexpr double kScreenWidth = 800;
constexpr double kScreenHeight = 450;
constexpr double kFireworkX[] = {5, 1131, 878, 258, 473, 663};
constexpr double kFireworkY = -4.5;
constexpr double kFireworkScale = 1.67;
constexpr double kPairScales[] = {1, 1.25, 1.5};
constexpr double kPairGap = 0.1;
constexpr Vec2 kFireworkAnchor{0.5, 0.15};

}

EventClaim8::EventClaim8(EventControl8::Claim claim, Callback<> next)
    : LayoutNode(EventControl8::kClaimLayout), claim_(claim), session_(User::getInstance().session) {
    event = std::move(next);
}

void EventClaim8::loadControls() {
    setName("EventClaim8");
    root = control("bg");
    loadData();
    initEvents();
}

void EventClaim8::loadData() {
    const auto coins = control<Label>("label_coins");
    // The width is measured before and after the text changes, and the tip is moved by the old
    // width less the new one: a text that draws 30 wider gives an offset of -30.
    const double widthBefore = quor::getFntWidth(coins);
    coins->setText(FONTS::formatFull(claim_.pool));
    quor::fixPos(*control("tip_coin"), {widthBefore - quor::getFntWidth(coins), 0});
    control<Label>("label_vip_point")->setText(std::to_string(claim_.vip_points_delta));
    control<Label>("left_data")->setText(fmt::format("{:02}", claim_.left_day));
}

void EventClaim8::initEvents() {
    // The back key claims just as the button does, so neither of them closes the dialog unpaid.
    onBack([this] { claim(); });
    pulse_.wire(
        *this, *control<Control>("btn_collect"), [this] { return claimed_; }, [this] { claim(); });
}

void EventClaim8::show() {
    addToScene(kDialogZ);
    showMask(kMaskIn, kMaskOpacity);
    runTimeLine(0, 20);
    pulse_.startAfterOpening(*this);
}

void EventClaim8::claim() {
    // The flag is set as it is tested, so a second tap, or the back key after a tap, returns here
    // before it can schedule another payment.
    if (isHiding || std::exchange(claimed_, true)) return;
    control<Control>("btn_collect")->setTouchEnabled(false);
    pulse_.stop();
    showFireworks();
    quor::tintNode(*control("btn_effect_3"), kSpentGrey);
    after(kFlightDelay, [this] { pay(); });
}

void EventClaim8::pay() {
    // onExit() tests and sets the same flag, so whichever of the two comes first pays.
    if (std::exchange(paid_, true)) return;
    const Ref<Node> button = control("btn_collect");
    // The offset is added in the parent's coordinates, where the button's position is given, and
    // the sum is then taken to world space.
    const Vec2 from = button->parent()->toWorld(button->position() + kFlightStart);
    const double flight = quor::flyCoinsFrom(from, quor::scene(), claim_.pool);
    User::getInstance().collectPaidAhead(COLLECT_EVENT_BONUS, Value::map({{"event", EventControl8::kId}}), claim_.pool);
    after(flight + kPauseAfterFlight, [this] { hide(); });
}

void EventClaim8::showFireworks() {
    // Art coordinates shrink to the screen's: 800 / 1136 is about 0.704, so the firework at 1131
    // lands near 796. Sprites are scaled by the mean of both ratios, which keeps their
    // proportions.
    constexpr double scaleX = kScreenWidth / kArtWidth;
    constexpr double scaleY = kScreenHeight / kArtHeight;
    constexpr double mean = (scaleX + scaleY) / 2;
    for (int pair = 0; pair < 3; ++pair)
        after(pair * kPairGap, [this, pair] {
            // A pair reads two neighbours of kFireworkX: pair 1 takes entries 2 and 3, at 878 and
            // 258, and goes off after 0.1 s at 1.25 times the base scale.
            for (int side = 0; side < 2; ++side) {
                const Display::Animation firework = Display::addSelfFrameAnimation(
                    node, kEffectFrames, {kFireworkX[pair * 2 + side] * scaleX, kFireworkY * scaleY}, kEffectFrameCount,
                    kEffectFps, {.blend = Blend::Additive});
                firework.sprite->setZOrder(kDialogZ);
                firework.sprite->setAnchor(kFireworkAnchor);
                firework.sprite->setScale(kFireworkScale * kPairScales[pair] * mean);
            }
        });
    const auto sparks = [this](std::string_view file, Vec2 at) {
        return node->add<Particles>({.position = at, .z = kDialogZ}, fmt::format("event/event8/effect1/{}", file));
    };
    sparks("lizi1.plist", {140, 230});
    sparks("lizi1.plist", {660, 230});
    const Ref<Particles> rain = sparks("lizi2.plist", {400, 450});
    rain->setDuration(1.5);
    rain->setLife(2.5);
}

void EventClaim8::hide() {
    if (!beginHiding()) return;
    stopTimeLines();
    runTimeLine(40, 60);
    hideMask(kMaskOut);
    after(kReleaseAfter, [this] { LayoutNode::hide(); });
}

void EventClaim8::onExit() {
    // A scene that changes under a claim pays it all the same; after a new login the server lists it again.
    if (claimed_ && session_ == User::getInstance().session && !std::exchange(paid_, true)) {
        User::getInstance().addCoins(claim_.pool);
        User::getInstance().collectPaidAhead(COLLECT_EVENT_BONUS, Value::map({{"event", EventControl8::kId}}),
                                             claim_.pool);
    }
    event.take()();
}

}
