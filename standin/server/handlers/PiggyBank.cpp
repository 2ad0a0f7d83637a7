// The piggy bank: every paid spin from level 13 on puts a share of its bet in, until it is full.

#include "server/Levels.h"
#include "server/Sale.h"
#include "server/slots/Spin.h"

namespace standin {
namespace {

constexpr int kOpenLevel = 13;
constexpr double kPrice = 4.99;
constexpr double kBetShare = 0.1;
/// An empty piggy already holds this share of a full one.
constexpr Coins kStartDivisor = 4;

Coins capacity(const Account& account) {
    return platform::roundToInt64((account.economy() == 2 ? 30'000'000 : 6'000'000) * coinRatio(account));
}

Coins savings(Account& account) {
    return account.state("piggy")["coins"].asInt64(capacity(account) / kStartDivisor);
}

int fullFlag(Account& account) {
    return savings(account) >= capacity(account) ? 1 : 0;
}

/// The super piggy runs until `super_until`, which only tests and tools set.
void describe(Request& request) {
    Account& account = request.account();
    if (account.level() < kOpenLevel) return request.reply(Value::map({{"error", 1}}));
    Value reply = Value::map({{"zuduzInfo", Value::list({kPrice, savings(account), fullFlag(account)})}});
    if (const std::int64_t left = request.state("piggy")["super_until"].asInt64() - request.now(); left > 0)
        reply.set("activity_left_time", Value::list({left, left}));
    request.reply(reply);
}

void feed(Spin& spin) {
    Account& account = spin.account();
    if (spin.isFree || account.level() < kOpenLevel) return;
    const Coins share = platform::roundToInt64(kBetShare * static_cast<double>(spin.totalBet()));
    account.state("piggy").set("coins", std::min(savings(account) + share, capacity(account)));
    spin.result.set("zuduzInfo", Value::list({savings(account), fullFlag(account)}));
}

/// It pays the coins that the player saw, which the product id names.
void breakOpen(Sale& sale) {
    if (sale.tag == "Zuduz") sale.request.state("piggy").erase("coins");
}

void signUp(Handlers& on) {
    on.command("zuduzInfo", describe);
    on.spin(feed);
    on.sale(breakOpen);
}

const Feature piggyBank{"piggy", signUp};

}
}
