/*
 * Ties a social id to the account, or, when another account holds that id already, notes that
 * account for the next login and asks the client to log in again.
 */
#include "server/Handlers.h"

namespace standin {
namespace {

Coins firstLinkReward(const Account& account) {
    return account.economy() > 1 ? 1'000'000 : 100'000;
}

void link(Request& request) {
    Account& account = request.account();
    const Value socialId = request.payload["facebook_id"];
    const Account* owner = request.server.accounts().findBy("facebook_id", socialId);
    // Linking the same id to its own account again passes this test and goes on to a normal reply.
    if (owner && owner != &account) {
        account.record().set("next_login_as", owner->id());
        return request.reply(Value::map({{"need_relogin", true}}));
    }

    account.record().set("facebook_id", socialId);
    Value reply = Value::map({{"credential", account.record()["credential"]}});
    // The mark belongs to the account, so linking a different id later pays nothing.
    if (account.once("reward", "social link")) {
        account.addCoins(firstLinkReward(account));
        reply.set("first_fb_connect_reward", firstLinkReward(account));
    }
    request.reply(reply);
}

void signUp(Handlers& on) {
    on.command("facebook_connect", link);
    // The account keeps its social id, so that logging in again finds it.
    on.command("facebook_logout", [](Request& request) { request.reply(); });
}

const Feature socialLink{"social link", signUp};

}
}
