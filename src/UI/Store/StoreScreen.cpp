/*
 * Steps that the coin stores share: a sale countdown that refreshes itself each second, the payout
 * of the daily bonus with its coin flight, and the swap of that bonus for the video offer.
 */
#include "UI/Store/StoreScreen.h"

#include "Controllers/Store/StoreControl.h"
#include "Model/User.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"

namespace casino {

Ref<Label> StoreScreen::addSaleCountdown(Vec2 position) {
    const User& user = User::getInstance();
    if (user.saleExpireTime <= 0) return {};

    Ref<Label> label = FONTS::addLabel(root, {.position = position, .z = 3, .name = "timeLabel"}, 12, {}, 16);
    // The end is worked out once, here. Past it the text stays at zero, and while the screen hides
    // the label keeps its last text.
    const Callback<> refreshTime = call([this, label, end = user.saleStartTime + user.saleExpireTime] {
        if (!isHiding) label->setText(quor::parseTime(std::max<std::int64_t>(end - unixTime(), 0)));
    });
    // Run once by hand, since the repeated action waits a second first.
    refreshTime();
    label->run(act::forever(act::delay(1), refreshTime));
    return label;
}

double collectStoreDailyBonus(NodeArg button, Coins (*amountNow)()) {
    const Coins amount = amountNow();
    // Noted as going after the request before the collect, so that the collect's own answer, which holds it, counts it.
    const std::uint64_t collect = User::collectMark();
    StoreControl::getInstance().collectDailyBonus(amount, amountNow);
    if (const Ref<Header> header = quor::getHeader()) header->checkAdsReady();
    const double flight = quor::flyCoinsOnButton(button, amount);
    User::getInstance().notePaidAhead(amount, collect);
    return flight;
}

void fadeBonusToVideo(NodeArg bonus, NodeArg video) {
    quor::setEnableRecursiveCascading(*bonus, true);
    quor::setEnableRecursiveCascading(*video, true);
    bonus->run(act::sequence(act::fadeOut(0.3), act::hide()));
    video->setOpacity(0);
    // Starts 0.1 seconds before the bonus is gone, so the two overlap briefly.
    video->run(act::sequence(act::delay(0.2), act::fadeIn(0.4)));
}

}
