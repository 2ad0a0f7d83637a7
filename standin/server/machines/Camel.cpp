#include "server/slots/Spin.h"

namespace standin {
namespace {

constexpr int kSuperRank = 10;

/// Each start game moves the camel a step, and the tenth is played at the average of the bets that earned it.
class Camel final : public MachineHook {
    static int rank(Play& play) { return play.variables()["rank"].asInt(); }

    static void startAgainAfterSuperGame(Play& play) {
        if (rank(play) >= kSuperRank) play.variables().set("rank", 0).erase("bets");
    }

    void onEnter(Play& play, Value& reply) const override {
        if (!play.state["choice"] && play.freeSpinsLeft() == 0) startAgainAfterSuperGame(play);
        reply.set("rank", rank(play));
    }

    void onScript(Spin& spin) const override {
        if (!spin.isFree) startAgainAfterSuperGame(spin);
        // The respin that was chosen is on the house, and no free spin either.
        if (spin.script["send"]["chosen"]) spin.givesExperience = false;
    }

    void onResult(Spin& spin) const override {
        if (spin.result["free_spins_game"]) climb(spin);
        spin.result.set("rank", rank(spin)).erase("chosen");
    }

    static void climb(Spin& spin) {
        spin.variables().set("rank", std::min(rank(spin) + 1, kSuperRank));
        Value bets = spin.variables().table("bets");
        bets.push(spin.bet);
        if (rank(spin) == kSuperRank) {
            double sum = 0;
            for (const double bet : bets.asDoubles())
                sum += bet;
            spin.state.set("bet", std::max<Coins>(platform::roundToInt64(sum / bets.size()), 1));
        }
        spin.result.set("bet", spin.state["bet"]).set("lines", spin.machine.betLines);
    }
};

const RegisterHook<Camel> registered{40053};
// Its twin counts keys in ten boxes the same way.
const RegisterHook<Camel> pearlPower{40043};

}
}
