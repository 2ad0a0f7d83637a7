/*
 * Sends coins and other nodes from one point to another and returns how long that takes. The two
 * coin streams get their start delays from stagger(), their curve from coinPath() and their
 * landing effects from announceLanding(), while single nodes go through fly(). The quor functions
 * leave the drawing to the header and credit the user themselves.
 */
#include "Utils/CoinFlight.h"

#include "Controllers/Header/HeaderControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Header/Header.h"
#include "UI/common/Display.h"
#include "Utils/Motion.h"
#include "Utils/Nodes.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace casino {
namespace {

/// A control point, as seen from the start of a flight of the reference length.
struct Handle {
    double angle;
    double length;
};

constexpr double kReferenceDistance = 302.01490029467;
constexpr Handle kShapes[2][2] = {{{-0.32984566595158, 228.03727765433}, {0.23561414529594, 201.09947787103}},
                                  {{-0.3369014494818, 176.51062290978}, {0.3064792571689, 225.85836269662}}};
/// Shorter flights go straight.
constexpr double kShortestCurve = 120;

constexpr int kCoinFrames = 23;
constexpr double kCoinFps = 24;
constexpr int kCoinZ = 102'408;
constexpr double kLandedCoinScale = 0.27;

// In either shape one handle has a negative angle and the other a positive one, so a long flight
// swings to one side of the straight line and then to the other.
Action coinPath(Vec2 from, Vec2 to, double time) {
    const double distance = quor::getDistance(from, to);
    if (distance < kShortestCurve)
        return act::bezierTo(time, quor::getMidPoint(from, to, 0.3), quor::getMidPoint(from, to, 0.7), to);

    const double slope = getAngle(from, to);
    // Scales the shape with the distance: at twice the reference length a handle of 228 becomes
    // 456. The minus sign turns the handles half round for a flight to the left.
    const double stretch = (from.x > to.x ? -distance : distance) / kReferenceDistance;
    const auto controlPoint = [&](const Handle& handle) {
        return from + Vec2{std::cos(slope + handle.angle), std::sin(slope + handle.angle)} * (stretch * handle.length);
    };
    const auto& shape = kShapes[rng().between(0, 1)];
    return act::bezierTo(time, controlPoint(shape[0]), controlPoint(shape[1]), to);
}

double randomTenths(int low, int high) {
    return rng().between(low, high) / 10.0;
}

/// Calls `launch` with each coin's start delay, and returns when the last one lands.
template <class F>
double stagger(const CoinStream& flight, F&& launch) {
    double delay = 0;
    for (int coin = 0; coin < flight.count; ++coin) {
        // Each wait is 0.3 to 1 times the interval: 30 coins of 0.8 s start at most 0.027 s apart,
        // so the last one lands after 1.6 s at the latest.
        delay += flight.interval.value_or(flight.time / flight.count) * randomTenths(3, 10);
        launch(delay);
    }
    return delay + flight.time;
}

// `landing` counts from this call, so a coin that still waits for its start has to add its delay.
// With less than 0.4 s to go the arrival starts at once.
void announceLanding(Node& coin, const CoinStream& flight, double landing) {
    coin.run(act::sequence(act::delay(std::max(landing - 0.4, 0.0)),
                           flight.arrival ? flight.arrival : act::scaleBy(0.2, 1.2)));
    // The throb peaks 0.05 s before the landing and ends at scale 1, whatever the node's own scale
    // was, so the throbs of a dense stream do not add up.
    if (flight.pulse)
        flight.pulse->run(
            act::sequence(act::delay(std::max(landing - 0.1, 0.0)), act::scaleTo(0.05, 1.2), act::scaleTo(0.05, 1)));
}

// The shared picture needs both the flag and the file; otherwise the plain one is used.
std::string_view defaultImage() {
    constexpr std::string_view kCommonDiamond = "common/little_diamond.png";
    return edition().has(EditionFlag::CommonDiamond) && Picture::exists(kCommonDiamond) ? kCommonDiamond
                                                                                        : "little_diamond.png";
}

void launchSpinningCoin(Node& parent, Vec2 from, Vec2 to, const CoinStream& flight) {
    const auto coin = parent.add<Sprite>({.position = from, .z = kCoinZ});
    Display::playSelfAnimation(coin, flight.image, {}, rng().between(1, kCoinFrames), kCoinFrames, kCoinFps,
                               {.loop = true});
    quor::setEnableRecursiveCascading(*coin, true);
    coin->setOpacity(0);
    coin->setRotation(rng().between(0, 360));
    coin->setScale(randomTenths(9, 11) * flight.scale);
    coin->run(act::sequence(act::fadeIn(0),
                            act::spawn(coinPath(from, to, flight.time), act::scaleTo(flight.time, kLandedCoinScale)),
                            act::removeSelf()));
    // This runs at the launch itself, so the delay is already over.
    announceLanding(*coin, flight, flight.time);
}

double fly(Node& node, Vec2 from, const Flight& flight, Action way) {
    // Set before the way runs, since its moves start from where the node stands.
    node.setPosition(from);
    node.setVisible(false);
    node.run(act::sequence(act::delay(flight.delay), flight.show ? flight.show : act::show(), std::move(way),
                           flight.onDone));
    return flight.delay + flight.time;
}

}

double ANIMATE::bezier(NodeArg parent, Vec2 from, Vec2 to, const CoinStream& flight) {
    const std::string_view image = flight.image.empty() ? defaultImage() : flight.image;
    return stagger(flight, [&](double delay) {
        const auto coin = parent->add<Sprite>({.position = from, .scale = randomTenths(4, 7) * flight.scale}, image);
        // The coins are all created at once and stay hidden until their delay is over.
        coin->setOpacity(0);
        coin->run(act::sequence(act::delay(delay), act::fadeIn(0), coinPath(from, to, flight.time), act::removeSelf()));
        announceLanding(*coin, flight, delay + flight.time);
    });
}

double ANIMATE::bezierForNewCoins(NodeArg parent, Vec2 from, Vec2 to, const CoinStream& flight) {
    // Holds its own copy of the stream, since the launches come after this function has returned;
    // each coin is created only then.
    const Callback<> launch = parent->call(
        [parent = Ref<Node>(*parent), from, to, flight] { launchSpinningCoin(*parent, from, to, flight); });
    return stagger(flight, [&](double delay) { parent->after(delay, launch); });
}

double ANIMATE::bezierAction(NodeArg node, Vec2 from, Vec2 to, const Flight& flight) {
    return fly(*node, from, flight, coinPath(from, to, flight.time));
}

double ANIMATE::moveAction(NodeArg node, Vec2 from, Vec2 to, const Flight& flight) {
    return fly(*node, from, flight, act::moveTo(flight.time, to));
}

double quor::flyCoinsOnButton(NodeArg button, Coins amount, std::optional<double> coinScale) {
    return flyCoinsFrom(button->worldPosition(), scene(), amount, coinScale);
}

double quor::flyCoinsFrom(Vec2 from, Ref<Node> parent, Coins amount, std::optional<double> coinScale) {
    User& user = User::getInstance();
    // Coins fly to the balance, never out of it.
    amount = std::max<Coins>(amount, 0);
    // Reads the balance before addCoins() raises it, so the header gets the old amount to count
    // from.
    Header::CoinFlight flight{.from = from, .coinsBefore = user.coins, .amount = amount, .parent = parent};
    if (coinScale) flight.coinScale = *coinScale;
    const Ref<Header>& header = HeaderControl::getInstance().header;
    // Without a header nothing flies, yet the coins are still credited below.
    const double duration = header ? header->flyCoins(flight) : 0;
    user.addCoins(amount, ShowCoins::Later);
    return duration;
}

}
