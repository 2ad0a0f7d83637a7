/*
 * Extrapolates each pool between server values: a pool is a base amount, a start time and a growth
 * per second, and the figure is worked out from the clock when it is needed. A scheduler tick
 * writes it to the labels and counts toward the next sync request. Server values enter through
 * syncCoins, which adjusts base and growth, and wins through resetCoins, which restarts the
 * amount. Beside the shown base, a pool keeps the server's own last value, from which the true
 * speed is measured.
 */
#include "Controllers/Slot/JackpotControl.h"

#include "Commands.h"
#include "UI/Slot/JackpotWinnerDialog.h"
#include "Utils/Lists.h"
#include "Utils/NumberText.h"
#include "Utils/Socket.h"
#include "dataconfig/Economy.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "shell/Preferences.h"

#include <cmath>

namespace casino {
namespace {

constexpr double kTicksPerSync = JACKPOT_SYNC_DURATION / JACKPOT_REFRESH_DURATION;
/// The seconds of growth by which a new pool starts behind.
constexpr double kHeadStart = 4 * JACKPOT_SYNC_DURATION;
/// A faster pool needs no help to catch up.
constexpr Coins kLargestAdjustedStep = 1000;
constexpr int kSlowPoolTheme = 3001;
constexpr Coins kSlowPoolStep = 777;
/// Stands for "not told" in the server's news of a win.
constexpr Coins kUntold = -1;

}

Coins JackpotControl::Pool::shown() const {
    // With coins at 1000 and a step of 50, 2.5 seconds give 1125. The cap below holds a
    // long-running pool at the largest amount.
    const Coins grown = coins + roundCoins(std::floor((preciseTime() - startTime) * static_cast<double>(step)));
    return std::min(grown, Value::kLargestAmount);
}

void JackpotControl::init() {
    quor::potp().registerCmd(JACKPOT_SYNC, call([this](const Value& values) { onSync(values); }));
    quor::potp().registerCmd(JACKPOT_WIN_INFO, call([this](const Value& news) { onWinInfo(news); }));
    engine().scheduler().every(JACKPOT_REFRESH_DURATION, call([this] { refresh(); }));
}

void JackpotControl::setCoins(int themeId, Coins value, std::optional<double> step) {
    const auto [entry, isNew] = jackpots_.try_emplace(themeId);
    Pool& pool = entry->second;
    if (isNew) pool.step = themeId == kSlowPoolTheme ? kSlowPoolStep : JACKPOT_INCREASE_STEP;

    double growth = step.value_or(pool.step);
    pool.coins = value;
    if (isNew) {
        // When the head start would exceed the value, growth is cut to a tenth, and the stored
        // step with it: 777 becomes 77.7 and is kept as 77.
        if (growth * kHeadStart > static_cast<double>(value)) growth /= 10;
        pool.coins = std::max<Coins>(0, value - roundCoins(growth * kHeadStart));
        // The server's full value, not the lowered one, so that the next sync measures real
        // growth.
        setRealCoins(pool, value);
    }
    pool.startTime = preciseTime();
    pool.step = roundCoins(std::floor(growth));
}

void JackpotControl::setRealCoins(Pool& pool, Coins value) {
    pool.realCoins = value;
    pool.realStartTime = preciseTime();
    cnt_ = 0;
}

void JackpotControl::resetCoins(int themeId, std::optional<Coins> value) {
    const Coins restart = value.value_or(JACKPOT_INITIAL_COINS);
    if (restart == kUntold) return;
    setCoins(themeId, restart);
    setRealCoins(jackpots_[themeId], restart);
}

void JackpotControl::syncCoins(int themeId, Coins value, bool forced) {
    if (!jackpots_.contains(themeId)) return setCoins(themeId, value);
    Pool& pool = jackpots_[themeId];
    // The figure does not jump back: it goes on from where it stands at half speed, 100 a second
    // becoming 50, then 25, until the server is ahead. The recorded server value stays, so the
    // speed is later measured from there.
    if (!forced && pool.shown() > value) return setCoins(themeId, pool.shown(), static_cast<double>(pool.step) / 2);
    if (pool.step > kLargestAdjustedStep) return;

    std::optional<double> step;
    const double elapsed = preciseTime() - pool.realStartTime;
    // From 1,000,000 to 1,060,000 in 60 seconds gives 950 a second, 5% under the real 1000, so the
    // figure tends to stay behind. Too short an interval, or a value that fell, leaves step empty
    // and keeps the old speed.
    if (elapsed > 1 && value >= pool.realCoins) step = 0.95 * static_cast<double>(value - pool.realCoins) / elapsed;
    setCoins(themeId, value, step);
    setRealCoins(pool, value);
}

std::optional<Coins> JackpotControl::shownCoins(int themeId) const {
    const auto found = jackpots_.find(themeId);
    return found == jackpots_.end() ? std::nullopt : std::optional(found->second.shown());
}

void JackpotControl::addUI(int themeId, Ref<Label> label) {
    if (!labels_[themeId].contains(label)) labels_[themeId].push(label);
}

void JackpotControl::removeUI(int themeId, Ref<Label> label) {
    quor::removeFirst(labels_[themeId], label);
}

void JackpotControl::onEnterTheme(int themeId, std::optional<Coins> value) {
    if (value) syncCoins(themeId, *value, false);
    currentThemeID_ = value ? themeId : kNoPool;
    cnt_ = 0;
}

void JackpotControl::onExitTheme() {
    // Cleared first, so that the request goes out without a machine's id.
    currentThemeID_.reset();
    requestSync();
}

void JackpotControl::refresh() {
    for (auto& [themeId, labels] : labels_) {
        labels.removeIf([](const Ref<Label>& label) { return !label; });
        const std::optional<Coins> shown = shownCoins(themeId);
        if (!shown) continue;
        for (const Ref<Label>& label : labels)
            label->setText(FONTS::formatFull(*shown));
    }
    // The lobby's absent id also differs from kNoPool, so syncing goes on there; it rests only in
    // a machine without a pool.
    if (currentThemeID_ != kNoPool && ++cnt_ > kTicksPerSync) requestSync();
}

void JackpotControl::requestSync() {
    quor::potp().send(JACKPOT_SYNC, Value::map({{"theme_id", currentThemeID_}}));
    cnt_ = 0;
}

void JackpotControl::onSync(const Value& values) {
    for (const auto& [key, value] : values.entries()) {
        const std::optional<int> themeId = Value(key).optInt();
        if (!themeId) continue;
        if (const std::optional<Coins> coins = replyCoins(value, "jackpot_sync")) syncCoins(*themeId, *coins, false);
    }
}

void JackpotControl::onWinInfo(const Value& news) {
    const int themeId = news["theme_id"].asInt();
    const Value restart = news["jackpot_init_pool"];
    if (restart.isAbsent())
        resetCoins(themeId, {});
    else if (restart.optInt64() != kUntold)
        if (const std::optional<Coins> coins = replyCoins(restart, "jackpot_init_pool")) resetCoins(themeId, *coins);
    // The pool's restart is dealt with by now, so muted announcements suppress only the dialog.
    if (preferences().getInt("announcement", 1) != 1) return;

    const Value told = news["jackpot_coins"];
    Coins won =
        told.isAbsent() || told.optInt64() == kUntold ? kUntold : replyCoins(told, "jackpot_coins").value_or(kUntold);
    if (won == kUntold)
        won = jackpots_.contains(themeId) ? jackpots_[themeId].coins : rng().between(100'000'000, 1'000'000'000);
    create<JackpotWinnerDialog>(themeId, news["user_name"].asText(), won)->show();
}

}
