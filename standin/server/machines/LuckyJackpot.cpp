#include "server/slots/Spin.h"

namespace standin {
namespace {

/// The prizes of three to nine jackpot symbols, as multiples of the total bet, with the two minimum total bets, and
/// the announcements of other players' jackpots, which a spin of the episode that asks for one pushes.
class LuckyJackpot final : public MachineHook {
    static constexpr int kMultiples[] = {5, 10, 20, 50, 100, 200, 500};
    static constexpr Coins kLowerMinimum = 300'000, kUpperMinimum = 1'500'000;
    /// The first minimum holds for three to five symbols, the second for six to nine.
    static constexpr int kLowerGroupTop = 5;

    void onEnter(Play&, Value& reply) const override {
        Value multiples = Value::map();
        for (int count = 3; count <= 9; ++count)
            multiples.set(std::to_string(count), kMultiples[count - 3]);
        reply.set("theme_data", Value::map({{"jackpot_mul_list", multiples},
                                            {"min_total_bet", Value::list({kLowerMinimum, kUpperMinimum})}}));
    }

    // It pays what the table shows: the count's multiple of the total bet, and nothing while the table shows its group
    // LOCKED, below the group's minimum total bet; the symbols then stand on the reels uncelebrated.
    void onScript(Spin& spin) const override {
        const int count = spin.script["send"]["jackpot_win_data"].asInt();
        if (count < 3 || count > 9) return;
        if (spin.totalBet() >= minimumFor(count)) {
            spin.script.set("jackpot", fmt::format("{}x", kMultiples[count - 3]));
            return;
        }
        spin.script.erase("jackpot");
        spin.script.table("send").erase("jackpot_win_data");
    }

    static Coins minimumFor(int count) { return count <= kLowerGroupTop ? kLowerMinimum : kUpperMinimum; }

    void onResult(Spin& spin) const override {
        if (!spin.result.take("lucky_announcement")) return;
        const int count = spin.random().between(3, 6);
        spin.request.push("theme_jp_cmd", Value::map({{"theme_id", spin.machine.id},
                                                      {"coins", spin.totalBet() * kMultiples[count - 3]},
                                                      {"cnt", count},
                                                      {"player_data", Value::list({7001, 0, "Lucky Liz", ""})}}));
    }
};

const RegisterHook<LuckyJackpot> registered{10087, 10091};

}
}
