/*
 * Turns payloads stored under a key in the shell's key store into bonus dialogs. dealKey reads and
 * clears the key, bonusesOf picks and multiplies the amounts, and showBonuses opens a dialog for
 * each. Collecting one reports its amount, and the last one collected calls done.
 */
#include "Controllers/Settings/FCMControl.h"

#include "Model/User.h"
#include "UI/Settings/FCMDay3BonusCollect.h"
#include "Utils/Log.h"
#include "Utils/Socket.h"
#include "Utils/Text.h"
#include "Utils/Timers.h"
#include "plugins/Splunk.h"
#include "shell/AppKeyStore.h"
#include "shell/Shell.h"

#include <memory>

namespace casino {
namespace {

constexpr std::string_view kFcm = "fcm";
constexpr Coins kLargestBonus = 9'000;
constexpr int kMostDialogs = 3;
constexpr double kDialogDelay = 0.5;
const List<int> kRatioByVipLevel{1, 5, 20, 40, 100};

/// What the newest payloads pay, the newest first.
List<Day3Bonus> bonusesOf(const List<Value>& payloads) {
    const int vipLevel = User::getInstance().vip_level;
    const int ratio = kRatioByVipLevel.clamped(vipLevel);
    List<Day3Bonus> bonuses;
    // Walks back from the last payload, counting from 1: of five it takes 5, 4 and 3, of two it
    // takes 2 and 1. A payload with a bad amount uses up its turn; no older one replaces it.
    for (const int index : range(payloads.size(), std::max(1, payloads.size() - kMostDialogs + 1), -1)) {
        const Coins coins = payloads[index]["bonus"].asInt64();
        // The limit applies to the stored amount, before the ratio: 9,000 passes and pays 900,000
        // at ratio 100, while 9,001 is dropped.
        if (coins > 0 && coins <= kLargestBonus)
            bonuses.push({.bonus = coins * ratio, .ratio = ratio, .recv_coins = coins, .vipLv = vipLevel});
    }
    return bonuses;
}

void reportCollected(Coins amount) {
    Splunk::send(Value::map({{Splunk_Def::fcm_day3bonus, amount}}));
    quor::potp().send(kFcm, Value::map({{"fcm_type", FCM_KEYS::Day3Bonus}, {"fcm_value", amount}}));
}

}

void FCMControl::init() {
    // The answer says nothing that the client needs.
    quor::potp().registerCmd(kFcm, call([] {}));
}

bool FCMControl::isFindKey(std::string_view key) const {
    return !Shell::current().appKeys().get(key).empty();
}

void FCMControl::clearKey(std::string_view key) {
    Shell::current().appKeys().set(key, "");
}

List<Value> FCMControl::getValue(std::string_view key) const {
    const std::string stored = Shell::current().appKeys().get(key);
    log::d("{}: {}", key, stored);
    List<Value> payloads;
    for (const std::string& text : quor::splitStr(stored, "&&"))
        payloads.push(Value::fromJson(text).value_or(Value()));
    return payloads;
}

void FCMControl::dealKey(std::string_view key, Callback<> done) {
    if (key != FCM_KEYS::Day3Bonus) return done();
    const List<Day3Bonus> bonuses = bonusesOf(getValue(key));
    // Cleared after the read and before the dialogs, so a second call does not find the same
    // bonuses.
    clearKey(key);
    if (bonuses.empty() || !FCMDay3BonusCollect::hasRes()) return done();
    quor::laterCall(kDialogDelay, call([this, bonuses, done] { showBonuses(bonuses, done); }));
}

void FCMControl::showBonuses(const List<Day3Bonus>& bonuses, const Callback<>& done) {
    // The callbacks outlive this function, so they share one counter on the heap. The list must
    // not be empty, since done runs only when a collected dialog brings the count to 0; dealKey
    // makes sure of that.
    const auto stillOpen = std::make_shared<int>(bonuses.size());
    for (const Day3Bonus& bonus : bonuses) {
        const auto onCollected = call([stillOpen, done, amount = bonus.bonus] {
            reportCollected(amount);
            if (--*stillOpen == 0) done();
        });
        create<FCMDay3BonusCollect>(bonus, onCollected)->show();
    }
}

}
