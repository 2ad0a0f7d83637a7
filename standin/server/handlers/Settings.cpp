/*
 * Pays coins for answering the rating and e-mail prompts, for opening links and for push messages.
 * The prompt marks are set for a new account, added to the lobby reply and tested before a prompt
 * pays, so all three steps must use the same keys and the value 1.
 */
#include "server/Handlers.h"

namespace standin {
namespace {

constexpr Coins kPromptReward = 100'000;
constexpr Coins kLinkReward = 50'000;

/// A veteran has answered both prompts long ago.
void setUp(Request& request) {
    const int answered = request.account().isVeteran() ? 1 : 0;
    request.state("prompts").set("has_rated", answered).set("email", answered);
}

void reportPrompts(Request& request, Value& reply) {
    reply.merge(request.state("prompts"));
}

void rewardAnswer(Request& request, std::string_view prompt) {
    Value prompts = request.state("prompts");
    // The mark is tested before it is set; a second answer still gets its reply but no coins.
    if (prompts[prompt] != 1) request.account().addCoins(kPromptReward);
    prompts.set(prompt, 1);
    request.reply();
}

/// Every link pays once. An offer's link pays what the client has worked out.
void collectLink(Request& request) {
    const Value& link = request.payload;
    const bool granted = request.account().once("link", link["fb_dl"].asText() + link["ex"].asText());
    // A new link without coins pays 50,000, and a repeated one answers with canget 0 and coins 0.
    const Coins coins = granted ? link["coins"].asInt64(kLinkReward) : 0;
    request.account().addCoins(coins);
    request.reply(Value::map({{"canget", granted ? 1 : 0}, {"coins", coins}, {"ex", link["ex"]}}));
}

void collectPushBonus(Request& request) {
    request.account().addCoins(request.payload["fcm_value"].asInt64());
    request.reply();
}

void signUp(Handlers& on) {
    on.newAccount(setUp);
    on.reply("enter_lobby_short", reportPrompts);
    on.command("collect_rate_coins", [](Request& request) { rewardAnswer(request, "has_rated"); });
    on.command("bind_email", [](Request& request) { rewardAnswer(request, "email"); });
    on.command("collect_fbdl_coins", collectLink);
    on.command("fcm", collectPushBonus);
}

const Feature settings{"settings", signUp};

}
}
