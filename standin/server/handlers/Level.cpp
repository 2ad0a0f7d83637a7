/*
 * Grants experience for spins and on the client's request, both through grantExperience, whose
 * level-ups go into the reply, and pays the video double of a bonus.
 */
#include "core/Runtime.h"
#include "server/Levels.h"
#include "server/slots/Spin.h"

namespace standin {
namespace {

void addSpinExperience(Spin& spin) {
    if (!spin.givesExperience) return;
    // Each "d" cell of the paid grid adds diamond_exp on top of the bet's experience: 3 cells at
    // 20 add 60.
    const std::int64_t fromDiamonds = spin.result["diamond_exp"].asInt64() * spin.paid.cellsOf("d").size();
    const Value levelUps =
        grantExperience(spin.request, spinExperience(spin.account(), spin.totalBet()) + fromDiamonds);
    spin.result.set("experience", spin.account().experience()).set("levelup", levelUps);
    if (levelUps) spin.endsBatch = true;
}

void addExperience(Request& request) {
    // A negative amount counts as 0, so this command can't lower experience.
    const std::int64_t amount = std::max<std::int64_t>(request.payload["exp"].asInt64(), 0);
    request.reply(Value::map({{"levelup", grantExperience(request, amount)}}));
}

/// A video doubles a bonus once: the amount must be one that was paid and not yet doubled.
void payDoubled(Request& request) {
    const Coins amount = request.payload["coins"].asInt64();
    if (!takeVideoDouble(request, amount))
        return platform::logLine(platform::LogLevel::Info, "server: levelup_ads_reward matches no bonus paid");
    request.account().addCoins(amount);
}

void signUp(Handlers& on) {
    on.spin(addSpinExperience);
    on.command("add_exp", addExperience);
    on.command("levelup_ads_reward", payDoubled);
}

const Feature level{"level", signUp};

}
}
