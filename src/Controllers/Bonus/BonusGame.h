#pragma once

#include "Controllers/Bonus/BonusNewControl.h"
#include "Controllers/Bonus/BonusRegistry.h"

namespace casino {

struct BonusGameContext {
    Ref<BonusNewControl> ctl;
    Ref<Theme> theme;
    /// The folder of the game's art, with its slash.
    std::string genPath;
    /// The bonus record. A game keeps in it whatever it needs to resume.
    Value data;
    BonusDone callback;
};

/// The base of a bonus game that runs its own layers. It saves its record as it goes, has its win paid by
/// `ctl->collectFinalCoins`, waits the seconds which that gives, and ends with `finish`.
class BonusGame : public Object, protected BonusGameContext {
public:
    explicit BonusGame(const BonusGameContext& context) : BonusGameContext(context) {}

    virtual void enterBonusGame() = 0;
    virtual void resumeBonusGame() = 0;

protected:
    /// Saves the record, so that a game which is cut off at once can be resumed. An override calls this one.
    void init() override { saveBonus(); }
    void saveBonus() const;
    /// Saves the record as used up: from now on it is paid out instead of being resumed.
    void markEnded();
    void finish(Coins win = 0) { callback.take()(win); }
};

}
