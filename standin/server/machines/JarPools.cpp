#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {
namespace {

/// The jar machines: four pools, a multiple of the total bet each with a part that spins add to, and a jar that every
/// wild of a paid spin fills. A full jar, or an episode that sends `jackpot_pick`, deals the jar game. In free spins a
/// wild on the last reel is held and walks one reel to the left at every further spin; `mystery` lets the "c" cells of
/// a board pay as one symbol.
class JarPools final : public MachineHook {
    static constexpr int kFull = 100;
    static constexpr int kJars = 12;
    static constexpr std::array<std::pair<const char*, double>, 4> kMultiples{
        {{"grand", 500}, {"major", 100}, {"minor", 25}, {"mini", 10}}};
    /// Of the total bet, added to every pool by a paid spin.
    static constexpr double kGrowth = 0.01;

    static Value held(const Play& play) { return play.state["held"] ? play.state["held"] : Value::list(); }

    /// Where the held wilds stand in this free spin, once they have walked.
    static List<Cell> walked(const Play& play) {
        List<Cell> cells;
        for (const Value& pair : held(play))
            if (pair[1].asInt() > 1) cells.push({pair[1].asInt() - 1, pair[2].asInt()});
        return cells;
    }

    static Value pools(const Play& play) {
        Value added = Value::map();
        for (const auto& [name, multiple] : kMultiples)
            added.set(name, play.state["pools"][name].asInt64());
        return added;
    }

    void onEnter(Play& play, Value& reply) const override {
        Value data = reply.table("theme_data");
        Value multiples = Value::map();
        for (const auto& [name, multiple] : kMultiples)
            multiples.set(name, multiple);
        data.set("jackpot_add_pool_list", pools(play))
            .set("jackpot_base_mul_list", multiples)
            .set("jackpot_collect_cnt", play.state["count"].asInt());
        if (reply["free_spins"]) data.set("hold_wild_list", held(play));
    }

    void onScript(Spin& spin) const override {
        if (spin.script["send"]["mystery"]) spin.locals.set("mystery", spin.random().between(0, 9));
    }

    void onBoard(Spin& spin) const override {
        if (const Value symbol = spin.locals["mystery"])
            for (const Cell& cell : spin.paid.cellsOf("c"))
                spin.paid[cell] = symbol;
        if (!spin.isFree) return;
        for (const Cell& cell : walked(spin)) {
            spin.shown[cell] = "w";
            spin.paid[cell] = "w";
        }
    }

    void onResult(Spin& spin) const override {
        if (spin.result.take("mystery")) spin.result.set("change_to_symbol", spin.locals["mystery"]);
        const bool dealt = static_cast<bool>(spin.result.take("jackpot_pick"));
        if (spin.isFree) return walk(spin);
        spin.state.set("held", Value::list());

        Value added = pools(spin);
        for (const auto& [name, multiple] : kMultiples)
            added.set(name, added[name].asInt64() + static_cast<Coins>(spin.totalBet() * kGrowth));
        spin.state.set("pools", added);
        spin.result.set("jackpot_add_pool_list", added);

        const int count = spin.state["count"].asInt() + static_cast<int>(spin.shown.cellsOf("w").size());
        spin.state.set("count", count);
        if (dealt || count >= kFull) dealGame(spin);
    }

    /// The held wilds walk on, and those that land on the last reel join them.
    static void walk(Spin& spin) {
        Value next = Value::list();
        for (const Cell& cell : walked(spin))
            next.push(cell.toValue());
        for (const Cell& cell : spin.shown.cellsOf("w"))
            if (cell.reel == spin.shown.reels()) next.push(cell.toValue());
        spin.state.set("held", next);
    }

    /// The won pool's third coin comes last; no other pool shows three.
    static void dealGame(Spin& spin) {
        const int won = spin.random().between(0, 3);
        const std::string name = kMultiples[won].first;
        List<std::string> picks{std::vector<std::string>{name, name}};
        std::array<int, 4> counts{};
        counts[won] = 3;
        const int decoys = spin.random().between(0, 6);
        for (int decoy = 0; decoy < decoys; ++decoy) {
            const int pool = spin.random().between(0, 3);
            if (counts[pool] >= 2) continue;
            ++counts[pool];
            picks.insert(spin.random().between(1, picks.size() + 1), kMultiples[pool].first);
        }
        Value items = Value::list();
        for (const std::string& pick : picks)
            items.push(pick);
        items.push(name);
        Value left = Value::list();
        for (int pool = 0; left.size() < kJars - items.size(); pool = (pool + 1) % 4)
            if (pool != won && counts[pool] < 3) {
                ++counts[pool];
                left.push(kMultiples[pool].first);
            } else if (std::ranges::all_of(std::array{0, 1, 2, 3},
                                           [&](int other) { return other == won || counts[other] >= 3; })) {
                left.push(kMultiples[(won + 1) % 4].first);
            }

        Value added = pools(spin);
        Value values = Value::map();
        for (const auto& [pool, multiple] : kMultiples)
            values.set(pool, added[pool].asInt64() + static_cast<Coins>(spin.totalBet() * multiple));
        const Coins prize = values[name].asInt64();
        added.set(name, 0);
        spin.state.set("pools", added).set("count", 0);
        spin.result.set("jackpot_game",
                        Value::map({{"pool_list", values}, {"item_list", items}, {"left_item_list", left}}));
        spin.result.set("jackpot_reset_pool_list", added);
        spin.result.set("jackpot_win", prize);
        spin.account().addCoins(prize);
    }
};

const RegisterHook<JarPools> registered{30018, 30024};

}
}
