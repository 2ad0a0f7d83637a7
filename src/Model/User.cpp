#include "Model/User.h"

#include "Commands.h"
#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Progress/TournamentResults.h"
#include "Controllers/Social/GiftControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Edition.h"
#include "Utils/Log.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Text.h"
#include "dataconfig/Economy.h"

#include <algorithm>

namespace casino {
namespace {

constexpr const char* kTournamentFinished = "tournament_finished";
constexpr const char* kModifyUser = "modify_user";
/// Far above any real tier. Points are multiplied by the level.
constexpr int kHighestVipLevel = 100;

/// The sum, held at the server's ceiling as its ledger is; nothing when it would be negative.
std::optional<Coins> balanceAfter(Coins balance, Coins delta) {
    Coins sum = 0;
    if (__builtin_add_overflow(balance, delta, &sum)) sum = delta > 0 ? Value::kLargestAmount : -1;
    if (sum < 0) return std::nullopt;
    return std::min(sum, Value::kLargestAmount);
}

}

UserScreens& User::screens() {
    static UserScreens shown;
    return shown;
}

void User::init() {
    quor::potp().registerCmds({kTournamentFinished, kModifyUser, ADD_COINS, ADD_EXP, ADD_VIP_POINTS},
                              call([this](std::string_view command, const Value& data) { oncmd(command, data); }));
}

void User::oncmd(std::string_view command, const Value& data) {
    if (command == "login") {
        onLogin(data);
    } else if (command == "iab_verify") {
        onPurchaseVerified({data.clone()});
    } else if (command == ADD_COINS) {
        // In a machine, its own replies set the balance.
        if (data["coins"] && !quor::isInTheme())
            if (const auto balance = replyCoins(data["coins"], "coins")) checkCoins(*balance, quor::potp().answering());
    } else if (command == ADD_EXP) {
        onAddExp(data);
    } else if (command == kModifyUser) {
        if (screens().gift) screens().gift(data, GiftSource::Push);
    } else if (command == kTournamentFinished) {
        log::d("tournament finished: {}", data);
        TournamentResults::queue(tournamentData_, data);
        checkShowTournament();
    }
}

bool User::addCoins(Coins delta, ShowCoins show) {
    const auto balance = balanceAfter(coins, delta);
    if (!balance) return false;
    const Coins before = std::exchange(coins, *balance);
    delta = coins - before;
    if (screens().coins) screens().coins(before, delta, show);
    AddLogControl::getInstance().addLog(LogTarget::Facebook, "ADD_COINS",
                                        Value::map({{"COINS", delta}, {"EVENT_VALUE", delta}}));
    return true;
}

void User::setCoins(Coins balance) {
    if (balance >= 0) addCoins(balance - coins);
}

void User::beginSession(std::uint64_t answers) {
    ++session;
    ++balancesTaken;
    owed_.reset();
    // The server pays in the order it is asked: what a collect sent after this request paid is not in its balance.
    std::erase_if(holds_, [answers](const Hold& held) {
        return answers == 0 || held.paidAfter == 0 || held.paidAfter < answers;
    });
}

Coins User::heldCoins() const {
    Coins total = 0;
    for (const Hold& held : holds_)
        total = balanceAfter(total, held.amount).value_or(total);
    return total;
}

void User::checkCoins(Coins serverBalance, std::uint64_t answers) {
    ++balancesTaken;
    // Any balance that comes after the owed one was made after it too, and holds it.
    owed_.reset();
    // A bonus collected while the answer was on its way is ours already, and not yet in the server's balance: a raise
    // to that balance alone would take it back.
    serverBalance = withPaidAhead(serverBalance, answers);
    // Coins that a dialog is yet to pay are in the server's balance and not yet in ours.
    const Coins counted = balanceAfter(coins, heldCoins()).value_or(coins);
    if (serverBalance != counted) log::d("the balance is {} here and {} on the server", counted, serverBalance);
    if (counted < serverBalance) addCoins(serverBalance - counted);
}

void User::oweUntilAtRest(Coins serverBalance, Coins onItsWay, std::uint64_t after) {
    const Coins counted = balanceAfter(coins, heldCoins()).value_or(coins);
    const Coins amount = balanceAfter(serverBalance, -onItsWay).value_or(0) - counted;
    // A later balance holds whatever an earlier one was owed, against the balance of now.
    if (amount > 0)
        owed_ = {.amount = amount, .after = after};
    else
        owed_.reset();
}

void User::settleAtRest(Coins serverBalance, std::uint64_t answers) {
    if (!owed_ || answers <= owed_->after) return;
    const Coins owed = std::exchange(owed_, {})->amount;
    const Coins counted = balanceAfter(coins, heldCoins()).value_or(coins);
    if (counted >= serverBalance) return;
    log::d("the balance is {} here and {} on the server, of which {} was owed", counted, serverBalance, owed);
    // Only a raise that reaches the server's balance has taken it.
    if (owed >= serverBalance - counted) ++balancesTaken;
    addCoins(std::min(owed, serverBalance - counted));
}

void User::notePaidAhead(Coins amount) {
    notePaidAhead(amount, collectMark());
}

void User::notePaidAhead(Coins amount, std::uint64_t collect) {
    // A collect that is dropped while disconnected reaches no server: the next login's balance is the truth.
    if (amount > 0 && collect != 0) paidAhead_.push_back({collect, amount});
}

std::uint64_t User::collectMark() {
    const Socket& socket = quor::potp();
    return socket.isConnected() ? socket.lastRequest() : 0;
}

void User::collectPaidAhead(std::string_view cmd, const Value& data, Coins amount) {
    quor::potp().send(cmd, data);
    notePaidAhead(amount);
}

std::uint64_t User::requestPaidAhead(std::string_view cmd, const Value& data, Coins amount) {
    // Noted as going after the request before it, so that its own answer's balance counts it.
    const std::uint64_t mark = collectMark();
    const std::uint64_t request = quor::potp().request(cmd, data);
    if (request != 0) notePaidAhead(amount, mark);
    return request;
}

void User::takeBackPaidAhead(std::uint64_t request) {
    const auto paid = std::ranges::find(paidAhead_, request, &PaidAhead::afterRequest);
    if (paid == paidAhead_.end()) return;
    lessCoinsDirect(paid->amount);
    paidAhead_.erase(paid);
}

void User::takeBackPaidAhead(std::uint64_t request, Coins amount) {
    const auto paid = std::ranges::find_if(
        paidAhead_, [&](const PaidAhead& note) { return note.afterRequest == request && note.amount == amount; });
    if (paid == paidAhead_.end()) return;
    lessCoinsDirect(paid->amount);
    paidAhead_.erase(paid);
}

Coins User::withPaidAhead(Coins balance, std::uint64_t number) {
    if (number == 0) return balance;
    // A collect that went before the request is in its balance, as it is in every later one.
    std::erase_if(paidAhead_, [number](const PaidAhead& paid) { return paid.afterRequest < number; });
    Coins total = balance;
    for (const PaidAhead& paid : paidAhead_)
        total = balanceAfter(total, paid.amount).value_or(total);
    return total;
}

void HeldCoins::hold(Coins amount, std::uint64_t paidAfter) {
    if (id_ != 0 || amount <= 0) return;
    User& user = User::getInstance();
    id_ = ++user.lastHold_;
    user.holds_.push_back({.id = id_, .amount = amount, .paidAfter = paidAfter});
}

Coins HeldCoins::amount() const {
    const std::vector<User::Hold>& holds = User::getInstance().holds_;
    const auto held = std::ranges::find(holds, id_, &User::Hold::id);
    return id_ != 0 && held != holds.end() ? held->amount : 0;
}

Coins HeldCoins::take() {
    const std::uint64_t id = std::exchange(id_, 0);
    std::vector<User::Hold>& holds = User::getInstance().holds_;
    const auto held = std::ranges::find(holds, id, &User::Hold::id);
    if (id == 0 || held == holds.end()) return 0;
    const Coins amount = held->amount;
    // Paid now, it is paid ahead of an entry's balance that does not count it yet.
    if (held->paidAfter != 0) User::getInstance().notePaidAhead(amount, held->paidAfter);
    holds.erase(held);
    return amount;
}

bool User::addCoinsDirect(Coins delta) {
    const auto balance = balanceAfter(coins, delta);
    if (!balance) return false;
    coins = *balance;
    if (screens().balance) screens().balance(coins);
    return true;
}

void User::lessCoinsDirect(Coins amount) {
    addCoinsDirect(-std::min(amount, coins));
}

void User::refreshVip(const Value& record) {
    const Economy& tables = economy();
    const int newLevel = std::clamp(record["vip_level"].asInt(vip_level), 0, kHighestVipLevel);
    if (edition().IS_NEW_COINS && hasVipLevel_ && newLevel > vip_level && tables.NUMBERICAL_VALUE_VERSION < 2) {
        const int gain = tables.STORE_VIP_MULTIPLIER.clamped(newLevel) - tables.STORE_VIP_MULTIPLIER.clamped(vip_level);
        for (List<double>* ratios : {&storeSaleRatio, &saleRatio})
            for (double& ratio : *ratios)
                ratio += gain;
    }
    hasVipLevel_ = hasVipLevel_ || record.has("vip_level");
    vip_level = newLevel;
    // Points are subtracted from one another on the screens, so a count out of range keeps the points as they were.
    vip_points_delta =
        replyInt(record["vip_points_delta"], -Value::kLargestInt, Value::kLargestInt, "vip_points_delta").value_or(0);
    if (const auto points = replyInt(record["vip_points"], 0, Value::kLargestInt, "vip_points"))
        vip_points = *points;
    else if (!record.has("vip_points"))
        vip_points = static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{vip_points} + vip_points_delta, 0, Value::kLargestInt));
    if (screens().vip) screens().vip(false);
}

void User::setVipLevel(int newLevel) {
    vip_level = newLevel;
    GiftControl::getInstance().getGiftList(true);
    if (screens().vip) screens().vip(true);
}

void User::addVipPoints(int type, int points) {
    if (!do_not_add_vip_points.contains(type))
        quor::potp().send(ADD_VIP_POINTS, Value::map({{"type", type}, {"points", points}}));
}

void User::checkShowTournament() {
    if (quor::isInTheme() || quor::isInEggPick()) return;
    for (const Value& result : std::exchange(tournamentData_, {})) {
        // A prize that is no amount is neither shown nor paid; the server keeps it.
        const std::optional<Coins> won = replyCoins(result["tournament_coins"], "tournament_coins");
        if (!won) continue;
        const Coins prize = *won;
        TournamentResults::getInstance().show({
            .txt = fmt::format("You have placed No. {} in \n{} Tournament. Your prize: ",
                               result["tournament_rank"].asInt(), result["tournament_theme_name"].asText()),
            .coins = prize,
            .event = call([this, prize, id = result["tournament_id"]] {
                addCoins(prize);
                collectPaidAhead("collect_tournament_coins", Value::map({{"tournament_id", id}}), prize);
            }),
        });
    }
}

void User::checkShowStampInfo(Callback<> done) {
    if (!slotstamp_save_) return done();
    StampControl::getInstance().onSlotStampData(std::exchange(slotstamp_save_, {}), StampSource::Login, false, done);
}

Coins User::getSpecialBaseBonus() const {
    return LobbyFooterControl::getInstance().specialBonus.value_or(0);
}

void User::setSpecialBaseBonus(std::optional<Coins> amount) {
    LobbyControl::getInstance().setSpecialBaseBonus(amount);
}

void User::unlockTheme(int themeId) {
    LobbyControl::getInstance().unlockTheme(themeId);
}

void User::unlockThemeStar(int themeId, int stars) {
    LobbyControl::getInstance().unlockThemeStar(themeId, stars);
}

Value User::getDefaultParameter() const {
    return Value::map({
        {"PACKAGE", config().package},
        {"USER_ID", user_id.value_or(0)},
        {"EXP", exp},
        {"LEVEL", level},
        {"Balance", coins},
        {"LOCAL_TIME", quor::localTimeText("%Y-%m-%d %H:%M:%S")},
        {"VIP_LEVEL", vip_level},
        {"REGISTER_HOUR", user_id ? static_cast<double>(unixTime() - registerTime) / 3600 : 0},
        {"SERVER_TIME", serverTime.empty() ? Value() : Value(serverTime)},
    });
}

}
