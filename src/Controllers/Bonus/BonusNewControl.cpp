/*
 * Picks the machine's own game for a bonus record, creates it and lets it run, either from the
 * start or from a saved record. The game gets this control, the record and the continuation, and
 * comes back to collectFinalCoins for its win. When a saved game can't be played on, or the player
 * declines, the server's amount is paid without a game.
 */
#include "Controllers/Bonus/BonusNewControl.h"

#include "Controllers/Bonus/BonusGame.h"
#include "Controllers/Bonus/BonusRegistry.h"
#include "Controllers/Login/LoginControl.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Bonus/BonusResumeDialog.h"
#include "Utils/CoinFlight.h"

namespace casino {

BonusNewControl::BonusNewControl(ThemeControl& control, BonusDone done)
    : themeCtl_(control), callback_(std::move(done)) {}

BonusNewControl::~BonusNewControl() = default;

// data_ has to be set first, as it chooses the game and is handed to it. The callers have made
// sure that a game is registered.
BonusGame& BonusNewControl::makeGame() {
    Theme& theme = *themeCtl_->theme;
    game_ = BonusDialogList::find(theme, data_)({this, theme, theme.getPic("bonus_game/"), data_, callback_});
    return *game_;
}

void BonusNewControl::enterBonusGame(const Value& record) {
    data_ = record;
    makeGame().enterBonusGame();
}

double BonusNewControl::collectFinalCoins(Ref<Node> parent, Vec2 from, Coins coins) {
    reportBonusCoins(data_["bonus_game_id"], coins);
    // Resumed games credit their own win, so their coins fly even while free spins are waiting.
    // The flag is used up by the first collection.
    const bool resumed = std::exchange(isResumeStatus_, false);
    return themeCtl_->freewin && !resumed ? 0 : quor::flyCoinsFrom(from, parent, coins);
}

void BonusNewControl::tryResumeBonusGame(const Value& bonusGameId, std::optional<Coins> coins) {
    resumeBonusGameId_ = bonusGameId;
    resumeBonusGameCoins_ = coins;
    const Theme& theme = *themeCtl_->theme;
    const Value saved = LoginControl::getInstance().getBonus(theme.themeid);
    // Any of these leaves nothing to play on: no record, one marked as ended, one of another game,
    // or one without a registered game.
    if (!saved || saved["end_game"] || saved["bonus_game_id"] != bonusGameId || !BonusDialogList::find(theme, saved))
        return directCollectResumeCoins();

    data_ = saved;
    isResumeStatus_ = true;
    create<BonusResumeDialog>(call([this](ResumeChoice choice) {
        if (choice == ResumeChoice::PlayOn)
            makeGame().resumeBonusGame();
        else
            directCollectResumeCoins();
    }))->show();
}

void BonusNewControl::directCollectResumeCoins() {
    // Without an id or an amount nothing is credited or reported, but the continuation still runs,
    // so that the machine goes on.
    if (resumeBonusGameId_ && resumeBonusGameCoins_) {
        User::getInstance().addCoins(*resumeBonusGameCoins_);
        reportBonusCoins(resumeBonusGameId_, *resumeBonusGameCoins_);
    }
    callback_.take()(0);
}

}
