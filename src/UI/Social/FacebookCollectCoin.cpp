/*
 * Pays a fixed bonus when the player taps the button. The coins go to the user's balance first,
 * then the request is sent, then the header flies the coins, and the dialog hides when the flight
 * is over. Leaving by the back key pays nothing.
 */
#include "UI/Social/FacebookCollectCoin.h"

#include "Commands.h"
#include "Controllers/Header/HeaderControl.h"
#include "Model/User.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "Utils/Socket.h"

namespace casino {
namespace {

/// The "add_coins" event of the like bonus.
constexpr int kLikeEvent = 1;
constexpr int kZ = 3;

}

FacebookCollectCoin::FacebookCollectCoin(Coins coins)
    : LayoutNode("facebookcollectcoin/promotion.csb"), coins_(coins) {}

void FacebookCollectCoin::loadControls() {
    setText("coinlabel", FONTS::formatFull(coins_));
    onClick("buynow", [this] { collect(); });
    onBack([this] { hide(); });
}

void FacebookCollectCoin::show() {
    showMask(0.25);
    runTimeLine(0, 20);
    addToScene(kZ);
}

void FacebookCollectCoin::collect() {
    // The dialog stays open during the flight, so a second tap would otherwise pay again.
    if (std::exchange(isCollected_, true)) return;
    User& user = User::getInstance();
    // Must be read before addCoins: with 500 coins and a bonus of 100,000 the header is given 500
    // as the start, not 100,500.
    const Coins before = user.coins;
    user.addCoins(coins_);
    user.isFacebookGoldGet = true;
    user.requestPaidAhead(ADD_COINS, Value::map({{"event", kLikeEvent}, {"coins", coins_}}), coins_);

    // Stays 0 when there is no header, so the dialog then hides without waiting for a flight.
    double flightTime = 0;
    if (const Ref<Header>& header = HeaderControl::getInstance().header) {
        flightTime = header->flyCoins({.from = control("buynow")->worldPosition(),
                                       .coinsBefore = before,
                                       .amount = coins_,
                                       .parent = this,
                                       .noCredit = true});
        header->refreshSettingRedPoint();
    }
    after(flightTime, [this] { hide(); });
}

void FacebookCollectCoin::hide() {
    if (!beginHiding()) return;
    const double duration = runTimeLine(50, 60);
    hideMask(duration);
    after(duration, [this] { LayoutNode::hide(); });
}

}
