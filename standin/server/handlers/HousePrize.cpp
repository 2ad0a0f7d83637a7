#include "server/slots/Spin.h"

namespace standin {
namespace {

/// The spins of a round; its last one pays for the levels that the round reached.
constexpr int kRoundSpins = 50;
constexpr Coins kRewardBets = 3;
/// One spin climbs this many levels at most; the rest of a huge win is not counted.
constexpr int kMostLevelsPerSpin = 3;

Coins goalFor(int level, Coins totalBet) {
    return totalBet * (10 + 5 * level);
}

Value block(const Value& state) {
    return Value::map({{"hp_level", state["level"].asInt(1)},
                       {"hp_spin_count", state["spins"].asInt()},
                       {"hp_goal", state["goal"].asInt64()},
                       {"hp_win", state["win"].asInt64()}});
}

void addToLogin(Request& request, Value& reply) {
    reply.set("hp_data", block(request.state("houseprize")));
}

void addToEntry(Play& play, Value& reply) {
    const Value state = play.request.state("houseprize");
    Value data = block(state);
    // Before the first spin the level's goal is that of the bet the machine starts at, which that spin counts toward.
    if (!state["goal"]) data.set("hp_goal", goalFor(state["level"].asInt(1), play.totalBet()));
    reply.set("hp_data", data);
}

void countSpin(Spin& spin) {
    if (spin.isFree) return;
    Value state = spin.request.state("houseprize");
    const Coins bet = spin.totalBet();
    int level = state["level"].asInt(1);
    const int roundLevel = state["round_level"].asInt(level);
    // The goal follows the bet, so that a change of bet neither stalls the bar nor fills it at once.
    Coins goal = goalFor(level, bet);
    Coins win = state["win"].asInt64() + spin.win + spin.featureWin;
    for (int climbed = 0; win >= goal; ++climbed) {
        if (climbed == kMostLevelsPerSpin) {
            win = goal - 1;
            break;
        }
        win -= goal;
        goal = goalFor(++level, bet);
    }
    const int spins = (state["spins"].asInt() + 1) % kRoundSpins;
    state.set("level", level).set("goal", goal).set("win", win).set("spins", spins);

    Value data = block(state);
    if (spins == 0) {
        const Coins reward = bet * kRewardBets * (level - roundLevel + 1);
        spin.account().addCoins(reward);
        data.set("hp_reward", reward).set("hp_preceding_level", roundLevel);
        state.set("round_level", level);
        spin.endsBatch = true;
    }
    spin.result.set("hp_data", data);
}

void signUp(Handlers& on) {
    on.reply("login", addToLogin);
    on.enter(addToEntry);
    on.spin(countSpin);
}

const Feature housePrize{"houseprize", signUp};

}
}
