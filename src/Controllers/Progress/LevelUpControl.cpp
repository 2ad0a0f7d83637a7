#include "Controllers/Progress/LevelUpControl.h"

#include "Controllers/Events/EventControl.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

namespace {

/// The bets per line that a level opens: its wider list when it has one, else its own, which may be one number.
List<Bet> openedBets(const Value& record) {
    const Value wider = record["bet_per_line_ext"];
    const Value own = !wider.empty() ? wider : record["bet_per_line"];
    List<Bet> bets;
    for (double bet : own.isNumber() ? List<double>{own.asDouble()} : own.asDoubles())
        if (bet > 0) bets.push(Bet::of(bet));
    return bets;
}

}

void LevelUpControl::showLevelUp(const Value& records, Callback<> done) {
    for (const Value& record : records)
        applyBets(record);
    handOverEvents(records, 1, std::move(done));
}

void LevelUpControl::handOverEvents(const Value& records, int from, Callback<> done) {
    for (int index = from; index <= records.size(); ++index) {
        const Value event = records[index]["event"];
        if (!event) continue;
        EventControl::getInstance().handleEvent(
            event, call([this, records, index, done] { handOverEvents(records, index + 1, done); }));
        return;
    }
    done();
}

void LevelUpControl::applyBets(const Value& record) {
    const List<Bet> bets = openedBets(record);
    User& user = User::getInstance();
    for (Bet bet : bets)
        user.appendMaxbet(bet);
    if (record["default_bet"]) user.setDefautBet(Bet::of(record["default_bet"].asDouble()));
    if (themeCtl_ && !bets.empty()) themeCtl_->updateUnlockBets(bets);
}

void LevelUpControl::onEnterTheme(ThemeControl& control) {
    themeCtl_ = control;
}

void LevelUpControl::onExitTheme() {
    themeCtl_ = {};
}

}
