#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {
namespace {

/// The lightning machines' bar: every wild that lands fills it, and a full one deals the pick of twelve tiles, whose
/// last reveal names the won jackpot. An episode may also badge the board's wilds with its multiplier
/// (`multiplied`) or add scatters once the reels stand (`scatter_add`, a count).
class LightningBar final : public MachineHook {
    static constexpr int kFull = 10000;
    static constexpr int kPerWild = 400;
    static constexpr int kPerTile = 4;
    /// Grand, major and minor, in total bets.
    static constexpr std::array<std::pair<const char*, int>, 3> kJackpots{
        {{"grand", 500}, {"major", 100}, {"minor", 25}}};

    static int progress(const Play& play) { return play.state["bar"].asInt(); }
    static int level(const Play& play) { return std::max(play.state["level"].asInt(), 1); }

    void onEnter(Play& play, Value& reply) const override {
        Value data = reply.table("theme_data");
        data.set("collect_data", Value::map({{"cur_progress", progress(play)}, {"cur_jackpot_level", level(play)}}));
    }

    void onResult(Spin& spin) const override {
        const bool dealt = static_cast<bool>(spin.result.take("jackpot_pick"));
        const List<Cell> wilds = spin.shown.cellsOf("w");
        if (const Value multiplier = spin.result.take("multiplied"); multiplier && !wilds.empty()) {
            Value cells = Value::list();
            for (const Cell& cell : wilds)
                cells.push(cell.toValue());
            spin.result.set("theme_feature_data", Value::map({{"pos_list", cells}, {"mul", multiplier}}));
        }
        if (const Value added = spin.result.take("scatter_add")) addScatters(spin, added.asInt());

        int bar = std::min(progress(spin) + kPerWild * static_cast<int>(wilds.size()), kFull);
        if (dealt) bar = kFull;
        spin.result.set("cur_progress", bar).set("cur_jackpot_level", level(spin));
        spin.state.set("bar", bar);
        if (bar < kFull || spin.isFree) return;
        dealPick(spin);
    }

    /// Plain cells on reels that show no scatter turn into scatters, one a reel.
    static void addScatters(Spin& spin, int count) {
        Value cells = Value::list();
        for (int reel = spin.shown.reels(); reel >= 1 && cells.size() < count; --reel) {
            const bool hasScatter =
                std::ranges::any_of(spin.shown.cellsOf("s"), [&](const Cell& cell) { return cell.reel == reel; });
            if (hasScatter) continue;
            const int row = spin.random().between(1, spin.shown.rows());
            const Cell cell{reel, row};
            if (spin.shown[cell] == Value("w")) continue;
            cells.push(cell.toValue());
        }
        if (!cells.empty()) spin.result.set("scatter_data", Value::map({{"pos_list", cells}}));
    }

    /// The reveals: the won jackpot last, no other reaching the board's four of a kind.
    static void dealPick(Spin& spin) {
        const int won = spin.random().between(0, 2);
        Value items = Value::list();
        std::array<int, 3> counts{};
        const int picks = spin.random().between(3, 8);
        for (int pick = 1; pick < picks; ++pick) {
            const int jackpot = spin.random().between(0, 2);
            if (counts[jackpot] + 1 >= (jackpot == won ? kPerTile : kPerTile - 1)) continue;
            ++counts[jackpot];
            items.push(kJackpots[jackpot].first);
        }
        items.push(kJackpots[won].first);

        Value values = Value::map();
        for (const auto& [name, bets] : kJackpots)
            values.set(name, spin.totalBet() * bets);
        const Coins prize = values[kJackpots[won].first].asInt64();
        spin.result.set("jackpot_game", Value::map({{"items", items}, {"jackpot_game_value", values}}));
        spin.result.set("jackpot_win", prize);
        spin.account().addCoins(prize);
        spin.state.set("bar", 0).set("level", level(spin) + 1);
    }
};

const RegisterHook<LightningBar> registered{10099, 30016};

}
}
