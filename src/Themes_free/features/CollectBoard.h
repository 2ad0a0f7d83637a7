#pragma once

#include "Prelude.h"
#include "engine/Sprite.h"

#include <vector>

namespace casino {
class Theme;

/// How a machine's collect board looks, and how a symbol flies to it. Pictures are in the machine's folder.
struct CollectBoardLook {
    std::string picture;
    /// A placed mark, and the one on its way.
    std::string mark, flying;
    int groups = 3;
    /// On the board: each mark, group after group, and the badge of each group.
    std::vector<Vec2> marks;
    std::vector<Vec2> badges;
    double badgeScale = 1;
    /// The badge of symbol k, with "{}" for k.
    std::string badgePattern = "bonus/i_{}_w.png";
    /// How fast the flight goes, in points a second, and the least it takes.
    double flightSpeed = 700;
    double shortestFlight = 0.5;
    /// Where the flight ends, from the mark's place.
    Vec2 arrivalOffset = {};
    /// Where the flying mark fades to on the way, if it does.
    std::optional<int> flightOpacity = 50;
    double flightScale = 0.2;
    double flightTurn = 0;
    struct Burst {
        std::string pattern;
        int count = 0;
    };
    /// Plays additively over the marks where one lands.
    std::optional<Burst> landingBurst = {};
};

/// Marks in groups of three, which the collected symbols of a free-spin series fill. A full group gives the machine's
/// symbol of its number the wild picture.
class CollectBoard final : public Sprite {
public:
    static constexpr int kGroupSize = 3;

    CollectBoard(Theme& theme, const CollectBoardLook& look);

    /// In the machine's folder.
    static std::string wildPicture(int symbol);

    int marks() const { return static_cast<int>(look_.marks.size()); }
    /// The marks that are placed or have a symbol on its way to them.
    int reserved() const { return reserved_; }
    bool isFull() const { return reserved_ == marks(); }
    /// Places marks at once, as many as fit.
    void fill(int count);
    /// Flies a symbol from a point of the world to the next mark. Gives the time that takes, 0 on a full board.
    double flyHorse(Vec2 world);
    void fadeAway();

private:
    /// Reserves the next mark.
    std::optional<Vec2> getHorseTarget();
    Ref<Sprite> addHorse(Vec2 position);
    void completeGroup(int group);

    Ref<Theme> theme_;
    const CollectBoardLook look_;
    int reserved_ = 0;
    int placed_ = 0;
};

}
