/*
 * Keeps a pick game's state in one shared table and formats its numbers. A touch goes through
 * spendPick, nextPicked and reveal, and nextLeft then deals what was not picked. The two deal
 * counters live in the object and not in the table, so a newly built record deals from the first
 * entry again.
 */
#include "Themes_free/features/RevealPick.h"

#include "Model/Numbers.h"
#include "Utils/NumberText.h"

#include <algorithm>
#include <cmath>

namespace casino {

namespace {

constexpr int kTicksPerSecond = 6;
constexpr Coins kTotalFullUpTo = 100'000'000'000;
constexpr double kMultiplierUnit = 100;
/// The most that the win so far can grow to: the largest amount that it is read back as.
constexpr Coins kMostWin = Value::kLargestAmount - 1;

}

void RevealPickRecord::fillDefaults() {
    if (!data_.has("clicked_items")) data_.set("clicked_items", Value::list());
    if (!data_.has("picks_left")) data_.set("picks_left", data_["init_pick"].asInt());
    if (!data_.has("cur_win")) data_.set("cur_win", 0);
    if (!data_.has("multiplier")) data_.set("multiplier", data_["init_mul"].asDouble(1));
}

bool RevealPickRecord::markEndWhenDue() {
    // Only the number of recorded places counts here, not the picks left. An empty `items` list
    // ends the game at once.
    if (data_["clicked_items"].size() < data_["items"].size()) return false;
    data_.set("end_game", true);
    return true;
}

Coins RevealPickRecord::curWin() const {
    return replyCoins(data_["cur_win"], "a pick's win so far").value_or(0);
}

Coins RevealPickRecord::bet() const {
    return replyCoins(data_["bet"], "a pick's bet").value_or(0);
}

Coins RevealPickRecord::prize() const {
    return replyCoins(data_["bonus_value"], "a pick's prize").value_or(0);
}

std::optional<RevealOutcome> RevealPickRecord::outcomeAt(const Value& list, int& dealt) {
    const Value entry = list[dealt + 1];
    if (!entry.isTable()) return std::nullopt;
    // The counter moves only when an entry was found, so asking again past the end stays absent.
    // An entry of unknown type still uses up its turn and reveals 0 coins.
    ++dealt;
    const int kind = entry["type"].asInt();
    if (kind < 1 || kind > 3) return RevealOutcome{.kind = RevealKind::Coins, .value = 0};
    // A damaged value reveals nothing: no coins, no step, no picks.
    const Coins value = replyCoins(entry["value"], "a pick's outcome").value_or(0);
    return RevealOutcome{.kind = static_cast<RevealKind>(kind), .value = value};
}

std::optional<RevealOutcome> RevealPickRecord::nextPicked() {
    return outcomeAt(data_["items"], showCnt_);
}

std::optional<RevealOutcome> RevealPickRecord::nextLeft() {
    return outcomeAt(data_["left_items"], notShowCnt_);
}

void RevealPickRecord::spendPick() {
    data_.set("picks_left", picksLeft() - 1);
}

void RevealPickRecord::reveal(int target, const RevealOutcome& outcome) {
    switch (outcome.kind) {
    case RevealKind::Coins: data_.set("cur_win", std::min(curWin() + outcome.value, kMostWin)); break;
    case RevealKind::Multiplier:
        // A value of 50 adds 0.5, so a multiplier of 1 becomes 1.5.
        data_.set("multiplier", multiplier() + static_cast<double>(outcome.value) / kMultiplierUnit);
        break;
    case RevealKind::Picks:
        // The sum is made in Coins and cut to the int limit afterwards, so it is not narrowed
        // first.
        data_.set("picks_left", std::min<Coins>(Coins{picksLeft()} + outcome.value, Value::kLargestInt));
        break;
    }
    data_.table("clicked_items").push(target);
}

std::string multiplierText(double multiplier) {
    return "X" + quor::int2String(multiplier);
}

std::string prizeFormula(const RevealPickRecord& record) {
    return fmt::format("{}X{}X{} = {}", FONTS::formatFull(record.curWin()), quor::int2String(record.multiplier()),
                       FONTS::formatFull(record.bet()), FONTS::formatFull(record.prize()));
}

std::string revealTotalText(Coins total) {
    return total > kTotalFullUpTo ? FONTS::format(total) : FONTS::formatFull(total);
}

// From 0 to 100 in 2 seconds is 100 / 12 = 8.33 a tick, given as 9. Twelve such steps reach 108,
// so the caller has to stop at `value`. A remaining difference never gives a step of 0, and
// `seconds` must be above 0.
Coins rollStep(Coins shown, Coins value, double seconds) {
    const double step = static_cast<double>(value - shown) / (seconds * kTicksPerSecond);
    return static_cast<Coins>(step >= 0 ? std::ceil(step) : std::floor(step));
}

}
