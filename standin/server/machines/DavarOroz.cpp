#include "server/Account.h"
#include "server/slots/Spin.h"

#include <array>

namespace standin {
namespace {

constexpr int kTargets = 10, kTiers = 5;
constexpr int kBowGame = 2;
constexpr std::int64_t kPoolStep = 25;
/// Five jackpot symbols win the right display's first tier, nine its last.
constexpr int kFirstTierCount = 5;
/// The total bets below which each tier is locked, as the client's displays show them; another set from the second
/// economy on.
using LockBets = std::array<Coins, kTiers>;
constexpr LockBets kLockBets{1'000, 1'000, 1'000, 100'000, 250'000};
constexpr LockBets kLaterLockBets{20'000, 20'000, 20'000, 400'000, 20'000'000};

/// Advances the target row on the spins of its episode, keeps the two rows of jackpot pools growing, and pays five or
/// more jackpot symbols outside the spin's win, as the machine collects them itself. The tenth target brings the bow
/// game, the super bonus, and every bow game takes the row, so that the next hit starts it again from the first. Five
/// or more symbols win the tier of their count only while the total bet unlocks it.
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
        const std::int64_t prize = spin.result.take("jackpot_paid").asInt64();
        if (lockedJackpot(spin)) {
            // A tier below its lock bet is not won: nothing is paid and no win is sent.
            spin.result.erase("theme_jackpot_coins");
        } else if (prize > 0) {
            spin.account().addCoins(prize);
            spin.featureWin += prize;
        }
        data.set("growth", data["growth"].asInt64() + kPoolStep);
        spin.result.set("theme_jackpot_pool", pools(spin));
    }

    static Value state(Play& play) { return play.state.table("davar_oroz"); }

    /// Fewer than five symbols win no tier, and ten or more the last one.
    static bool lockedJackpot(const Spin& spin) {
        const int count = spin.shown.cellsOf("j").size() + spin.shown.cellsOf("v").size();
        if (count < kFirstTierCount) return false;
        const int tier = std::min(count - kFirstTierCount + 1, kTiers);
        const LockBets& lockBets = spin.account().economy() > 1 ? kLaterLockBets : kLockBets;
        return spin.totalBet() < lockBets[tier - 1];
    }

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
