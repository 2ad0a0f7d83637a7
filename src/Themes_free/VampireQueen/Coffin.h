#pragma once

#include "Model/Symbol.h"
#include "Prelude.h"
#include "engine/Sprite.h"

#include <vector>

namespace casino {
class Theme;
}

namespace casino::vampire_queen {

/// How a bat's streak, anchored at its right end on the struck cell, turns so that it reaches back to the bat: when
/// the cell lies left of the bat it is mirrored, and the angle is then negated.
struct StreakTurn {
    double angle = 0;
    bool flipped = false;
};
StreakTurn getRotateSelf(Vec2 from, Vec2 to);

/// The coffin stands over a whole reel in free spins, with the bats that gather at the sides of the reels. It lies on
/// the reel layer, just under the effects.
class Coffin final : public Sprite {
public:
    /// A column past the reels: the coffin has left them.
    static constexpr int kOff = 5;
    /// One bat for each cell of the reels that it could turn wild. A larger count, as a damaged reply may bring,
    /// gathers this many rather than a sprite for each.
    static constexpr int kMostBats = 5 * 3;

    explicit Coffin(Theme& theme);

    int col = 2;
    bool isOpen = false;
    /// Its win effect has played in this spin.
    bool playEffectTag = false;

    int batCnt() const { return static_cast<int>(batList.size()); }

    void showSelf(bool withEffect, int column);
    /// Gives the seconds to wait.
    double openSelf();
    void openSelfWithoutEffect();
    /// Moves on at a spin start: to `column`, or to the next one when it has none; closed, it only gathers bats.
    void closeSelf(std::optional<int> batCount, std::optional<int> column);
    /// Adds bats up to `batCount`, held to `kMostBats`.
    void addBatToCnt(bool withEffect, int batCount);
    void cleanBat();
    /// The vampire breaks out and the bats turn the cells wild. Gives the seconds to wait.
    double showVampireOut(const std::vector<CellPos>& targets);
    /// The heights at which bats may hover, on each side, refilled for a new series.
    void resetBatPools();

private:
    struct Bat {
        Ref<Sprite> sprite;
        Vec2 showPos;
        double showScale = 0.5;
    };

    void addBat(bool withEffect);
    void flyChangeWild(const Bat& bat, CellPos target);
    Vec2 placeOf(int column) const;
    void playOnSelf(std::string_view pattern, int count, double fps = 12);

    Ref<Theme> theme_;
    std::vector<Bat> batList;
    std::vector<double> batLeftPosList, batRightPosList;
};

}
