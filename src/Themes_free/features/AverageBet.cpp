/*
 * Lets a feature run at its own bet and puts the player's back when the badge over the footer's
 * bet field comes off. The player's bet index waits in the preferences, so it outlives a restart.
 */
#include "Themes_free/features/AverageBet.h"

#include "Edition.h"
#include "Model/Amounts.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Footer.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

namespace casino {

std::optional<Bet> AverageBet::betOf(const Value& bet) {
    return bet.asDouble() > 0 ? replyBet(bet, "a feature's bet") : std::nullopt;
}

void AverageBet::playAt(std::optional<Bet> bet, bool isSuper) {
    if (bet) theme_.ctl->changeBet(dealPreBetChange(*bet, isSuper));
}

int AverageBet::dealPreBetChange(Bet wanted, bool isSuper) {
    List<Bet>& bets = theme_.ctl->unlockBets;
    if (!bets.contains(wanted)) {
        bets.push(wanted);
        averageBet_ = wanted;
    }
    // The cover comes before the caller changes the bet, so what is stored is still the player's
    // index.
    if (isSuper) replaceTotalBet();
    return theme_.ctl->getBetIndex(wanted);
}

void AverageBet::replaceTotalBet() {
    // A second call must not store again: by then the bet in use may be the feature's.
    if (betSprite_) return;
    preferences().setInt(preference_, theme_.ctl->bet);
    betSprite_ = addBadge(theme_, *theme_.ctl->footer);
}

void AverageBet::keepPlayersBet() {
    if (!betSprite_) preferences().setInt(preference_, theme_.ctl->bet);
}

void AverageBet::resumeCover() {
    if (betSprite_) return;
    if (!preferences().has(preference_)) preferences().setInt(preference_, theme_.ctl->bet);
    betSprite_ = addBadge(theme_, *theme_.ctl->footer);
}

Ref<Node> AverageBet::addBadge(const Theme& theme, Node& footer) {
    const std::string newer = theme.getPic("averageBet_2.png");
    const bool isNewer = edition().FooterType == 1 && files().exists(newer);
    return footer.add<Sprite>(
        {.position = {148, 36.5}, .scale = isNewer ? 1 : kArtScale, .z = 100, .name = "averageBet"},
        isNewer ? newer : theme.getPic("averageBet.png"));
}

void AverageBet::recoveryTotalBet() {
    if (!betSprite_) return;
    List<Bet>& bets = theme_.ctl->unlockBets;
    // Only a bet that was added for the feature leaves the list, and only while it is still the
    // last. One that the player already had was never noted in `averageBet_`.
    if (std::exchange(averageBet_, {}) == bets.back()) bets.popBack();
    theme_.ctl->changeBet(preferences().getInt(preference_, 1));
    std::exchange(betSprite_, {})->removeFromParent();
}

}
