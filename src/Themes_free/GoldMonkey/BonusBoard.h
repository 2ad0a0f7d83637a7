#pragma once

#include "Prelude.h"
#include "engine/Sprite.h"

namespace casino {
class Theme;
}

namespace casino::gold_monkey {

/// Nine marks in three groups, which the scatters of a free-spin series fill. A full group gives the machine's symbol
/// of its number the wild picture.
class BonusBoard final : public Sprite {
public:
    static constexpr int kGroupSize = 3, kGroups = 3, kMarks = kGroupSize * kGroups;

    explicit BonusBoard(Theme& theme);

    /// In the machine's folder for the reels, and under "bonus/" for the board.
    static std::string wildPicture(int symbol);

    /// The marks that are placed or have a scatter on its way to them.
    int reserved() const { return reserved_; }
    /// Places marks at once, as many as fit.
    void fill(int count);
    /// Flies a scatter from a point of the world to the next mark. Gives the time that takes, 0 on a full board.
    double flyHorse(Vec2 world);
    void fadeAway();

private:
    static Vec2 getHorsePosition(int mark);
    /// Reserves the next mark.
    std::optional<Vec2> getHorseTarget();
    Ref<Sprite> addHorse(Vec2 position);
    void completeGroup(int group);

    Ref<Theme> theme_;
    int reserved_ = 0;
    int placed_ = 0;
};

}
