// The balance: its count-ups, the coins that fly into it, and the warning when it runs low.

#include "Controllers/Header/HeaderControl.h"
#include "UI/Header/HeaderBar.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"

#include <algorithm>

namespace casino {
namespace {

constexpr Coins kLowCoins = 2000;
// The most characters that the balance shows at full size.
constexpr double kWidestBalance = 12;
constexpr double kCountDelay = 1;
constexpr double kCoinInterval = 0.12;
constexpr double kPlainCoinScale = 0.7;
constexpr int kCoinLightFrames = 140;

}

// A count-up still running would write over the new text, so it is ended first.
void HeaderBar::setCoins(Coins balance) {
    coinLabel->clearUpdate();
    coinLabel->setString(balance);
    onBalance(balance);
}

// From 5000, a gain of 1000 counts up to 6000, while a loss of 1000 goes through `setCoins` and
// shows 4000 at once. A delta of zero takes the second path too.
void HeaderBar::addCoins(Coins oldBalance, Coins delta) {
    const Coins balance = oldBalance + delta;
    if (newer_) endCoins = balance;
    if (delta <= 0) return setCoins(balance);
    LABEL::update(coinLabel, oldBalance, delta);
    // Scale and warning go by the final balance while the digits are still counting, so the label
    // has its final size from the start.
    onBalance(balance);
}

void HeaderBar::checkCleanCoinsAdd() {
    coinLabel->clearUpdate();
    quor::cleanAction(*coinLabel);
    HeaderControl::getInstance().refreshHeaderCoins();
}

void HeaderBar::onBalance(Coins balance) {
    // Longer texts shrink to keep their width: one of 15 characters is drawn at 12 / 15 = 0.8.
    coinLabel->setScale(std::min(1.0, kWidestBalance / static_cast<double>(FONTS::formatFull(balance).size())));
    checkLowEffect(balance);
}

void HeaderBar::checkLowEffect(Coins balance) {
    const bool low = balance < kLowCoins;
    // Acts only when the balance crosses the limit. Going from 2500 to 1500 starts the warning,
    // 1500 to 1000 changes nothing, and exactly 2000 ends it.
    if (std::exchange(isLowCoins_, low) == low) return;
    if (low)
        showLowCoins();
    else
        hideLowCoins();
}

void HeaderBar::showLowCoins() {
    if (const Ref<Node> line = node->findDescendant("hongxian"))
        line->run(act::forever(act::show(), act::delay(2), act::hide(), act::delay(2)));
}

void HeaderBar::hideLowCoins() {
    if (const Ref<Node> line = node->findDescendant("hongxian")) {
        line->stopAllActions();
        line->setVisible(false);
    }
}

// The result is the time of the flight alone. With `noFlight` it is 0, although the light and the
// count-up still come after `kCountDelay`; with `noCredit` neither of them comes.
double HeaderBar::flyCoins(const CoinFlight& flight) {
    quor::playMusic("game3");
    if (!flight.noCredit) {
        after(kCountDelay, [this, flight, atLaunch = User::getInstance().coins] {
            showCoinsAnimation(flight.parent);
            // A spin may have moved the balance while the coins were in the air.
            const Coins now = User::getInstance().coins;
            // Makes the count-up end on the balance the player has now. Say 1500 are held at
            // launch, with 1000 before and 500 won: if nothing changes, it counts from 1000 to
            // 1500. If a spin has cost 100 meanwhile, it counts from 900 to 1400.
            addCoins(now == atLaunch ? flight.coinsBefore : now - flight.amount, flight.amount);
        });
    }
    return flight.noFlight ? 0 : launchCoins(flight);
}

double HeaderBar::launchCoins(const CoinFlight& flight) {
    Node& parent = flight.parent ? *flight.parent : *this;
    const Vec2 from = parent.toLocal(flight.from);
    const Vec2 to = parent.toLocal(toWorld(places_.coinTarget));
    CoinStream stream{.image = "newcoins/%d.png", .scale = flight.coinScale, .interval = kCoinInterval};
    if (newer_) {
        stream.count = flight.count;
        stream.time = flight.time;
    }
    if (files().exists("newcoins/1.png")) return ANIMATE::bezierForNewCoins(parent, from, to, stream);

    // The pack is asked for, and this flight makes do with the single coin picture. That picture
    // needs its own scale, so the one the caller gave is dropped; the count and time stay.
    quor::downloadZip("newcoins", "res/newcoins");
    stream.image = "coin.png";
    stream.scale = kPlainCoinScale;
    return ANIMATE::bezier(parent, from, to, stream);
}

void HeaderBar::showCoinsAnimation(Ref<Node> parent) {
    // `coinLight` is in the header's space and has to go through world space to reach another
    // parent; `ownCoinLight` is used as it stands.
    const Vec2 position = parent ? parent->toLocal(toWorld(places_.coinLight)) : places_.ownCoinLight;
    Node& holder = parent ? *parent : *this;
    const auto light = holder.add<Layout>({.position = position, .z = kFrontZ}, getEffectPath() + "coin_light.csb");
    light->play(0, kCoinLightFrames);
    light->run(act::sequence(act::delay(LayoutNode::frameSeconds(kCoinLightFrames)), act::removeSelf()));
}

void HeaderBar::showCoinsEffect() {
    const auto addSparkle = [this](std::string_view stem, double before, double afterwards) {
        const auto sparkle =
            add<Sprite>({.position = places_.sparkles, .scale = places_.sparkleScale}, look.effect(stem));
        sparkle->setOpacity(0);
        sparkle->run(act::forever(act::delay(before), act::spawn(act::fadeIn(0.2), act::rotateBy(0.2, 40)),
                                  act::rotateBy(0.6, 120), act::spawn(act::fadeOut(0.2), act::rotateBy(0.2, 40)),
                                  act::delay(afterwards)));
    };
    // Both sparkles repeat every 12 s: 0 + 1 + 11 and 1 + 1 + 10, where the middle second is the
    // turn itself. The second thus stays one second behind the first; a change to one pause needs
    // an equal change to another.
    addSparkle("coins1", 0, 11);
    addSparkle("coins2", 1, 10);
}

}
