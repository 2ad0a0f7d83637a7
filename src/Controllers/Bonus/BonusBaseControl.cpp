/*
 * Leads a pick bonus from its start dialog through the scene to the end dialog, and then calls the
 * continuation with the win. A click on the start page opens the scene, the scene reports its win
 * to onBonusGameFinished, and a click on the end page leads to exit. BonusResume enters the same
 * path at the scene with a saved record, or skips it and pays directly. The dialog and scene come
 * from BonusUIList, which must have a row for the machine before either is made.
 */
#include "Controllers/Bonus/BonusBaseControl.h"

#include "Controllers/Bonus/BonusRegistry.h"
#include "Controllers/Login/LoginControl.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Bonus/BonusAnimation.h"
#include "UI/Bonus/BonusBaseDialog.h"
#include "UI/Bonus/BonusResumeDialog.h"
#include "UI/Bonus/BonusScene.h"
#include "Utils/CoinFlight.h"
#include "Utils/Sound.h"
#include "Utils/Timers.h"

namespace casino {
namespace {

constexpr double kDefaultExitDuration = 0.5;
/// While the coins fly, play goes on after the first and the dialog closes after the second.
constexpr double kWaitForCoins = 2, kDialogStays = 3;

}

BonusBaseControl::BonusBaseControl(ThemeControl& control, Value record, BonusDone done)
    : themeCtl(control), data(std::move(record)), callback(std::move(done)) {}

BonusBaseControl::~BonusBaseControl() = default;

Theme& BonusBaseControl::theme() const {
    return *themeCtl->theme;
}

// Uses the start dialog again for the end page. A resumed bonus has shown no start page, so its
// dialog is made here at the end.
void BonusBaseControl::showDialog(BonusPage page, Coins value) {
    const Owned<BonusBaseDialog> dialog = dialog_ ? Owned(dialog_) : BonusUIList::find(theme())->dialog(*this);
    dialog_ = dialog;
    dialog->show(page, value);
}

void BonusBaseControl::showStartDialog() {
    showDialog(BonusPage::Start, data["count"].asInt());
}

void BonusBaseControl::onDialogClick(BonusPage page, Node& button) {
    if (page == BonusPage::End) return exit(button, theme().inFreeSpins());
    // A second click on the start button must not open a second scene.
    if (std::exchange(hasStartedScene_, true)) return;
    quor::playClickSound();
    startBonusScene();
}

void BonusBaseControl::startBonusScene() {
    const Owned<BonusScene> picks = BonusUIList::find(theme())->scene(*this);
    scene = picks;
    picks->show();
}

void BonusBaseControl::onBonusGameFinished(Coins win) {
    // Kept until exit, which needs it for the coins and for the continuation.
    ret_ = win;
    showDialog(BonusPage::End, win);
}

void BonusBaseControl::exit(Node& button, bool inFreeSpins) {
    // Further clicks on the end page would otherwise fly the coins and schedule the continuation
    // again.
    if (std::exchange(isHiding_, true)) return;
    TimerCallFunc& timers = TimerCallFunc::getInstance();
    double wait = dialog_->getExitDuration().value_or(kDefaultExitDuration);
    if (inFreeSpins) {
        dialog_->exit();
    } else {
        quor::flyCoinsFrom(button.worldPosition(), button.parent(), ret_);
        // With the default exit duration, play goes on 0.5 + 2 = 2.5 seconds after the click, and
        // the dialog starts to close after 3.
        timers.addCallFunc(dialog_->call([dialog = dialog_] { dialog->exit(); }), kDialogStays);
        wait += kWaitForCoins;
    }
    timers.addCallFunc(call([this] { callback.take()(ret_); }), wait);
}

BonusResume::BonusResume(ThemeControl& control, Value bonusGameId, std::optional<Coins> coins, BonusDone done)
    : BonusBaseControl(control, LoginControl::getInstance().getBonus(control.theme->themeid), std::move(done)),
      bonusGameId_(std::move(bonusGameId)), coins_(coins) {}

// The saved record must belong to the game the server named and have picks left, and the machine
// must not claim the resume through dealBonusResume. The row is checked as well because
// startBonusScene uses it unchecked.
bool BonusResume::canReplay() const {
    const int times = data["times"].asInt();
    return BonusUIList::find(theme()) && data["bonus_game_id"] == bonusGameId_ && times > 0 &&
           !theme().dealBonusResume(data["items"].size(), times);
}

void BonusResume::showResumeDialog() {
    // The win in the saved record is not used here, as the record may be of another game. Once
    // canReplay has matched the ids, it can stand in for a missing amount below.
    if (!canReplay()) return addCoins(coins_.value_or(0));
    create<BonusResumeDialog>(call([this](ResumeChoice choice) {
        if (choice == ResumeChoice::PlayOn)
            playOn();
        else
            addCoins(coins_.value_or(replyCoins(data["win"], "win").value_or(0)));
    }))->show();
}

void BonusResume::playOn() {
    startBonusScene();
    // Needs the scene, so it follows startBonusScene.
    if (const Value collected = data["collectedItems"]) scene->removeCollectedItems(collected);
}

void BonusResume::addCoins(Coins amount) {
    User::getInstance().addCoins(amount);
    reportBonusCoins(bonusGameId_, amount);
    // The amount has just been credited, so the continuation gets 0 and does not count it again.
    callback.take()(0);
}

// Free spins that are waiting have a total of their own, which this win is no part of.
void BonusResume::onDialogClick(BonusPage page, Node& button) {
    if (page == BonusPage::End) exit(button, false);
}

}
