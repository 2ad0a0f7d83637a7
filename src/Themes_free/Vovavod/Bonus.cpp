#include "Model/Theme/Theme.h"
#include "Themes_free/Vovavod/Vovavod.h"
#include "Themes_free/Vovavod/Wheels.h"

namespace casino::vovavod {

Owned<BonusGame> makeGiftBoard(const BonusGameContext& context);

/// Stores the record as ended, so that an interrupted bonus is paid out on return and never replayed, and builds the
/// game that `game_type` names.
class BonusGameVovavod final : public BonusGame {
public:
    using BonusGame::BonusGame;

    void enterBonusGame() override {
        theme->stopMusic("s0");
        theme->stopMusic("s4");
        // A type without a game still ends the bonus step.
        if (!curGame_) return finish(0);
        curGame_->enterBonusGame();
    }

    void resumeBonusGame() override {
        if (curGame_) curGame_->resumeBonusGame();
    }

private:
    void init() override {
        markEnded();
        const BonusGameContext& context = *this;
        switch (data["game_type"].asInt()) {
        case 1: curGame_ = create<GameWheelVovavod>(context); break;
        case 2: curGame_ = create<ThreeWheelVovavod>(context); break;
        case 3: curGame_ = makeGiftBoard(context); break;
        default: break;
        }
    }

    Owned<BonusGame> curGame_;
};

const RegisterBonusGame<BonusGameVovavod> registered{kThemeId};

}
