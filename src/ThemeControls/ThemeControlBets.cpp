// The bet, the spin button and auto-spin.

#include "Controllers/Login/LoginControl.h"
#include "Controllers/Progress/LevelUpControl.h"
#include "Controllers/Quests/EventControl28.h"
#include "Controllers/Slot/ThemeRankControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Dialog/Instruction.h"
#include "UI/Slot/Footer.h"
#include "Utils/Screens.h"
#include "dataconfig/Economy.h"
#include "engine/widgets/Control.h"

namespace casino {
namespace {

constexpr double kAutoSpinHold = 0.6;
// The bet bar is introduced by the level-up record that carries exactly this level.
constexpr int kBetBarLevel = 3;

void tellBoxLadder(ThemeControl& control) {
    if (EventControl28::isOpen()) EventControl28::getInstance().onBetChange(control);
}

}

Bet ThemeControl::getCurBet() const {
    return unlockBets.clamped(bet);
}

Coins ThemeControl::getCurTotalBet() const {
    // The stake covers the feature lines too: a bet of 2 on 20 paylines and 5 feature lines costs
    // 50.
    return getCurBet().times(payline + featurelines);
}

int ThemeControl::getBetIndex(std::optional<Bet> value, int fallback) const {
    // Indexes count from 1. A missing value and one that is not in the list both give the
    // fallback.
    return value ? unlockBets.indexOf(*value).value_or(fallback) : fallback;
}

void ThemeControl::initBet(std::optional<Bet> defaultBet, std::optional<List<Bet>> bets) {
    const User& user = User::getInstance();
    // A bet of nothing is never answered: a damaged list loses such entries.
    unlockBets.clear();
    for (Bet each : bets.value_or(user.unlockBets))
        if (each > Bet{}) unlockBets.push(each);
    // The list must keep at least one entry, as `updateUnlockBets` reads its last. The player's
    // highest bet stands in, or the smallest of the economy when that is missing or nothing.
    if (unlockBets.empty()) {
        const Bet smallest = Bet::of(static_cast<double>(economy().MAX_BET_LIST.front()));
        const Bet top = user.unlockBets.valueOr(user.unlockBets.size(), smallest);
        unlockBets = {top > Bet{} ? top : smallest};
    }
    ThemeRankControl::getInstance().updateUnlockBets(unlockBets);

    const std::optional<Bet> wanted = defaultBet ? defaultBet : user.default_bet;
    // A wanted bet that is not in the list ends at index 1, like no wish at all.
    bet = wanted ? getBetIndex(makeSure10BetForPoorUser(*wanted)) : 1;
    reopenMaxBet();
    updateDiamondExp();
    if (footer) footer->setBetInfo(getCurBet(), payline);
    tellBoxLadder(*this);
}

Bet ThemeControl::makeSure10BetForPoorUser(Bet wanted) const {
    // With 10,000 coins on 20 lines this is 50, so a wanted 100 gives way to the highest unlocked
    // bet of at most 50. The lower limit of 1 avoids dividing by zero while no payline is set.
    const double affordable = static_cast<double>(User::getInstance().coins) / std::max(payline, 1) / 10;
    if (wanted.value() <= affordable) return wanted;
    for (int index : range(unlockBets.size(), 1, -1))
        if (unlockBets[index].value() <= affordable) return unlockBets[index];
    // Not even the first bet pays ten spins, so the wish stands unchanged.
    return wanted;
}

void ThemeControl::updateUnlockBets(const List<Bet>& added) {
    // Only bets above the current top are appended, which keeps the list ascending and the chosen
    // index valid: with a top of 100, of 50, 100 and 200 only 200 joins.
    for (Bet candidate : added)
        if (candidate > unlockBets.back()) unlockBets.push(candidate);
    reopenMaxBet();
    updateDiamondExp();
}

void ThemeControl::reopenMaxBet() {
    // The flag was set while the bet was the top one; a longer list means that there is room above
    // it again.
    if (isMaxBetState && bet < unlockBets.size() && footer) footer->levelupSetMaxBetState(true);
}

void ThemeControl::changeBet(std::optional<int> index) {
    theme->guardBetChange(index ? BetChange::Index : BetChange::Next, call([this, index] { applyBetChange(index); }));
}

void ThemeControl::applyBetChange(std::optional<int> index) {
    if (index)
        bet = *index;
    else
        stepBetUp();
    // Stepping up from the last of 8 bets gives 9, which wraps to the first here. An index outside
    // the list ends there too.
    if (!unlockBets.has(bet)) bet = 1;
    showJackpotTip();
    showBetChange();
    tellBoxLadder(*this);
}

void ThemeControl::stepBetUp() {
    ++bet;
    // Off on the last bet only: a step past it is about to wrap to the first, from where the bet
    // can rise again.
    footer->setMaxBetBtnEnable({.enable = bet != unlockBets.size()});
    footer->setMinBetBtnEnable(true);
}

void ThemeControl::showBetChange() {
    footer->setBetInfo(getCurBet(), payline);
    updateDiamondExp();
    cleanCacheSpins();
    theme->dealAboutBetChange();
}

void ThemeControl::minusBet() {
    if (bet <= 1) return;
    theme->guardBetChange(BetChange::Previous, call([this] {
                              footer->setMaxBetBtnEnable({.enable = true});
                              // The index is read when the change goes through, so the floor of 1
                              // holds even if the bet has moved since the check above.
                              applyBetChange(std::max(bet - 1, 1));
                              if (bet == 1) footer->setMinBetBtnEnable(false);
                          }));
}

std::optional<int> ThemeControl::highestAffordableBet() const {
    // Searched from the top, so the first hit is the highest. One full stake has to be covered:
    // 1,000 coins on 25 lines in all allow up to 40 per line.
    for (int index : range(unlockBets.size(), 1, -1))
        if (unlockBets[index].times(payline + featurelines) <= User::getInstance().coins) return index;
    return std::nullopt;
}

void ThemeControl::triggerMaxBet() {
    theme->guardBetChange(BetChange::Max, call([this] {
                              // When no bet is affordable this still chooses the first one; the
                              // answer is not needed here.
                              triggerUsefulBet();
                              footer->setMaxBetBtnEnable({.enable = false, .withLight = true, .checkPlus = true});
                          }));
}

bool ThemeControl::triggerUsefulBet() {
    const std::optional<int> index = highestAffordableBet();
    // Applied directly, without asking the machine: `triggerMaxBet` has passed its gate before it
    // calls this.
    applyBetChange(index.value_or(1));
    return index.has_value();
}

void ThemeControl::changePaylineNoDraw(int lines) {
    payline = lines;
    footer->setBetInfo(getCurBet(), payline);
    updateDiamondExp();
    // The stake depends on the lines as well, so results queued for the old number must not be
    // shown.
    cleanCacheSpins();
}

void ThemeControl::showJackpotTip() {
    if (jackpot_bet) theme->showJackpotTip(getCurBet() >= *jackpot_bet);
}

void ThemeControl::updateDiamondExp() {
    theme->updateDiamondExp(payline, getCurBet(), User::getInstance().level);
}

void ThemeControl::setFooter(Footer& bar) {
    // Setting the same bar again must not disable buttons that have been enabled since.
    if (footer == &bar) return;
    footer = bar;
    footer->setBetInfo(getCurBet(), payline);
    footer->enableBtns(false);
}

void ThemeControl::setMaxBetBtnState(bool enabled) {
    if (!footer) return;
    const bool canRise = enabled && bet < unlockBets.size();
    footer->setMaxBetBtnEnable({.enable = canRise, .lockMinus = canRise && bet == 1});
}

void ThemeControl::setMaxSpriteState(bool disabled) {
    if (!footer) return;
    const bool atTop = bet == unlockBets.size();
    footer->setMaxSpriteState(disabled, atTop);
    // `reopenMaxBet` reads this after a level-up.
    isMaxBetState = !disabled && atTop;
}

void ThemeControl::deal_with_betBar(const Value& result) {
    for (const Value& record : result["levelup"]) {
        if (record["level"].asInt() != kBetBarLevel) continue;
        if (!Footer::isDownloadHighBetRes() || !StampControl::getInstance().isActive()) return;
        footer->initBetBar();
        return later(0.6, call([this] { footer->showBetBarFirstTime(); }));
    }
}

void ThemeControl::touchSpinBtnBegan(Node& button) {
    if (!theme->allowSpinButton()) return;
    cancelHold();
    // A press during auto-spin only ends it; otherwise the press may become a hold, which the
    // timer decides.
    if (autoSpin) {
        button.setColor(Color::white());
        enableAuto(false);
    } else {
        autoSpinAction_ =
            theme->spinLayer->after(kAutoSpinHold, call([this, held = Ref<Node>(button)] {
                                        // A finger lifted from a button that went off meanwhile, as the reels
                                        // landed, cancels no hold: only one still down turns auto-spin on.
                                        if (const auto control = held.as<Control>(); control && !control->isPressed())
                                            return;
                                        enableAuto(true);
                                        if (held) held->setColor(Color::white());
                                        LoginControl::getInstance().addLog("K0F", std::to_string(theme->themeid));
                                    }));
    }
    Instruction::dismiss();
}

void ThemeControl::touchSpinBtnEnded() {
    cancelHold();
    // Ignored while a spin still waits for its result, as there is nothing to stop on, and after a
    // hold that has just turned auto-spin on.
    if (!theme->allowSpinButton() || (spinning && !rets) || autoSpin) return;
    if (!spinning) return toSpin();
    footer->enableBtns(false);
    // Once the pipeline runs, the reels have no stop left to hurry.
    if (!isProcessing) fastStop();
}

void ThemeControl::cancelHold() {
    std::exchange(autoSpinAction_, {}).stop();
}

void ThemeControl::enableAuto(bool on) {
    // A finger that is still down when a feature takes over must not start auto-spin in the middle of it.
    cancelHold();
    quor::keepScreenAwake(on);
    autoSpin = on;
    footer->enableAuto(on);
    // Comes after `autoSpin` is set, so that the spin started here already counts as automatic.
    if (on) toSpin();
    LevelUpControl::getInstance().setAutoSpinState(on);
}

void ThemeControl::outAuto() {
    enableAuto(false);
    footer->enableBtns(false);
}

}
