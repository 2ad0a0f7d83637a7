/*
 * Counts qualifying spins in the play's state and, when the count is full, deals a pick game whose
 * outcome is settled and paid at once. Entry and result both send amounts worked out from the
 * current total bet, so nothing accumulates in them. A meter that fills during free spins stays
 * full, and the next paid spin deals the game.
 */
#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {
namespace {

/// The three-jackpot meter: a board that shows each of the jackpot symbols fills it by one, and a full meter deals
/// the jackpot pick game. The amounts are factors of the total bet, in ten-thousandths.
class Duzeve final : public MachineHook {
    static constexpr int kTarget = 10;
    static constexpr int kPeriod = 86400;
    /// Major, grand and minor.
    static constexpr std::array<std::int64_t, 3> kFactors{50'000, 200'000, 20'000};
    static constexpr const char* kPick = "jackpot_pick";

    static int collected(const Play& play) { return play.state["jackpot_meter"].asInt(); }

    // Multiplies before it divides, so whole coins are kept: a total bet of 1,000 gives 5,000,
    // 20,000 and 2,000.
    static Value amounts(const Play& play) {
        Value list = Value::list();
        for (std::int64_t factor : kFactors)
            list.push(play.totalBet() * factor / 10'000);
        return list;
    }

    void onEnter(Play& play, Value& reply) const override {
        Value factors = Value::list();
        for (std::int64_t factor : kFactors)
            factors.push(factor);
        reply.set("theme_jackpot_symbol_target", kTarget)
            .set("theme_jackpot_symbol_count", collected(play))
            .set("theme_jackpot_pool", amounts(play))
            .set("theme_jackpot_other_data", Value::map({{"jackpot_game_left_time", kPeriod},
                                                         {"jackpot_game_base", factors},
                                                         {"jackpot_game_have_tb", false}}));
    }

    void onResult(Spin& spin) const override {
        const bool dealt = static_cast<bool>(spin.result.take(kPick));
        const bool all =
            std::ranges::all_of(std::array{0, 1, 2}, [&](int symbol) { return !spin.shown.cellsOf(symbol).empty(); });
        // A script that deals the pick game fills the meter at once, whatever it held. Otherwise
        // the count stops at the target, so a full meter that waits through free spins does not
        // run over.
        const int count = dealt ? kTarget : std::min(collected(spin) + (all ? 1 : 0), kTarget);
        spin.state.set("jackpot_meter", count);
        spin.result.set("theme_jackpot_symbol_count", count).set("theme_jackpot_pool", amounts(spin));
        if (count < kTarget || spin.isFree) return;

        // Only the stored meter is emptied; the result already holds the full count of 10, which
        // goes out with the game.
        spin.state.set("jackpot_meter", 0);
        const Value values = amounts(spin);
        // The last item names the prize, and in both lists it is the third of its kind.
        const Value items = spin.random().between(0, 1) ? Value::list({"mi", "g", "mi", "ma", "mi"})
                                                        : Value::list({"ma", "g", "ma", "mi", "g", "ma"});
        const std::string won = items[items.size()].asText();
        // The index follows the order of kFactors, counted from 1.
        const int index = won == "ma" ? 1 : won == "g" ? 2 : 3;
        const Coins prize = values[index].asInt64();
        spin.result.set("jackpot_game", Value::map({{"jackpot_game_value", values}, {"jackpot_game_item", items}}));
        spin.result.set("jackpot_win", prize);
        spin.account().addCoins(prize);
    }
};

const RegisterHook<Duzeve> registered{10021, 10055, 9056};

}
}
