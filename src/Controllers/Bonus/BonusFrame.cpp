/*
 * Starts or resumes a bonus game in the framework that the machine uses, and reports paid coins to
 * the server. Each call makes a fresh controller, leaves it with the spin controller and passes it
 * the continuation.
 */
#include "Controllers/Bonus/BonusFrame.h"

#include "Commands.h"
#include "Controllers/Bonus/BonusBaseControl.h"
#include "Controllers/Bonus/BonusNewControl.h"
#include "Controllers/Bonus/BonusRegistry.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Utils/Log.h"
#include "Utils/Socket.h"

namespace casino {
namespace {

// The spin controller becomes the owner, because the game runs on long after the starting call has
// returned. The reference is taken before the move, which empties `control` but leaves the object
// in place.
template <class Control, class... Args>
Control& keep(ThemeControl& ctl, Args&&... args) {
    Owned<Control> control = create<Control>(ctl, std::forward<Args>(args)...);
    Control& kept = *control;
    ctl.keepBonusControl(std::move(control));
    return kept;
}

}

void startBonusGame(ThemeControl& ctl, const Value& record, BonusDone done) {
    const Theme& theme = *ctl.theme;
    // Looked up here because the controllers use the found row without checking it when a game
    // starts.
    const bool registered =
        theme.isNewBonusGame ? BonusDialogList::find(theme, record) != nullptr : BonusUIList::find(theme) != nullptr;
    if (!registered || !record.isMap()) {
        // The server keeps the win, and has it paid at the next entry.
        log::i("machine {} cannot play this bonus game", theme.themeid);
        return done(0);
    }
    if (theme.isNewBonusGame)
        keep<BonusNewControl>(ctl, done).enterBonusGame(record);
    else
        keep<BonusBaseControl>(ctl, record, done).showStartDialog();
}

// Needs no such check: both controllers look for the row themselves and pay out when there is
// none.
void resumeBonusGame(ThemeControl& ctl, const Value& bonusGameId, std::optional<Coins> coins, BonusDone done) {
    if (ctl.theme->isNewBonusGame)
        keep<BonusNewControl>(ctl, done).tryResumeBonusGame(bonusGameId, coins);
    else
        keep<BonusResume>(ctl, bonusGameId, coins, done).showResumeDialog();
}

// Only reports; crediting the user is left to the caller.
void reportBonusCoins(const Value& bonusGameId, Coins coins) {
    quor::potp().send(COLLECT_BONUS_GAME_COINS,
                      Value::map({{"bonus_game_id", bonusGameId}, {"bonus_game_coins", coins}}));
}

}
