#include "server/slots/Spin.h"

namespace standin {
namespace {

constexpr int kTargets = 10, kTiers = 5;
constexpr int kBowGame = 2;
constexpr std::int64_t kPoolStep = 25;

/// Advances the target row on the spins of its episode, keeps the two rows of jackpot pools growing, and pays five or
/// more jackpot symbols outside the spin's win, as the machine collects them itself. The tenth target brings the bow
/// game, the super bonus, and every bow game takes the row, so that the next hit starts it again from the first.
class DavarOroz final : public MachineHook {
    void onEnter(Play& play, Value& reply) const override {
        reply.set("target_rank", state(play)["rank"].asInt());
        reply.set("theme_jackpot_pool", pools(play));
    }

    void onScript(Spin& spin) const override {
        const bool tenthHit =
            spin.script["send"]["target_hit"] && state(spin)["rank"].asInt() % kTargets == kTargets - 1;
        if (!tenthHit || spin.script["bonus"]) return;
        if (const auto bow = spin.machine.findEpisode("bow")) spin.script.set("bonus", bow->script["bonus"].clone());
    }

    void onResult(Spin& spin) const override {
        Value data = state(spin);
        if (spin.result.take("target_hit")) {
            const int rank = data["rank"].asInt() % kTargets + 1;
            data.set("rank", rank);
            spin.result.set("target_rank", rank);
        }
        // The bow game clears the row on the machine; the count follows it.
        if (spin.result["bonus_game"]["game_type"].asInt() == kBowGame) data.set("rank", 0);
        if (const std::int64_t prize = spin.result.take("jackpot_paid").asInt64(); prize > 0) {
            spin.account().addCoins(prize);
            spin.featureWin += prize;
        }
        data.set("growth", data["growth"].asInt64() + kPoolStep);
        spin.result.set("theme_jackpot_pool", pools(spin));
    }

    static Value state(Play& play) { return play.state.table("davar_oroz"); }

    static Value pools(Play& play) {
        const std::int64_t growth = state(play)["growth"].asInt64();
        Value top = Value::list(), right = Value::list();
        for (int tier = 1; tier <= kTiers; ++tier) {
            top.push(growth * tier);
            right.push(growth * tier / 2);
        }
        return Value::list({top, right});
    }
};

const RegisterHook<DavarOroz> registered{40055};

}
}
