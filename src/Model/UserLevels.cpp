/*
 * Keeps the player's experience and level moving ahead of the server. A gain goes into `exp`
 * first; the level then climbs against the economy's curve, the screen is told, and downloads tied
 * to newly reached levels start. Sending a gain to the server is a separate step that changes
 * nothing here, and the handler for a reply only shows what it carries: a level-up, stamps,
 * missions.
 */
#include "Commands.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Progress/LevelUpControl.h"
#include "Controllers/Quests/BlastController.h"
#include "Controllers/Stamps/StampControl.h"
#include "Edition.h"
#include "Model/Levels.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "Utils/Log.h"
#include "Utils/Socket.h"
#include "plugins/Adjust.h"

namespace casino {
namespace {

/// Far above any real level. It bounds the climb when a reply carries absurd experience.
constexpr int kHighestLevel = 100'000;

void trackLevel(int level) {
    const AdjustTokens& tokens = edition().adjust;
    Adjust& adjust = Adjust::getInstance();
    switch (level) {
    case 5: return adjust.trackEvent(tokens.ADJUST_LEVEL5);
    case 10: return adjust.trackEvent(tokens.ADJUST_LEVEL10);
    case 15: return adjust.trackEvent(tokens.ADJUST_LEVEL15);
    case 20: return adjust.trackEvent(tokens.ADJUST_LEVEL20);
    case 30: return adjust.trackEvent(tokens.ADJUST_LEVEL30);
    default: return;
    }
}

}

double User::getDiamondLevel(std::optional<int> atLevel) const {
    return expOfLevel(economy(), atLevel.value_or(level + 1), edition().IS_NEW_EXP);
}

Coins User::calcLevelUpBonus(int atLevel) const {
    return levelUpBonus(economy(), atLevel);
}

// A level of 0 or less becomes 1. The store's base coins follow the level, so a change that
// bypasses this method leaves them behind.
void User::setLevel(int newLevel) {
    level = std::clamp(newLevel, 1, kHighestLevel);
    quor::setStoreBaseCoins(level);
}

std::optional<int> User::addExp(double amount, const std::optional<ExpFlight>& flight) {
    const int oldLevel = level;
    exp += amount;
    // The experience is already added here, so levels skipped for want of a header are caught up
    // by the next positive gain that has one.
    if (!screens().hasHeader || !screens().hasHeader() || amount <= 0) return std::nullopt;

    // Each pass compares with the level after the current one, so a gain that lifts level 4 to 6
    // still reports level 5.
    while (level < kHighestLevel && getDiamondLevel() <= exp) {
        setLevel(level + 1);
        trackLevel(level);
    }
    if (screens().exp) screens().exp(level - oldLevel, flight);
    if (level == oldLevel) return std::nullopt;
    startDownloadsForLevel(oldLevel);
    return level;
}

void User::startDownloadsForLevel(int oldLevel) const {
    // True only for the climb that crosses the threshold: with a threshold of 5, going from 4 to 7
    // counts, from 5 to 7 does not.
    const auto reached = [&](int threshold) { return oldLevel < threshold && level >= threshold; };
    StampControl& stamps = StampControl::getInstance();
    if (stamps.STAMP_OPEN_LVL && reached(*stamps.STAMP_OPEN_LVL)) {
        stamps.downloadStampRes();
        stamps.downloadStampExRes();
    }
    if (reached(DailyMissionControl::kOpenLevel)) DailyMissionControl::getInstance().downloadDMRes();
    BlastController& blast = BlastController::getInstance();
    if (reached(BlastController::kOpenLevel) && blast.isBlastAvailable()) blast.downloadBlastRes();
}

void User::addExpInServer(double amount, const Value& event) {
    quor::potp().send(ADD_EXP, Value::map({{"event", event}, {"exp", amount}}));
}

void User::onAddExp(const Value& reply) {
    log::d("add_exp: {}", reply);
    if (reply["levelup"]) {
        // The reply is captured by value, so the callback may run after this method has returned.
        const auto showStamps = [reply] { StampControl::getInstance().onSlotStampData(reply, StampSource::LevelUp); };
        LevelUpControl::getInstance().showLevelUp(reply["levelup"], call(showStamps));
    }
    if (reply["mission_status"]) DailyMissionControl::getInstance().updateMission(reply["mission_status"]);
}

void User::appendMaxbet(Bet bet) {
    // The last bet is taken as the highest: after 10 and 20, a 15 or a second 20 is dropped.
    if (unlockBets.empty() || bet > unlockBets.back()) unlockBets.push(bet);
}

void User::setDefautBet(std::optional<Bet> bet) {
    if (bet) default_bet = bet;
}

}
