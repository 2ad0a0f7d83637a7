#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {
namespace {

constexpr int kTurns = 5;
/// The turn that is lost, as the recipe draws it; past the last turn, every turn is won.
constexpr int kFirstLoss = 1, kLastLoss = kTurns + 1;

/// The duel before the free spins: the server fixes the lost turn in advance, and settles the turns that the player
/// says were won only as far as the duel allows. Its record comes back on entry while it is pending, and the
/// multiplier while its free spins are.
class Western final : public MachineHook {
    static Value duel(Play& play) { return play.variables()["duel"]; }

    void onEnter(Play& play, Value& reply) const override {
        if (play.state["choice"] && duel(play))
            reply.set("theme_fs_data", duel(play));
        else if (play.freeSpinsLeft() > 0)
            reply.set("theme_fs_data", Value::map({{"game_multiple", play.variables()["multiple"].asInt(1)}}));
    }

    void onResult(Spin& spin) const override {
        if (!spin.result["free_spins_game"]) return;
        const int gameId = spin.variables()["games"].asInt() + 1;
        const int lost = spin.result["free_spins_game"]["game_over_pos"].asInt(kLastLoss);
        const Value record =
            Value::map({{"game_id", gameId}, {"game_over_pos", std::clamp(lost, kFirstLoss, kLastLoss)}});
        spin.variables().set("games", gameId).set("duel", record);
        spin.result.set("free_spins_game", record);
    }

    Value acceptChoice(Play& play, const Value& value) const override {
        const int allowed = std::min(duel(play)["game_over_pos"].asInt(kFirstLoss) - 1, kTurns);
        const int won = value.asInt();
        return won >= 0 && won <= allowed ? value : Value(0);
    }
};

const RegisterHook<Western> registered{10033};

}
}
