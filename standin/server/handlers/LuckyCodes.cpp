// Lucky codes: each account has one; a friend who enters it earns its owner a reward, paid once at the next login.

#include "server/Handlers.h"

#include <fmt/core.h>

namespace standin {
namespace {

constexpr std::string_view kFeature = "lucky_code";
constexpr Coins kCoinsPerFriend = 55'000;
constexpr int kPointsPerFriend = 10;

enum class Verdict { Unknown = 0, Accepted = 1, Refused = 2 };

std::string codeOf(const Account& account) {
    return fmt::format("LUCKY{}", account.id());
}

void addToLogin(Request& request, Value& reply) {
    Account& account = request.account();
    Value state = account.state(kFeature);
    account.record().set("lucky_code_of", codeOf(account));
    reply.set("lucky_code", codeOf(account)).set("social_points", state["points"].asInt());
    if (state["entered"]) reply.set("entered_lucky_code", state["entered"]);
    // The coins were credited when the friend came; the client shows them arriving.
    if (const int friends = state["waiting_friends"].asInt(); friends > 0) {
        reply.set("lucky_code_num", friends)
            .set("lucky_code_points", state["waiting_points"])
            .set("lucky_code_coins", state["waiting_coins"]);
        state.erase("waiting_friends");
        state.erase("waiting_points");
        state.erase("waiting_coins");
    }
}

Verdict enter(Request& request, const std::string& code) {
    Account& account = request.account();
    Value state = account.state(kFeature);
    Account* owner = request.server.accounts().findBy("lucky_code_of", code);
    if (!owner) return Verdict::Unknown;
    if (owner == &account || state["entered"]) return Verdict::Refused;
    state.set("entered", code);
    Value reward = owner->state(kFeature);
    owner->addCoins(kCoinsPerFriend);
    reward.set("points", reward["points"].asInt() + kPointsPerFriend)
        .set("waiting_friends", reward["waiting_friends"].asInt() + 1)
        .set("waiting_points", reward["waiting_points"].asInt() + kPointsPerFriend)
        .set("waiting_coins", reward["waiting_coins"].asInt64() + kCoinsPerFriend);
    request.server.accounts().save(*owner);
    request.push("lucky_code_change", Value::map({{"code", code}}));
    return Verdict::Accepted;
}

void submit(Request& request) {
    const Verdict verdict = enter(request, request.payload["code"].asText());
    request.reply(Value::map({{"status", static_cast<int>(verdict)}}));
}

void signUp(Handlers& on) {
    on.reply("login", addToLogin);
    // Codes are looked up by a field of the record, so every account carries its own.
    on.newAccount([](Request& request) { request.account().record().set("lucky_code_of", codeOf(request.account())); });
    on.command("submit_lucky_code", submit);
}

const Feature luckyCodes{"lucky codes", signUp};

}
}
