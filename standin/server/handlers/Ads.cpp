#include "server/Handlers.h"

namespace standin {
namespace {

/// The sandbox's videos leave no proof of having been watched, so the client's word is taken.
void payVideo(Request& request) {
    request.account().addCoins(request.payload["reward"].asInt64());
}

void signUp(Handlers& on) {
    on.command("collect_ads_reward", payVideo);
}

const Feature ads{"ads", signUp};

}
}
