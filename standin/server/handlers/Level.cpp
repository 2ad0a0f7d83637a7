#include "core/Runtime.h"
#include "server/Levels.h"
#include "server/slots/Spin.h"

namespace standin {
namespace {

void addSpinExperience(Spin& spin) {
    if (!spin.givesExperience) return;
    const std::int64_t fromDiamonds = spin.result["diamond_exp"].asInt64() * spin.paid.cellsOf("d").size();
    const Value levelUps =
        grantExperience(spin.request, spinExperience(spin.account(), spin.totalBet()) + fromDiamonds);
    spin.result.set("experience", spin.account().experience()).set("levelup", levelUps);
    if (levelUps) spin.endsBatch = true;
}

void addExperience(Request& request) {
    const std::int64_t amount = std::max<std::int64_t>(request.payload["exp"].asInt64(), 0);
    request.reply(Value::map({{"levelup", grantExperience(request, amount)}}));
}

/// A video doubles one level's bonus once: the amount must be that of a level granted and not yet doubled.
void payDoubled(Request& request) {
    const std::string amount = std::to_string(request.payload["coins"].asInt64());
    Value doublable = request.state("level").table("doublable");
    const int left = doublable[amount].asInt();
    if (left <= 0)
        return platform::logLine(platform::LogLevel::Info, "server: levelup_ads_reward matches no level-up bonus");
    doublable.set(amount, left - 1);
    request.account().addCoins(request.payload["coins"].asInt64());
}

void signUp(Handlers& on) {
    on.spin(addSpinExperience);
    on.command("add_exp", addExperience);
    on.command("levelup_ads_reward", payDoubled);
}

const Feature level{"level", signUp};

}
}
