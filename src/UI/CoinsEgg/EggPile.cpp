/*
 * Simulates the eggs frame by frame, each on its own. Eggs are added asleep; shake wakes them all
 * and clears the count of settled ones, and each step then moves those still awake and hands back
 * the ones that stop. That count is what builds the pile, since eggs that are still high up when
 * many have settled get a higher floor.
 */
#include "UI/CoinsEgg/EggPile.h"

#include "Controllers/CoinsEgg/CoinsEggsControl.h"

namespace casino {
namespace {

constexpr double kGravity = -4;
constexpr double kFriction = 0.1;
constexpr double kWall = 42;
constexpr double kFloor = -38;
/// An egg this near its floor, and this slow, comes to rest.
constexpr double kRestMargin = 3;

// Takes friction off the size of the speed. A speed smaller than the friction changes sign instead
// of stopping, so the rest test uses a margin and not zero.
double slowed(double speed, double friction) {
    return speed + (speed < 0 ? friction : -friction);
}

}

Ref<Sprite> EggPile::addEgg(int tier, int height) {
    auto egg = add<Sprite>(
        {.position = {-45 + rng().between(1, 90), -35 + rng().between(1, height)}, .z = 3 * tier + rng().between(1, 8)},
        fmt::format("coinsEgg/machine/he_{}.png", CoinsEggsControl::tier(tier).colour));
    egg->setTag(tier);
    egg->setRotation(rng().between(1, 360));
    physicsEggs_.push({egg});
    return egg;
}

void EggPile::shake() {
    asleep_ = 0;
    // Building the egg anew also puts its raised floor back to 0, so raiseFloor can choose again
    // for this throw.
    for (Egg& egg : physicsEggs_)
        egg = {.spr = egg.spr,
               .speed = {rng().between(1, 30) - 15, rng().between(1, 15) + 15},
               .speedr = rng().between(1, 10) - 5.0,
               .isSleep = false};
}

List<Ref<Sprite>> EggPile::step() {
    List<Ref<Sprite>> settled;
    for (Egg& egg : physicsEggs_) {
        if (egg.isSleep) continue;
        // The floor comes first, because both the move and the rest test read it.
        raiseFloor(egg);
        move(egg);
        egg.isSleep =
            egg.spr->y() < kFloor + egg.r + kRestMargin && std::abs(egg.speed.x) + std::abs(egg.speed.y) < kRestMargin;
        if (!egg.isSleep) continue;
        ++asleep_;
        settled.push(egg.spr);
    }
    return settled;
}

// Chooses a floor once per throw. With 13 eggs asleep, one 43 above the floor gets 36 plus a
// random 1 to 6, while one only 30 above it gets 14 plus 1 to 6.
void EggPile::raiseFloor(Egg& egg) const {
    if (egg.r != 0) return;
    const double height = egg.spr->y() - kFloor;
    if (asleep_ > 12 && height > 40)
        egg.r = 36 + rng().between(1, 6);
    else if (asleep_ > 4 && height > 20)
        egg.r = 14 + rng().between(1, 6);
}

void EggPile::move(Egg& egg) {
    egg.speed.y += kGravity;
    const Vec2 free = egg.spr->position() + egg.speed;
    const Vec2 held{std::clamp(free.x, -kWall, kWall), std::max(free.y, kFloor + egg.r)};
    egg.speed = {slowed(egg.speed.x, 2 * kFriction), slowed(egg.speed.y, kFriction)};
    // A clamped position means a hit. At x 40 with speed 5 the egg is held at 42, and its speed,
    // slowed to 4.8, turns to -4.8.
    if (held.x != free.x) egg.speed.x = -egg.speed.x;
    if (held.y != free.y) egg.speed.y = -egg.speed.y;
    egg.spr->setPosition(held);
    egg.spr->setRotation(egg.spr->rotation() + egg.speedr);
}

// True as well for an empty pile and before the first shake.
bool EggPile::isAtRest() const {
    return std::ranges::all_of(physicsEggs_, &Egg::isSleep);
}

void EggPile::take(const Ref<Sprite>& egg) {
    physicsEggs_.removeIf([&](const Egg& other) { return other.spr == egg; });
}

}
