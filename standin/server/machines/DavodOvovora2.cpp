#include "server/slots/Spin.h"

namespace standin {
namespace {

constexpr int kSuperCount = 25;

/// Each start game runs the count up by 2 to 4, and the one that reaches 25 is played at the average of the bets
/// that earned it. An entry with that game still pending announces it by a count of 0.
class DavodOvovora2 final : public MachineHook {
    static int count(Play& play) { return play.variables()["rank"].asInt(); }

    static void startAgainAfterSuperGame(Play& play) {
        if (count(play) >= kSuperCount) play.variables().set("rank", 0).erase("bets");
    }

    void onEnter(Play& play, Value& reply) const override {
        const bool pending = play.state["choice"] || play.freeSpinsLeft() > 0;
        if (!pending) startAgainAfterSuperGame(play);
        reply.set("rank", count(play) >= kSuperCount ? 0 : count(play));
    }

    void onScript(Spin& spin) const override {
        if (!spin.isFree) startAgainAfterSuperGame(spin);
        if (spin.script["send"]["chosen"]) spin.givesExperience = false;
    }

    void onResult(Spin& spin) const override {
        if (spin.result["free_spins_game"]) climb(spin);
        spin.result.set("rank", count(spin)).erase("chosen");
    }

    static void climb(Spin& spin) {
        spin.variables().set("rank", std::min(count(spin) + spin.random().between(2, 4), kSuperCount));
        Value bets = spin.variables().table("bets");
        bets.push(spin.bet);
        if (count(spin) == kSuperCount) {
            double sum = 0;
            for (const double bet : bets.asDoubles())
                sum += bet;
            spin.state.set("bet", std::max<Coins>(platform::roundToInt64(sum / bets.size()), 1));
        }
        spin.result.set("bet", spin.state["bet"]).set("lines", spin.machine.betLines);
    }
};

const RegisterHook<DavodOvovora2> registered{40062};

}
}
