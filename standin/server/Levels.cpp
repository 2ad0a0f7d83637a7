/*
 * Holds the level curve and what depends on it: experience, bets, bonuses, unlock levels and coin
 * ratios. grantExperience drives the changes: it stores the new experience, then climbs one level
 * at a time, and each step pays a bonus, permits one video double and lets the features extend the
 * record. Most other functions only compute from the account's level and economy, where economy 0
 * has formulas of its own and the others share a second set.
 */
#include "server/Levels.h"

#include "server/Handlers.h"

#include <algorithm>
#include <cmath>

namespace standin {

namespace {

/// The steps of the client's bet ladder up to the highest that this server opens.
const List<Coins> kBets{10,    50,    100,   200,   300,   500,    600,    800,    1000,
                        1500,  2000,  2500,  3000,  5000,  7500,   10000,  12000,  15000,
                        20000, 25000, 35000, 50000, 75000, 100000, 150000, 250000, 300000};

/// In thousands, for the levels that the first economy lists one by one.
const List<std::int64_t> kEarlyLevels{0,      48,     96,     204,    685,    1650,   2640,   4220,   6590,   10400,
                                      15300,  22900,  33500,  43900,  55900,  76500,  108000, 141000, 182000, 225000,
                                      271000, 326000, 384000, 445000, 515000, 589000, 666000, 755000, 843000, 939000};

// Levels 1 to 30 come from the table; beyond it, a cubic counts from level 30 up to level 90, and
// another from level 90. Level 31 has past = 1 and starts at 95,000,000 + 30,000 + 942,000,000 =
// 1,037,030,000.
std::int64_t firstEconomyStart(int level) {
    if (kEarlyLevels.has(level)) return kEarlyLevels[level] * 1000;
    const std::int64_t past = level - (level <= 90 ? 30 : 90);
    const std::int64_t cubic = 30'000 * past * past * past;
    return level <= 90 ? 95'000'000 * past + cubic + 942'000'000 : 450'000'000 * past + cubic + 13'120'000'000;
}

/// The later economies list sixteen levels and go on along a power curve, up to a level that nobody reaches here.
std::int64_t laterEconomyStart(int economy, int level) {
    static const List<double> listed{0,         1500,      7500,      19'500,   45'000,    90'000,
                                     180'000,   330'000,   570'000,   930'000,  1'410'000, 2'040'000,
                                     2'820'000, 3'750'000, 4'890'000, 6'210'000};
    constexpr double kLastLevel = 1390;
    const double scale = economy == 1 ? 1 : 10;
    if (listed.has(level)) return std::llround(listed[level] * scale);

    const double firstLevel = listed.size(), first = listed.back() * scale;
    const double last = economy == 1 ? 8'460'444'600'000 : 54'848'400'000'000;
    // Chosen so that the curve meets the last listed level, 16, and also reaches `last` at level
    // 1390. The exponent comes to about 3.16 for economy 1 and 3.07 for the others.
    const double power = std::log(last / first) / std::log(kLastLevel / firstLevel);
    return std::llround(first * std::pow(level / firstLevel, power) / 10'000) * 10'000;
}

// Expects the new level to be in the account already, as the bonus, the bets and the unlocked
// machine are all taken from it. Calling it twice for a level would pay twice.
Value levelUpRecord(Request& request) {
    const int level = request.account().level();
    const Coins bonus = levelUpBonus(level);
    // The bonus is the server's from now on; the client shows it as it pays it out.
    request.account().addCoins(bonus);
    allowVideoDouble(request, bonus);
    Value record = Value::map({{"level", level},
                               {"level_up_bonus", bonus},
                               {"bet_per_line", unlockedBets(level).back()},
                               {"default_bet", defaultBet(level)},
                               {"vip_points_delta", 0}});
    for (int id : request.server.machineIds())
        if (unlockLevel(request.server, id) == level) record.set("unlock_theme", Value::map({{"theme_id", id}}));
    // Last, so that the extenders find the record filled in and the bonus credited.
    for (const auto extend : Handlers::all().levelUpExtenders)
        extend(request, record);
    return record;
}

}

// Grants are counted per amount, so two equal payments allow two doublings.
void allowVideoDouble(Request& request, Coins amount) {
    Value doublable = request.state("level").table("doublable");
    doublable.set(std::to_string(amount), doublable[std::to_string(amount)].asInt() + 1);
}

// Only uses up the grant; paying the second half is left to the caller. An amount without a grant
// counts as 0 and is refused.
bool takeVideoDouble(Request& request, Coins amount) {
    Value doublable = request.state("level").table("doublable");
    const int left = doublable[std::to_string(amount)].asInt();
    if (left <= 0) return false;
    doublable.set(std::to_string(amount), left - 1);
    return true;
}

std::int64_t levelStart(int economy, int level) {
    return economy == 0 ? firstEconomyStart(level) : laterEconomyStart(economy, level);
}

std::int64_t spinExperience(const Account& account, Coins totalBet) {
    const int level = account.level();
    const auto span =
        static_cast<double>(levelStart(account.economy(), level + 1) - levelStart(account.economy(), level));
    // In economy 0 the divisor is 2 at level 1 and grows with the level. Level 1 spans 48,000, so
    // a spin there gives at most 24,000 however high the bet. In the other economies the cap is
    // the whole span of the level.
    const double spinsPerLevel = account.economy() > 0 ? 1 : std::pow(level, 0.7) - std::pow(level, 0.4) + 2;
    return std::min(totalBet, static_cast<std::int64_t>(span / spinsPerLevel));
}

Value grantExperience(Request& request, std::int64_t amount) {
    Account& account = request.account();
    account.record().set("experience", account.experience() + amount);
    Value records;
    // One grant can cross several levels, each with its own record and bonus. In economy 0, going
    // from 40,000 to 100,000 at level 1 passes 48,000 and 96,000, which gives two records and ends
    // at level 3. The level is stored before levelUpRecord reads it.
    while (levelStart(account.economy(), account.level() + 1) <= account.experience()) {
        account.record().set("level", account.level() + 1);
        records.push(levelUpRecord(request));
    }
    return records;
}

Coins levelUpBonus(int level) {
    const auto whole = static_cast<double>(level);
    // Rounded to whole ten thousands: level 10 gives 100,000 + 64,200 = 164,200, paid as 160,000.
    return std::llround((10'000 * whole + 642 * whole * whole) / 10'000) * 10'000;
}

List<Coins> unlockedBets(int level, int higher) {
    // Five at the start, another every third level, and from level 45 on every fifteenth.
    const int count = 5 + std::min(level, 45) / 3 + std::max(level - 45, 0) / 15;
    List<Coins> bets = kBets;
    // The cap keeps resize from growing the list past the ladder's 27 steps, which level 150
    // reaches without `higher`. Level 10 opens 5 + 3 = 8 bets, up to 800.
    bets.resize(std::min(count + higher, bets.size()));
    return bets;
}

Coins defaultBet(int level) {
    const List<Coins> bets = unlockedBets(level);
    // Lists count from 1, so this is the third highest open bet: at level 1, with 10 to 300 open,
    // it is 100. There are never fewer than five to choose from.
    return bets[bets.size() - 2];
}

bool opensAnEdition(int machineId) {
    return List<int>{0, 56, 10001, 20001, 40020, 90000}.contains(machineId);
}

int unlockLevel(GameServer& server, int machineId) {
    // The guide sends a new player into the first machine of the edition.
    const int position = opensAnEdition(machineId) ? 1 : server.machineIds().indexOf(machineId).value_or(1);
    // A level in the listing goes first. Otherwise machines open at every second level by
    // position: the third at level 5, and from the thirty-first on at level 60.
    return server.listing(machineId)["level"].asInt(std::clamp(2 * position - 1, 1, kVeteranLevel));
}

// Empty both when the account has no VIP room and when the listing names no VIP level.
std::optional<int> vipRoomLevel(const Request& request, int machineId) {
    if (!request.state("vip")["has_room"]) return std::nullopt;
    return request.server.listing(machineId)["vip"].optInt();
}

double coinRatio(const Account& account) {
    static const std::map<int, double> kFirstEconomy{{1, 0.7},   {13, 0.8}, {22, 0.9},  {30, 1},   {38, 1.5},
                                                     {46, 2},    {55, 2.5}, {70, 3},    {90, 3.5}, {110, 4},
                                                     {130, 4.5}, {150, 5},  {197, 5.5}, {300, 6},  {497, 8}};
    static const std::map<int, double> kFromHundred{{100, 14}, {125, 16}, {150, 18}};
    const int level = account.level();
    // upper_bound finds the first key above the level, and the entry before it applies: level 12
    // gives 0.7, level 13 gives 0.8. The level must be at least 1, or there is no entry before it.
    if (account.economy() == 0) return std::prev(kFirstEconomy.upper_bound(level))->second;
    // The extra table covers levels 100 to 199 only: level 130 gives 16, while level 250 falls
    // through to the daily ratio of 20.
    return level >= 100 && level < 200 ? std::prev(kFromHundred.upper_bound(level))->second : dailyBonusRatio(account);
}

double dailyBonusRatio(const Account& account) {
    static const std::map<int, double> kRatios{{1, 1},    {10, 2},    {20, 4},    {30, 6},   {40, 8},   {50, 10},
                                               {75, 12},  {100, 15},  {200, 20},  {300, 30}, {400, 40}, {500, 50},
                                               {600, 75}, {700, 100}, {800, 120}, {900, 150}};
    return std::prev(kRatios.upper_bound(account.level()))->second;
}

}
