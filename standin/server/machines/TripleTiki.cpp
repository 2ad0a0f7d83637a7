#include "server/Account.h"
#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {
namespace {

/// The tikis 0, 1 and 2 that land in the base game fill a collection towards a target; the spin that reaches it pays
/// the pool, which grows with the bets. The free spins' choice is kept for an entry in their midst.
class TripleTiki final : public MachineHook {
    static constexpr int kTarget = 50;
    static constexpr Coins kPoolStart = 500'000;
    static constexpr double kPoolShare = 0.02;
    static constexpr std::string_view kFillsTheBar = "tiki_jackpot";

    static Value collection(Play& play) { return play.state.table("collection"); }

    static Coins pool(Play& play) { return collection(play)["pool"].asInt64(kPoolStart); }

    void onEnter(Play& play, Value& reply) const override {
        reply.set("theme_jackpot_pool", pool(play))
            .set("theme_jackpot_symbol_count", collection(play)["count"].asInt())
            .set("theme_jackpot_symbol_target", kTarget);
        if (play.freeSpinsLeft() > 0)
            reply.set("theme_data", Value::map({{"freespin_game_click_index", play.state["fs_choice"].asInt(1)}}));
    }

    void onChoice(Play& play, const Value& value, Value&) const override {
        play.state.set("fs_choice", value ? value.asInt() : 1);
    }

    void onResult(Spin& spin) const override {
        if (spin.isFree) return;
        Value state = collection(spin);
        int tikis = 0;
        for (int key : {0, 1, 2})
            tikis += static_cast<int>(spin.shown.cellsOf(key).size());
        // The jackpot episode fills the bar, whatever it held.
        const int count = spin.episode == kFillsTheBar ? kTarget : std::min(state["count"].asInt() + tikis, kTarget);
        const Coins grown = pool(spin) + platform::roundToInt64(spin.totalBet() * kPoolShare);
        spin.result.set("theme_jackpot_symbol_count", count).set("theme_jackpot_pool", grown);
        if (count < kTarget) {
            state.set("count", count).set("pool", grown);
            return;
        }
        spin.account().addCoins(grown);
        spin.featureWin += grown;
        state.set("count", 0).set("pool", kPoolStart);
    }
};

const RegisterHook<TripleTiki> registered{40022};

}
}
