#pragma once

#include "Prelude.h"
#include "engine/Sprite.h"

namespace casino {

/// The eggs in the machine's glass. They bounce off its walls but not off each other; a floor that rises as more of
/// them come to rest makes them look piled.
class EggPile final : public Node {
public:
    /// An egg at rest, somewhere up to `height` above the floor.
    Ref<Sprite> addEgg(int tier, int height);
    /// Throws every egg up.
    void shake();
    /// Moves the eggs by one frame. Gives those that have come to rest in it, each tagged with its tier.
    List<Ref<Sprite>> step();
    bool isAtRest() const;
    /// The sprite stays, but moves no more.
    void take(const Ref<Sprite>& egg);

private:
    struct Egg {
        Ref<Sprite> spr;
        /// Points and degrees a frame.
        Vec2 speed = {};
        double speedr = 0;
        bool isSleep = true;
        /// How far the floor is raised under it.
        double r = 0;
    };

    void raiseFloor(Egg& egg) const;
    static void move(Egg& egg);

    List<Egg> physicsEggs_;
    int asleep_ = 0;
};

}
